#include "session/DesktopPieceKeys.h"

#include <cmath>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "playfield/CustomCargo.h"
#include "session/GameManagerScript.h"
#include "session/PanelRotation.h"
#include "session/UserControlObject.h"

namespace keel {

namespace {

// The grid axis (x, z) nearest to a horizontal direction.
ek::IVec2 NearestAxis(float x, float z) {
    if (std::fabs(x) > std::fabs(z)) return {x > 0.0f ? 1 : -1, 0};
    return {0, z >= 0.0f ? 1 : -1};
}

}  // namespace

void DesktopPieceKeys::Update() {
    GameManagerScript* gm = m_gameManager.Get();
    const UserControlObject* touches = m_userControl.Get();
    if (!gm || !touches) return;
    if (touches->Status() != UserControlObject::EnCurrentStatus::Init) return;
    const ek::Input& input = engine().input();
    if (PanelRotation* panel = gm->m_PanelRotation.Get()) {
        if (input.KeyPressed(kTurnClockwise)) Press(panel->m_ButtonRotateClock.Get());
        if (input.KeyPressed(kTurnNotClockwise)) Press(panel->m_ButtonRotateNotClock.Get());
        if (input.KeyPressed(kTurnUpsideDown)) Press(panel->m_ButtonRotateUpsidedown.Get());
        if (input.KeyPressed(kLayDown)) Press(panel->m_ButtonLayDown.Get());
    }
    if (input.KeyPressed(ek::Key::Up)) MoveOneCell({0, 1});
    if (input.KeyPressed(ek::Key::Down)) MoveOneCell({0, -1});
    if (input.KeyPressed(ek::Key::Right)) MoveOneCell({1, 0});
    if (input.KeyPressed(ek::Key::Left)) MoveOneCell({-1, 0});
}

void DesktopPieceKeys::Press(ek::Button* button) {
    if (button && button->IsUsable() && ReachableOnScreen(*button)) button->OnPointerClick();
}

bool DesktopPieceKeys::ReachableOnScreen(const ek::Button& button) const {
    const ek::RectTransform* rect = button.gameObject().GetComponent<ek::RectTransform>();
    if (!rect) return false;
    ek::Engine& e = engine();
    const ek::GameObject* top =
        e.ui().HitTest(gameObject().GetScene(), rect->ScreenRect().Center(), e.ScreenSize());
    return top && (top == &button.gameObject() || top->IsChildOf(button.gameObject()));
}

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
    const ek::IVec2 right{away.y, -away.x};
    const ek::IVec2 step = away * screenDirection.y + right * screenDirection.x;
    const ek::IVec3 target{carried->m_currentPos.x + step.x, carried->m_heightOfLoad,
                           carried->m_currentPos.z + step.y};
    gm.MoveSelectedCargo(target);
}

}  // namespace keel
