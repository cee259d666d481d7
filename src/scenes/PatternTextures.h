#pragma once
// Small procedural textures for the looks of the play scene: stripes, chevrons, hatching and the
// "this side up" signs. Each is made once and shared; 64 x 64 pixels, tiling per face or cell.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace keel::patterns {

inline constexpr int kSize = 64;

// Diagonal stripes of two colours, `period` pixels wide together.
ek::TexturePtr DiagonalStripes(const std::string& name, const ek::Color& a, const ek::Color& b,
                               int period);
// A fill with a rim of another colour, `rim` pixels wide.
ek::TexturePtr Framed(const std::string& name, const ek::Color& fill, const ek::Color& rim,
                      int rimPixels);
// Two chevrons pointing up (towards v = 1) on a fill, framed by a rim.
ek::TexturePtr UpChevrons(const std::string& name, const ek::Color& fill, const ek::Color& chevron,
                          const ek::Color& rim);
// Cross-hatching (both diagonals) on a fill, framed by a rim.
ek::TexturePtr CrossHatch(const std::string& name, const ek::Color& fill, const ek::Color& lines,
                          const ek::Color& rim);
// Two upright arrows over a bar, the shipping mark for "this side up", on white.
ek::TexturePtr ThisSideUp(const std::string& name, const ek::Color& mark);

// The marks that tell the cargo templates apart by shape as well as by colour: a dot, a ring, a
// plus, a cross, bars across, bars up, a diamond, a triangle, a square, two dots, a chevron, a
// star.
inline constexpr int kFaceMarks = 12;
// Mark `mark` (0 .. kFaceMarks - 1) in `ink` on white, for a piece's every face.
ek::TexturePtr FaceMark(const std::string& name, int mark, const ek::Color& ink);

// Soft rays from the centre, `rays` of them, fading towards the rim, on transparency.
ek::TexturePtr Rays(const std::string& name, const ek::Color& colour, int rays);

}  // namespace keel::patterns
