/*
 * Converts pad buttons to and from names and numeric codes, and gives their on-screen labels. The
 * enumerator's value is both the index into the two tables and the code itself, so codes need no
 * table; a value out of range is treated as 0, Unknown.
 */
#include "platform/input/Pad.h"

#include <iterator>

namespace ek {
namespace {

constexpr std::string_view kNames[] = {
    "Unknown",       "A",      "B",         "X",          "Y",
    "Back",          "Start",  "LeftStick", "RightStick", "LeftShoulder",
    "RightShoulder", "DpadUp", "DpadDown",  "DpadLeft",   "DpadRight",
};
static_assert(std::size(kNames) == kPadButtonCount, "one name for every button");

// Must keep the order of the enum, which the count check below cannot prove.
constexpr std::string_view kLabels[] = {
    "?",
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Start",
    "LS",
    "RS",
    "LB",
    "RB",
    "D-pad \u2191",
    "D-pad \u2193",
    "D-pad \u2190",
    "D-pad \u2192",
};
static_assert(std::size(kLabels) == kPadButtonCount, "one label for every button");

bool InRange(std::int32_t index) {
    return index >= 0 && index < kPadButtonCount;
}

}  // namespace

std::string_view PadButtonName(PadButton button) {
    const auto index = static_cast<std::int32_t>(button);
    return kNames[InRange(index) ? index : 0];
}

PadButton PadButtonFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) return static_cast<PadButton>(i);
    return PadButton::Unknown;
}

std::int32_t PadButtonCode(PadButton button) {
    const auto index = static_cast<std::int32_t>(button);
    return InRange(index) ? index : 0;
}

PadButton PadButtonFromCode(std::int32_t code) {
    // Codes are enum positions (LeftShoulder is 9), so reordering the enum would change what a
    // stored code means; -1 or 15 gives Unknown.
    return InRange(code) ? static_cast<PadButton>(code) : PadButton::Unknown;
}

std::string PadButtonLabel(PadButton button) {
    const auto index = static_cast<std::int32_t>(button);
    return std::string(kLabels[InRange(index) ? index : 0]);
}

}  // namespace ek
