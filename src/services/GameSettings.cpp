/*
 * Reads the player's settings from the store, repairs impossible values and applies some of them
 * to the backend and the scene. One table of rules gives each number setting its default and its
 * permitted values. Read uses the table to return a usable value without changing the store, while
 * CorrectStoredSettings uses it to write repaired values back. The on/off settings are read by
 * IsOn, which does not consult the table.
 */
#include "services/GameSettings.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <iterator>
#include <span>

#include "platform/app/Backend.h"
#include "platform/core/SettingsStore.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "playfield/CustomCargo.h"

namespace keel::settings {

namespace {

// A setting is limited either by the range min to max or by a list of allowed values; when there
// is a list, the range is not looked at.
struct Rule {
    std::string_view key;
    int32_t fallback;
    int32_t min;
    int32_t max;
    std::span<const int32_t> allowed = {};  // when given, only these values
};

// The last two rows have a list, so their zeros for min and max have no effect. The defaults of
// the switches must agree with the absentOn values passed to IsOn further down.
const Rule kRules[] = {
    {kSound, 1, 0, 1},
    {kMusic, 1, 0, 1},
    {kMusicVolume, kDefaultMusicVolume, 0, 100},
    {kSoundVolume, kDefaultSoundVolume, 0, 100},
    {kReminder, 0, 0, 1},
    {kColourBlindPatterns, 0, 0, 1},
    {kAnalytics, 1, 0, 1},
    {kInterfaceScale, kDefaultInterfaceScale, 0, 0, kInterfaceScaleSteps},
    {kFrameRate, 0, 0, 0, kFrameRateSteps},
};

bool Allowed(const Rule& rule, int32_t value) {
    if (!rule.allowed.empty())
        return std::find(rule.allowed.begin(), rule.allowed.end(), value) != rule.allowed.end();
    return value >= rule.min && value <= rule.max;
}

// Volumes out of range are brought to the nearest end; other values go back to the default.
int32_t Corrected(const Rule& rule, int32_t value) {
    // A maximum above 1 tells volumes from switches. A volume of 130 becomes 100 and one of -5
    // becomes 0, while a switch holding 7, or a value not in its list, gets the default.
    if (rule.allowed.empty() && rule.max > 1) return std::clamp(value, rule.min, rule.max);
    return rule.fallback;
}

int32_t Read(const ek::SettingsStore& store, std::string_view key) {
    for (const Rule& rule : kRules) {
        if (rule.key != key) continue;
        // A missing key gives the default, which then passes through the same check as a stored
        // value.
        const int32_t value = store.GetInt(key, rule.fallback);
        return Allowed(rule, value) ? value : Corrected(rule, value);
    }
    return store.GetInt(key);
}

}  // namespace

int CorrectStoredSettings(ek::SettingsStore& store) {
    int corrected = 0;
    for (const Rule& rule : kRules) {
        // Absent settings are not written, so they go on following the default in the table.
        if (!store.HasKey(rule.key)) continue;
        const int32_t value = store.GetInt(rule.key);
        if (Allowed(rule, value)) continue;
        const int32_t fixed = Corrected(rule, value);
        spdlog::error("The setting \"{}\" is {}, which it cannot be; it is now {}", rule.key, value,
                      fixed);
        store.SetInt(rule.key, fixed);
        ++corrected;
    }
    const std::string_view language = ek::Localization::kLanguageKey;
    if (store.HasKey(language)) {
        const int32_t index = store.GetInt(language);
        // The language is stored as an index into the offered languages: with five of them, 0 to 4
        // are valid. The size is cast to a signed type so that both sides of the comparison have
        // the same sign rules.
        if (index < 0 || index >= static_cast<int32_t>(ek::Localization::Languages().size())) {
            spdlog::error("The setting \"{}\" names no offered language ({}); the system's is used",
                          language, index);
            // No index could stand for the system's language, so the key is removed instead of
            // corrected.
            store.DeleteKey(language);
            ++corrected;
        }
    }
    // The store is saved once for all corrections, and not at all if nothing was wrong.
    if (corrected > 0) store.Save();
    return corrected;
}

bool IsOn(const ek::SettingsStore& store, std::string_view key, bool absentOn) {
    // Only exactly 1 counts as on; absentOn decides just the case where the key is missing.
    return store.GetInt(key, absentOn ? 1 : 0) == 1;
}

int32_t MusicVolume(const ek::SettingsStore& store) {
    return Read(store, kMusicVolume);
}

int32_t SoundVolume(const ek::SettingsStore& store) {
    return Read(store, kSoundVolume);
}

int32_t InterfaceScale(const ek::SettingsStore& store) {
    return Read(store, kInterfaceScale);
}

int32_t FrameRate(const ek::SettingsStore& store) {
    return Read(store, kFrameRate);
}

bool ColourBlindPatterns(const ek::SettingsStore& store) {
    return IsOn(store, kColourBlindPatterns, false);
}

bool ReminderOn(const ek::SettingsStore& store) {
    return IsOn(store, kReminder, false);
}

bool AnalyticsOn(const ek::SettingsStore& store) {
    return IsOn(store, kAnalytics, true);
}

void ApplyFramePacing(const ek::SettingsStore& store, ek::IBackend& backend) {
    // A rate of 0 stands for following the display's vsync; another value turns that off and is
    // itself the number of frames a second.
    const int32_t rate = FrameRate(store);
    // Without vsync from the display, paced frames fall back to 60 a second.
    backend.SetFramePacing(rate == 0, rate == 0 ? 60 : std::max(rate, 0));
}

void ApplyInterfaceScale(const ek::SettingsStore& store, ek::Scene& scene) {
    // The setting is a percentage: 100 becomes a factor of 1.0.
    const float scale = static_cast<float>(InterfaceScale(store)) / 100.0f;
    // Reaches only the canvases registered at this moment, so one that joins the scene later needs
    // another call.
    for (ek::Canvas* canvas : scene.Registered<ek::Canvas>()) canvas->SetUserScale(scale);
}

void ApplyColourBlindPatterns(const ek::SettingsStore& store, ek::Scene& scene) {
    const bool shown = ColourBlindPatterns(store);
    // Both states are passed on, so switching the setting off also hides patterns already shown;
    // as with the canvases, only cargo registered now is reached.
    for (CustomCargo* cargo : scene.Registered<CustomCargo>()) cargo->ShowWarningPatterns(shown);
}

}  // namespace keel::settings
