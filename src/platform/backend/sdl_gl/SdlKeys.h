#pragma once
#include <SDL_scancode.h>

#include "platform/input/Key.h"

namespace ek {

// The game's key for a physical key (scancode), so controls sit in the same place on every
// keyboard layout; Key::Unknown for keys the game does not know.
Key KeyFromScancode(SDL_Scancode scancode);

}  // namespace ek
