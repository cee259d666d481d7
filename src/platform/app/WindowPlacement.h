#pragma once
// The window's size, position and fullscreen choice, kept in the settings between runs.
#include <optional>

#include "platform/core/Math.h"

namespace ek {

class SettingsStore;

struct WindowPlacement {
    IVec2 size{1280, 720};          // the windowed size in screen points
    std::optional<IVec2> position;  // the windowed top-left corner; none: centred
    bool fullscreen = false;

    // The placement kept in `settings`, each part falling back to `defaults` when it is missing
    // or out of range (logged).
    static WindowPlacement Load(const SettingsStore& settings, const WindowPlacement& defaults);
    // Writes the placement into `settings` (saving them is the caller's).
    void Store(SettingsStore& settings) const;

    static constexpr IVec2 kSmallest{320, 240};
    static constexpr int kLargest = 16384;
};

}  // namespace ek
