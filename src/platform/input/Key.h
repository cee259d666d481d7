#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ek {

// The keyboard keys the game and its debug controls can read.
enum class Key {
    Unknown,
    Escape,
    Space,
    Enter,
    Backspace,
    Tab,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    Minus,
    Equals,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
};

// Number of Key values (Num9 is the last one).
inline constexpr int kKeyCount = static_cast<int>(Key::Num9) + 1;

// The enumerator's name ("Escape", "F11", "Q", "Num5"), for settings files and logs.
std::string_view KeyName(Key key);
// The key named `name` (exact spelling of KeyName); Key::Unknown for anything else.
Key KeyFromName(std::string_view name);

// The code the keyboard layout gives the key, as settings keep bindings: a key that types a
// character has that character (lowercase, e.g. 'q'), any other key a code with bit 30 set (the
// numbers SDL uses). Binding by this code, a binding follows the key's label on any layout.
std::int32_t KeyCode(Key key);
// The key with that code; Key::Unknown for 0 and codes of keys the game does not know.
Key KeyFromCode(std::int32_t code);
// A label for the key when the window system gives none: "Q", "Space", "F11", "5".
std::string KeyCapLabel(Key key);

}  // namespace ek
