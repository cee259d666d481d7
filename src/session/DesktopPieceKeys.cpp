/*
 * Turns key and gamepad presses into actions of the play scene, once a frame in Update. Turning
 * and laying down are passed on as clicks on the rotation panel's buttons, while arrow moves make
 * their own checks and then go to the game manager. Tab and Enter work through a highlight that
 * the piece cues hold, and the piece last lifted with Enter is remembered so that a later Enter
 * can lay it down. Start loads the bindings that Update looks up by action name.
 */
#include "session/DesktopPieceKeys.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/Backend.h"
#include "platform/app/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"
#include "platform/ui/UISystem.h"
#include "playfield/CustomCargo.h"
#include "session/CameraRotate.h"
#include "session/GameManagerScript.h"
#include "session/PanelRotation.h"
#include "session/PieceCues.h"
#include "session/UserControlObject.h"

namespace keel {

namespace {

// Each name serves as the lookup key in both binding sets and as part of the settings key.
// Changing one cuts players off from the binding they saved under it, and the key and pad lists
// must use the same names.
constexpr const char* kTurnClockwise = "TurnClockwise";
constexpr const char* kTurnNotClockwise = "TurnAnticlockwise";
constexpr const char* kTurnUpsideDown = "TurnOntoSide";
constexpr const char* kLayDown = "LayDown";
constexpr const char* kMoveAway = "MoveAway";
constexpr const char* kMoveNearer = "MoveNearer";
constexpr const char* kMoveLeft = "MoveLeft";
constexpr const char* kMoveRight = "MoveRight";
constexpr const char* kResetView = "ResetView";
constexpr const char* kHint = "Hint";

// A key cap over the button's top-right corner, clear of its caption and wide enough for
// names such as "Space".
ek::GameObject* AddKeyCap(ek::Button* button, const std::string& label) {
    if (!button) return nullptr;
    ek::GameObject& face = button->gameObject();
    // The width grows with the label up to 12 characters: "E" gives 45, "Space" gives 105, and the
    // longest caps stop at 210.
    const float width = 30.0f + 15.0f * static_cast<float>(std::min<size_t>(label.size(), 12));
    ek::Image& cap = ek::ui::CreatePanel(
        face, "KeyCap", ek::ui::Layout::At(ek::ui::kTopRight, {-10.0f, 16.0f}, {width, 34.0f}),
        {0.08f, 0.1f, 0.14f, 0.85f}, 8.0f);
    // Neither the cap nor its text takes the pointer, so a click on them still reaches what lies
    // beneath.
    cap.SetRaycastTarget(false);
    ek::ui::TextStyle style;
    style.fontSize = 22.0f;
    style.bold = true;
    style.wrap = false;
    ek::ui::CreateText(cap.gameObject(), "Text", ek::ui::Layout::Fill(), label, style)
        .SetRaycastTarget(false);
    return &cap.gameObject();
}

// The grid axis (x, z) nearest to a horizontal direction.
ek::IVec2 NearestAxis(float x, float z) {
    // The result is one unit along one axis, never zero or diagonal, which the search in
    // MoveOneCell relies on. A direction of (0.6, -0.8) gives (0, -1); a tie goes to z, and a zero
    // direction gives (0, 1).
    if (std::fabs(x) > std::fabs(z)) return {x > 0.0f ? 1 : -1, 0};
    return {0, z >= 0.0f ? 1 : -1};
}

}  // namespace

const std::vector<ek::KeyAction>& DesktopPieceKeys::Actions() {
    static const std::vector<ek::KeyAction> actions{
        {kTurnClockwise, ek::Key::E},  {kTurnNotClockwise, ek::Key::Q},
        {kTurnUpsideDown, ek::Key::R}, {kLayDown, ek::Key::Space},
        {kMoveAway, ek::Key::Up},      {kMoveNearer, ek::Key::Down},
        {kMoveLeft, ek::Key::Left},    {kMoveRight, ek::Key::Right},
        {kResetView, ek::Key::Home},   {kHint, ek::Key::H},
    };
    return actions;
}

const std::vector<ek::Key>& DesktopPieceKeys::ReservedKeys() {
    static const std::vector<ek::Key> reserved{ek::Key::Escape, ek::Key::F11, ek::Key::F12,
                                               ek::Key::Tab, ek::Key::Enter};
    return reserved;
}

const std::vector<ek::PadAction>& DesktopPieceKeys::PadActions() {
    using ek::PadButton;
    static const std::vector<ek::PadAction> actions{
        {kTurnClockwise, PadButton::RightShoulder},
        {kTurnNotClockwise, PadButton::LeftShoulder},
        {kTurnUpsideDown, PadButton::Y},
        {kLayDown, PadButton::X},
        {kMoveAway, PadButton::DpadUp},
        {kMoveNearer, PadButton::DpadDown},
        {kMoveLeft, PadButton::DpadLeft},
        {kMoveRight, PadButton::DpadRight},
        {kResetView, PadButton::RightStick},
        {kHint, PadButton::LeftStick},
    };
    return actions;
}

const std::vector<ek::PadButton>& DesktopPieceKeys::ReservedPadButtons() {
    static const std::vector<ek::PadButton> reserved{ek::PadButton::A, ek::PadButton::B,
                                                     ek::PadButton::Start};
    return reserved;
}

void DesktopPieceKeys::Start() {
    ek::SettingsStore& settings = engine().settings();
    m_keys.Load(settings);
    m_pad.Load(settings);
    // Every action shows in the settings file, so a player can find and change it there.
    const bool complete = std::all_of(Actions().begin(), Actions().end(), [&](const auto& a) {
        return settings.HasKey(ek::KeyBindings::SettingsKey(a.name)) &&
               settings.HasKey(ek::PadBindings::SettingsKey(a.name));
    });
    // A single missing entry, key or pad, is enough to write both sets. Load has run before this,
    // so what is stored are the bindings already read from the settings.
    if (!complete) {
        m_keys.Store(settings);
        m_pad.Store(settings);
        settings.Save();
    }
}

bool DesktopPieceKeys::Pressed(const char* action) const {
    const ek::Input& input = engine().input();
    const ek::Key key = m_keys.KeyOf(action);
    const ek::PadButton button = m_pad.KeyOf(action);
    // An action with no key or no pad button yields Unknown, which is screened out before the
    // input is asked; either device alone is enough.
    return (key != ek::Key::Unknown && input.KeyPressed(key)) ||
           (button != ek::PadButton::Unknown && input.PadPressed(button));
}

std::string DesktopPieceKeys::Label(const char* action, bool pad) const {
    if (pad) return ek::PadButtonLabel(m_pad.KeyOf(action));
    return engine().backend().KeyLabel(m_keys.KeyOf(action));
}

void DesktopPieceKeys::ShowLabels(PanelRotation& panel, bool pad) {
    // The old caps go first, or each change of device would leave another cap on the same button.
    // A cap that is already gone is skipped.
    for (const ek::Handle<ek::GameObject>& cap : m_caps)
        if (ek::GameObject* object = cap.Get()) object->Destroy();
    m_caps = {AddKeyCap(panel.m_ButtonRotateClock.Get(), Label(kTurnClockwise, pad)),
              AddKeyCap(panel.m_ButtonRotateNotClock.Get(), Label(kTurnNotClockwise, pad)),
              AddKeyCap(panel.m_ButtonRotateUpsidedown.Get(), Label(kTurnUpsideDown, pad)),
              AddKeyCap(panel.m_ButtonLayDown.Get(), Label(kLayDown, pad))};
    // Set even if a button was missing and got no cap; after this the caps are rebuilt only when
    // the last device changes between pad and others.
    m_labelsShown = true;
    m_padLabels = pad;
}

void DesktopPieceKeys::Update() {
    GameManagerScript* gm = m_gameManager.Get();
    const UserControlObject* touches = m_userControl.Get();
    if (!gm || !touches) return;
    PanelRotation* panel = gm->m_PanelRotation.Get();
    const bool pad = engine().input().LastDevice() == ek::InputDevice::Pad;
    // The labels are refreshed before the checks below, so they follow the device even while the
    // keys are held back.
    if (panel && (!m_labelsShown || pad != m_padLabels)) ShowLabels(*panel, pad);
    const bool covered = touches->Status() == UserControlObject::EnCurrentStatus::outsideBlocked;
    // A double right-click is itself a camera gesture; Home waits as the other keys do.
    if (!covered && engine().input().SecondButtonDoubleClicked()) ResetView();
    // Everything below needs the touch handler to be in Init. The double click above is looser: it
    // is refused only in outsideBlocked.
    if (touches->Status() != UserControlObject::EnCurrentStatus::Init) return;
    if (Pressed(kResetView)) ResetView();
    if (Pressed(kHint)) gm->ShowHint();
    if (UndoPressed()) gm->UndoLastPut();
    // Without a panel only the turning and lay-down keys drop out; the focus keys still run.
    if (panel) {
        if (Pressed(kTurnClockwise)) Press(panel->m_ButtonRotateClock.Get());
        if (Pressed(kTurnNotClockwise)) Press(panel->m_ButtonRotateNotClock.Get());
        if (Pressed(kTurnUpsideDown)) Press(panel->m_ButtonRotateUpsidedown.Get());
        if (Pressed(kLayDown)) Press(panel->m_ButtonLayDown.Get());
    }
    const ek::Input& input = engine().input();
    // This comes after the actions above, which may change what can be lifted, and before Tab and
    // Enter, so that both start from a highlight that still holds.
    DropStaleFocus();
    if (input.KeyPressed(ek::Key::Tab))
        CycleFocus(input.KeyHeld(ek::Key::LeftShift) || input.KeyHeld(ek::Key::RightShift));
    // Enter is consumed only when Confirm acted on it, so that one press does not do two things;
    // otherwise it stays for other readers.
    if (input.KeyPressed(ek::Key::Enter) && Confirm(panel))
        engine().input().ConsumeKey(ek::Key::Enter);
    if (Pressed(kMoveAway)) MoveOneCell({0, 1});
    if (Pressed(kMoveNearer)) MoveOneCell({0, -1});
    if (Pressed(kMoveRight)) MoveOneCell({1, 0});
    if (Pressed(kMoveLeft)) MoveOneCell({-1, 0});
}

bool DesktopPieceKeys::UndoPressed() const {
    const ek::Input& input = engine().input();
    // Pressed this frame counts too: a quick chord may be let go within one frame.
    const auto down = [&](ek::Key key) { return input.KeyHeld(key) || input.KeyPressed(key); };
    const bool control = down(ek::Key::LeftCtrl) || down(ek::Key::RightCtrl);
    // Z must be newly pressed while Ctrl may already be down, so holding the chord takes back one
    // piece and not one each frame.
    return control && input.KeyPressed(ek::Key::Z);
}

void DesktopPieceKeys::ResetView() {
    if (CameraRotate* camera = m_gameManager->m_CameraRotateObject) {
        camera->ResetView();
        m_gameManager->AlignPanelRotation();
    }
}

void DesktopPieceKeys::Press(ek::Button* button) {
    ek::Engine& e = engine();
    // A null, unusable or covered button makes this do nothing, so callers pass handles' contents
    // unchecked.
    if (button && button->IsUsable() &&
        ek::FocusNavigator::IsReachable(gameObject().GetScene(), *button, e.ui(), e.ScreenSize()))
        button->OnPointerClick();
}

// The direction must not be zero: the search below ends only because each step brings the target
// nearer to a limit.
void DesktopPieceKeys::MoveOneCell(ek::IVec2 screenDirection) {
    GameManagerScript& gm = *m_gameManager;
    CustomCargo* carried = gm.GetSelectedCargo();
    const PanelRotation* panel = gm.m_PanelRotation.Get();
    const ek::Camera* camera = gm.m_MainCamera.Get();
    // Only a piece in hand whose lift has ended, and none in a turn.
    if (!carried || carried->m_LayDown || carried->m_isMooving || !panel || !panel->IsShown() ||
        !camera)
        return;
    ek::Engine& e = engine();
    const ek::Vec3 onScreen = camera->WorldToScreenPoint(carried->gameObject().Position());
    // A screen over the play field (a panel, the fader) takes the keys as it takes the touches.
    if (e.ui().IsOverControl(gameObject().GetScene(), {onScreen.x, onScreen.y}, e.ScreenSize()))
        return;
    const ek::Vec3 view = camera->gameObject().Forward();
    const ek::IVec2 away = NearestAxis(view.x, view.z);
    // A quarter turn of the away axis in the grid, where the second component is z. Looking along
    // +z, right is +x; looking along +x, away is (1, 0) and right is (0, -1), so the right arrow
    // then lowers z by one.
    const ek::IVec2 right{away.y, -away.x};
    const ek::IVec2 step = away * screenDirection.y + right * screenDirection.x;
    // One press goes on over the gap between the fields to the first cell with a shadow; at the
    // edge of the play it goes nowhere and says so.
    ek::IVec3 target{carried->m_currentPos.x, carried->m_heightOfLoad, carried->m_currentPos.z};
    for (;;) {
        // The step comes before the test, so the piece's own cell is never offered as a target.
        // With a piece at x = 4, no shadow at 5 and 6 and one at 7, a step of +1 ends in a single
        // move to 7.
        target += ek::IVec3(step.x, 0, step.y);
        const bool inside =
            target.x >= gm.m_LimitMovingMinimum.x && target.x <= gm.m_LimitMovingMaximum.x &&
            target.z >= gm.m_LimitMovingMinimum.y && target.z <= gm.m_LimitMovingMaximum.y;
        // The limits are inclusive, and their y holds the grid's z.
        if (!inside) break;
        if (gm.ShowsShadowAt(*carried, target)) {
            gm.MoveSelectedCargo(target);
            return;
        }
    }
    // Reached only when the limit came before a cell with a shadow; the piece has not been moved.
    if (PieceCues* cues = m_userControl->m_PieceCues.Get()) cues->RefuseMove(*carried);
}

// ---- keyboard-only play: a focus on the pieces that may be lifted ----

std::vector<CustomCargo*> DesktopPieceKeys::LiftablePieces() const {
    const GameManagerScript& gm = *m_gameManager;
    const ek::Camera* camera = gm.m_MainCamera.Get();
    std::vector<std::pair<ek::Vec2, CustomCargo*>> found;
    for (const CustomField* field : {gm.m_Storage.Get(), gm.m_Ship.Get()}) {
        // A missing field is skipped, and without a camera the list stays empty, as there is no
        // screen order to sort by.
        if (!field || !camera) continue;
        for (CustomCargo* piece : field->m_listCargos)
            if (piece->m_LayDown && m_userControl->IsLiftable(*piece)) {
                const ek::Vec3 at = camera->WorldToScreenPoint(piece->gameObject().Position());
                // The height is negated so that an ascending sort puts the higher piece first: at
                // equal x, screen heights 500 and 300 become -500 and -300, and the piece at 500
                // leads.
                found.emplace_back(ek::Vec2(at.x, -at.y), piece);
            }
    }
    // Left to right across the screen, then top to bottom.
    std::sort(found.begin(), found.end(), [](const auto& l, const auto& r) {
        return std::make_pair(l.first.x, l.first.y) < std::make_pair(r.first.x, r.first.y);
    });
    std::vector<CustomCargo*> pieces;
    for (const auto& entry : found) pieces.push_back(entry.second);
    return pieces;
}

void DesktopPieceKeys::CycleFocus(bool backwards) {
    PieceCues* cues = m_userControl->m_PieceCues.Get();
    if (!cues) return;
    // The list is made anew on each press, because the order on screen changes with the camera and
    // the set changes with the play.
    const std::vector<CustomCargo*> pieces = LiftablePieces();
    if (pieces.empty()) {
        cues->FocusOn(nullptr);
        return;
    }
    const auto at = std::find(pieces.begin(), pieces.end(), cues->Focused());
    const auto n = static_cast<std::ptrdiff_t>(pieces.size());
    // With no highlight in the list, Tab starts at the first piece and Shift+Tab at the last.
    std::ptrdiff_t index = at == pieces.end() ? (backwards ? n - 1 : 0) : (at - pieces.begin());
    // Adding n - 1 steps back without a negative index. With three pieces, forward from 2 gives 0
    // and back from 0 gives 2.
    if (at != pieces.end()) index = (index + (backwards ? n - 1 : 1)) % n;
    cues->FocusOn(pieces[static_cast<size_t>(index)]);
}

bool DesktopPieceKeys::Confirm(PanelRotation* panel) {
    PieceCues* cues = m_userControl->m_PieceCues.Get();
    CustomCargo* focused = cues ? cues->Focused() : nullptr;
    // The highlight comes before the carried piece: with both present, Enter lifts the highlighted
    // one.
    if (focused && m_userControl->IsLiftable(*focused)) {
        cues->FocusOn(nullptr);
        m_userControl->SelectByKey(*focused);
        // Kept so that the next Enter can tell this piece from one taken up by touch.
        m_keyLifted = focused;
        return true;
    }
    // Only a piece taken up with the keys goes down with Enter: otherwise Enter is the send
    // button's (the arcade).
    const CustomCargo* carried = m_gameManager->GetSelectedCargo();
    if (!carried || carried != m_keyLifted.Get() || !panel) return false;
    Press(panel->m_ButtonLayDown.Get());
    // True even if the button was blocked and the press did nothing: the Enter was meant for the
    // piece, so Update still consumes it.
    return true;
}

void DesktopPieceKeys::DropStaleFocus() {
    PieceCues* cues = m_userControl->m_PieceCues.Get();
    // Without cues or a highlight there is nothing to drop.
    if (CustomCargo* focused = cues ? cues->Focused() : nullptr)
        if (!m_userControl->IsLiftable(*focused)) cues->FocusOn(nullptr);
}

}  // namespace keel
