/*
 * Builds the settings window and two panels that open over it, a key list and a reset
 * confirmation, and fills them with the current values. The controls' callbacks reach the screen
 * through a handle and do nothing once it is gone. A stepper or the frame rate button works out
 * the next value from the stored one and ends in ShowValues, which reads the store again, so the
 * text shows what was kept and not what was asked for. The switches pass on their new state
 * instead. Fullscreen is the exception to the store: its state is asked of the backend.
 */
#include "screens/SettingsScreen.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <iterator>
#include <span>
#include <string>

#include "platform/app/Backend.h"
#include "platform/app/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/input/ControlBindings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIBuilders.h"
#include "screens/Screen.h"
#include "services/DailyReminder.h"
#include "services/GameSettings.h"
#include "services/InitToggleSound.h"
#include "services/LangManager.h"
#include "services/SoundManager.h"
#include "session/DesktopPieceKeys.h"
#include "style/Palette.h"

namespace keel {

namespace {

namespace ui = ek::ui;

constexpr ek::Vec2 kWindow{1760.0f, 1080.0f};
constexpr ek::Vec2 kControlsWindow{1400.0f, 960.0f};
constexpr ek::Vec2 kResetWindow{1180.0f, 560.0f};
constexpr float kLeft = 80.0f;
constexpr float kRight = 1020.0f;
constexpr float kTop = 190.0f;
// Row n of the left column starts at kTop + n * kRow from the window's top: the last one,
// analytics, is row 7 and starts at 190 + 7 * 84 = 778.
constexpr float kRow = 84.0f;
constexpr float kRowHeight = 60.0f;
// Steppers start at 80 + 530 = 610 and are 60 + 150 + 60 wide, so they end at 880. The frame rate
// button ends at 970. Both must stay short of kRight, 1020, or they run into the languages.
constexpr float kStepperAt = 530.0f;  // from the column's left
constexpr int kVolumeStep = 10;
constexpr float kLanguageRow = 62.0f;

constexpr const char* kTitle = "Settings.title";

// The languages as their own speakers name them, in the order of the five switches.
struct LanguageSwitch {
    const char* name;
    const char* label;
    // The LangManager handle this switch is stored in. Being a pointer to member, it lets one loop
    // in BuildLanguages fill a different handle for each row.
    ek::Handle<ek::Toggle> LangManager::*toggle;
};
const LanguageSwitch kLanguages[] = {
    {"ToggleUSA", "English", &LangManager::toggleUSA},
    {"ToggleRus", "Русский", &LangManager::toggleRus},
    {"ToggleDe", "Deutsch", &LangManager::toggleDe},
    {"TogglePt", "Português", &LangManager::togglePt},
    {"ToggleIt", "Italiano", &LangManager::toggleIt},
};

// Mouse gestures and window keys, with the phrase naming the control.
struct FixedControl {
    // Both fields are phrase keys. The action also serves as the name of the row's object, so it
    // has to be unique in the list.
    const char* action;
    const char* control;
};
const FixedControl kFixedControls[] = {
    {"Controls.carry", "Controls.leftButton"}, {"Controls.camera", "Controls.rightDrag"},
    {"Controls.zoom", "Controls.wheel"},       {"Controls.pause", "Controls.escape"},
    {"Controls.fullscreen", "Controls.f11"},
};

// Here y counts downwards from the parent's top left corner and is negated for the layout, so
// callers add to y to go down.
ui::Layout Place(float x, float y, ek::Vec2 size) {
    return ui::Layout::At(ui::kTopLeft, {x, -y}, size);
}

ui::TextStyle Style(float fontSize, bool bold = false) {
    ui::TextStyle style;
    style.fontSize = fontSize;
    style.bold = bold;
    style.color = palette::kBodyText;
    style.align = ek::TextAlign::MiddleLeft;
    return style;
}

ek::Button& SmallButton(ek::GameObject& parent, std::string name, const ui::Layout& layout,
                        const ui::Label& label, ek::Color color, std::function<void()> onClick) {
    ui::ButtonStyle style;
    style.background = color;
    style.cornerRadius = 18.0f;
    style.label.fontSize = 32.0f;
    style.label.bold = true;
    return ui::CreateButton(
        parent, std::move(name), layout, label,
        [onClick = std::move(onClick)] {
            onClick();
            // After the change: a step of the effects' volume is heard at its new level.
            SoundManager::Play(SoundEffect::Click);
        },
        style);
}

// `width` takes the caption too: a switch with a stepper beside it is narrower.
ek::Toggle& Switch(ek::GameObject& parent, std::string name, float x, float y, const char* phrase,
                   float width = 760.0f) {
    ui::ToggleStyle style;
    style.label.fontSize = 36.0f;
    style.label.color = palette::kBodyText;
    // Built switched off and outside a radio group: nullptr stands where the language switches
    // pass theirs. The state to show is set later, not here.
    ek::Toggle& toggle = ui::CreateToggle(parent, std::move(name), Place(x, y, {width, kRowHeight}),
                                          ui::Phrase(phrase), nullptr, false, style);
    toggle.onValueChanged.Subscribe(toggle, [](bool) { SoundManager::Play(SoundEffect::Click); });
    return toggle;
}

// "−  70 %  +" at (x, y): the value's text.
ek::Text& Stepper(ek::GameObject& parent, const std::string& name, float x, float y,
                  std::function<void(int)> step) {
    // The parts stand edge to edge: with x = 610 the minus takes 610 to 670, the value 670 to 820
    // and the plus 820 to 880. Both buttons share one callback and differ only in the sign they
    // pass. The value starts empty and is filled by ShowValues.
    SmallButton(parent, name + "Down", Place(x, y, {kRowHeight, kRowHeight}), ui::Plain("−"),
                palette::kBlue, [step] { step(-1); });
    ek::Text& value =
        ui::CreateText(parent, name + "Value", Place(x + kRowHeight, y, {150, kRowHeight}), "", [] {
            ui::TextStyle style = Style(36.0f, true);
            style.align = ek::TextAlign::MiddleCenter;
            return style;
        }());
    SmallButton(parent, name + "Up", Place(x + kRowHeight + 150, y, {kRowHeight, kRowHeight}),
                ui::Plain("+"), palette::kBlue, [step] { step(1); });
    return value;
}

std::string Percent(int value) {
    return std::to_string(value) + " %";
}

// The next (or previous) of the allowed steps after `current`.
int32_t StepThrough(std::span<const int32_t> steps, int32_t current, int by) {
    const auto found = std::find(steps.begin(), steps.end(), current);
    // A value that is not among the steps counts as the first one, so a stored number that is no
    // longer offered still leads back into the list.
    const auto index = found == steps.end() ? 0 : std::distance(steps.begin(), found);
    // Stops at the ends instead of wrapping: with four steps, index 3 and by = 1 gives 4, clamped
    // back to 3. The list must not be empty, since the upper bound would then be -1, below the
    // lower bound of 0, which std::clamp does not allow.
    const auto next =
        std::clamp<std::ptrdiff_t>(index + by, 0, static_cast<std::ptrdiff_t>(steps.size()) - 1);
    return steps[static_cast<size_t>(next)];
}

}  // namespace

// The canvas is searched by object name, so a canvas has one settings screen however often this is
// called. The reset action matters only on the call that builds it; later calls keep the first
// one.
SettingsScreen& SettingsScreen::Show(ek::GameObject& canvasObject,
                                     std::function<void()> resetProgress) {
    SettingsScreen* screen = nullptr;
    if (ek::GameObject* built = canvasObject.Find(kObjectName))
        screen = built->GetComponent<SettingsScreen>();
    if (!screen) screen = &Create(canvasObject, std::move(resetProgress));
    screen->Open();
    return *screen;
}

SettingsScreen& SettingsScreen::Create(ek::GameObject& canvasObject,
                                       std::function<void()> resetProgress) {
    Screen& screen = Screen::Create(canvasObject, kObjectName, kTitle, kWindow);
    // The component sits on the panel's own object, which is how Show finds it again under
    // kObjectName. It also makes gameObject() in the builders below mean that panel.
    SettingsScreen& settings = screen.gameObject().AddComponent<SettingsScreen>();
    settings.m_Screen = &screen;
    settings.m_ResetProgress = std::move(resetProgress);
    ek::GameObject& window = screen.Window();
    settings.BuildSound(window);
    settings.BuildDisplay(window);
    settings.BuildLanguages(window);
    settings.BuildWays(window);
    // A handle and not a reference, so that a click arriving after the component is deleted finds
    // null instead of a dangling object.
    ek::Handle<SettingsScreen> self(&settings);
    screen.AddButton("ButtonBack", "Settings.back", palette::kGreen, [self] {
        if (SettingsScreen* live = self.Get()) live->Close();
    });
    settings.BuildControls(canvasObject);
    settings.BuildResetConfirmation(canvasObject);
    return settings;
}

void SettingsScreen::BuildSound(ek::GameObject& window) {
    // Music takes row 0 and sounds row 1. The same flag picks the names, the phrase, the volume it
    // steps and the text it fills, so the two rows can't drift apart.
    for (const bool effects : {false, true}) {
        const float y = kTop + (effects ? kRow : 0.0f);
        // The width of 530 - 20 = 510 ends the switch at 590, leaving a gap of 20 before the
        // stepper at 610. The default of 760 would lie across it.
        ek::Toggle& toggle =
            Switch(window, effects ? "ToggleSound" : "ToggleMusic", kLeft, y,
                   effects ? "Settings.muteSounds" : "Settings.muteMusic", kStepperAt - 20.0f);
        // SettingsScreen itself neither listens to these two switches nor sets them in ShowValues.
        // InitToggleSound is given the toggle and told which of the two it stands for.
        InitToggleSound& shown = toggle.gameObject().AddComponent<InitToggleSound>();
        shown.bTypeSound = effects;
        shown.m_Toggle = &toggle;
        ek::Handle<SettingsScreen> self(this);
        ek::Text& value =
            Stepper(window, effects ? "SoundVolume" : "MusicVolume", kLeft + kStepperAt, y,
                    [self, effects](int steps) {
                        if (SettingsScreen* live = self.Get())
                            effects ? live->StepSoundVolume(steps) : live->StepMusicVolume(steps);
                    });
        (effects ? m_SoundVolume : m_MusicVolume) = &value;
    }
}

void SettingsScreen::BuildDisplay(ek::GameObject& window) {
    ek::Handle<SettingsScreen> self(this);
    ek::Toggle& fullscreen =
        Switch(window, "ToggleFullscreen", kLeft, kTop + 2 * kRow, "Settings.fullscreen");
    fullscreen.onValueChanged.Subscribe(*this, [self](bool on) {
        if (SettingsScreen* live = self.Get()) live->SetFullscreen(on);
    });
    m_FullscreenToggle = &fullscreen;

    const float rateY = kTop + 3 * kRow;
    ui::CreateLocalizedText(window, "FrameRateLabel", Place(kLeft, rateY, {440, kRowHeight}),
                            "Settings.frameRate", Style(36.0f));
    ek::Button& rate =
        SmallButton(window, "ButtonFrameRate", Place(kLeft + kStepperAt, rateY, {360, kRowHeight}),
                    ui::Phrase("Settings.frameRate.vsync"), palette::kBlue, [self] {
                        if (SettingsScreen* live = self.Get()) live->NextFrameRate();
                    });
    // Relies on the button's caption being a child named "Text" with a LocalizedText on it. The
    // vsync phrase given above is only a starting caption; ShowValues replaces it through this
    // handle.
    m_FrameRate = rate.gameObject().Find("Text")->GetComponent<ek::LocalizedText>();

    const float scaleY = kTop + 4 * kRow;
    ui::CreateLocalizedText(window, "InterfaceScaleLabel", Place(kLeft, scaleY, {440, kRowHeight}),
                            "Settings.interfaceScale", Style(36.0f));
    m_InterfaceScale =
        &Stepper(window, "InterfaceScale", kLeft + kStepperAt, scaleY, [self](int steps) {
            if (SettingsScreen* live = self.Get()) live->StepInterfaceScale(steps);
        });

    ek::Toggle& patterns =
        Switch(window, "TogglePatterns", kLeft, kTop + 5 * kRow, "Settings.colourPatterns");
    patterns.onValueChanged.Subscribe(*this, [self](bool on) {
        if (SettingsScreen* live = self.Get()) live->SetColourBlindPatterns(on);
    });
    m_PatternsToggle = &patterns;
    ek::Toggle& reminder =
        Switch(window, "ToggleReminder", kLeft, kTop + 6 * kRow, "Settings.reminder");
    reminder.onValueChanged.Subscribe(*this, [self](bool on) {
        if (SettingsScreen* live = self.Get()) live->SetReminder(on);
    });
    m_ReminderToggle = &reminder;

    const float analyticsY = kTop + 7 * kRow;
    ek::Toggle& analytics =
        Switch(window, "ToggleAnalytics", kLeft, analyticsY, "Settings.analytics");
    analytics.onValueChanged.Subscribe(*this, [self](bool on) {
        if (SettingsScreen* live = self.Get()) live->SetAnalytics(on);
    });
    m_AnalyticsToggle = &analytics;
    // Starts at 778 + 60 + 6 = 844 and is 1600 wide, so it runs under both columns. The right
    // column has to end above it; its reset button ends at 780.
    ui::CreateLocalizedText(window, "AnalyticsHelp",
                            Place(kLeft, analyticsY + kRowHeight + 6.0f, {1600, 44}),
                            "Settings.analytics.help", Style(28.0f));
}

void SettingsScreen::BuildLanguages(ek::GameObject& window) {
    ui::CreateLocalizedText(window, "LanguageLabel", Place(kRight, kTop, {600, kRowHeight}),
                            "Settings.language", Style(38.0f, true));
    // The group's rectangle fills the window, so Place gives the same positions inside it as for
    // the window's direct children.
    ek::GameObject& group = ui::CreateRect(window, "Languages", ui::Layout::Fill()).gameObject();
    ek::ToggleGroup& radio = group.AddComponent<ek::ToggleGroup>();
    // Must exist before the loop, which stores each new toggle in one of its handles.
    LangManager& languages = gameObject().AddComponent<LangManager>();
    float y = kTop + kLanguageRow;
    for (const LanguageSwitch& language : kLanguages) {
        ui::ToggleStyle style;
        style.label.color = palette::kBodyText;
        style.cornerRadius = 28.0f;  // round: one of a group
        ek::Toggle& toggle = ui::CreateToggle(group, language.name, Place(kRight, y, {420, 56}),
                                              ui::Plain(language.label), &radio, false, style);
        // Only the switch that turns on clicks, so a choice that also turns the previous language
        // off is heard once.
        toggle.onValueChanged.Subscribe(toggle, [](bool on) {
            if (on) SoundManager::Play(SoundEffect::Click);
        });
        languages.*language.toggle = &toggle;
        y += kLanguageRow;
    }
}

void SettingsScreen::BuildWays(ek::GameObject& window) {
    ek::Handle<SettingsScreen> self(this);
    // The six rows above are the heading and the five languages, so a sixth language means raising
    // this factor here and for the reset button. As it stands the last language ends at 556, this
    // button runs from 592 to 676 and the reset button from 696 to 780.
    SmallButton(window, "ButtonControls", Place(kRight, kTop + 6 * kLanguageRow + 30.0f, {560, 84}),
                ui::Phrase("Settings.controls"), palette::kBlue, [self] {
                    if (SettingsScreen* live = self.Get()) live->OpenControls();
                });
    SmallButton(window, "ButtonResetProgress",
                Place(kRight, kTop + 6 * kLanguageRow + 134.0f, {560, 84}),
                ui::Phrase("Settings.reset"), palette::kRed, [self] {
                    if (SettingsScreen* live = self.Get()) live->AskReset();
                });
}

void SettingsScreen::BuildControls(ek::GameObject& canvasObject) {
    Screen& screen =
        Screen::Create(canvasObject, "ControlsPanel", "Controls.title", kControlsWindow);
    ek::GameObject& list =
        ui::CreateRect(screen.Window(), "KeyList", ui::Layout::Fill()).gameObject();
    constexpr float kListTop = 170.0f, kLine = 46.0f;
    float y = kListTop;
    // Each action needs a phrase named "Controls." plus its name. The rows follow the order of
    // DesktopPieceKeys::Actions(), and the list grows downwards with their number, so a longer
    // list needs a taller kControlsWindow.
    for (const ek::KeyAction& action : DesktopPieceKeys::Actions()) {
        ui::CreateLocalizedText(list, action.name, Place(100, y, {760, kLine}),
                                "Controls." + action.name, Style(32.0f));
        // Left empty for ShowKeys, which finds it by this very name, the action's name plus "Key".
        // Change both together, or the key stays blank.
        ui::CreateText(list, action.name + "Key", Place(880, y, {420, kLine}), "",
                       Style(32.0f, true));
        y += kLine;
    }
    // These rows can't be rebound, so their control is a phrase set once here and ShowKeys doesn't
    // visit them. Their names already carry the "Controls." prefix, so none is added.
    for (const FixedControl& fixed : kFixedControls) {
        ui::CreateLocalizedText(list, fixed.action, Place(100, y, {760, kLine}), fixed.action,
                                Style(32.0f));
        ui::CreateLocalizedText(list, std::string(fixed.action) + "Key",
                                Place(880, y, {420, kLine}), fixed.control, Style(32.0f, true));
        y += kLine;
    }
    // This back button needs only the panel's own Screen: it closes the key list and leaves the
    // settings open below, unlike the settings' own back button, which closes all three.
    ek::Handle<Screen> handle(&screen);
    screen.AddButton("ButtonBack", "Settings.back", palette::kGreen, [handle] {
        if (Screen* live = handle.Get()) live->Close();
    });
    m_ControlsScreen = &screen;
    m_KeyList = &list;
}

void SettingsScreen::BuildResetConfirmation(ek::GameObject& canvasObject) {
    Screen& screen = Screen::Create(canvasObject, "ResetProgressPanel", "Reset.title", kResetWindow,
                                    Screen::Arrangement::Row);
    screen.AddPhrase("Text", "Reset.text", 120.0f);
    ek::Handle<SettingsScreen> self(this);
    ek::Handle<Screen> handle(&screen);
    screen.AddButton(
        "ButtonReset", "Reset.confirm", palette::kRed,
        [self, handle] {
            // The confirmation closes even if the settings component is gone, but the reset needs
            // that component, as the action is kept there. Both closings come first, so the reset
            // runs with these panels already down.
            if (Screen* live = handle.Get()) live->Close();
            SettingsScreen* settings = self.Get();
            if (!settings) return;
            settings->Close();
            spdlog::info("Settings: the player resets all progress");
            // Calling an empty std::function throws, so a screen made without a reset action only
            // closes.
            if (settings->m_ResetProgress) settings->m_ResetProgress();
        },
        380.0f);
    screen.AddButton(
        "ButtonCancel", "Reset.cancel", palette::kGrey,
        [handle] {
            if (Screen* live = handle.Get()) live->Close();
        },
        380.0f);
    m_ResetScreen = &screen;
}

// ---- showing ----

void SettingsScreen::Open() {
    if (Screen* screen = m_Screen.Get()) {
        // Read anew at each opening, before the window appears, because the values may have
        // changed since it was last shown, fullscreen through its own key for instance.
        ShowValues();
        screen->Open();
    }
}

void SettingsScreen::Close() {
    // From the top down: the panels that open over the settings go before the settings themselves.
    // Panels that are gone or not shown are skipped, so this can be called in any state.
    for (ek::Handle<Screen>* screen : {&m_ResetScreen, &m_ControlsScreen, &m_Screen})
        if (Screen* live = screen->Get(); live && live->IsShown()) live->Close();
}

bool SettingsScreen::IsShown() const {
    const Screen* screen = m_Screen.Get();
    return screen && screen->IsShown();
}

// Each widget is checked on its own, so one that has been deleted doesn't keep the others from
// being refreshed. The toggles are set without notifying, since their listeners would otherwise
// write the settings again and rerun the reminder's switch just because the screen was opened.
void SettingsScreen::ShowValues() {
    const ek::SettingsStore& store = engine().settings();
    if (ek::Text* text = m_MusicVolume.Get()) text->SetText(Percent(settings::MusicVolume(store)));
    if (ek::Text* text = m_SoundVolume.Get()) text->SetText(Percent(settings::SoundVolume(store)));
    if (ek::Text* text = m_InterfaceScale.Get())
        text->SetText(Percent(settings::InterfaceScale(store)));
    if (ek::LocalizedText* text = m_FrameRate.Get()) {
        // The sign tells the mode: 0 waits for vsync, a negative number means no limit, and a
        // positive one is the cap itself, so 60 is passed to the phrase as "60".
        const int32_t rate = settings::FrameRate(store);
        if (rate == 0)
            text->Set("Settings.frameRate.vsync");
        else if (rate < 0)
            text->Set("Settings.frameRate.unlimited");
        else
            text->Set("Settings.frameRate.cap", std::to_string(rate));
    }
    if (ek::Toggle* toggle = m_FullscreenToggle.Get())
        toggle->SetIsOnWithoutNotify(engine().backend().IsFullscreen());
    if (ek::Toggle* toggle = m_PatternsToggle.Get())
        toggle->SetIsOnWithoutNotify(settings::ColourBlindPatterns(store));
    if (ek::Toggle* toggle = m_ReminderToggle.Get())
        toggle->SetIsOnWithoutNotify(settings::ReminderOn(store));
    if (ek::Toggle* toggle = m_AnalyticsToggle.Get())
        toggle->SetIsOnWithoutNotify(settings::AnalyticsOn(store));
}

void SettingsScreen::ShowKeys() {
    ek::GameObject* list = m_KeyList.Get();
    if (!list) return;
    // A temporary set of bindings, loaded from the store on each call, so the panel shows the keys
    // as they are kept now without having to hear of changes.
    ek::KeyBindings keys(DesktopPieceKeys::Actions(), DesktopPieceKeys::ReservedKeys());
    keys.Load(engine().settings());
    for (const ek::KeyAction& action : keys.Actions())
        if (ek::GameObject* place = list->Find(action.name + "Key"))
            if (ek::Text* text = place->GetComponent<ek::Text>())
                text->SetText(engine().backend().KeyLabel(keys.KeyOf(action.name)));
}

// ---- changes ----

void SettingsScreen::StepMusicVolume(int steps) {
    // One step is 10 points: from 70, steps = -1 asks for 60. No range is kept at this point, so a
    // step down from 0 passes -10 on to the manager.
    const int volume = settings::MusicVolume(engine().settings()) + steps * kVolumeStep;
    // The manager is the only way to a new volume here. Without one nothing is written, and
    // ShowValues puts the old number back.
    if (SoundManager* manager = SoundManager::s_SoundManager.Get()) manager->SetMusicVolume(volume);
    ShowValues();
}

void SettingsScreen::StepSoundVolume(int steps) {
    const int volume = settings::SoundVolume(engine().settings()) + steps * kVolumeStep;
    if (SoundManager* manager = SoundManager::s_SoundManager.Get()) manager->SetSoundVolume(volume);
    ShowValues();
}

void SettingsScreen::StepInterfaceScale(int steps) {
    ek::SettingsStore& store = engine().settings();
    // StepThrough moves along the allowed sizes and stays put at either end, so a press there
    // stores the same value again.
    store.SetInt(settings::kInterfaceScale, StepThrough(settings::kInterfaceScaleSteps,
                                                        settings::InterfaceScale(store), steps));
    store.Save();
    ek::Scene& scene = gameObject().GetScene();
    // Reads the scale from the store, so it has to come after SetInt. The screens are fitted after
    // it, because they must be measured against the new scale.
    settings::ApplyInterfaceScale(store, scene);
    // Goes through every registered screen of the scene and not just this one, since others may be
    // open underneath. Hidden ones are passed over.
    for (Screen* screen : scene.Registered<Screen>())
        if (screen->IsShown()) screen->FitToScreen();
    ShowValues();
}

void SettingsScreen::NextFrameRate() {
    ek::SettingsStore& store = engine().settings();
    const std::span<const int32_t> steps = settings::kFrameRateSteps;
    const auto found = std::find(steps.begin(), steps.end(), settings::FrameRate(store));
    // Wraps round, unlike StepThrough, because a single button has to reach every step: the last
    // is followed by the first. A stored rate that is not among the steps also goes to the first.
    // The list must have at least one step for *next to be valid.
    const auto next = found == steps.end() || found + 1 == steps.end() ? steps.begin() : found + 1;
    store.SetInt(settings::kFrameRate, *next);
    store.Save();
    // Takes the rate from the store, so the new one must already be set.
    settings::ApplyFramePacing(store, engine().backend());
    ShowValues();
}

void SettingsScreen::SetFullscreen(bool fullscreen) {
    // Kept with the window's place when the game closes.
    engine().backend().SetFullscreen(fullscreen);
}

void SettingsScreen::SetColourBlindPatterns(bool on) {
    // Stored first, because the call below is given the store and not the new state.
    SetSwitch(settings::kColourBlindPatterns, on);
    settings::ApplyColourBlindPatterns(engine().settings(), gameObject().GetScene());
}

// Here the new state is passed on directly, together with the translations, so DailyReminder need
// not look it up in the store.
void SettingsScreen::SetReminder(bool on) {
    SetSwitch(settings::kReminder, on);
    DailyReminder::OnSwitch(on, engine().i18n());
}

// Only stored; nothing is called to apply it, so code that asks settings::AnalyticsOn gets the new
// answer the next time it asks.
void SettingsScreen::SetAnalytics(bool on) {
    SetSwitch(settings::kAnalytics, on);
}

// Switches are kept as the integers 1 and 0. Saving on each change, and not when the screen
// closes, keeps the choice even if the game ends with the settings open.
void SettingsScreen::SetSwitch(std::string_view key, bool on) {
    ek::SettingsStore& store = engine().settings();
    store.SetInt(key, on ? 1 : 0);
    store.Save();
}

void SettingsScreen::OpenControls() {
    // Filled before the panel opens, so it never appears with blank or outdated keys.
    ShowKeys();
    if (Screen* screen = m_ControlsScreen.Get()) screen->Open();
}

// Only asks: progress is untouched until the confirmation's own button is pressed, and cancelling
// returns to the settings, which stay open underneath.
void SettingsScreen::AskReset() {
    if (Screen* screen = m_ResetScreen.Get()) screen->Open();
}

}  // namespace keel
