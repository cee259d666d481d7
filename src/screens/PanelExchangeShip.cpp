/*
 * Builds the send-ship panel on a Screen and turns its answers into ship exchanges in the session.
 * ShowPanel places the buttons, works out from the ship's price and the player's money what to say
 * and whether sending is possible, then opens the screen. The send button, the cancel button and
 * the back key close the panel first and then, where the ship is to leave, call ForceShipExchange.
 * The panel is built once and reused, so each opening sets again whatever an earlier one may have
 * changed.
 */
#include "screens/PanelExchangeShip.h"

#include <spdlog/spdlog.h>

#include "persistence/GameMoney.h"
#include "persistence/MoneyFormat.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"
#include "screens/Screen.h"
#include "session/GameManagerScript.h"
#include "session/ILevelMode.h"
#include "style/Palette.h"

namespace keel {

namespace {

namespace ui = ek::ui;

constexpr ek::Vec2 kWindowSize{960.0f, 560.0f};
constexpr ek::Vec2 kButtonSize{340.0f, 110.0f};
constexpr float kCardCorner = 32.0f;

// The position given here is only provisional: PlaceButtons moves both buttons before the panel
// opens.
ek::Button& MakeButton(ek::GameObject& parent, const char* name, const char* phrase,
                       const ek::Color& color, std::function<void()> onClick) {
    ui::ButtonStyle style;
    style.background = color;
    style.cornerRadius = 24.0f;
    style.label.fontSize = 40.0f;
    style.label.bold = true;
    ek::Button& button =
        ui::CreateButton(parent, name, ui::Layout::At(ui::kBottom, {0, 0}, kButtonSize),
                         ui::Phrase(phrase), std::move(onClick), style);
    // The panel shows usability through the picture's and label's own opacity.
    ek::Selectable::Colors colors;
    colors.disabled = ek::Color(1.0f);
    button.SetColors(colors);
    return button;
}

void SetAlpha(ek::Graphic* graphic, float alpha) {
    if (graphic) graphic->SetAlpha(alpha);
}

}  // namespace

PanelExchangeShip& PanelExchangeShip::Create(ek::GameObject& canvasObject,
                                             GameManagerScript& gameManager) {
    // The title passed below is empty, as the price line takes the place at the top of the card.
    ScreenLook look;
    look.backdrop = palette::kSendShipBackdrop;
    look.card = palette::kSendShipCard;
    look.cardCorner = kCardCorner;
    look.animatedOpening = false;
    Screen& screen = Screen::Create(canvasObject, "PanelExchangeShip", "", kWindowSize,
                                    Screen::Arrangement::Column, look);
    PanelExchangeShip& panel = screen.gameObject().AddComponent<PanelExchangeShip>();
    panel.m_GameManager = &gameManager;
    panel.m_Screen = &screen;
    // A plain pointer is captured because the panel is a component on the screen's own object, the
    // same object whose Screen holds the back action.
    PanelExchangeShip* self = &panel;
    // The back key takes the same path as cancel, so it also sends the ship when the panel was
    // opened without a cancel button.
    screen.m_OnBack = [self] { self->OnPressCancelOrDefault(); };

    ek::GameObject& window = screen.Window();
    ui::TextStyle priceStyle;
    priceStyle.fontSize = 52.0f;
    priceStyle.bold = true;
    panel.m_PriceText = &ui::CreateLocalizedText(window, "TextPrice",
                                                 ui::Layout::At(ui::kTop, {0, -50}, {880, 150}),
                                                 kPhrasePrice, priceStyle);
    ui::TextStyle hintStyle;
    hintStyle.fontSize = 34.0f;
    hintStyle.color = palette::kSendShipHint;
    panel.m_HintText = &ui::CreateLocalizedText(
        window, "TextHint", ui::Layout::Centered({860, 140}, {0, 20}), kPhraseHint, hintStyle);

    ek::Button& send = MakeButton(window, "ButtonSendShip", kPhraseSendButton, palette::kGreen,
                                  [self] { self->OnPressSendShip(); });
    ek::Button& cancel =
        MakeButton(window, "ButtonCancel", kPhraseCancelButton, palette::kSendShipCancel,
                   [self] { self->OnPressCancelOrDefault(); });
    panel.m_ButtonSendShipAsButton = &send;
    panel.m_ButtonSendShip = send.gameObject().GetComponent<ek::RectTransform>();
    panel.m_ImageSendShip = send.gameObject().GetComponent<ek::Image>();
    // The label is looked up by the child name "Text". If it is not found the handle stays empty
    // and SetAlpha skips it.
    if (ek::GameObject* label = send.gameObject().Find("Text"))
        panel.m_TextSendShip = label->GetComponent<ek::Text>();
    panel.m_ButtonCancel = cancel.gameObject().GetComponent<ek::RectTransform>();
    return panel;
}

bool PanelExchangeShip::IsShown() const {
    return gameObject().ActiveSelf();
}

// Alone, the send button sits in the middle at the bottom. With cancel beside it the two take the
// corners: in a card 960 wide, with buttons of 340 and insets of 60, send covers 60 to 400 and
// cancel 560 to 900, which leaves 160 between them. Both cases are set in full because the
// previous opening may have used the other one.
void PanelExchangeShip::PlaceButtons(bool onlySend) {
    if (ek::RectTransform* send = m_ButtonSendShip.Get()) {
        if (onlySend)
            send->Place(ui::kBottom, {0.0f, kButtonInset}, kButtonSize);
        else
            send->Place(ui::kBottomLeft, {kButtonInset, kButtonInset}, kButtonSize);
    }
    if (ek::RectTransform* cancel = m_ButtonCancel.Get()) {
        cancel->Place(ui::kBottomRight, {-kButtonInset, kButtonInset}, kButtonSize);
        cancel->gameObject().SetActive(!onlySend);
    }
}

// Input and looks change together. The disabled tint does not dim the button, so without the
// opacity an unusable button would look ready to press.
void PanelExchangeShip::SetSendUsable(bool usable) {
    if (ek::Button* button = m_ButtonSendShipAsButton.Get()) button->SetInteractable(usable);
    const float alpha = usable ? 1.0f : kUnusableAlpha;
    SetAlpha(m_TextSendShip.Get(), alpha);
    SetAlpha(m_ImageSendShip.Get(), alpha);
}

// A negative price is a cost to the player. With a price of -500 and 300 in money the sum is -200
// and sending is refused; with 500 in money the sum is 0 and sending is allowed.
void PanelExchangeShip::ShowPrice(int64_t price, int64_t money) {
    ek::LocalizedText* text = m_PriceText.Get();
    ek::LocalizedText* hint = m_HintText.Get();
    if (price + money < 0) {
        // The player could not pay for a load worth less than the ship.
        if (hint) hint->gameObject().SetActive(false);
        if (text) text->Set(kPhraseCannotSend);
        SetSendUsable(false);
        return;
    }
    // Brings back the hint that an earlier refusal may have hidden.
    if (hint) hint->gameObject().SetActive(true);
    if (text) {
        // The minus sign is carried by the phrase, so the amount is passed as positive: -500 is
        // formatted as 500. A price of 0 uses the ordinary phrase.
        if (price < 0)
            text->Set(kPhrasePriceNegative, FormatMoney(-price));
        else
            text->Set(kPhrasePrice, FormatMoney(price));
    }
    SetSendUsable(true);
}

void PanelExchangeShip::ShowPanel(bool onlySend) {
    GameManagerScript* session = m_GameManager;
    if (!session) {
        spdlog::error("The send-ship panel has no session to send a ship");
        return;
    }
    // This check stands before any change to the panel: a mode that sends ships by itself gets its
    // exchange at once and the screen stays closed.
    if (const ILevelMode* mode = ILevelMode::Current(); mode && mode->ShipLeavesWithoutPanel()) {
        session->ForceShipExchange();
        return;
    }
    PlaceButtons(onlySend);
    // Kept for OnPressCancelOrDefault, which has to know later how the panel was opened.
    m_onlySend = onlySend;
    // Without a ship the price counts as 0, so the text and button still get a definite state.
    const CustomField* ship = session->m_Ship.Get();
    ShowPrice(ship ? ship->GetCurrentPrice() : 0, GameMoney::GetInstance().moneyArcade2);
    if (Screen* screen = m_Screen.Get()) screen->Open();
}

void PanelExchangeShip::Close() {
    if (Screen* screen = m_Screen.Get()) screen->Close();
}

void PanelExchangeShip::OnPressSendShip() {
    // A press that arrives once the panel is hidden is dropped, so a repeated press does not send
    // a second ship.
    if (!IsShown()) return;
    // A ship the player cannot pay for stays, however the button is reached.
    if (ek::Button* button = m_ButtonSendShipAsButton.Get(); button && !button->Interactable())
        return;
    // The panel is closed before the exchange starts, so the exchange does not begin under an open
    // screen.
    Close();
    if (m_GameManager) m_GameManager->ForceShipExchange();
}

void PanelExchangeShip::OnPressCancelOrDefault() {
    // The same guard as for sending: with onlySend set, a second close would otherwise force
    // another exchange.
    if (!IsShown()) return;
    Close();
    // A panel without cancel sends the ship whichever way it is closed.
    if (m_onlySend && m_GameManager) m_GameManager->ForceShipExchange();
}

}  // namespace keel
