#pragma once
// The fingers on the screen this frame, as the play controls read them: lifted and cancelled
// fingers are left out, the others keep the order in which they went down.
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Touch.h"

namespace keel {

inline std::vector<ek::Touch> HeldTouches(const ek::Input& input) {
    std::vector<ek::Touch> held;
    for (int i = 0; i < input.TouchCount(); ++i)
        if (const ek::Touch& touch = input.GetTouch(i); touch.IsHeld()) held.push_back(touch);
    return held;
}

}  // namespace keel
