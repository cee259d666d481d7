#pragma once
// The player's settings beyond the controls, each a key of the settings store, and their
// checking: a value of the wrong kind or out of its range is put right key by key, with a log
// line, and everything else is kept.
#include <cstdint>
#include <string_view>

namespace ek {
class IBackend;
class Scene;
class SettingsStore;
}  // namespace ek

namespace keel::settings {

// Music and effects: 1 on, 0 off; absent: on.
inline constexpr std::string_view kSound = "Sound";
inline constexpr std::string_view kMusic = "Music";
// Percent, 0..100.
inline constexpr std::string_view kMusicVolume = "MusicVolume";
inline constexpr std::string_view kSoundVolume = "SoundVolume";
inline constexpr int32_t kDefaultMusicVolume = 70;
inline constexpr int32_t kDefaultSoundVolume = 80;
// The daily reminder: 1 on, 0 off (the default).
inline constexpr std::string_view kReminder = "Reminder";
// Patterns on top of colours wherever colour tells things apart: 1 on, 0 off (the default).
inline constexpr std::string_view kColourBlindPatterns = "ColourBlindPatterns";
// The analytics files in the data folder (nothing leaves the computer): 1 on (the default),
// 0 nothing written.
inline constexpr std::string_view kAnalytics = "Analytics";
// The interface's size in percent of its usual size.
inline constexpr std::string_view kInterfaceScale = "InterfaceScale";
inline constexpr int32_t kDefaultInterfaceScale = 100;
inline constexpr int32_t kInterfaceScaleSteps[] = {80, 90, 100, 115, 130};
// Frame pacing: 0 paced by the display (vsync, the default), else at most this many frames a
// second, -1 as fast as possible.
inline constexpr std::string_view kFrameRate = "FrameRate";
inline constexpr int32_t kFrameRateSteps[] = {0, 30, 60, 120, -1};

// Puts every setting above (and the remembered language) right in `store`, saving it when
// something changed. Returns how many keys were put right.
int CorrectStoredSettings(ek::SettingsStore& store);

// A switch's value: on exactly when it is stored as 1 (absent: `absentOn`).
bool IsOn(const ek::SettingsStore& store, std::string_view key, bool absentOn);
int32_t MusicVolume(const ek::SettingsStore& store);
int32_t SoundVolume(const ek::SettingsStore& store);
int32_t InterfaceScale(const ek::SettingsStore& store);
int32_t FrameRate(const ek::SettingsStore& store);
bool ColourBlindPatterns(const ek::SettingsStore& store);
bool ReminderOn(const ek::SettingsStore& store);
bool AnalyticsOn(const ek::SettingsStore& store);

// The display settings on the backend (frame pacing) and on every canvas of `scene`.
void ApplyFramePacing(const ek::SettingsStore& store, ek::IBackend& backend);
void ApplyInterfaceScale(const ek::SettingsStore& store, ek::Scene& scene);
// The colour-blind patterns on every cargo piece of `scene`, shown or hidden at once.
void ApplyColourBlindPatterns(const ek::SettingsStore& store, ek::Scene& scene);

}  // namespace keel::settings
