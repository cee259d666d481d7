#pragma once
// Building blocks for the procedural models: boxes, beams between two points, upright prisms over
// a floor outline, cylinders and cones along any axis, hoops, wedges, profiles drawn from the
// side and see-through lattice tubes, all added to one mesh with vertex colours (the material
// stays white, so one model can carry many colours and still be one draw).
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"

namespace ek {
class GameObject;
class MeshRenderer;
}  // namespace ek

namespace keel::model {

// The faces of an axis-aligned box, to leave out the ones that are always covered.
enum BoxFace : unsigned {
    kBoxBack = 1,    // -z
    kBoxFront = 2,   // +z
    kBoxBottom = 4,  // -y
    kBoxTop = 8,     // +y
    kBoxLeft = 16,   // -x
    kBoxRight = 32,  // +x
    kBoxSides = 48,  // -x and +x
    kBoxAll = 63,
};

// What of an upright prism to build.
struct PrismFaces {
    bool top = true;
    bool sides = true;
    bool firstSide = true;  // the side from outline[0] to outline[1] (with `sides`)
};

// An axis-aligned box, with the faces in `faces` (BoxFace bits).
void Box(ek::MeshBuilder& builder, const ek::Vec3& centre, const ek::Vec3& size,
         const ek::Color& color, unsigned faces = kBoxAll);
// The same box with every face cut into a grid of tiles no longer than `tile` a side, corners
// shared along the box's edges: large surfaces whose triangles are short enough for the renderer
// to take their fog from the corners.
void TiledBox(ek::MeshBuilder& builder, const ek::Vec3& centre, const ek::Vec3& size,
              const ek::Color& color, float tile, unsigned faces = kBoxAll);
// A square beam of the given thickness from a to b.
void Beam(ek::MeshBuilder& builder, const ek::Vec3& a, const ek::Vec3& b, float thickness,
          const ek::Color& color);
// An upright prism over a convex outline in the x-z plane (any winding), from y0 up to y1; its
// top and sides, not its bottom.
void Prism(ek::MeshBuilder& builder, const std::vector<ek::Vec2>& outline, float y0, float y1,
           const ek::Color& color, PrismFaces faces = {});
// The flat band at height y between a convex outline and a smaller one inside it with as many
// corners (inner[i] towards outer[i]), facing up.
void RingTop(ek::MeshBuilder& builder, const std::vector<ek::Vec2>& outer,
             const std::vector<ek::Vec2>& inner, float y, const ek::Color& color);
// An upright cylinder standing on `base`.
void Post(ek::MeshBuilder& builder, const ek::Vec3& base, float radius, float height,
          const ek::Color& color, int segments = 10);

// A round rod from a to b, with flat caps; smooth sides.
void Cylinder(ek::MeshBuilder& builder, const ek::Vec3& a, const ek::Vec3& b, float radius,
              const ek::Color& color, int segments = 12);
// A cylinder whose radius goes from `radiusA` at a to `radiusB` at b (a cone when one is 0).
void Frustum(ek::MeshBuilder& builder, const ek::Vec3& a, const ek::Vec3& b, float radiusA,
             float radiusB, const ek::Color& color, int segments = 12);
// A ring round the axis from a to b: outer and inner walls and both faces, `width` thick
// inwards from `radius` (a tyre, a band round a boiler, the rim of a fan).
void Hoop(ek::MeshBuilder& builder, const ek::Vec3& a, const ek::Vec3& b, float radius, float width,
          const ek::Color& color, int segments = 16);
// A convex outline in the x-y plane (any winding), drawn from the side and stretched across z
// from z0 to z1: cab roofs, ramps, tanks with rounded corners.
void SideProfile(ek::MeshBuilder& builder, const std::vector<ek::Vec2>& outline, float z0, float z1,
                 const ek::Color& color);
// The same seen from the end: a convex outline in the z-y plane (x of each point is z), stretched
// along x from x0 to x1: arched cab roofs, tanks, rounded hoods.
void EndProfile(ek::MeshBuilder& builder, const std::vector<ek::Vec2>& outline, float x0, float x1,
                const ek::Color& color);
// A ramp in the box at `centre` of `size`: full height at its -x end, nothing at its +x end; a
// negative size.x turns it round.
void Wedge(ek::MeshBuilder& builder, const ek::Vec3& centre, const ek::Vec3& size,
           const ek::Color& color);
// A see-through lattice tube: each panel a quad a, b, c, d in order round its edge, a to b
// across the panel and b to c along its run, with texture coordinates running once across and
// once per `tileLength` along. Every panel is seen from both sides; the insides come first,
// so drawn in order the far panels lie under the near ones from any side.
void LatticeTube(ek::MeshBuilder& builder, const std::vector<std::array<ek::Vec3, 4>>& panels,
                 float tileLength, const ek::Color& color);

// A lit, white material: the vertex colours show as they are.
ek::Material Painted();
// A child with a mesh renderer.
ek::MeshRenderer& AddModel(ek::GameObject& parent, const char* name, ek::MeshPtr mesh,
                           const ek::Vec3& position = ek::Vec3(0.0f),
                           ek::Material material = Painted());

}  // namespace keel::model
