/*
 * Plays a looping pinch demonstration out of two fingers and two arrows. Rest and Play share one
 * resting pose, the fingers at minus and plus kFingerSpread with the arrows at 180 and 0 degrees,
 * and each round of the loop ends in it. That lets the loop restart from the top without a visible
 * jump.
 */
#include "tutorials/TutorialCameraZoom.h"

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace keel {

TutorialCameraZoom& TutorialCameraZoom::Create(ek::GameObject& parent) {
    ek::GameObject& root = Build(parent, kObjectName, "Tutorial/arrow", kMousePhrase, 225.0f);
    TutorialCameraZoom& hint = root.AddComponent<TutorialCameraZoom>();
    hint.Adopt(root);
    hint.Rest();
    return hint;
}

void TutorialCameraZoom::Rest() {
    if (ek::RectTransform* finger = m_FingerLeft.Get())
        finger->SetAnchoredPositionX(-kFingerSpread);
    if (ek::RectTransform* finger = m_FingerRight.Get())
        finger->SetAnchoredPositionX(kFingerSpread);
    SetArrows(180.0f, 0.0f);
}

void TutorialCameraZoom::SetArrows(float left, float right) {
    if (ek::RectTransform* arrow = m_ArrowLeft.Get())
        arrow->gameObject().SetLocalEulerAngles({0.0f, 0.0f, left});
    if (ek::RectTransform* arrow = m_ArrowRight.Get())
        arrow->gameObject().SetLocalEulerAngles({0.0f, 0.0f, right});
}

ek::TweenHandle TutorialCameraZoom::Play() {
    ek::TweenManager& tweens = engine().tweens();
    const ek::Handle<TutorialCameraZoom> self(this);
    // The callbacks hold a handle instead of `this`, so one that fires after the hint is gone does
    // nothing.
    const auto arrows = [self](float left, float right) {
        return [self, left, right] {
            if (TutorialCameraZoom* live = self.Get()) live->SetArrows(left, right);
        };
    };
    const auto move = [&](ek::RectTransform& finger, float x) -> ek::Tween& {
        return ek::DOAnchorPosX(tweens, finger, x, kMoveSeconds).SetEase(ek::Ease::InOutSine);
    };
    ek::Sequence& loop = tweens.CreateSequence(*this);
    // One round lasts 4.5 seconds: 2 out, a pause of 0.5, then 2 back.
    loop.Append(move(*m_FingerLeft, -kSpreadX)).Join(move(*m_FingerRight, kSpreadX));
    loop.AppendInterval(0.5f).AppendCallback(arrows(0.0f, 180.0f));
    loop.Append(move(*m_FingerLeft, -kFingerSpread)).Join(move(*m_FingerRight, kFingerSpread));
    loop.AppendCallback(arrows(180.0f, 0.0f));
    // Unscaled time keeps the fingers moving while an open dialog freezes the game.
    loop.SetLoops(-1, ek::LoopType::Restart).SetUnscaled();
    return loop;
}

}  // namespace keel
