/*
 * Plays the repair of one model part as a set of tweens, all started from Start. A child "Add"
 * decides the form: if it exists it grows in alone, otherwise "bad" shrinks away while "good"
 * grows in, and a missing child is passed over. In both forms the part itself also hops.
 */
#include "quest/DetailRepairAnimation.h"

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace keel {

namespace {

constexpr float kTiny = 0.01f;

// The full scale must be read before the object is made tiny, as it is the target of the growth.
// OutBack overshoots that size a little before settling.
void GrowIn(ek::TweenManager& tweens, ek::GameObject& look, float delay) {
    const ek::Vec3 full = look.LocalScale();
    look.SetActive(true);
    look.SetLocalScale(full * kTiny);
    ek::DOScale(tweens, look, full, DetailRepairAnimation::kGrowSeconds)
        .SetDelay(delay)
        .SetEase(ek::Ease::OutBack);
}

}  // namespace

// For a worn part, "bad" shrinks from 0 to 0.8 s and "good" grows from 0.6 to 1.8 s, so the two
// overlap for 0.2 s. The hop also runs from 0.6 to 1.8 s: 0.6 s up by 0.25 and 0.6 s back. An
// "Add" part grows at once, from 0 to 1.2 s.
void DetailRepairAnimation::Start() {
    ek::TweenManager& tweens = engine().tweens();
    ek::GameObject& part = gameObject();
    if (ek::GameObject* add = part.Find("Add")) {
        GrowIn(tweens, *add, 0.0f);
    } else {
        if (ek::GameObject* bad = part.Find("bad"); bad && bad->ActiveSelf()) {
            const ek::Vec3 full = bad->LocalScale();
            ek::Handle<ek::GameObject> worn(bad);
            ek::DOScale(tweens, *bad, full * kTiny, kShrinkSeconds)
                .SetEase(ek::Ease::InBack)
                .OnComplete([worn, full] {
                    if (ek::GameObject* gone = worn.Get()) {
                        // Hidden first, then given back its full scale, so the worn look does not
                        // flash up and has its right size if it is shown again.
                        gone->SetActive(false);
                        gone->SetLocalScale(full);
                    }
                });
        }
        if (ek::GameObject* good = part.Find("good")) GrowIn(tweens, *good, kGrowDelay);
    }
    // The part hops once as it settles.
    ek::DOLocalMoveY(tweens, part, part.LocalPosition().y + kHop, kGrowSeconds / 2)
        .SetDelay(kGrowDelay)
        .SetEase(ek::Ease::OutQuad)
        .SetLoops(2, ek::LoopType::Yoyo);
    SetEnabled(false);
}

}  // namespace keel
