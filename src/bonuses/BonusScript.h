#pragma once
// Keeps a bonus object's 3D icon alive: it turns about its own vertical axis and breathes
// (grows and shrinks) for as long as the object exists, on game time.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"

namespace ek {
class GameObject;
}

namespace keel {

class BonusScript : public ek::Component {
  public:
    static constexpr float kTurnSeconds = 4.0f;
    static constexpr float kBreathSeconds = 1.5f;
    static constexpr float kSmallest = 0.8f;
    static constexpr float kLargest = 1.2f;

    void Start() override;

    ek::Handle<ek::GameObject> m_BonusView;
    ek::TweenHandle sqRotationBonus;
    ek::TweenHandle sqScaleBonus;
};

}  // namespace keel
