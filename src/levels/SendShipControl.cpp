#include "levels/SendShipControl.h"

#include <algorithm>

#include "levels/MainCameraScript.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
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
    const ek::Handle<SendShipControl> self(&control);
    control.m_Button = &ek::ui::CreateButton(
        place, kButtonName, ek::ui::Layout::Fill(), ek::ui::Phrase("SendShipButton"),
        [self] {
            if (SendShipControl* live = self.Get()) live->OnPressSend();
        },
        style);
    return control;
}

bool SendShipControl::CanSend() const {
    const GameManagerScript* session = m_gameManager.Get();
    if (!session || !session->m_GlobalLevelManager || session->IsShipExchangeRunning())
        return false;
    const CustomField* ship = session->m_Ship.Get();
    return ship && std::any_of(ship->m_listCargos.begin(), ship->m_listCargos.end(),
                               [](const CustomCargo* cargo) { return cargo->m_LayDown; });
}

void SendShipControl::Update() {
    const bool usable = CanSend();
    if (ek::Button* button = m_Button.Get()) button->SetInteractable(usable);
    // The key reaches the button only when a finger could.
    if (engine().input().KeyPressed(kSendKey) &&
        ScreenStack::Of(gameObject().GetScene()).Count() == 0)
        OnPressSend();
}

void SendShipControl::OnPressSend() {
    if (!CanSend()) return;
    if (MainCameraScript* flow = m_flow.Get()) flow->ShowPanelExchangeShip(false);
}

}  // namespace keel
