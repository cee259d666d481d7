#include "platform/render/SkyAndSea.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ek {

SeaView Sea::ToSeaView() const {
    SeaView view = look;
    const Vec3 at = gameObject().Position();
    view.level = at.y;
    view.centre = {at.x, at.z};
    return view;
}

std::optional<SkyView> FindSky(const Scene& scene) {
    for (const Sky* sky : scene.Registered<Sky>())
        if (Scene::Usable(*sky, false) && sky->Enabled()) return sky->look;
    return std::nullopt;
}

std::optional<SeaView> FindSea(const Scene& scene) {
    for (const Sea* sea : scene.Registered<Sea>())
        if (Scene::Usable(*sea, false) && sea->Enabled()) return sea->ToSeaView();
    return std::nullopt;
}

std::vector<Vec4> SeaRectangles(const SeaView& sea) {
    if (!(sea.reach > 0.0f)) return {};
    const Vec4 square(sea.centre - Vec2(sea.reach), sea.centre + Vec2(sea.reach));
    const Vec4 land(glm::max(Vec2(sea.land.x, sea.land.y), Vec2(square.x, square.y)),
                    glm::min(Vec2(sea.land.z, sea.land.w), Vec2(square.z, square.w)));
    if (!(land.x < land.z && land.y < land.w)) return {square};
    // Left and right of the land the whole depth, in front of and behind it its width.
    const Vec4 parts[] = {{square.x, square.y, land.x, square.w},
                          {land.z, square.y, square.z, square.w},
                          {land.x, square.y, land.z, land.y},
                          {land.x, land.w, land.z, square.w}};
    std::vector<Vec4> out;
    for (const Vec4& r : parts)
        if (r.x < r.z && r.y < r.w) out.push_back(r);
    return out;
}

namespace {

// The view through a point of the screen: from the near plane to the far plane, so that it is
// linear across the screen for perspective and orthographic cameras alike.
Vec3 RayThrough(const Mat4& inverseViewProjection, Vec2 ndc) {
    const Vec4 nearPoint = inverseViewProjection * Vec4(ndc, -1.0f, 1.0f);
    const Vec4 farPoint = inverseViewProjection * Vec4(ndc, 1.0f, 1.0f);
    return Vec3(farPoint) / farPoint.w - Vec3(nearPoint) / nearPoint.w;
}

}  // namespace

std::vector<SkyCorner> VisibleSkyPolygon(const CameraView& camera, float lowestRise) {
    const Mat4 inverse = glm::inverse(camera.projection * camera.view);
    std::vector<SkyCorner> screen;
    for (const Vec2 ndc : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
        screen.push_back({ndc, RayThrough(inverse, ndc)});
    // The rise test against the length of the centre view keeps the cut a straight line.
    const float reach = glm::length(RayThrough(inverse, Vec2(0.0f)));
    const auto above = [&](const SkyCorner& c) { return c.ray.y - lowestRise * reach; };
    std::vector<SkyCorner> kept;
    for (size_t i = 0; i < screen.size(); ++i) {
        const SkyCorner& a = screen[i];
        const SkyCorner& b = screen[(i + 1) % screen.size()];
        const float da = above(a), db = above(b);
        if (da >= 0.0f) kept.push_back(a);
        if ((da >= 0.0f) != (db >= 0.0f)) {
            const float t = da / (da - db);
            kept.push_back({glm::mix(a.ndc, b.ndc, t), glm::mix(a.ray, b.ray, t)});
        }
    }
    return kept;
}

}  // namespace ek
