#pragma once
#include <SDL_keycode.h>

#include <string>

#include "platform/input/Key.h"

namespace ek {

// The game's key for the key code the keyboard layout gives (so the key labelled Q is Key::Q on
// any layout); Key::Unknown for keys the game does not know.
Key KeyFromKeycode(SDL_Keycode keycode);

// The key's name as the window system shows it ("Q", "Space", "Left Shift").
std::string KeyLabel(Key key);

}  // namespace ek
