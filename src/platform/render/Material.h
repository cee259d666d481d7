#pragma once
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace ek {

// How a mesh's surface looks: a colour that multiplies the vertex colours, and an optional
// texture. Unlit surfaces ignore the sun (grid lines, shadow cells, foam); transparent ones are
// blended over the opaque scene using the colour's alpha.
struct Material {
    Color color{1.0f};
    bool unlit = false;
    bool transparent = false;
    // Drawn over the whole scene, blended, never hidden by what stands in front (the outline
    // of a carried piece's landing cells).
    bool seenThrough = false;
    TexturePtr texture;
};

}  // namespace ek
