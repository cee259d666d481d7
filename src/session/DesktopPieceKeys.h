#pragma once
// Keys for the piece in hand on a desktop:
//   Q      turn it clockwise            E      turn it anticlockwise
//   R      turn it onto its side (upside down)
//   Space  lay it down
//   arrows move it one cell: up moves it away from the viewer, right to the right of the
//          screen, along whichever grid axis is nearest the camera's view.
// A turning or lay-down key presses the rotation panel's button: it does nothing unless that
// button is shown, usable, and not covered by another screen control, so the keys follow the
// same blocks as the buttons (the tutorials' blocks, the waiting state of a turn, the last
// projection). All keys wait while a touch gesture runs or a panel blocks the touch handler.
//
// It sits beside the touch handler (the scene object "UserControlObject").
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/input/Key.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class Button;
}

namespace keel {

class GameManagerScript;
class UserControlObject;

class DesktopPieceKeys : public ek::Component {
  public:
    static constexpr ek::Key kTurnClockwise = ek::Key::Q;
    static constexpr ek::Key kTurnNotClockwise = ek::Key::E;
    static constexpr ek::Key kTurnUpsideDown = ek::Key::R;
    static constexpr ek::Key kLayDown = ek::Key::Space;

    void Update() override;

    // ---- set in the scene ----
    ek::Handle<GameManagerScript> m_gameManager;
    ek::Handle<UserControlObject> m_userControl;

  private:
    // Clicks the button as a finger would, if a finger could.
    void Press(ek::Button* button);
    bool ReachableOnScreen(const ek::Button& button) const;
    // Moves the carried piece one cell along the screen direction (x right, y up).
    void MoveOneCell(ek::IVec2 screenDirection);
};

}  // namespace keel
