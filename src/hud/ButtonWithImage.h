#pragma once
// A screen button whose picture follows its usable state: the picture takes the button's own
// normal or disabled colour, and the button is usable or not with it. The arcade's send-ship
// button is one. A screen over play also makes it look and be unusable while it covers play,
// whatever the button's own state, which comes back once the cover goes.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class Button;
class Graphic;
}  // namespace ek

namespace keel {

class ButtonWithImage : public ek::Component {
  public:
    void SetIteracible(bool bIteracible);
    void SetCovered(bool covered);
    bool IsIteracible() const { return m_bIteracible; }
    // Usable now: its own state and no cover.
    bool IsUsable() const { return m_bIteracible && !m_bCovered; }

    ek::Handle<ek::Graphic> m_Image;
    ek::Handle<ek::Button> m_thisButton;

  private:
    void Apply();

    bool m_bIteracible = true;
    bool m_bCovered = false;
};

}  // namespace keel
