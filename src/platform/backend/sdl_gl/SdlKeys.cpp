#include "platform/backend/sdl_gl/SdlKeys.h"

#include <SDL_keyboard.h>

namespace ek {

Key KeyFromKeycode(SDL_Keycode keycode) {
    // The keypad's keys count as their twins on the main block.
    switch (keycode) {
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_KP_MINUS:
            return Key::Minus;
        case SDLK_KP_PLUS:
            return Key::Equals;
        default:
            return KeyFromCode(keycode);
    }
}

std::string KeyLabel(Key key) {
    const char* name = SDL_GetKeyName(KeyCode(key));
    return name && name[0] != '\0' ? name : KeyCapLabel(key);
}

}  // namespace ek
