// A real window (run under xvfb-run): where it opens, what it remembers, and the screenshot key.
#include <gtest/gtest.h>

#include <filesystem>

#include "../platform/core/TempDir.h"
#include "platform/backend/sdl_gl/SdlGlBackend.h"
#include "platform/input/Input.h"
#include "platform/render/RenderList.h"

namespace ek {
namespace {

// Takes the options by value, so the caller's copy keeps its own vsync and cap settings. Both are
// turned off here so that frames do not wait on a display. A null result is handed on to the
// tests, which turn it into a skip.
std::unique_ptr<SdlGlBackend> OpenWindow(WindowOptions options) {
    options.vsync = false;
    options.frameRateCap = 0;
    return SdlGlBackend::Create(options);
}

TEST(SdlGlWindow, OpensWhereItWasAndReportsItsWindowedPlacement) {
    WindowOptions options;
    options.width = 500;
    options.height = 300;
    options.position = IVec2(120, 80);
    std::unique_ptr<SdlGlBackend> window = OpenWindow(options);
    if (!window) GTEST_SKIP() << "no display: run these tests under xvfb-run";

    const WindowPlacement placement = window->Placement();
    EXPECT_EQ(placement.size, IVec2(500, 300));
    EXPECT_EQ(placement.position, IVec2(120, 80));
    EXPECT_FALSE(placement.fullscreen);

    // Fullscreen keeps the windowed size to come back to.
    window->SetFullscreen(true);
    // The events are polled once between the switch and the checks, so the placement is read after
    // pending window events have been handled.
    Input input;
    AppEvents events;
    window->PollEvents(input, events);
    EXPECT_TRUE(window->Placement().fullscreen);
    EXPECT_EQ(window->Placement().size, IVec2(500, 300));
}

TEST(SdlGlWindow, APositionOffEveryDisplayIsCentred) {
    WindowOptions options;
    options.width = 400;
    options.height = 300;
    options.position = IVec2(50000, 50000);
    std::unique_ptr<SdlGlBackend> window = OpenWindow(options);
    if (!window) GTEST_SKIP() << "no display: run these tests under xvfb-run";
    const std::optional<IVec2> position = window->Placement().position;
    ASSERT_TRUE(position.has_value());
    // The bound is loose: it shows that the requested 50000 was dropped, not where exactly the
    // window was centred.
    EXPECT_LT(position->x, 5000);
    EXPECT_LT(position->y, 5000);
}

TEST(SdlGlWindow, TheScreenshotKeySavesNumberedFilesInItsFolder) {
    test::TempDir dir;
    WindowOptions options;
    options.width = 320;
    options.height = 240;
    options.screenshotFolder = dir / "shots";
    std::unique_ptr<SdlGlBackend> window = OpenWindow(options);
    if (!window) GTEST_SKIP() << "no display: run these tests under xvfb-run";

    EXPECT_TRUE(window->SaveScreenshotToFolder().empty()) << "nothing rendered yet";
    window->Render(RenderList{});
    const std::filesystem::path first = window->SaveScreenshotToFolder();
    // No frame is rendered between the two saves, so one frame can be saved twice.
    const std::filesystem::path second = window->SaveScreenshotToFolder();
    // The test never creates "shots" itself, so the file checks below also show that saving makes
    // the folder.
    EXPECT_EQ(first.parent_path(), dir / "shots");
    EXPECT_TRUE(std::filesystem::is_regular_file(first));
    EXPECT_TRUE(std::filesystem::is_regular_file(second));
    EXPECT_NE(first, second);  // the same second gets a "-2"
}

}  // namespace
}  // namespace ek
