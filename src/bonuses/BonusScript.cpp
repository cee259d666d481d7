/*
 * Sets the icon to a fixed starting pose, then leaves it to two endless tweens, so nothing here
 * runs per frame.
 */
#include "bonuses/BonusScript.h"

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace keel {

void BonusScript::Start() {
    ek::GameObject* view = m_BonusView.Get();
    if (!view) return;
    ek::TweenManager& tweens = engine().tweens();
    view->SetLocalRotation(ek::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    sqRotationBonus = ek::DOLocalRotate(tweens, *view, ek::Vec3(0.0f, 360.0f, 0.0f), kTurnSeconds,
                                        ek::RotateMode::FastBeyond360)
                          .SetEase(ek::Ease::Linear)
                          .SetLoops(-1);
    // Set before the tween so that it swings between 0.8 and 1.2; at 1.5 seconds each way, a full
    // breath takes 3 seconds.
    view->SetLocalScale(ek::Vec3(kSmallest));
    sqScaleBonus = ek::DOScale(tweens, *view, kLargest, kBreathSeconds)
                       .SetEase(ek::Ease::InOutSine)
                       .SetLoops(-1, ek::LoopType::Yoyo);
}

}  // namespace keel
