/*
 * Turns the picture to -m_Grad once, then hands the swing to an endless tween that runs to +m_Grad
 * and back; the component switches itself off at the end of Start.
 */
#include "quest/WindUI.h"

#include "platform/app/Engine.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace keel {

void WindUI::Start() {
    ek::GameObject& element = gameObject();
    element.SetLocalEulerAngles({0.0f, 0.0f, -m_Grad});
    ek::DOLocalRotate(engine().tweens(), element, ek::Vec3(0.0f, 0.0f, m_Grad), kSwingSeconds)
        .SetDelay(engine().random().Range(0.0f, 1.0f))
        .SetEase(ek::Ease::InOutSine)
        .SetLoops(-1, ek::LoopType::Yoyo)
        .SetUnscaled();
    SetEnabled(false);
}

}  // namespace keel
