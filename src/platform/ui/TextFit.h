#pragma once
// How a text takes its box: on one line when it fits, a little smaller when that makes it fit
// (so a caption never breaks off its last word), wrapped at its own size only when it is real
// running text. Never below the readable minimum.
#include <functional>

namespace ek {

struct TextFit {
    int pixelSize = 0;
    bool wrap = false;  // break the text into lines at the box's width
};

// The smallest share of its size a one-line text shrinks to before it wraps instead.
inline constexpr float kShrinkBeforeWrapping = 0.7f;

// lineWidth(px): the text's width on one line at px pixels. A text that may not wrap shrinks
// as far as the minimum.
TextFit FitText(int pixelSize, int minimumPixelSize, bool wrapAllowed, float boxWidth,
                const std::function<float(int pixelSize)>& lineWidth);

}  // namespace ek
