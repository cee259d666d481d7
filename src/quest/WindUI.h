#pragma once
// A picture that swings gently about the axis out of the screen, between -m_Grad and +m_Grad
// degrees, 2 s per swing, without end; each one starts after its own random delay under 1 s.
#include "platform/scene/Component.h"

namespace keel {

class WindUI : public ek::Component {
  public:
    static constexpr float kSwingSeconds = 2.0f;

    void Start() override;

    float m_Grad = 1.0f;
};

}  // namespace keel
