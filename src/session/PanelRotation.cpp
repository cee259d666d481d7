#include "session/PanelRotation.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"
#include "session/GameManagerScript.h"

namespace keel {

namespace {

namespace ui = ek::ui;

// The buttons sit round the piece so that it stays in sight between them.
constexpr ek::Vec2 kButtonSize{290.0f, 88.0f};
constexpr float kSideOffset = 260.0f;
constexpr float kVerticalOffset = 150.0f;

ek::Button& MakeButton(ek::GameObject& panel, const char* name, ek::Vec2 position,
                       const char* phrase, std::function<void()> onClick) {
    ui::ButtonStyle style;
    style.background = ek::Color(1.0f);  // the picture colour (s_active / s_passsive) decides
    style.cornerRadius = 22.0f;
    style.label.fontSize = 28.0f;
    style.label.bold = true;
    ek::Button& button = ui::CreateButton(panel, name, ui::Layout::Centered(kButtonSize, position),
                                          ui::Phrase(phrase), std::move(onClick), style);
    // The picture's own colour shows usability; the button adds no dimming of its own.
    ek::Selectable::Colors colors;
    colors.disabled = ek::Color(1.0f);
    button.SetColors(colors);
    return button;
}

}  // namespace

PanelRotation& PanelRotation::Create(ek::GameObject& canvasObject, GameManagerScript& gm) {
    ek::RectTransform& rect = ui::CreateRect(canvasObject, "PanelRotation",
                                             ui::Layout::At(ui::kBottomLeft, {0, 0}, {0, 0}));
    rect.SetPivot({0.5f, 0.5f});
    ek::GameObject& panelObject = rect.gameObject();
    PanelRotation& panel = panelObject.AddComponent<PanelRotation>();

    GameManagerScript* manager = &gm;
    ek::Button& notClock =
        MakeButton(panelObject, "ButtonRotateNotClock", {-kSideOffset, 0.0f}, kPhraseRotateNotClock,
                   [manager] { manager->RotateSelectedCargoNotClockwise(); });
    ek::Button& clock =
        MakeButton(panelObject, "ButtonRotateClock", {kSideOffset, 0.0f}, kPhraseRotateClock,
                   [manager] { manager->RotateSelectedCargoClockwise(); });
    ek::Button& upsideDown = MakeButton(panelObject, "ButtonRotateUpsidedown",
                                        {0.0f, kVerticalOffset}, kPhraseRotateUpsideDown,
                                        [manager] { manager->RotateSelectedCargoUpsideDown(); });
    ek::Button& layDown = MakeButton(panelObject, "ButtonLayDown", {0.0f, -kVerticalOffset},
                                     kPhraseLayDown, [manager] { manager->LayDownCargo(); });
    panel.m_ButtonRotateNotClock = &notClock;
    panel.m_ImageRotateNotClock = notClock.gameObject().GetComponent<ek::Image>();
    panel.m_ButtonRotateClock = &clock;
    panel.m_ImageRotateClock = clock.gameObject().GetComponent<ek::Image>();
    panel.m_ButtonRotateUpsidedown = &upsideDown;
    panel.m_ImageRotateUpsidedown = upsideDown.gameObject().GetComponent<ek::Image>();
    panel.m_ButtonLayDown = &layDown;
    panel.m_ImageLayDown = layDown.gameObject().GetComponent<ek::Image>();

    ui::TextStyle errorStyle;
    errorStyle.fontSize = 32.0f;
    errorStyle.bold = true;
    errorStyle.color = palette::kPlacementFault;
    panel.m_ErrorText = &ui::CreateLocalizedText(
        panelObject, "ErrorText",
        ui::Layout::Centered({720.0f, 56.0f}, {0.0f, -kVerticalOffset - 80.0f}), "", errorStyle);

    panel.SetWaitingState(false);
    panel.Show(false);
    return panel;
}

void PanelRotation::SetUsable(ek::Button* button, ek::Image* picture, bool usable) {
    if (button) button->SetInteractable(usable);
    if (picture) picture->SetColor(usable ? s_active : s_passsive);
}

void PanelRotation::ActualLayDownButton(bool allow, bool immidiate) {
    m_bLayDownPictureAllows = allow;
    if (ek::Image* picture = m_ImageLayDown.Get())
        if (const ek::TexturePtr& sprite = allow ? m_SpriteAllowLayDown : m_SpriteNOTAllowLayDown)
            picture->SetTexture(sprite);
    if (immidiate)
        SetUsable(m_ButtonLayDown.Get(), m_ImageLayDown.Get(),
                  allow && !Blocked(FlagsButtons::LayDown));
    m_LayDownButtonInteracible = allow;
}

void PanelRotation::SetWaitingState(bool waiting) {
    m_bWaiting = waiting;
    if (waiting) {
        SetUsable(m_ButtonLayDown.Get(), m_ImageLayDown.Get(), false);
        SetUsable(m_ButtonRotateClock.Get(), m_ImageRotateClock.Get(), false);
        SetUsable(m_ButtonRotateNotClock.Get(), m_ImageRotateNotClock.Get(), false);
        SetUsable(m_ButtonRotateUpsidedown.Get(), m_ImageRotateUpsidedown.Get(), false);
        return;
    }
    SetUsable(m_ButtonLayDown.Get(), m_ImageLayDown.Get(),
              !Blocked(FlagsButtons::LayDown) && m_LayDownButtonInteracible);
    const bool turns = !Blocked(FlagsButtons::RotationsClock);
    SetUsable(m_ButtonRotateClock.Get(), m_ImageRotateClock.Get(), turns);
    SetUsable(m_ButtonRotateNotClock.Get(), m_ImageRotateNotClock.Get(), turns);
    SetUsable(m_ButtonRotateUpsidedown.Get(), m_ImageRotateUpsidedown.Get(),
              !Blocked(FlagsButtons::RotationsUpsideDown));
}

void PanelRotation::SetBlockedButton(uint8_t b) {
    m_globalBlockedButtons = b;
    SetWaitingState(false);
}

void PanelRotation::AppendBlockedButton(uint8_t b) {
    m_globalBlockedButtons |= b;
    SetWaitingState(false);
}

void PanelRotation::RemoveBlockedButton(uint8_t b) {
    m_globalBlockedButtons &= static_cast<uint8_t>(~b);
    SetWaitingState(false);
}

void PanelRotation::SetVisibilityButton(uint8_t invisibleButtons) {
    const auto show = [](const ek::Handle<ek::Button>& button, bool shown) {
        if (ek::Button* b = button.Get()) b->gameObject().SetActive(shown);
    };
    show(m_ButtonLayDown, (invisibleButtons & FlagsButtons::LayDown) == 0);
    show(m_ButtonRotateClock, (invisibleButtons & FlagsButtons::RotationsClock) == 0);
    show(m_ButtonRotateNotClock, (invisibleButtons & FlagsButtons::RotationsClock) == 0);
    show(m_ButtonRotateUpsidedown, (invisibleButtons & FlagsButtons::RotationsUpsideDown) == 0);
}

void PanelRotation::SetErrorText(const std::string& szErrorCode) {
    ek::LocalizedText* line = m_ErrorText.Get();
    if (!line) return;
    line->SetPhrase(szErrorCode);
    // An empty phrase leaves a text as it is: the line is cleared by hand.
    if (szErrorCode.empty())
        if (ek::Text* text = line->gameObject().GetComponent<ek::Text>()) text->SetText("");
}

void PanelRotation::Show(bool shown) {
    gameObject().SetActive(shown);
}

bool PanelRotation::IsShown() const {
    return gameObject().ActiveSelf();
}

void PanelRotation::PlaceAtScreenPoint(const ek::Vec2& screenPx) {
    ek::RectTransform* rect = gameObject().GetComponent<ek::RectTransform>();
    if (!rect) return;
    const ek::Canvas* canvas = rect->RootCanvas();
    const float scale = canvas ? canvas->ScaleFactor(canvas->CurrentScreen()) : 1.0f;
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetAnchoredPosition(screenPx / (scale > 0.0f ? scale : 1.0f));
}

}  // namespace keel
