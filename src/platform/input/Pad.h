#pragma once
// Gamepad buttons and axes, named after the common layout of game controllers (A at the bottom
// of the four face buttons, B right of it, X left, Y on top).
#include <cstdint>
#include <string>
#include <string_view>

namespace ek {

enum class PadButton {
    Unknown,
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::DpadRight) + 1;

enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

// "A", "LeftShoulder", "DpadUp": for settings files and logs.
std::string_view PadButtonName(PadButton button);
PadButton PadButtonFromName(std::string_view name);
// The code settings keep a pad binding as (its place in the list above); 0 for Unknown.
std::int32_t PadButtonCode(PadButton button);
PadButton PadButtonFromCode(std::int32_t code);
// The glyph to show on screen: "A", "LB", "RB", "D-pad ↑".
std::string PadButtonLabel(PadButton button);

}  // namespace ek
