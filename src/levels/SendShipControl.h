#pragma once
// The send-ship control of the arcade's play screen: a button at the screen's corner, and the
// Enter key, that open the send-ship panel for the current ship. It is usable while a ship lies
// at the quay with cargo resting on it and no screen takes play's touches; the button's look
// (ButtonWithImage) follows. The key, like the button, does nothing under another screen.
// Logic levels hide it with the rest of the arcade's screen parts.
#include "platform/input/Key.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class Button;
class GameObject;
}  // namespace ek

namespace keel {

class ButtonWithImage;
class GameManagerScript;
class MainCameraScript;

class SendShipControl : public ek::Component {
  public:
    static constexpr const char* kPlacePath = "Canvas/ButtonChangeShip";
    static constexpr const char* kButtonName = "Button";
    static constexpr ek::Key kSendKey = ek::Key::Enter;

    // Adds the button, filling `place`, and the control to it.
    static SendShipControl& Create(ek::GameObject& place, GameManagerScript& session,
                                   MainCameraScript& flow);

    void Update() override;
    // Whether the current ship may be sent now.
    bool CanSend() const;
    // A guided level keeps the button unusable until it has explained it.
    void Hold(bool held) { m_bHeld = held; }
    // The button and the key: opens the send-ship panel when the ship may be sent.
    void OnPressSend();

    ek::Handle<GameManagerScript> m_gameManager;
    ek::Handle<MainCameraScript> m_flow;
    ek::Handle<ek::Button> m_Button;
    ek::Handle<ButtonWithImage> m_Look;
    bool m_bHeld = false;
};

}  // namespace keel
