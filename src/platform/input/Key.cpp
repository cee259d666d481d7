/*
 * Converts keys to and from names and numeric codes. Two tables hold one entry per key in the
 * order of the Key enumerators, so an enumerator's value is its index into both. A lookup by key
 * is a bounds-checked read; a lookup by name or code is a linear scan whose matching index is cast
 * back to a key. Whatever does not match falls back to entry 0, Unknown.
 */
#include "platform/input/Key.h"

#include <iterator>
#include <string>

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
// The assert catches a missing or extra name but not two swapped ones, so a new key must go into
// both tables at the place it has in the enum.
static_assert(std::size(kKeyNames) == kKeyCount, "one name for every key");

// A key that types a character has that character (lowercase) as its code; any other key the
// code of its position with bit 30 set. These are the numbers SDL uses.
constexpr std::int32_t Positional(std::int32_t position) {
    // Bit 30 keeps these codes clear of the character codes: position 74 gives 1073741898, while
    // the largest code without the bit is 127.
    return position | (1 << 30);
}

constexpr std::int32_t kKeyCodes[] = {
    0,
    27,
    ' ',
    '\r',
    '\b',
    '\t',
    127,
    Positional(74),
    Positional(77),
    Positional(75),
    Positional(78),
    Positional(80),
    Positional(79),
    Positional(82),
    Positional(81),
    Positional(225),
    Positional(229),
    Positional(224),
    Positional(228),
    Positional(226),
    Positional(230),
    '-',
    '=',
    Positional(58),
    Positional(59),
    Positional(60),
    Positional(61),
    Positional(62),
    Positional(63),
    Positional(64),
    Positional(65),
    Positional(66),
    Positional(67),
    Positional(68),
    Positional(69),
    'a',
    'b',
    'c',
    'd',
    'e',
    'f',
    'g',
    'h',
    'i',
    'j',
    'k',
    'l',
    'm',
    'n',
    'o',
    'p',
    'q',
    'r',
    's',
    't',
    'u',
    'v',
    'w',
    'x',
    'y',
    'z',
    '0',
    '1',
    '2',
    '3',
    '4',
    '5',
    '6',
    '7',
    '8',
    '9',
};
static_assert(std::size(kKeyCodes) == kKeyCount, "one code for every key");

}  // namespace

std::string_view KeyName(Key key) {
    const int index = static_cast<int>(key);
    if (index < 0 || index >= kKeyCount) return kKeyNames[0];
    return kKeyNames[static_cast<size_t>(index)];
}

std::string KeyCapLabel(Key key) {
    // Relies on Num0 to Num9 being consecutive in the enum: Num5 is five past Num0, so its label
    // is "5" instead of the name "Num5".
    if (key >= Key::Num0 && key <= Key::Num9)
        return std::string(
            1, static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(Key::Num0))));
    return std::string(KeyName(key));
}

std::int32_t KeyCode(Key key) {
    const int index = static_cast<int>(key);
    if (index < 0 || index >= kKeyCount) return 0;
    return kKeyCodes[static_cast<size_t>(index)];
}

Key KeyFromCode(std::int32_t code) {
    if (code == 0) return Key::Unknown;
    // The first match wins, so a code may stand in the table only once; 'q' (113) is found at the
    // index of Key::Q.
    for (size_t i = 0; i < std::size(kKeyCodes); ++i)
        if (kKeyCodes[i] == code) return static_cast<Key>(i);
    return Key::Unknown;
}

Key KeyFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kKeyNames); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return Key::Unknown;
}

}  // namespace ek
