/*
 * Builds the clip's screen in code and runs its countdown. Create makes the canvas and builds the
 * controls, Start notes the time, and Update redraws the countdown until it reaches zero and the
 * reward is earned. From then on the close button works and the skip button is hidden. Close, Skip
 * and the loss of the scene all lead to a single onClosed call, guarded by `closed_`, which
 * carries whether the reward was earned. Time is read from the unscaled clock, so a frozen game
 * does not stop the clip.
 */
#include "platform/services/PromoClipPanel.h"

#include <cmath>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchDownHandler.h"
#include "platform/ui/UIBuilders.h"
#include "platform/ui/UITweens.h"

namespace ek {

namespace {

// In units of the 1920 by 1080 canvas made in Create: the card leaves 180 free at each side and 70
// above and below.
constexpr Vec2 kCardSize{1560.0f, 940.0f};
constexpr Vec2 kStageSize{1380.0f, 500.0f};
constexpr float kRingSize = 150.0f;
// The hole covers the middle of the dial and leaves a band (150 - 114) / 2 = 18 wide as the ring.
constexpr float kRingHole = 114.0f;
constexpr float kOpeningSeconds = 0.3f;
// Shown in the ring once the reward is earned.
constexpr const char* kCheckMark = "\u2713";

ui::TextStyle Style(float size, Color color, bool bold = false) {
    ui::TextStyle style;
    style.fontSize = size;
    style.color = color;
    style.bold = bold;
    return style;
}

// An empty phrase creates no control at all, so the layout simply has a gap there.
void AddPhrase(GameObject& parent, const char* name, const ui::Layout& layout,
               const std::string& phrase, const ui::TextStyle& style) {
    if (!phrase.empty()) ui::CreateLocalizedText(parent, name, layout, phrase, style);
}

}  // namespace

PromoClipPanel& PromoClipPanel::Create(Scene& scene, const PromoClipLook& look, float clipSeconds,
                                       int sortingOrder, Events events) {
    Canvas& canvas = ui::CreateCanvas(scene, kCanvasName, sortingOrder, {1920.0f, 1080.0f}, 0.5f);
    auto& panel = canvas.gameObject().AddComponent<PromoClipPanel>(clipSeconds, std::move(events));
    panel.Build(look);
    // Comes after Build, so the game receives a panel with all its controls in place.
    if (look.onOpened) look.onOpened(panel);
    return panel;
}

// A negative length becomes 0, which earns the reward in the first Update.
PromoClipPanel::PromoClipPanel(float clipSeconds, Events events)
    : clipSeconds_(glm::max(0.0f, clipSeconds)), events_(std::move(events)) {}

void PromoClipPanel::Build(const PromoClipLook& look) {
    GameObject& root = gameObject();
    // The backdrop takes every touch: nothing behind the clip reacts while it runs.
    ui::CreatePanel(root, "Backdrop", ui::Layout::Fill(), look.backdrop);
    GameObject& card =
        ui::CreatePanel(root, "Card", ui::Layout::Centered(kCardSize), look.card, 40.0f)
            .gameObject();
    AddPhrase(card, "Header", ui::Layout::At(ui::kTop, {0, -30}, {1400, 56}), look.headerPhrase,
              Style(38.0f, look.header, true));
    AddPhrase(card, "Title", ui::Layout::At(ui::kTop, {0, -86}, {1460, 90}), look.titlePhrase,
              Style(58.0f, look.text, true));

    RectTransform& stage = ui::CreateRect(card, "Stage", ui::Layout::Centered(kStageSize, {0, 6}));
    // Keeps whatever the game draws or moves in the stage inside the stage's rectangle.
    stage.gameObject().AddComponent<RectMask>();
    if (look.buildStage) look.buildStage(stage.gameObject());
    // The countdown sits in the picture's corner, over the clip, as on a network's video.
    BuildCountdown(stage.gameObject(), look);

    // Without a phrase the handle stays empty, which is why later uses of `progress_` test it
    // first.
    if (!look.countdownPhrase.empty()) {
        progress_ = &ui::CreateLocalizedText(card, "Progress",
                                             ui::Layout::At(ui::kBottom, {0, 150}, {1200, 56}),
                                             look.countdownPhrase, Style(36.0f, look.text));
    }
    // `look` is only borrowed for the building, so what EarnReward needs later is copied here.
    earnedPhrase_ = look.earnedPhrase;
    doneColor_ = look.done;
    BuildButtons(card, look);
    PlayOpening(card);
    // Fills in the ring and the number at once, so they are not blank before the first Update.
    ShowCountdown(clipSeconds_);
}

// The ring is three stacked discs: a faint track, a radial fill that shrinks, and a hole in the
// card's colour. A corner radius of half the size makes each square panel round.
void PromoClipPanel::BuildCountdown(GameObject& stage, const PromoClipLook& look) {
    const Vec2 ring(kRingSize);
    GameObject& dial =
        ui::CreateRect(stage, "Countdown", ui::Layout::At(ui::kTopRight, {-24, -24}, ring))
            .gameObject();
    Image& track =
        ui::CreatePanel(dial, "Track", ui::Layout::Fill(), Color(1, 1, 1, 0.12f), kRingSize / 2);
    // None of the discs takes touches, so the dial does not block a control the game put beneath
    // it in the stage.
    track.SetRaycastTarget(false);
    Image& fill = ui::CreatePanel(dial, "Fill", ui::Layout::Fill(), look.countdown, kRingSize / 2);
    fill.SetFillMethod(Image::FillMethod::Radial);
    fill.SetRaycastTarget(false);
    ring_ = &fill;
    Image& hole = ui::CreatePanel(dial, "Hole", ui::Layout::Centered(Vec2(kRingHole)), look.card,
                                  kRingHole / 2);
    hole.SetRaycastTarget(false);
    seconds_ =
        &ui::CreateText(dial, "Seconds", ui::Layout::Fill(), "", Style(58.0f, look.text, true));
}

void PromoClipPanel::BuildButtons(GameObject& card, const PromoClipLook& look) {
    // With no skip phrase there is no button, and the player can leave only after the countdown.
    if (!look.skipPhrase.empty()) {
        ui::ButtonStyle quiet;
        quiet.background = Color(1.0f, 1.0f, 1.0f, 0.08f);
        quiet.cornerRadius = 42.0f;
        quiet.label = Style(30.0f, Color(0.72f, 0.78f, 0.88f, 1.0f));
        Button& skip = ui::CreateButton(
            card, "ButtonSkip", ui::Layout::At(ui::kBottomLeft, {48, 40}, {560, 84}),
            ui::Phrase(look.skipPhrase), [this] { Skip(); }, quiet);
        skip_ = &skip.gameObject();
    }
    ui::ButtonStyle strong;
    strong.background = look.done;
    strong.cornerRadius = 48.0f;
    strong.label = Style(38.0f, Color(1.0f), true);
    Button& close = ui::CreateButton(
        card, "ButtonClose", ui::Layout::At(ui::kBottomRight, {-48, 36}, {580, 96}),
        ui::Phrase(look.closePhrase), [this] { Close(); }, strong);
    // Usable only once the countdown is over.
    close.SetInteractable(false);
    close_ = &close;
}

void PromoClipPanel::PlayOpening(GameObject& card) {
    Engine* engine = Engine::TryGet();
    if (!engine) return;
    // Set only once an engine is found; without one no tween would bring the card back to full
    // size.
    card.SetLocalScale(Vec3(0.92f, 0.92f, 1.0f));
    DOScale(engine->tweens(), card, Vec3(1.0f), kOpeningSeconds)
        .SetEase(Ease::OutBack)
        .SetUnscaled();
}

// With a clip of 5 seconds started at 100.0, the result is 2.5 at 102.5 and stays 0 from 105.0 on.
// Before Start it is the full length.
float PromoClipPanel::SecondsLeft() const {
    if (startTime_ < 0.0) return clipSeconds_;
    // The subtraction is done in double and only the small difference is narrowed, so a long
    // session does not make the countdown coarse.
    return glm::max(0.0f, clipSeconds_ - static_cast<float>(Now() - startTime_));
}

void PromoClipPanel::Close() {
    if (closed_ || !rewarded_) return;
    Finish();
}

// Reports whatever `rewarded_` says, so a call after the countdown still closes with the reward.
void PromoClipPanel::Skip() {
    if (!closed_) Finish();
}

void PromoClipPanel::Start() {
    startTime_ = Now();
}

// Has nothing more to do once the reward is earned, which also keeps ShowCountdown from
// overwriting the check mark.
void PromoClipPanel::Update() {
    if (rewarded_ || closed_) return;
    const float left = SecondsLeft();
    ShowCountdown(left);
    if (left <= 0.0f) EarnReward();
}

void PromoClipPanel::OnDestroy() {
    // Taken away with its scene before it was closed: the showing still has to end.
    if (closed_) return;
    closed_ = true;
    if (events_.onClosed) events_.onClosed(rewarded_);
}

void PromoClipPanel::ShowCountdown(float secondsLeft) {
    // The ring moves on every call: 2.5 of 5 seconds left gives 0.5. A clip of length 0 is handled
    // apart to avoid dividing by zero.
    if (Image* ring = ring_.Get())
        ring->SetFillAmount(clipSeconds_ > 0.0f ? secondsLeft / clipSeconds_ : 0.0f);
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is really over.
    const int whole = static_cast<int>(std::ceil(secondsLeft));
    // The texts are touched only when the number changes. `shownSeconds_` starts at -1, so the
    // first call always writes them.
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    if (Text* seconds = seconds_.Get()) seconds->SetText(std::to_string(whole));
    if (LocalizedText* progress = progress_.Get()) progress->SetParam1(std::to_string(whole));
}

void PromoClipPanel::EarnReward() {
    // Set first, because Close refuses to act and Update keeps counting until it is true.
    rewarded_ = true;
    if (Image* ring = ring_.Get()) {
        ring->SetFillAmount(1.0f);
        ring->SetColor(doneColor_);
    }
    if (Text* seconds = seconds_.Get()) seconds->SetText(kCheckMark);
    if (LocalizedText* progress = progress_.Get()) progress->Set(earnedPhrase_);
    // From here on skipping and closing would do the same, so only the close button is left.
    if (GameObject* skip = skip_.Get()) skip->SetActive(false);
    if (Button* close = close_.Get()) {
        close->SetInteractable(true);
        if (Engine* engine = Engine::TryGet())
            DOScale(engine->tweens(), close->gameObject(), Vec3(1.08f, 1.08f, 1.0f), 0.45f)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo)
                .SetUnscaled();
    }
    // Called last, when the panel already shows its finished state and can be closed.
    if (events_.onRewardEarned) events_.onRewardEarned();
}

void PromoClipPanel::Finish() {
    // Must come before Destroy: OnDestroy sees it and does not report the closing a second time.
    closed_ = true;
    gameObject().Destroy();
    if (events_.onClosed) events_.onClosed(rewarded_);
}

double PromoClipPanel::Now() const {
    return engine().time().UnscaledTime();
}

}  // namespace ek
