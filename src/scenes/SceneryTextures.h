#pragma once
// The tiled textures of the scenery round the play: clouds for the sky, a crane's lattice bracing
// and a container's corrugated side. Each is made once and shared; each tiles seamlessly (the
// texture repeats).
#include "platform/render/Texture.h"

namespace keel::scenery {

// A few soft fair-weather clouds on a clear (transparent) sky.
const ek::TexturePtr& Clouds();
// Two bays of lattice, one above the other: two posts and a zigzag brace on a clear ground, in
// white (tinted by the vertex colour); tiled once per two bays.
const ek::TexturePtr& LatticeBay();
// The side of a container in white with its ribs and darker end frames; one container a tile.
const ek::TexturePtr& ContainerSide();

}  // namespace keel::scenery
