#pragma once
// The backdrop of a 3D scene, drawn by the renderer behind everything else: a sky and a sea.
// Each is a component on an object of the scene; the first active one counts.
#include <optional>
#include <vector>

#include "platform/render/RenderList.h"
#include "platform/scene/Component.h"

namespace ek {

class Scene;

class Sky : public Component {
  public:
    SkyView look;
};

// The sea's surface lies at its object's world height, centred under the object.
class Sea : public Component {
  public:
    SeaView look;

    SeaView ToSeaView() const;
};

std::optional<SkyView> FindSky(const Scene& scene);
std::optional<SeaView> FindSea(const Scene& scene);

// The sea's surface as rectangles (min x, min z, max x, max z): its square without the land.
std::vector<Vec4> SeaRectangles(const SeaView& sea);

// A corner of the screen area where the sky can show: its place in normalised device
// coordinates (-1..1) and the world direction of the view through it (not unit length; it
// varies linearly across the screen).
struct SkyCorner {
    Vec2 ndc{0.0f};
    Vec3 ray{0.0f};
};
// The part of the screen whose views rise above `lowestRise` (the sine of the angle to the
// horizon, negative below it): the screen rectangle cut along that line, as a convex polygon
// (empty when the camera looks down at the ground only). What lies below is covered by the sea.
std::vector<SkyCorner> VisibleSkyPolygon(const CameraView& camera, float lowestRise);

}  // namespace ek
