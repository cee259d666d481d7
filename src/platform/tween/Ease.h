#pragma once

namespace ek {

// Easing curves: how an animation's progress (0..1 in time) maps to progress in value.
// The Back eases overshoot by 1.70158 (about 10 %); Elastic and Back leave [0, 1] in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased value of time progress t. t is clamped to [0, 1]; the answer is exactly 0 at 0 and
// exactly 1 at 1 for every ease.
float Evaluate(Ease ease, float t);

}  // namespace ek
