/*
 * Moves the window's placement between the settings and a struct. Load starts from the defaults
 * and replaces size, position and fullscreen separately, so one damaged part does not cost the
 * others.
 */
#include "platform/app/WindowPlacement.h"

#include <spdlog/spdlog.h>

#include <cstdlib>

#include "platform/core/SettingsStore.h"

namespace ek {
namespace {

constexpr const char* kWidth = "Window.Width";
constexpr const char* kHeight = "Window.Height";
constexpr const char* kX = "Window.X";
constexpr const char* kY = "Window.Y";
constexpr const char* kFullscreen = "Window.Fullscreen";

// Both bounds are inclusive: 320 x 240 passes, 319 x 240 does not.
bool SizeFits(IVec2 size) {
    return size.x >= WindowPlacement::kSmallest.x && size.y >= WindowPlacement::kSmallest.y &&
           size.x <= WindowPlacement::kLargest && size.y <= WindowPlacement::kLargest;
}

}  // namespace

WindowPlacement WindowPlacement::Load(const SettingsStore& settings,
                                      const WindowPlacement& defaults) {
    WindowPlacement placement = defaults;
    // Half a pair is ignored without a log line, as one side alone gives no usable size.
    if (settings.HasKey(kWidth) && settings.HasKey(kHeight)) {
        const IVec2 size{settings.GetInt(kWidth), settings.GetInt(kHeight)};
        if (SizeFits(size)) {
            placement.size = size;
        } else {
            spdlog::error("The remembered window size {} x {} is not usable; using {} x {}", size.x,
                          size.y, defaults.size.x, defaults.size.y);
        }
    }
    // 16384 * 4 = 65536 either way. Negative coordinates are valid, since a monitor can lie left
    // of or above the main one.
    const int limit = kLargest * 4;  // far beyond any desktop: a damaged value
    if (settings.HasKey(kX) && settings.HasKey(kY)) {
        const IVec2 position{settings.GetInt(kX), settings.GetInt(kY)};
        if (std::abs(position.x) <= limit && std::abs(position.y) <= limit) {
            placement.position = position;
        } else {
            spdlog::error(
                "The remembered window position {}, {} is not usable; the window is "
                "centred",
                position.x, position.y);
        }
    }
    if (settings.HasKey(kFullscreen)) placement.fullscreen = settings.GetInt(kFullscreen) != 0;
    return placement;
}

void WindowPlacement::Store(SettingsStore& settings) const {
    settings.SetInt(kWidth, size.x);
    settings.SetInt(kHeight, size.y);
    if (position) {
        settings.SetInt(kX, position->x);
        settings.SetInt(kY, position->y);
    } else {
        // Without the deletion, the next Load would bring back the position of an earlier run.
        settings.DeleteKey(kX);
        settings.DeleteKey(kY);
    }
    settings.SetInt(kFullscreen, fullscreen ? 1 : 0);
}

}  // namespace ek
