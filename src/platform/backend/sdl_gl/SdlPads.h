#pragma once
#include <SDL_gamecontroller.h>

#include <optional>

#include "platform/input/Pad.h"

namespace ek {

// The game's button for one of SDL's game controller buttons; Unknown for the rest (guide,
// paddles, touchpad).
PadButton PadButtonFromSdl(Uint8 button);
// The game's axis for one of SDL's; none for axes the game does not use.
std::optional<PadAxis> PadAxisFromSdl(Uint8 axis);
// An SDL axis value (-32768..32767) as -1..1.
float PadAxisValue(Sint16 value);

}  // namespace ek
