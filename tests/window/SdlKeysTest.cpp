// The game's key codes are SDL's, so a binding kept in the settings means the same key to SDL.
#include <gtest/gtest.h>

#include "platform/backend/sdl_gl/SdlKeys.h"

namespace ek {
namespace {

// Checks the mapping between the game's keys and SDL's keycodes in both directions: each pair in
// the table must convert to SDL's code and back. The checks after the table cover the run of
// function keys, a second code that leads to the same key, a code with no key, and the labels.
TEST(SdlKeys, KeyCodesAreSdlsAndFollowTheLayout) {
    const struct {
        Key key;
        SDL_Keycode sdl;
    } cases[] = {
        {Key::Escape, SDLK_ESCAPE},
        {Key::Space, SDLK_SPACE},
        {Key::Enter, SDLK_RETURN},
        {Key::Backspace, SDLK_BACKSPACE},
        {Key::Tab, SDLK_TAB},
        {Key::Delete, SDLK_DELETE},
        {Key::Home, SDLK_HOME},
        {Key::End, SDLK_END},
        {Key::PageUp, SDLK_PAGEUP},
        {Key::PageDown, SDLK_PAGEDOWN},
        {Key::Left, SDLK_LEFT},
        {Key::Right, SDLK_RIGHT},
        {Key::Up, SDLK_UP},
        {Key::Down, SDLK_DOWN},
        {Key::LeftShift, SDLK_LSHIFT},
        {Key::RightShift, SDLK_RSHIFT},
        {Key::LeftCtrl, SDLK_LCTRL},
        {Key::RightCtrl, SDLK_RCTRL},
        {Key::LeftAlt, SDLK_LALT},
        {Key::RightAlt, SDLK_RALT},
        {Key::Minus, SDLK_MINUS},
        {Key::Equals, SDLK_EQUALS},
        {Key::F1, SDLK_F1},
        {Key::F12, SDLK_F12},
        {Key::A, SDLK_a},
        {Key::Q, SDLK_q},
        {Key::Z, SDLK_z},
        {Key::Num0, SDLK_0},
        {Key::Num9, SDLK_9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyCode(c.key), c.sdl) << KeyName(c.key);
        EXPECT_EQ(KeyFromKeycode(c.sdl), c.key) << KeyName(c.key);
    }
    // Counts up from F1, so the function keys must stay consecutive in Key as they are in SDL: f =
    // 11 has to land on F12.
    for (int f = 0; f < 12; ++f)
        EXPECT_EQ(KeyCode(static_cast<Key>(static_cast<int>(Key::F1) + f)), SDLK_F1 + f);
    // This holds one way only: keypad Enter is read as Enter, but Enter's own code is SDLK_RETURN.
    EXPECT_EQ(KeyFromKeycode(SDLK_KP_ENTER), Key::Enter);
    EXPECT_EQ(KeyFromKeycode(0xE9), Key::Unknown);  // é, a French key the game lacks
    EXPECT_EQ(KeyLabel(Key::Q), "Q");
    EXPECT_EQ(KeyLabel(Key::Space), "Space");
}

}  // namespace
}  // namespace ek
