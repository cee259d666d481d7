/*
 * Checks how anchors, pivot, position and size become pixel rectangles, and how canvas scale,
 * nesting, object scale and aspect fitters alter them. Every rectangle has its origin at the
 * bottom left with y pointing up. A control is laid out in canvas units inside its parent, then
 * multiplied by the canvas scale for the screen asked about. Most tests pass that screen
 * explicitly; the last one relies on the size the canvas remembers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilders.h"

namespace {

using ek::Canvas;
using ek::GameObject;
using ek::IVec2;
using ek::Rect;
using ek::RectTransform;
using ek::Scene;
using ek::Vec2;

// Compares within a thousandth of a pixel, since scaled layouts are float sums. The label tells
// which case or step failed.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    constexpr float kEps = 1e-3f;
    EXPECT_NEAR(actual.x, expected.x, kEps) << label;
    EXPECT_NEAR(actual.y, expected.y, kEps) << label;
    EXPECT_NEAR(actual.width, expected.width, kEps) << label;
    EXPECT_NEAR(actual.height, expected.height, kEps) << label;
}

// One control placed directly on the canvas. Position and size are in canvas units, and size is
// added to the span between the anchors: "stretched with margins" gives 1920 - 40 = 1880 wide,
// centred, so it starts at x = 20.
struct LayoutCase {
    const char* name;
    IVec2 screen;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // pixels
};

// Reference resolution 1920 × 1080, following the width.
const LayoutCase kCases[] = {
    {"centred",
     {1920, 1080},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {910, 515, 100, 50}},
    {"top-left corner",
     {1920, 1080},
     {0, 1},
     {0, 1},
     {0, 1},
     {10, -20},
     {200, 100},
     {10, 960, 200, 100}},
    {"stretched with margins",
     {1920, 1080},
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-40, -20},
     {20, 10, 1880, 1060}},
    {"bottom bar",
     {1920, 1080},
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 30},
     {-100, 80},
     {50, 30, 1820, 80}},
    {"pivot at its right",
     {1920, 1080},
     {1, 0},
     {1, 0},
     {1, 0},
     {-10, 10},
     {50, 50},
     {1860, 10, 50, 50}},
    {"half-size screen halves everything",
     {960, 540},
     {0, 1},
     {0, 1},
     {0, 1},
     {10, -20},
     {200, 100},
     {5, 480, 100, 50}},
    {"wider screen stretches in canvas units",
     {1920, 800},
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {0, 0, 1920, 800}},
};

// Takes "top-left corner" as a model: the anchor is at (0, 1080), the offset puts the pivot at
// (10, 1060), and as the pivot is the control's own top left, its bottom edge is 1060 - 100 = 960.
// A new scene for each case keeps one layout from affecting the next.
TEST(RectTransform, ScreenRectsFromAnchorsPivotAndSize) {
    for (const LayoutCase& c : kCases) {
        Scene scene("test");
        Canvas& canvas = ek::ui::CreateCanvas(scene, "Canvas");
        RectTransform& rt = ek::ui::CreateRect(canvas.gameObject(), "Control", {});
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.position);
        rt.SetSizeDelta(c.size);
        ExpectRect(rt.ScreenRect(c.screen), c.expected, c.name);
    }
}

TEST(RectTransform, CanvasScaleBlendsWidthAndHeight) {
    Scene scene("test");
    Canvas& canvas = ek::ui::CreateCanvas(scene, "Canvas");
    const IVec2 narrow{1280, 1080};  // width ratio 2/3, height ratio 1
    canvas.SetMatchWidthOrHeight(0.0f);
    EXPECT_NEAR(canvas.ScaleFactor(narrow), 2.0f / 3.0f, 1e-5);
    canvas.SetMatchWidthOrHeight(1.0f);
    EXPECT_NEAR(canvas.ScaleFactor(narrow), 1.0f, 1e-5);
    canvas.SetMatchWidthOrHeight(0.5f);
    // The blend is geometric, not a plain average: the square root of 2/3 × 1 is about 0.816,
    // where the mean of the two ratios would be 0.833.
    EXPECT_NEAR(canvas.ScaleFactor(narrow), std::sqrt(2.0f / 3.0f), 1e-5);
    canvas.SetUserScale(1.5f);
    EXPECT_NEAR(canvas.ScaleFactor(narrow), 1.5f * std::sqrt(2.0f / 3.0f), 1e-5);
    canvas.SetMatchWidthOrHeight(7.0f);
    EXPECT_EQ(canvas.MatchWidthOrHeight(), 1.0f) << "clamped";
}

// A canvas at scale 1 with a centred 800 × 600 panel, which covers x 560 to 1360 and y 240 to 840,
// and a child inside it. The members are declared in the order they are built from one another:
// scene, canvas, panel, child.
class NestedLayout : public ::testing::Test {
  protected:
    NestedLayout()
        : canvas(ek::ui::CreateCanvas(scene, "Canvas")),
          panel(ek::ui::CreateRect(canvas.gameObject(), "Panel",
                                   ek::ui::Layout::Centered({800, 600}))),
          child(ek::ui::CreateRect(panel.gameObject(), "Child", {})) {}

    Scene scene{"test"};
    Canvas& canvas;
    RectTransform& panel;
    RectTransform& child;
    IVec2 screen{1920, 1080};
};

TEST_F(NestedLayout, ChildrenLayOutInsideTheirParent) {
    ExpectRect(panel.ScreenRect(screen), {560, 240, 800, 600}, "panel");
    child.SetAnchors({0, 0}, {0.5f, 1});
    child.SetSizeDelta({0, 0});
    ExpectRect(child.ScreenRect(screen), {560, 240, 400, 600}, "left half");
    ExpectRect(child.LocalRect(screen), {-200, -300, 400, 600}, "relative to its pivot");
    // The panel's top is at 840, so the child's bottom edge is 840 - 20 - 100 = 720. The
    // horizontal anchors are untouched and still give the left half.
    child.SetInsetAndSizeFromParentEdge(ek::RectEdge::Top, 20, 100);
    ExpectRect(child.ScreenRect(screen), {560, 720, 400, 100}, "20 below the top, 100 high");
    // The margins go left, bottom, right, top: width 800 - 10 - 30 = 760, height 600 - 20 - 40 =
    // 540.
    child.Stretch(10, 20, 30, 40);
    ExpectRect(child.ScreenRect(screen), {570, 260, 760, 540}, "margins");
}

TEST_F(NestedLayout, ScaleActsAboutThePivotAndOnChildren) {
    panel.gameObject().SetLocalScale({0.5f, 2.0f, 1.0f});
    // The centre stays at (960, 540), so half the width of 400 puts the left edge at 760 and half
    // the height of 1200 puts the bottom at -60.
    ExpectRect(panel.ScreenRect(screen), {760, -60, 400, 1200}, "scaled about its centre");
    child.Place(ek::ui::kBottomLeft, {0, 0}, {100, 100});
    ExpectRect(child.ScreenRect(screen), {760, -60, 50, 200}, "child scaled with it");
    EXPECT_EQ(child.Size(screen), Vec2(100, 100)) << "sizes stay in layout units";
}

TEST_F(NestedLayout, ReparentingKeepsTheScreenRect) {
    child.Place(ek::ui::kTopLeft, {30, -40}, {120, 80});
    panel.gameObject().SetLocalScale({2, 2, 1});
    RectTransform& other = ek::ui::CreateRect(canvas.gameObject(), "Other",
                                              ek::ui::Layout::At({1, 0}, {-50, 50}, {300, 200}));
    // Taken while the panel still doubles the child to 240 × 160 pixels. Other is not scaled, so
    // the move has to make up for the lost scale as well as the new origin.
    const Rect before = child.ScreenRect(screen);
    child.SetParentKeepingScreenRect(&other.gameObject(), screen);
    EXPECT_EQ(child.gameObject().Parent(), &other.gameObject());
    ExpectRect(child.ScreenRect(screen), before, "same place on the screen");
}

TEST_F(NestedLayout, AspectFitterFollowsTheParent) {
    auto& fitter = child.gameObject().AddComponent<ek::AspectRatioFitter>();
    fitter.SetAspectRatio(2.0f);
    fitter.SetMode(ek::AspectRatioFitter::Mode::FitInParent);
    // Width 800 at ratio 2 needs height 400, which fits into 600 and leaves 100 below: y = 340.
    ExpectRect(child.ScreenRect(screen), {560, 340, 800, 400}, "fit: as wide as the parent");
    fitter.SetMode(ek::AspectRatioFitter::Mode::EnvelopeParent);
    // Height 600 needs width 1200, which sticks out 200 on either side: x = 360.
    ExpectRect(child.ScreenRect(screen), {360, 240, 1200, 600}, "envelope: as high as it");
    fitter.SetMode(ek::AspectRatioFitter::Mode::WidthControlsHeight);
    // The height of 10 is overridden by 300 / 2.
    child.SetSizeDelta({300, 10});
    EXPECT_EQ(child.Size(screen), Vec2(300, 150));
    fitter.SetAspectRatio(-1.0f);
    EXPECT_EQ(fitter.AspectRatio(), 2.0f) << "a bad ratio is refused";
}

TEST(RectTransform, AnswersWithoutScreenUseTheCanvasLayoutSize) {
    Scene scene("test");
    Canvas& canvas = ek::ui::CreateCanvas(scene, "Canvas");
    RectTransform& rt = ek::ui::CreateRect(canvas.gameObject(), "Bar", ek::ui::Layout::Fill());
    EXPECT_EQ(rt.Size(), Vec2(1920, 1080)) << "reference resolution before any layout";
    canvas.SetCurrentScreen({960, 1080});
    // The scale follows the width: 960 / 1920 = 0.5, so 1080 pixels of height are 2160 canvas
    // units.
    EXPECT_EQ(rt.Size(), Vec2(1920, 2160));
    ExpectRect(rt.ScreenRect(), {0, 0, 960, 1080}, "window resized");
    // The bar is still anchored to both sides, so its size delta has to offset the 1920 span for
    // the width to come out at 100.
    rt.SetSizeWithCurrentAnchors(ek::RectAxis::Horizontal, 100);
    EXPECT_EQ(rt.Size().x, 100);
}

}  // namespace
