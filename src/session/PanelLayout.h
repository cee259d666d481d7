#pragma once
// Where the rotation panel's round buttons go on the screen: round the carried piece, clear of
// the piece itself and of its shadow cells, and inside the window. Screen pixels, origin
// bottom-left.
#include <array>
#include <vector>

#include "platform/core/Math.h"

namespace keel {

struct PanelLayoutInput {
    ek::Rect window;                  // the whole screen
    ek::Rect piece;                   // the carried piece's outline on the screen
    std::vector<ek::Rect> keepClear;  // what else the buttons must not cover (the shadow cells)
    std::vector<ek::Rect> avoid;      // better left uncovered (the screen's displays)
    // Each button's key cap (in the order of the centres), placed from the button's centre; it
    // takes room with its button. None while its size is zero.
    std::array<ek::Rect, 4> caps{};
    float button = 64.0f;  // a button's diameter
    float gap = 12.0f;     // space between buttons and between them and the piece
    int previous = -1;  // the arrangement chosen last time (-1: none), kept while it does as well
};

struct PanelLayout {
    std::array<ek::Vec2, 4> centres;
    int arrangement = 0;  // which of the arrangements tried it is
};

// The button centres in the order: turn anticlockwise, turn clockwise, onto its side, lay
// down. Of the arrangements tried round the piece and then round the piece with what it keeps
// clear (flanking it, a column right or left, a row above or below, a block off a corner),
// each shifted inside the window, the first that covers nothing wins; otherwise the one
// covering least. The previous arrangement stays while it covers no more, so the buttons do
// not jump about under the player's finger as the piece moves.
PanelLayout LayOutRotationButtons(const PanelLayoutInput& input);

// Where the fault line's plate goes: centred across the window, `fromTop` pixels under its top
// edge, or lower, under the first `gap` below any display it would cover (a tall window's top
// band of ship icon and gauge). Its rectangle.
ek::Rect PlaceErrorPlate(const ek::Rect& window, ek::Vec2 size, float fromTop,
                         const std::vector<ek::Rect>& avoid, float gap);

// The smallest rectangle holding both.
ek::Rect Enclose(const ek::Rect& a, const ek::Rect& b);
// How much of a and b overlap (pixels squared).
float OverlapArea(const ek::Rect& a, const ek::Rect& b);

}  // namespace keel
