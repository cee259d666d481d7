#include "platform/input/Key.h"

#include <iterator>

namespace ek {

namespace {

constexpr std::string_view kKeyNames[] = {
    "Unknown",    "Escape",   "Space",     "Enter",   "Backspace", "Tab",   "Delete", "Home",
    "End",        "PageUp",   "PageDown",  "Left",    "Right",     "Up",    "Down",   "LeftShift",
    "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",  "Minus", "Equals", "F1",
    "F2",         "F3",       "F4",        "F5",      "F6",        "F7",    "F8",     "F9",
    "F10",        "F11",      "F12",       "A",       "B",         "C",     "D",      "E",
    "F",          "G",        "H",         "I",       "J",         "K",     "L",      "M",
    "N",          "O",        "P",         "Q",       "R",         "S",     "T",      "U",
    "V",          "W",        "X",         "Y",       "Z",         "Num0",  "Num1",   "Num2",
    "Num3",       "Num4",     "Num5",      "Num6",    "Num7",      "Num8",  "Num9",
};
static_assert(std::size(kKeyNames) == kKeyCount, "one name for every key");

}  // namespace

std::string_view KeyName(Key key) {
    const int index = static_cast<int>(key);
    if (index < 0 || index >= kKeyCount) return kKeyNames[0];
    return kKeyNames[static_cast<size_t>(index)];
}

Key KeyFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kKeyNames); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return Key::Unknown;
}

}  // namespace ek
