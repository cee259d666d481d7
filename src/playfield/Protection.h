#pragma once
// The rotation-panel buttons as bits: a piece's protection hides them while it is carried, and
// the tutorials block them. The rules of which turns a piece may make read the same bits.
#include <cstdint>

#include "playfield/Grid.h"

namespace keel {

struct FlagsButtons {
    static constexpr uint8_t RotationsClock = 1;       // both horizontal turns
    static constexpr uint8_t RotationsUpsideDown = 2;  // the upside-down turn
    static constexpr uint8_t LayDown = 4;
};

// Whether a protection hides the button that makes this turn.
inline bool TurnHidden(uint8_t protect, CargoDirection turn) {
    const uint8_t button = turn == CargoDirection::UpsideDown ? FlagsButtons::RotationsUpsideDown
                                                              : FlagsButtons::RotationsClock;
    return (protect & button) != 0;
}

}  // namespace keel
