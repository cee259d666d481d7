// Where the rotation panel's buttons go: round the piece, never over it or its shadow cells,
// always inside the window, wherever the piece is on the screen.
#include <gtest/gtest.h>

#include "session/PanelLayout.h"

namespace keel {
namespace {

const ek::Rect kWindow{0.0f, 0.0f, 1280.0f, 720.0f};

bool Inside(const ek::Vec2& centre, float size, const ek::Rect& window) {
    return centre.x - size * 0.5f >= window.x && centre.y - size * 0.5f >= window.y &&
           centre.x + size * 0.5f <= window.x + window.width &&
           centre.y + size * 0.5f <= window.y + window.height;
}

ek::Rect Box(const ek::Vec2& centre, float size) {
    return {centre.x - size * 0.5f, centre.y - size * 0.5f, size, size};
}

TEST(PanelLayout, ButtonsStayInsideTheWindowAndOffThePieceAndItsShadow) {
    struct Case {
        const char* where;
        ek::Rect piece;
        ek::Rect shadow;
    };
    // The shadow lies on the deck below the carried piece, as the camera sees it.
    const Case cases[] = {
        {"middle", {600, 400, 120, 90}, {590, 260, 140, 80}},
        {"right edge", {1180, 380, 100, 90}, {1170, 250, 110, 80}},
        {"left edge, shadow beside", {0, 300, 110, 100}, {110, 300, 120, 100}},
        {"top right corner", {1150, 620, 130, 100}, {1140, 480, 140, 90}},
        {"bottom, shadow above", {560, 0, 160, 90}, {560, 100, 160, 70}},
        {"wide piece", {300, 420, 600, 110}, {300, 300, 600, 90}},
    };
    for (const Case& c : cases) {
        PanelLayoutInput input;
        input.window = kWindow;
        input.piece = c.piece;
        input.keepClear = {c.shadow};
        input.button = 70.0f;
        input.gap = 12.0f;
        const auto centres = LayOutRotationButtons(input).centres;
        for (size_t i = 0; i < centres.size(); ++i) {
            const ek::Rect box = Box(centres[i], input.button);
            EXPECT_TRUE(Inside(centres[i], input.button, kWindow)) << c.where << " button " << i;
            EXPECT_EQ(OverlapArea(box, c.piece), 0.0f) << c.where << " button " << i;
            EXPECT_EQ(OverlapArea(box, c.shadow), 0.0f) << c.where << " button " << i;
            for (size_t j = i + 1; j < centres.size(); ++j)
                EXPECT_EQ(OverlapArea(box, Box(centres[j], input.button)), 0.0f)
                    << c.where << " buttons " << i << " and " << j;
        }
    }
}

TEST(PanelLayout, WithRoomOnBothSidesTheTurnsFlankThePiece) {
    PanelLayoutInput input;
    input.window = kWindow;
    input.piece = {600, 400, 120, 90};
    input.keepClear = {{590, 260, 140, 80}};
    const auto centres = LayOutRotationButtons(input).centres;
    EXPECT_LT(centres[0].x, input.piece.x);                      // anticlockwise on the left
    EXPECT_GT(centres[1].x, input.piece.x + input.piece.width);  // clockwise on the right
}

TEST(PanelLayout, DisplaysAreAvoidedButNeverAtThePiecesCost) {
    PanelLayoutInput input;
    input.window = kWindow;
    input.piece = {600, 400, 120, 90};
    input.keepClear = {{590, 260, 140, 80}};
    // A caption over the left flank: the buttons go elsewhere round the piece.
    input.avoid = {{400, 380, 200, 200}};
    for (const ek::Vec2& centre : LayOutRotationButtons(input).centres) {
        EXPECT_EQ(OverlapArea(Box(centre, input.button), input.avoid[0]), 0.0f);
        EXPECT_EQ(OverlapArea(Box(centre, input.button), input.piece), 0.0f);
    }
    // Displays all round: covering one is better than covering the piece or its shadow.
    input.avoid = {kWindow};
    for (const ek::Vec2& centre : LayOutRotationButtons(input).centres) {
        EXPECT_EQ(OverlapArea(Box(centre, input.button), input.piece), 0.0f);
        EXPECT_EQ(OverlapArea(Box(centre, input.button), input.keepClear[0]), 0.0f);
    }
}

TEST(PanelLayout, AButtonsKeyCapTakesRoomWithIt) {
    PanelLayoutInput input;
    input.window = kWindow;
    input.piece = {600, 400, 120, 90};
    input.keepClear = {{590, 260, 140, 80}};
    // A caption just above the buttons that flank the piece: clear of the buttons themselves,
    // but not of the caps over their top right corners.
    input.avoid = {{400, 525, 300, 60}};
    const ek::Rect cap{-20, 17, 45, 34};
    input.caps = {cap, cap, cap, cap};
    for (const ek::Vec2& centre : LayOutRotationButtons(input).centres) {
        const ek::Rect capShown{centre.x + cap.x, centre.y + cap.y, cap.width, cap.height};
        EXPECT_EQ(OverlapArea(capShown, input.avoid[0]), 0.0f);
        EXPECT_EQ(OverlapArea(Box(centre, input.button), input.avoid[0]), 0.0f);
        EXPECT_EQ(OverlapArea(capShown, input.piece), 0.0f);
    }
}

TEST(PanelLayout, TheButtonsKeepTheirArrangementWhileItStillDoesAsWell) {
    PanelLayoutInput input;
    input.window = kWindow;
    input.piece = {600, 400, 120, 90};
    input.keepClear = {{590, 260, 140, 80}};
    const PanelLayout first = LayOutRotationButtons(input);
    // Another arrangement that covers nothing either stays once chosen.
    input.previous = first.arrangement + 1;
    EXPECT_EQ(LayOutRotationButtons(input).arrangement, first.arrangement + 1);
    // One that now covers the shadow gives way.
    input.keepClear.push_back(input.piece);
    input.keepClear.back().x -= 100.0f;  // over the left flank
    input.previous = first.arrangement;
    EXPECT_NE(LayOutRotationButtons(input).arrangement, first.arrangement);
}

TEST(PanelLayout, AWindowTooSmallForAnyClearPlaceStillKeepsTheButtonsOnIt) {
    PanelLayoutInput input;
    input.window = {0, 0, 320, 240};
    input.piece = {0, 0, 320, 240};
    input.button = 64.0f;
    for (const ek::Vec2& centre : LayOutRotationButtons(input).centres)
        EXPECT_TRUE(Inside(centre, input.button, input.window));
}

// The fault line's plate hangs under the top edge, and under any display it would cover there:
// a tall window's ship icon and gauge hang lower than the plate's own place.
TEST(PanelLayout, TheFaultPlateGoesUnderTheDisplaysItWouldCover) {
    const ek::Rect window{0.0f, 0.0f, 720.0f, 1280.0f};
    const ek::Vec2 size{380.0f, 32.0f};
    const ek::Rect icon{445.0f, 1080.0f, 110.0f, 110.0f};   // 90 to 200 under the top
    const ek::Rect gauge{570.0f, 1100.0f, 140.0f, 160.0f};  // beside the icon, clear of it
    const ek::Rect money{20.0f, 1215.0f, 180.0f, 45.0f};    // above the plate's place
    struct Case {
        const char* what;
        std::vector<ek::Rect> avoid;
        float top;  // the plate's top edge
    };
    const Case cases[] = {
        {"nothing in the way", {}, 1185.0f},
        {"a display above it", {money}, 1185.0f},
        {"the icon over its place", {icon}, 1070.0f},
        {"the icon, then the gauge beside it", {gauge, icon}, 1070.0f},
        {"a display under the icon", {icon, {300.0f, 1040.0f, 120.0f, 40.0f}}, 1030.0f},
    };
    for (const Case& c : cases) {
        const ek::Rect plate = PlaceErrorPlate(window, size, 95.0f, c.avoid, 10.0f);
        EXPECT_FLOAT_EQ(plate.Center().x, 360.0f) << c.what;
        EXPECT_FLOAT_EQ(plate.Max().y, c.top) << c.what;
        for (const ek::Rect& display : c.avoid)
            EXPECT_EQ(OverlapArea(plate, display), 0.0f) << c.what;
    }
}

}  // namespace
}  // namespace keel
