#pragma once
// Keys for the piece in hand on a desktop (the defaults; the player's own are in the settings
// file as "Keys.<action>", see Actions()):
//   Q      turn it clockwise            E      turn it anticlockwise
//   R      turn it onto its side (upside down)
//   Space  lay it down
//   arrows move it one cell: up moves it away from the viewer, right to the right of the
//          screen, along whichever grid axis is nearest the camera's view.
//   Home   the camera back to the framed view (a double right-click does the same)
//   Ctrl+Z take the last laid piece back (logic levels)   H  show a hint (logic levels)
//   Tab    (Shift+Tab back) a highlight steps over the pieces that may be lifted, across the
//          screen from the left; Enter lifts the highlighted one (laying the carried one down
//          first, as a tap would), and lays down a piece it lifted; any other Enter is left to
//          the rest of the play screen (the arcade's send button).
// An arrow that would leave the piece over the gap between the fields takes it on across, in
// one move, to the first cell where it has a shadow; at the edge of the play it stays and
// shakes.
// Each turning and lay-down button shows its key's label (as the keyboard layout names it), or
// its pad button's glyph while the last input came from a gamepad. The pad's defaults: RB / LB
// turn, Y onto the side, X lay down, the d-pad a cell ("Pad.<action>" in the settings).
// A turning or lay-down key presses the rotation panel's button: it does nothing unless that
// button is shown, usable, and not covered by another screen control, so the keys follow the
// same blocks as the buttons (the tutorials' blocks, the waiting state of a turn, the last
// projection). All keys wait while a touch gesture runs or a panel blocks the touch handler.
//
// It sits beside the touch handler (the scene object "UserControlObject").
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/ControlBindings.h"
#include "platform/input/Key.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class Button;
class GameObject;
}  // namespace ek

namespace keel {

class CustomCargo;
class GameManagerScript;
class PanelRotation;
class UserControlObject;

class DesktopPieceKeys : public ek::Component {
  public:
    // The actions and their default keys.
    static const std::vector<ek::KeyAction>& Actions();
    // Keys the window keeps for itself: back (Escape), fullscreen (F11), screenshot (F12), and
    // those of the keyboard focus (Tab, Enter).
    static const std::vector<ek::Key>& ReservedKeys();
    static const std::vector<ek::PadAction>& PadActions();
    // Pad buttons the pad cursor and back keep: A (click), B and Start (back).
    static const std::vector<ek::PadButton>& ReservedPadButtons();

    void Start() override;
    void Update() override;
    const ek::KeyBindings& Bindings() const { return m_keys; }
    const ek::PadBindings& PadBinds() const { return m_pad; }

    // ---- set in the scene ----
    ek::Handle<GameManagerScript> m_gameManager;
    ek::Handle<UserControlObject> m_userControl;

  private:
    void ResetView();
    bool UndoPressed() const;
    // Clicks the button as a finger would, if a finger could.
    void Press(ek::Button* button);
    std::vector<CustomCargo*> LiftablePieces() const;
    void CycleFocus(bool backwards);
    // Enter: lift the highlighted piece, else lay down the one lifted so; true when it did.
    bool Confirm(PanelRotation* panel);
    // A highlighted piece that can no longer be lifted loses the highlight.
    void DropStaleFocus();
    // Moves the carried piece one cell along the screen direction (x right, y up).
    void MoveOneCell(ek::IVec2 screenDirection);
    bool Pressed(const char* action) const;
    // The label of the action's key, or of its pad button when the pad was used last.
    std::string Label(const char* action, bool pad) const;
    void ShowLabels(PanelRotation& panel, bool pad);

    ek::KeyBindings m_keys{Actions(), ReservedKeys()};
    ek::PadBindings m_pad{PadActions(), ReservedPadButtons()};
    std::vector<ek::Handle<ek::GameObject>> m_caps;
    bool m_labelsShown = false;
    bool m_padLabels = false;             // what the caps show now
    ek::Handle<CustomCargo> m_keyLifted;  // the piece Enter took up last
};

}  // namespace keel
