#pragma once
// Keys for the piece in hand on a desktop (the defaults; the player's own are in the settings
// file as "Keys.<action>", see Actions()):
//   Q      turn it clockwise            E      turn it anticlockwise
//   R      turn it onto its side (upside down)
//   Space  lay it down
//   arrows move it one cell: up moves it away from the viewer, right to the right of the
//          screen, along whichever grid axis is nearest the camera's view.
// Each turning and lay-down button shows its key's label (as the keyboard layout names it).
// A turning or lay-down key presses the rotation panel's button: it does nothing unless that
// button is shown, usable, and not covered by another screen control, so the keys follow the
// same blocks as the buttons (the tutorials' blocks, the waiting state of a turn, the last
// projection). All keys wait while a touch gesture runs or a panel blocks the touch handler.
//
// It sits beside the touch handler (the scene object "UserControlObject").
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Key.h"
#include "platform/input/KeyBindings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class Button;
}

namespace keel {

class GameManagerScript;
class PanelRotation;
class UserControlObject;

class DesktopPieceKeys : public ek::Component {
  public:
    // The actions and their default keys.
    static const std::vector<ek::KeyAction>& Actions();
    // Keys the window keeps for itself: back (Escape), fullscreen (F11), screenshot (F12).
    static const std::vector<ek::Key>& ReservedKeys();

    void Start() override;
    void Update() override;
    const ek::KeyBindings& Bindings() const { return m_keys; }

    // ---- set in the scene ----
    ek::Handle<GameManagerScript> m_gameManager;
    ek::Handle<UserControlObject> m_userControl;

  private:
    // Clicks the button as a finger would, if a finger could.
    void Press(ek::Button* button);
    bool ReachableOnScreen(const ek::Button& button) const;
    // Moves the carried piece one cell along the screen direction (x right, y up).
    void MoveOneCell(ek::IVec2 screenDirection);
    void ShowKeyLabels(PanelRotation& panel);

    ek::KeyBindings m_keys{Actions(), ReservedKeys()};
    bool m_labelsShown = false;
};

}  // namespace keel
