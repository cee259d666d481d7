/*
 * Stores a window's size, position and fullscreen flag in a SettingsStore and checks what Load
 * makes of them, including absent and out-of-range values. Load gets the store and a set of
 * defaults, and judges size and position separately, so one bad part does not discard the other.
 */
#include <gtest/gtest.h>

#include "../core/TempDir.h"
#include "platform/app/WindowPlacement.h"
#include "platform/core/SettingsStore.h"

namespace ek {
namespace {

class WindowPlacementTest : public ::testing::Test {
  protected:
    WindowPlacement Defaults() const {
        WindowPlacement defaults;
        defaults.size = {1280, 720};
        return defaults;
    }
    test::TempDir dir;
    SettingsStore settings{dir / "settings.json"};
};

TEST_F(WindowPlacementTest, SurvivesASaveAndLoad) {
    WindowPlacement placement;
    placement.size = {900, 600};
    placement.position = IVec2(-1200, 40);  // on a monitor left of the main one
    placement.fullscreen = true;
    placement.Store(settings);
    ASSERT_TRUE(settings.Save());

    // A second store on the same file makes the values come from disk rather than from the memory
    // of the first.
    SettingsStore reread(dir / "settings.json");
    reread.Load();
    const WindowPlacement got = WindowPlacement::Load(reread, Defaults());
    EXPECT_EQ(got.size, IVec2(900, 600));
    EXPECT_EQ(got.position, IVec2(-1200, 40));
    EXPECT_TRUE(got.fullscreen);
}

TEST_F(WindowPlacementTest, NothingRememberedGivesTheDefaults) {
    const WindowPlacement got = WindowPlacement::Load(settings, Defaults());
    EXPECT_EQ(got.size, IVec2(1280, 720));
    EXPECT_FALSE(got.position.has_value());
    EXPECT_FALSE(got.fullscreen);
}

TEST_F(WindowPlacementTest, DamagedValuesFallBackPartByPart) {
    const struct {
        int width, height, x, y;
        IVec2 size;
        bool hasPosition;
    } cases[] = {
        {100, 600, 10, 10, {1280, 720}, true},       // too narrow
        {900, 600, 10, 10, {900, 600}, true},        // fine
        {900, 99999, 10, 10, {1280, 720}, true},     // too tall
        {900, 600, 10, 2000000, {900, 600}, false},  // far off any desktop
    };
    // The rows share one store, so each sets all four keys and inherits nothing from the row
    // before. Width and height stand or fall together: 900 x 99999 gives the full default 1280 x
    // 720, not 900 x 720.
    for (const auto& c : cases) {
        settings.SetInt("Window.Width", c.width);
        settings.SetInt("Window.Height", c.height);
        settings.SetInt("Window.X", c.x);
        settings.SetInt("Window.Y", c.y);
        const WindowPlacement got = WindowPlacement::Load(settings, Defaults());
        EXPECT_EQ(got.size, c.size) << c.width << " x " << c.height;
        EXPECT_EQ(got.position.has_value(), c.hasPosition) << c.x << ", " << c.y;
    }
}

TEST_F(WindowPlacementTest, ACentredWindowForgetsAnOldPosition) {
    WindowPlacement placement;
    placement.position = IVec2(10, 10);
    placement.Store(settings);
    placement.position.reset();
    // Storing without a position has to erase the one stored before; merely skipping it would let
    // Load find (10, 10) again.
    placement.Store(settings);
    EXPECT_FALSE(WindowPlacement::Load(settings, Defaults()).position.has_value());
}

}  // namespace
}  // namespace ek
