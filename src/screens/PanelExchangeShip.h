#pragma once
// The send-ship panel: it offers to send the current ship away and says what its load is
// worth. While it is shown the game's time stands still and touches do not reach the play
// screen; the back key is its cancel. In logic levels it is never shown: the ship leaves as
// soon as its stage is complete.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class Button;
class GameObject;
class Image;
class LocalizedText;
class RectTransform;
class Text;
}  // namespace ek

namespace keel {

class GameManagerScript;
class Screen;

class PanelExchangeShip : public ek::Component {
  public:
    static constexpr const char* kPhrasePrice = "SendShipPrice";
    static constexpr const char* kPhrasePriceNegative = "SendShipPriceNegative";
    static constexpr const char* kPhraseCannotSend = "SendShipPriceCannotSend";
    static constexpr const char* kPhraseHint = "SendShipHint";
    static constexpr const char* kPhraseSendButton = "SendShipButton";
    static constexpr const char* kPhraseCancelButton = "SendShipCancel";
    // How far the buttons sit in from the panel's bottom corners.
    static constexpr float kButtonInset = 60.0f;
    // The send button's label and picture while the ship cannot be sent.
    static constexpr float kUnusableAlpha = 0.5f;

    // Builds the panel (hidden) under a canvas object, sending gameManager's ships.
    static PanelExchangeShip& Create(ek::GameObject& canvasObject, GameManagerScript& gameManager);

    // Opens the panel; onlySend: without a way to cancel (closing it sends the ship too).
    void ShowPanel(bool onlySend);
    // The send button.
    void OnPressSendShip();
    // The cancel button and the back key.
    void OnPressCancelOrDefault();
    bool IsShown() const;

    GameManagerScript* m_GameManager = nullptr;
    ek::Handle<Screen> m_Screen;
    bool m_onlySend = false;
    ek::Handle<ek::LocalizedText> m_PriceText;
    ek::Handle<ek::LocalizedText> m_HintText;
    ek::Handle<ek::RectTransform> m_ButtonSendShip;
    ek::Handle<ek::RectTransform> m_ButtonCancel;
    ek::Handle<ek::Button> m_ButtonSendShipAsButton;
    ek::Handle<ek::Text> m_TextSendShip;
    ek::Handle<ek::Image> m_ImageSendShip;

  private:
    void PlaceButtons(bool onlySend);
    // The price line and whether the ship may be sent, for a ship worth `price` when the player
    // has `money`.
    void ShowPrice(int64_t price, int64_t money);
    void SetSendUsable(bool usable);
    // Closes the panel and lets the game run on.
    void Close();
};

}  // namespace keel
