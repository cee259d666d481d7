#pragma once
// The settings screen: music and sound switches (off switches) with their volumes, the
// interface language, fullscreen, the frame pacing, the interface size, colour-blind patterns,
// the daily reminder, the analytics files, the list of controls, and resetting all progress
// behind a confirmation.
// Every change applies at once and is kept in the settings file.
//
//   SettingsScreen::Show(canvasObject, [] { /* the game's full reset */ });
//
// builds the screen on the canvas the first time and opens it over whatever is open.
#include <functional>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class GameObject;
class LocalizedText;
class Text;
class Toggle;
}  // namespace ek

namespace keel {

class Screen;

class SettingsScreen : public ek::Component {
  public:
    static constexpr const char* kObjectName = "SettingsPanel";

    // The screen of this canvas (made the first time), opened.
    static SettingsScreen& Show(ek::GameObject& canvasObject, std::function<void()> resetProgress);
    // The screen of this canvas, built and hidden.
    static SettingsScreen& Create(ek::GameObject& canvasObject,
                                  std::function<void()> resetProgress);

    void Open();
    void Close();
    bool IsShown() const;

    // ---- what the controls do (also for the keys and tests) ----
    void StepMusicVolume(int steps);
    void StepSoundVolume(int steps);
    void StepInterfaceScale(int steps);
    void NextFrameRate();
    void SetFullscreen(bool fullscreen);
    void SetColourBlindPatterns(bool on);
    void SetReminder(bool on);
    void SetAnalytics(bool on);
    void OpenControls();
    void AskReset();

    ek::Handle<Screen> m_Screen;
    ek::Handle<Screen> m_ControlsScreen;
    ek::Handle<Screen> m_ResetScreen;
    ek::Handle<ek::Toggle> m_FullscreenToggle;

  private:
    void BuildSound(ek::GameObject& window);
    void BuildDisplay(ek::GameObject& window);
    void BuildLanguages(ek::GameObject& window);
    void BuildWays(ek::GameObject& window);
    void BuildControls(ek::GameObject& canvasObject);
    void BuildResetConfirmation(ek::GameObject& canvasObject);
    void ShowValues();
    void ShowKeys();
    void SetSwitch(std::string_view key, bool on);

    std::function<void()> m_ResetProgress;
    ek::Handle<ek::Text> m_MusicVolume;
    ek::Handle<ek::Text> m_SoundVolume;
    ek::Handle<ek::Text> m_InterfaceScale;
    ek::Handle<ek::LocalizedText> m_FrameRate;
    ek::Handle<ek::Toggle> m_PatternsToggle;
    ek::Handle<ek::Toggle> m_ReminderToggle;
    ek::Handle<ek::Toggle> m_AnalyticsToggle;
    ek::Handle<ek::GameObject> m_KeyList;
};

}  // namespace keel
