/*
 * Assembles the play scene's flow screens from Screen's building blocks and hands back pointers to
 * the parts a caller may want to change later. Each builder creates a hidden Screen, adds its
 * text, then its buttons, and gives the back key the same callback as one of those buttons.
 * Buttons are laid out in the order of the AddButton calls, so moving a call moves its button.
 * Nothing is opened here: the caller keeps the returned struct, adjusts slots or texts through it
 * and calls Open on the screen.
 */
#include "screens/PlayScreens.h"

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"
#include "screens/Screen.h"
#include "screens/TextOnRestartLevel.h"
#include "style/Palette.h"

namespace keel {

namespace {

namespace ui = ek::ui;

// Six rows of buttons (resume, undo and hint, restart, hangar, settings, quit) under the text.
constexpr ek::Vec2 kPauseWindow{900.0f, 1048.0f};
// Two kRowButtonWidth buttons side by side take 380 + 48 + 380 = 808 units of this width.
constexpr ek::Vec2 kRestartWindow{1180.0f, 640.0f};
constexpr ek::Vec2 kNextLevelWindow{1120.0f, 500.0f};
constexpr float kColumnButtonWidth = 640.0f;
constexpr float kRowButtonWidth = 380.0f;
constexpr float kNextButtonWidth = 460.0f;
constexpr float kCoverCorner = 26.0f;
constexpr float kPairGap = 24.0f;
constexpr float kPairCorner = 26.0f;

}  // namespace

PauseScreen BuildPauseScreen(ek::GameObject& canvasObject, PauseScreenActions actions) {
    Screen& screen = Screen::Create(canvasObject, "PausePanel", phrases::kPauseTitle, kPauseWindow);
    screen.AddPhrase("Text", phrases::kPauseText, 60.0f);
    // The callback is copied here, not moved, because the back key takes the same one at the end.
    screen.AddButton("ButtonResume", phrases::kPauseResume, palette::kGreen, actions.resume,
                     kColumnButtonWidth);
    ek::Button& restart =
        screen.AddButton("ButtonRestart", phrases::kPauseRestart, palette::kOrange,
                         std::move(actions.restart), kColumnButtonWidth);
    screen.AddButton("ButtonToHangar", phrases::kPauseHangar, palette::kBlue,
                     std::move(actions.toHangar), kColumnButtonWidth);
    screen.AddButton("ButtonSettings", phrases::kPauseSettings, palette::kBlue,
                     std::move(actions.settings), kColumnButtonWidth);
    screen.AddButton("ButtonExit", phrases::kPauseExit, palette::kGrey, std::move(actions.exit),
                     kColumnButtonWidth);
    // Undo and hint side by side in one slot, under the resume button.
    ek::Button& undo = screen.AddButton("ButtonUndo", phrases::kUndo, palette::kBlue,
                                        std::move(actions.undo), kColumnButtonWidth);
    ek::GameObject& pairSlot = *undo.gameObject().Parent();
    // This shadow spans the full slot, so it would show in the gap between the two half-width
    // buttons.
    if (ek::GameObject* shadow = pairSlot.Find("Shadow")) shadow->SetActive(false);
    // (640 - 24) / 2 = 308 units for each half, which leaves the 24-unit gap in the middle.
    const float half = 0.5f * (kColumnButtonWidth - kPairGap);
    ui::ApplyLayout(*undo.gameObject().GetComponent<ek::RectTransform>(),
                    ui::Layout::At(ui::kLeft, {0, 0}, {half, Screen::kButtonHeight}));
    ui::ButtonStyle hintStyle;
    hintStyle.background = palette::kBlue;
    hintStyle.cornerRadius = kPairCorner;
    hintStyle.label.fontSize = 40.0f;
    hintStyle.label.bold = true;
    // Made directly in undo's slot, because AddButton would give it a slot and a row of its own.
    // Switching pairSlot on or off therefore shows or hides both buttons together.
    ui::CreateButton(pairSlot, "ButtonHint",
                     ui::Layout::At(ui::kRight, {0, 0}, {half, Screen::kButtonHeight}),
                     ui::Phrase(phrases::kHint), std::move(actions.hint), hintStyle);
    screen.m_OnBack = std::move(actions.resume);
    ek::GameObject& restartSlot = *restart.gameObject().Parent();
    // Created after the button in the same slot, so it lies over the button once it is activated.
    ek::Image& cover = ui::CreatePanel(restartSlot, "PanelHideRestart", ui::Layout::Fill(),
                                       palette::kRestartCover, kCoverCorner);
    cover.gameObject().SetActive(false);
    return {&screen, &restartSlot, &cover.gameObject(), &pairSlot};
}

RestartScreen BuildRestartScreen(ek::GameObject& canvasObject, std::function<void()> confirm,
                                 std::function<void()> cancel) {
    Screen& screen = Screen::Create(canvasObject, "RestartLevelPanel", phrases::kRestartTitle,
                                    kRestartWindow, Screen::Arrangement::Row);
    screen.AddPhrase("Text", phrases::kRestartText, 60.0f);
    // The text starts out empty; the component added to its object is what the caller gets back as
    // lossText.
    ek::Text& inside = screen.AddText("RestartLevelPanelInside", 150.0f, 33.0f);
    TextOnRestartLevel& lossText = inside.gameObject().AddComponent<TextOnRestartLevel>();
    screen.AddButton("ButtonRestartLevel", phrases::kRestartConfirm, palette::kOrange,
                     std::move(confirm), kRowButtonWidth);
    // Copied, since the back key below needs the callback too.
    screen.AddButton("ButtonCancel", phrases::kRestartCancel, palette::kGrey, cancel,
                     kRowButtonWidth);
    screen.m_OnBack = std::move(cancel);
    return {&screen, &lossText};
}

NextLevelScreen BuildNextLevelScreen(ek::GameObject& canvasObject, const char* buttonName,
                                     std::function<void()> next, std::function<void()> nextPack) {
    Screen& screen =
        Screen::Create(canvasObject, "NextLevelPanel", phrases::kNextLevelTitle, kNextLevelWindow);
    ek::Text& text = screen.AddText("NextLevelText", 130.0f, 40.0f);
    ek::Button& button = screen.AddButton(buttonName, phrases::kNextLevelButton, palette::kGreen,
                                          next, kNextButtonWidth);
    ek::Button& packButton =
        screen.AddButton("ButtonNextPack", phrases::kNextLevelNextPack, palette::kBlue,
                         std::move(nextPack), kNextButtonWidth);
    // The slot is switched off, not just the button, because ArrangeButtons skips inactive slots.
    // AddButton had laid out two rows with the first button at 56 + 124 = 180; the pass below
    // brings it down to 56. Whoever shows the slot while the screen is open must arrange again.
    packButton.gameObject().Parent()->SetActive(false);
    screen.ArrangeButtons();
    screen.m_OnBack = std::move(next);
    return {&screen, &text, &button, &packButton};
}

}  // namespace keel
