#pragma once
// The tiled textures of the scenery round the play. Each is made once and shared; each tiles
// seamlessly (the texture repeats).
#include "platform/render/Texture.h"

namespace keel::scenery {

// A few soft fair-weather clouds on a clear (transparent) sky.
const ek::TexturePtr& Clouds();
}  // namespace keel::scenery
