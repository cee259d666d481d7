#pragma once
// Shows the current choice on one of the two sound switches, each an off switch: the effects
// switch (bTypeSound true) is on while effects are off, the music switch while music is off.
// Flipping it tells the scene's sound manager.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class Toggle;
}

namespace keel {

class InitToggleSound : public ek::Component {
  public:
    void Start() override;
    void OnEnable() override;

    bool bTypeSound = true;
    // The switch; else the Toggle on this object.
    ek::Handle<ek::Toggle> m_Toggle;

  private:
    ek::Toggle* Switch();
    void ShowChoice();
    bool m_bListening = false;
};

}  // namespace keel
