#pragma once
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

}  // namespace ek
