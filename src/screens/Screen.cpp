/*
 * Builds a screen's backdrop and card, lays out its contents, and runs its opening and closing.
 * Create leaves the object inactive; text blocks then stack downward from textTop_, while buttons
 * are placed up from the card's bottom edge. Open fits and arranges the card, activates it, enters
 * it on the ScreenStack and starts the tweens; Close undoes this. The opening_ flag and the shield
 * go on together in PlayOpening and off together in FinishOpening, which both the end of the
 * animation and Close go through.
 */
#include "screens/Screen.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"
#include "platform/ui/UITweens.h"
#include "services/SoundManager.h"

namespace keel {

namespace {

namespace ui = ek::ui;

constexpr float kButtonCorner = 26.0f;
constexpr float kTitleTop = 44.0f;
constexpr float kTitleHeight = 84.0f;
constexpr float kRuleHeight = 6.0f;
constexpr float kTextGap = 22.0f;
constexpr float kSideMargin = 56.0f;
// How far the darker edge under a button face shows.
constexpr float kShadowDrop = 7.0f;
// The most of the screen a card may take.
constexpr float kMostOfTheScreen = 0.96f;

// The object must have a RectTransform; the result is dereferenced unchecked.
ek::RectTransform& RectOf(ek::GameObject& object) {
    return *object.GetComponent<ek::RectTransform>();
}

ui::TextStyle Style(float fontSize, bool bold, ek::Color color = palette::kTitle) {
    ui::TextStyle style;
    style.fontSize = fontSize;
    style.bold = bold;
    style.color = color;
    return style;
}

}  // namespace

Screen& Screen::Create(ek::GameObject& canvasObject, std::string name, std::string titlePhrase,
                       ek::Vec2 windowSize, Arrangement arrangement, const ScreenLook& look) {
    ScreenStack::Of(canvasObject.GetScene());
    ek::Image& backdrop =
        ui::CreatePanel(canvasObject, std::move(name), ui::Layout::Fill(), look.backdrop);
    ek::GameObject& root = backdrop.gameObject();
    Screen& screen = root.AddComponent<Screen>();
    screen.backdrop_ = &backdrop;
    screen.windowSize_ = windowSize;
    screen.arrangement_ = arrangement;
    screen.backdropColor_ = look.backdrop;
    screen.animatedOpening_ = look.animatedOpening;

    ek::GameObject& window = ui::CreatePanel(root, "Window", ui::Layout::Centered(windowSize),
                                             look.card, look.cardCorner)
                                 .gameObject();
    screen.window_ = &window;
    if (!titlePhrase.empty()) {
        ek::LocalizedText& title =
            ui::CreateLocalizedText(window, "Title",
                                    ui::Layout::At(ui::kTop, {0, -kTitleTop},
                                                   {windowSize.x - 2 * kSideMargin, kTitleHeight}),
                                    std::move(titlePhrase), Style(62.0f, true));
        screen.title_ = title.gameObject().GetComponent<ek::Text>();
        ui::CreatePanel(window, "Rule",
                        ui::Layout::At(ui::kTop, {0, -(kTitleTop + kTitleHeight + 8.0f)},
                                       {windowSize.x * 0.32f, kRuleHeight}),
                        palette::kAccent, kRuleHeight * 0.5f)
            .SetRaycastTarget(false);
    }
    // 44 + 84 + 8 + 6 + 22 = 164 units down from the card's top. The same start is used without a
    // title, so leaving the title out does not move the text up.
    screen.textTop_ = kTitleTop + kTitleHeight + 8.0f + kRuleHeight + kTextGap;

    // Last child, so that it lies over everything the screen adds later.
    ek::Image& shield =
        ui::CreatePanel(window, "OpeningShield", ui::Layout::Fill(), ek::Color(0.0f));
    screen.shield_ = &shield.gameObject();
    shield.gameObject().SetActive(false);

    // Hidden from the start, because Open takes an active object for a screen that is already
    // open.
    root.SetActive(false);
    return screen;
}

ek::Button& Screen::AddButton(std::string name, std::string phrase, ek::Color color,
                              std::function<void()> onClick, float width) {
    ek::GameObject& window = Window();
    const ek::Vec2 size{width, kButtonHeight};
    // The slot's position is provisional; ArrangeButtons sets it below. Moving the slot carries
    // shadow and face together.
    ek::GameObject& slot =
        ui::CreateRect(window, name + "Slot", ui::Layout::At(ui::kBottom, {0, 0}, size))
            .gameObject();
    ui::CreatePanel(slot, "Shadow", ui::Layout::Stretch(0, -kShadowDrop, 0, kShadowDrop),
                    palette::kButtonShadow, kButtonCorner)
        .SetRaycastTarget(false);
    ui::ButtonStyle style;
    style.background = color;
    style.cornerRadius = kButtonCorner;
    style.label = Style(40.0f, true);
    // The sound comes first, since the action may close this screen. An empty onClick is allowed
    // and gives a button that only clicks.
    auto clicked = [onClick = std::move(onClick)] {
        SoundManager::Play(SoundEffect::Click);
        if (onClick) onClick();
    };
    ek::Button& button = ui::CreateButton(slot, std::move(name), ui::Layout::Fill(),
                                          ui::Phrase(std::move(phrase)), std::move(clicked), style);
    slots_.emplace_back(&slot);
    // The new slot became the last child, so the shield has to be moved back over it or the button
    // would take touches during the opening.
    if (ek::GameObject* shield = shield_.Get()) shield->SetAsLastSibling();
    ArrangeButtons();
    return button;
}

ek::Text& Screen::AddText(std::string name, float height, float fontSize) {
    ek::GameObject& window = Window();
    const ek::Vec2 size{windowSize_.x - 2 * kSideMargin, height};
    ek::Text& text =
        ui::CreateText(window, std::move(name), ui::Layout::At(ui::kTop, {0, -textTop_}, size), "",
                       Style(fontSize, false, palette::kBodyText));
    // After a first block 60 units high, the next one starts at 164 + 60 + 22 = 246. Nothing
    // checks that the text stays clear of the buttons.
    textTop_ += height + kTextGap;
    if (ek::GameObject* shield = shield_.Get()) shield->SetAsLastSibling();
    return text;
}

ek::LocalizedText& Screen::AddPhrase(std::string name, std::string phrase, float height,
                                     float fontSize) {
    ek::Text& text = AddText(std::move(name), height, fontSize);
    ek::LocalizedText& localized = text.gameObject().AddComponent<ek::LocalizedText>();
    localized.SetPhrase(std::move(phrase));
    return localized;
}

// Slots that are inactive or destroyed are left out of the count, so the remaining buttons close
// up. In a column of six the first sits at 56 + 5 * 124 = 676 and the last at 56.
void Screen::ArrangeButtons() {
    std::vector<ek::GameObject*> shown;
    for (const auto& slot : slots_)
        if (ek::GameObject* s = slot.Get(); s && s->ActiveSelf()) shown.push_back(s);
    const float count = static_cast<float>(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        ek::RectTransform& rect = RectOf(*shown[i]);
        const float index = static_cast<float>(i);
        if (arrangement_ == Arrangement::Column) {
            // The first button on top.
            const float y = kBottomMargin + (count - 1.0f - index) * (kButtonHeight + kButtonGap);
            rect.SetAnchoredPosition({0.0f, y});
        } else {
            const float width = rect.SizeDelta().x;
            // Centres the row on the card: two buttons 380 wide land at -0.5 * 428 = -214 and
            // +214, with 48 units between them. The step uses each button's own width, so the
            // spacing is even only when the widths are equal.
            const float x = (index - (count - 1.0f) * 0.5f) * (width + kButtonGap * 2.0f);
            rect.SetAnchoredPosition({x, kBottomMargin});
        }
    }
}

float Screen::FitScale() const {
    const ek::Canvas* canvas = gameObject().GetComponentInParent<ek::Canvas>();
    if (!canvas || windowSize_.x <= 0.0f || windowSize_.y <= 0.0f) return 1.0f;
    // A large interface size must not push a card past the screen's edges.
    const ek::UIFrame root = canvas->RootFrame(canvas->CurrentScreen());
    // The tighter direction decides. A 900 x 1048 card in a 1920 x 1080 frame gives min(2.13,
    // 1.03) * 0.96, about 0.99; a smaller card stays at 1, as cards are never enlarged.
    const float fit = std::min(root.rect.width / windowSize_.x, root.rect.height / windowSize_.y);
    return std::min(1.0f, fit * kMostOfTheScreen);
}

void Screen::FitToScreen() {
    fitScale_ = FitScale();
    // During the opening the tween owns the scale, so only fitScale_ is updated; FinishOpening
    // applies it.
    if (ek::GameObject* window = window_.Get(); window && !opening_)
        window->SetLocalScale(ek::Vec3(fitScale_));
}

void Screen::Open() {
    // Keeps an open screen from being entered on the stack twice or replaying its animation.
    if (IsShown()) return;
    // Comes before PlayOpening, which takes both its start and end scale from fitScale_.
    FitToScreen();
    ArrangeButtons();
    gameObject().SetAsLastSibling();
    gameObject().SetActive(true);
    Screen* self = this;
    ScreenStack::Of(gameObject().GetScene()).Open(*this, m_Traits, [self] {
        self->AnswerBackKey();
    });
    if (animatedOpening_) PlayOpening();
}

void Screen::PlayOpening() {
    ek::Image* backdrop = backdrop_.Get();
    ek::GameObject* window = window_.Get();
    if (!backdrop || !window) return;

    ek::TweenManager& tweens = engine().tweens();
    // Old tweens go before opening_ is set: killing a running position tween calls FinishOpening,
    // which would clear the flag and drop the shield again.
    tweens.Kill(*backdrop);
    tweens.Kill(*window);
    tweens.Kill(RectOf(*window));
    opening_ = true;
    if (ek::GameObject* shield = shield_.Get()) shield->SetActive(true);
    backdrop->SetAlpha(0.0f);
    // Unscaled time is used for these tweens because the screen may have frozen the game. The fade
    // takes 0.3 * 0.8 = 0.24 seconds, so it is done before the card settles.
    ek::DOFade(tweens, *backdrop, backdropColor_.a, kOpenSeconds * 0.8f)
        .SetEase(ek::Ease::OutQuad)
        .SetUnscaled();
    // Starts at 90% of the fitted size; OutBack overshoots the target slightly before settling on
    // it.
    window->SetLocalScale(ek::Vec3(kScaleFrom * fitScale_));
    ek::DOScale(tweens, *window, fitScale_, kOpenSeconds).SetEase(ek::Ease::OutBack).SetUnscaled();
    RectOf(*window).SetAnchoredPosition({0.0f, kRiseFrom});
    Screen* self = this;
    // The finishing hook sits on this tween, which runs the full kOpenSeconds, as the scale does.
    // Shortening it would lift the shield while the card is still growing.
    ek::DOAnchorPos(tweens, RectOf(*window), {0.0f, 0.0f}, kOpenSeconds)
        .SetEase(ek::Ease::OutCubic)
        .SetUnscaled()
        .OnKill([self] { self->FinishOpening(); });
}

void Screen::FinishOpening() {
    // Without an animated opening, nothing was moved or faded, so there is nothing to restore.
    if (!animatedOpening_) return;
    opening_ = false;
    if (ek::GameObject* shield = shield_.Get()) shield->SetActive(false);
    // A killed opening still leaves the screen whole.
    if (ek::Image* backdrop = backdrop_.Get()) backdrop->SetAlpha(backdropColor_.a);
    if (ek::GameObject* window = window_.Get()) {
        window->SetLocalScale(ek::Vec3(fitScale_));
        RectOf(*window).SetAnchoredPosition({0.0f, 0.0f});
    }
}

void Screen::Close() {
    ek::TweenManager& tweens = engine().tweens();
    // Killed first so that no tween goes on changing a hidden screen.
    if (ek::Image* backdrop = backdrop_.Get()) tweens.Kill(*backdrop);
    if (ek::GameObject* window = window_.Get()) {
        tweens.Kill(*window);
        tweens.Kill(RectOf(*window));
    }
    // May already have run through the killed tween's OnKill; a second run sets the same values
    // again.
    FinishOpening();
    gameObject().SetActive(false);
    // Uses Find, so closing also works when the scene has no stack.
    if (ScreenStack* stack = ScreenStack::Find(gameObject().GetScene())) stack->Close(*this);
}

bool Screen::IsShown() const {
    return gameObject().ActiveSelf();
}

bool Screen::IsOpening() const {
    return opening_;
}

void Screen::AnswerBackKey() {
    // A callback replaces the default entirely, so it must call Close itself if the screen is to
    // go away.
    if (m_OnBack)
        m_OnBack();
    else
        Close();
}

}  // namespace keel
