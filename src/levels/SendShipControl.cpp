/*
 * Builds a button that shows whether the current ship may be sent and opens the exchange panel
 * when pressed. CanSend is the single test: Update passes it to the button's look, and OnPressSend
 * asks it again, so a press that comes after the state has changed does nothing. The session, flow
 * and look are fetched through handles at each use, and a null result skips the step.
 */
#include "levels/SendShipControl.h"

#include <algorithm>

#include "hud/ButtonWithImage.h"
#include "levels/MainCameraScript.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIBuilders.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "screens/ScreenStack.h"
#include "session/GameManagerScript.h"
#include "style/Palette.h"

namespace keel {

SendShipControl& SendShipControl::Create(ek::GameObject& place, GameManagerScript& session,
                                         MainCameraScript& flow) {
    SendShipControl& control = place.AddComponent<SendShipControl>();
    control.m_gameManager = &session;
    control.m_flow = &flow;
    ek::ui::ButtonStyle style;
    style.background = palette::kGreen;
    style.cornerRadius = 24.0f;
    style.label.fontSize = 36.0f;
    style.label.bold = true;
    // The click callback fetches the control through a handle instead of keeping a raw pointer,
    // and ignores the click when it gets null.
    const ek::Handle<SendShipControl> self(&control);
    ek::Button& button = ek::ui::CreateButton(
        place, kButtonName, ek::ui::Layout::Fill(), ek::ui::Phrase("SendShipButton"),
        [self] {
            if (SendShipControl* live = self.Get()) live->OnPressSend();
        },
        style);
    control.m_Button = &button;
    ButtonWithImage& look = button.gameObject().AddComponent<ButtonWithImage>();
    look.m_thisButton = &button;
    if (ek::GameObject* caption = button.gameObject().Find("Text"))
        look.m_Image = caption->GetComponent<ek::Graphic>();
    // Starts unusable; the first Update sets the real state.
    look.SetIteracible(false);
    control.m_Look = &look;
    return control;
}

bool SendShipControl::CanSend() const {
    const GameManagerScript* session = m_gameManager.Get();
    // The null test on the session must stay ahead of the reads of its members.
    if (m_bHeld || !session || !session->m_GlobalLevelManager || session->IsShipExchangeRunning())
        return false;
    const CustomField* ship = session->m_Ship.Get();
    // One piece that lies down is enough, even if others do not; an empty ship gives false.
    return ship && std::any_of(ship->m_listCargos.begin(), ship->m_listCargos.end(),
                               [](const CustomCargo* cargo) { return cargo->m_LayDown; });
}

void SendShipControl::Update() {
    // The button follows the ship, and behind a screen that takes play's touches it neither
    // looks nor is usable.
    if (ButtonWithImage* look = m_Look.Get()) {
        look->SetIteracible(CanSend());
        look->SetCovered(ScreenStack::Of(gameObject().GetScene()).BlocksPlayInput());
    }
    // The key reaches the button only when a finger could.
    if (engine().input().KeyPressed(kSendKey) &&
        ScreenStack::Of(gameObject().GetScene()).Count() == 0)
        OnPressSend();
}

void SendShipControl::OnPressSend() {
    // The key path does not consult the button's look, so the test is needed here.
    if (!CanSend()) return;
    if (MainCameraScript* flow = m_flow.Get()) flow->ShowPanelExchangeShip(false);
}

}  // namespace keel
