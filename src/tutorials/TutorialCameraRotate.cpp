/*
 * Animates the turn gesture as a single angle that swings from 0 to -90 degrees and back. The
 * tween in Play writes the angle through SetTurn, which places both fingers from it, while
 * SetArrows changes the arrows' pose between the two swings. Create has to adopt the built parts
 * before putting them at rest, because both setters skip parts without a handle.
 */
#include "tutorials/TutorialCameraRotate.h"

#include <cmath>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

namespace keel {

TutorialCameraRotate& TutorialCameraRotate::Create(ek::GameObject& parent) {
    ek::GameObject& root = Build(parent, kObjectName, "Tutorial/arrow-turn", kMousePhrase, 330.0f);
    TutorialCameraRotate& hint = root.AddComponent<TutorialCameraRotate>();
    hint.Adopt(root);
    hint.Rest();
    return hint;
}

void TutorialCameraRotate::Rest() {
    SetTurn(0.0f);
    // Half a turn apart, the same picture serves both sides.
    SetArrows(false, 0.0f, 180.0f);
}

// The containers turn the fingers about the middle of the screen while each finger turns back
// by as much, so the fingers circle and stay upright. Screen controls do not carry their
// parents' turn to their children's places, so the circle is worked out here.
void TutorialCameraRotate::SetTurn(float degrees) {
    // Kept because the tween in Play reads the present angle from here.
    m_fTurn = degrees;
    const float a = glm::radians(degrees);
    // At 0 degrees this is (200, 0), so the right finger stands at 200 and the left at -200. At
    // -90 it is (0, -200): the right finger has gone to the bottom of the circle and the left to
    // the top.
    const ek::Vec2 offset = kFingerSpread * ek::Vec2(std::cos(a), std::sin(a));
    const auto place = [&](ek::RectTransform* container, ek::RectTransform* finger, float sign) {
        if (!container || !finger) return;
        container->gameObject().SetLocalEulerAngles({0.0f, 0.0f, degrees});
        finger->gameObject().SetLocalEulerAngles({0.0f, 0.0f, -degrees});
        finger->SetAnchoredPosition(sign * offset);
    };
    place(m_FingerLeftContainer.Get(), m_FingerLeft.Get(), -1.0f);
    place(m_FingerRightContainer.Get(), m_FingerRight.Get(), 1.0f);
}

// Mirroring flips the picture along x, which reverses the way it curves for the swing back; `left`
// and `right` are turns in degrees.
void TutorialCameraRotate::SetArrows(bool mirrored, float left, float right) {
    const float x = mirrored ? -1.0f : 1.0f;
    if (ek::RectTransform* arrow = m_ArrowLeft.Get()) {
        arrow->gameObject().SetLocalScale({x, 1.0f, 1.0f});
        arrow->gameObject().SetLocalEulerAngles({0.0f, 0.0f, left});
    }
    if (ek::RectTransform* arrow = m_ArrowRight.Get()) {
        arrow->gameObject().SetLocalScale({x, 1.0f, 1.0f});
        arrow->gameObject().SetLocalEulerAngles({0.0f, 0.0f, right});
    }
}

// One round takes 4.5 s: 2 s out, 0.5 s of rest, 2 s back. It ends with the angle and the arrows
// as Rest sets them, so the restart shows no jump.
ek::TweenHandle TutorialCameraRotate::Play() {
    ek::TweenManager& tweens = engine().tweens();
    const ek::Handle<TutorialCameraRotate> self(this);
    const auto turnTo = [&](float degrees) -> ek::Tween& {
        return tweens
            .To<float>(
                *this, [this] { return m_fTurn; }, [this](const float& d) { SetTurn(d); }, degrees,
                kTurnSeconds)
            .SetEase(ek::Ease::InOutSine);
    };
    // The callbacks hold a handle and not a bare pointer, so one that fires after the component
    // has gone does nothing.
    const auto arrows = [self](bool mirrored, float left, float right) {
        return [self, mirrored, left, right] {
            if (TutorialCameraRotate* live = self.Get()) live->SetArrows(mirrored, left, right);
        };
    };
    ek::Sequence& loop = tweens.CreateSequence(*this);
    loop.Append(turnTo(-90.0f)).AppendInterval(0.5f);
    // The arrows are still half a turn apart here, at 90 and -90, now beside fingers that stand
    // one above the other.
    loop.AppendCallback(arrows(true, 90.0f, -90.0f));
    loop.Append(turnTo(0.0f));
    loop.AppendCallback(arrows(false, 0.0f, 180.0f));
    // Unscaled, since the bonus tutorial shows this hint while it holds game time.
    loop.SetLoops(-1, ek::LoopType::Restart).SetUnscaled();
    return loop;
}

}  // namespace keel
