/*
 * Finds screen points where a scripted tap or drag will meet the thing it is meant for. World
 * positions are projected through the play camera, then each candidate is tested the way a touch
 * would be: inside the screen edges, no interface control on top, and the physics ray striking the
 * wanted object first. The aiming methods answer nothing when no candidate passes, so callers must
 * handle an object that is hidden or covered. Nothing is cached: camera, scene and screen size are
 * read on each call, so a point holds only while view and objects stay put.
 */
#include "autoplay/BotEyes.h"

#include <algorithm>
#include <limits>

#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFrame.h"
#include "platform/ui/UISystem.h"
#include "playfield/CustomCargo.h"
#include "playfield/ShadowCell.h"
#include "session/GameManagerScript.h"
#include "session/UserControlObject.h"

namespace keel {

namespace {

// Aiming between a cube's centre and a face (this fraction of the cube's size from the centre)
// keeps the point on the cube when the view is slanted.
constexpr float kFaceInset = 0.3f;
// Spacing of the grid of points searched for a free spot, in pixels.
constexpr float kFreeGridStep = 40.0f;

// The tag may sit on the object that was struck or on its body, and either is enough; null
// pointers do not match.
bool HasTag(const ek::RaycastHit& hit, const char* tag) {
    return (hit.gameObject && hit.gameObject->Tag() == tag) || (hit.body && hit.body->Tag() == tag);
}

// Enough for sorting, since squares keep the order of distances and need no root.
float DistanceSquared(ek::Vec2 a, ek::Vec2 b) {
    const ek::Vec2 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

BotEyes::BotEyes(ek::Engine& engine) : engine_(engine) {}

ek::Scene& BotEyes::Scene() const {
    return engine_.scene();
}

// The session's own camera goes first and the scene's main camera is the fallback. The result can
// be null, so the methods here test it before use.
ek::Camera* BotEyes::Camera() const {
    if (auto* session = Scene().FindComponent<GameManagerScript>())
        if (ek::Camera* camera = session->m_MainCamera.Get()) return camera;
    return ek::Camera::Main(Scene());
}

ek::Vec2 BotEyes::ScreenSize() const {
    return ek::Vec2(engine_.ScreenSize());
}

std::optional<ek::Vec2> BotEyes::ScreenOf(const ek::Vec3& world) const {
    const ek::Camera* camera = Camera();
    if (!camera) return std::nullopt;
    const ek::Vec3 p = camera->WorldToScreenPoint(world);
    // A point behind the camera can still yield x and y values that look valid, so the depth
    // decides. Whether the point lies on the screen is left to OnScreen.
    if (p.z <= camera->NearClip()) return std::nullopt;
    return ek::Vec2(p.x, p.y);
}

// The plane is horizontal at the given height. A ray that does not meet it, such as one parallel
// to it, has no answer.
std::optional<ek::Vec3> BotEyes::OnPlane(ek::Vec2 screen, float height) const {
    const ek::Camera* camera = Camera();
    if (!camera) return std::nullopt;
    const ek::Ray ray = camera->ScreenPointToRay(screen);
    float t = 0.0f;
    if (!ek::IntersectRayPlane(
            ray, ek::Plane::FromNormalAndPoint({0.0f, 1.0f, 0.0f}, {0.0f, height, 0.0f}), t))
        return std::nullopt;
    return ray.PointAt(t);
}

bool BotEyes::OnScreen(ek::Vec2 p) const {
    const ek::Vec2 size = ScreenSize();
    return p.x >= kEdgePixels && p.y >= kEdgePixels && p.x <= size.x - kEdgePixels &&
           p.y <= size.y - kEdgePixels;
}

// Works in shares of the screen, so the zone grows with the resolution: a margin of 0.1 would
// leave x from 100 to 900 on a screen 1000 wide.
bool BotEyes::InDragZone(ek::Vec2 p) const {
    const ek::Vec2 at = p / ScreenSize();
    return at.x >= kDragMargin && at.y >= kDragMargin && at.x <= 1.0f - kDragMargin &&
           at.y <= 1.0f - kDragMargin;
}

CustomCargo* BotEyes::PieceUnder(ek::Vec2 p, bool* shadow) const {
    // Cleared first, so that the early returns below leave it false and not at the caller's old
    // value.
    if (shadow) *shadow = false;
    ek::Camera* camera = Camera();
    if (!camera) return nullptr;
    ek::RaycastHit hit;
    // Only the first thing struck counts; a piece behind something else is not found.
    if (!engine_.physics().ScreenRaycast(Scene(), *camera, p,
                                         std::numeric_limits<float>::infinity(), hit))
        return nullptr;
    if (HasTag(hit, UserControlObject::kCargoTag))
        return hit.gameObject->GetComponentInParent<CustomCargo>();
    // A shadow answers with the piece that casts it, and the flag tells the two apart. The flag is
    // set even when no piece can be found for the shadow.
    if (HasTag(hit, UserControlObject::kShadowTag)) {
        if (shadow) *shadow = true;
        auto* cells = hit.gameObject->GetComponentInParent<ShadowCellsScript>();
        return cells ? cells->m_ParentCargo.Get() : nullptr;
    }
    return nullptr;
}

ek::GameObject* BotEyes::ControlUnder(ek::Vec2 p) const {
    return engine_.ui().HitTest(Scene(), p, engine_.ScreenSize());
}

// Gives candidates only, the centre first; whether something covers them is for the caller to
// test. An eye can be in front of just one of two opposite faces, so there are at most four
// points.
std::vector<ek::Vec2> BotEyes::PointsOnBox(const ek::GameObject& object, const ek::Vec3& centre,
                                           float halfSize) const {
    std::vector<ek::Vec2> points;
    const ek::Camera* camera = Camera();
    if (!camera) return points;
    const ek::Vec3 eye = camera->gameObject().Position();
    if (auto p = ScreenOf(centre)) points.push_back(*p);
    const ek::Vec3 axes[3] = {object.Right(), object.Up(), object.Forward()};
    for (const ek::Vec3& axis : axes) {
        for (float side : {1.0f, -1.0f}) {
            const ek::Vec3 normal = side * axis;
            // For half size 0.5 the point lies 0.3 from the centre, while the face itself is at
            // 0.5.
            const ek::Vec3 face = centre + normal * (2.0f * halfSize * kFaceInset);
            if (glm::dot(normal, eye - face) <= 0.0f) continue;  // facing away
            if (auto p = ScreenOf(face)) points.push_back(*p);
        }
    }
    return points;
}

// Without the drag zone the first point that passes is taken; with it, all cubes are searched for
// the passing point with the smallest y.
std::optional<ek::Vec2> BotEyes::AimAtPiece(const CustomCargo& cargo, bool dragZone) const {
    const ek::Camera* camera = Camera();
    if (!camera) return std::nullopt;
    const ek::Vec3 eye = camera->gameObject().Position();
    struct Cube {
        const ek::BoxCollider* box;
        ek::Vec3 centre;
    };
    std::vector<Cube> cubes;
    for (const auto& handle : cargo.m_listBoxColliderObject)
        if (const ek::BoxCollider* box = handle.Get())
            cubes.push_back({box, box->gameObject().TransformPoint(box->Center())});
    // Nearest cubes first, as they are the least likely to be hidden by the rest of the piece.
    std::sort(cubes.begin(), cubes.end(), [&](const Cube& a, const Cube& b) {
        return glm::length(a.centre - eye) < glm::length(b.centre - eye);
    });
    std::optional<ek::Vec2> best;
    for (const Cube& cube : cubes) {
        // Capped at half a unit: a box 1.2 wide gives 0.5, one 0.8 wide gives 0.4.
        const float half = 0.5f * std::min(1.0f, cube.box->Size().x);
        for (ek::Vec2 p : PointsOnBox(cube.box->gameObject(), cube.centre, half)) {
            // The screen tests come before the physics ray below, so points that are out of reach
            // cost no raycast.
            if (!OnScreen(p) || (dragZone && !InDragZone(p)) || ControlUnder(p)) continue;
            bool shadow = false;
            // The ray must strike this piece itself; another piece or a shadow in front rules the
            // point out.
            if (PieceUnder(p, &shadow) != &cargo || shadow) continue;
            if (!dragZone) return p;
            if (!best || p.y < best->y) best = p;
        }
    }
    return best;
}

// The counterpart of AimAtPiece: here the ray has to strike a shadow of this piece, not the piece.
// The smallest y wins with or without the drag zone, which only narrows the choice.
std::optional<ek::Vec2> BotEyes::AimAtShadow(const CustomCargo& cargo, bool dragZone) const {
    std::optional<ek::Vec2> best;
    for (const auto& handle : cargo.m_listShadowCells) {
        const ShadowCell* cell = handle.Get();
        if (!cell || !cell->IsShown() || !cell->gameObject().ActiveInHierarchy()) continue;
        const auto p = ScreenOf(cell->gameObject().Position());
        if (!p || !OnScreen(*p) || (dragZone && !InDragZone(*p)) || ControlUnder(*p)) continue;
        bool shadow = false;
        if (PieceUnder(*p, &shadow) != &cargo || !shadow) continue;
        if (!best || p->y < best->y) best = p;
    }
    return best;
}

std::optional<ek::Vec2> BotEyes::AimAtBonus(const ek::GameObject& bonus) const {
    ek::Camera* camera = Camera();
    if (!camera || !bonus.ActiveInHierarchy()) return std::nullopt;
    // The icon first, then the stand and the mark, then their sides.
    const ek::Vec3 offsets[] = {{0.0f, 1.0f, 0.0f}, {0.0f, 0.3f, 0.0f},  {0.0f, 1.9f, 0.0f},
                                {0.5f, 0.6f, 0.0f}, {-0.5f, 0.6f, 0.0f}, {0.0f, 0.6f, 0.5f},
                                {0.0f, 0.6f, -0.5f}};
    // The offsets are added in world axes and do not turn with the bonus. Their order is the order
    // of preference, as the first point that passes is returned.
    for (const ek::Vec3& offset : offsets) {
        const std::optional<ek::Vec2> p = ScreenOf(bonus.Position() + offset);
        if (!p || !OnScreen(*p) || ControlUnder(*p)) continue;
        ek::RaycastHit hit;
        // The tag alone would also accept another bonus standing in front, so the object struck
        // must belong to this one.
        if (!engine_.physics().ScreenRaycast(Scene(), *camera, *p,
                                             std::numeric_limits<float>::infinity(), hit) ||
            !HasTag(hit, UserControlObject::kBonusTag) || !hit.gameObject ||
            !hit.gameObject->IsChildOf(bonus))
            continue;
        return p;
    }
    return std::nullopt;
}

std::optional<ek::Vec2> BotEyes::AimAtButton(const ek::Button& button) const {
    const ek::GameObject& object = button.gameObject();
    if (!object.ActiveInHierarchy() || !button.Interactable()) return std::nullopt;
    const ek::RectTransform* rect = object.GetComponent<ek::RectTransform>();
    if (!rect) return std::nullopt;
    const ek::Vec2 size = ScreenSize();
    const ek::Rect screen{kEdgePixels, kEdgePixels, size.x - 2.0f * kEdgePixels,
                          size.y - 2.0f * kEdgePixels};
    // A button partly off the screen is aimed at by its visible part, so the middle below is the
    // middle of that part.
    const ek::Rect seen = ek::Intersect(rect->ScreenRect(engine_.ScreenSize()), screen);
    // A sliver under 4 pixels in either direction is too small to aim at.
    if (seen.width < 4.0f || seen.height < 4.0f) return std::nullopt;
    // The middle of what is seen first, then a few points around it.
    for (ek::Vec2 f : {ek::Vec2(0.5f, 0.5f), ek::Vec2(0.3f, 0.5f), ek::Vec2(0.7f, 0.5f),
                       ek::Vec2(0.5f, 0.3f), ek::Vec2(0.5f, 0.7f)}) {
        const ek::Vec2 p = seen.Min() + f * ek::Vec2(seen.width, seen.height);
        const ek::GameObject* hit = ControlUnder(p);
        // A child of the button may be what the hit test finds, so it counts as the button. Other
        // controls covering the middle send the search to the next point.
        if (hit && (hit == &object || hit->IsChildOf(object))) return p;
    }
    return std::nullopt;
}

// For taps that should touch nothing: a point is kept when no control, piece, shadow or bonus is
// under it. The list can be empty.
std::vector<ek::Vec2> BotEyes::FreePoints() const {
    std::vector<ek::Vec2> points;
    const ek::Vec2 size = ScreenSize();
    for (float y = kFreeGridStep; y < size.y - kEdgePixels; y += kFreeGridStep) {
        for (float x = kFreeGridStep; x < size.x - kEdgePixels; x += kFreeGridStep) {
            const ek::Vec2 p(x, y);
            if (ControlUnder(p) || PieceUnder(p)) continue;
            ek::RaycastHit hit;
            const ek::Camera* camera = Camera();
            // PieceUnder answers null for a bonus as it does for bare ground, so a second ray is
            // needed to leave bonuses out.
            if (camera &&
                engine_.physics().ScreenRaycast(Scene(), *camera, p,
                                                std::numeric_limits<float>::infinity(), hit) &&
                HasTag(hit, UserControlObject::kBonusTag))
                continue;
            points.push_back(p);
        }
    }
    const ek::Vec2 centre = ScreenCentre();
    // Nearest to the centre first, so a caller that takes the front gets the point farthest from
    // the screen edges in most views.
    std::sort(points.begin(), points.end(), [&](ek::Vec2 a, ek::Vec2 b) {
        return DistanceSquared(a, centre) < DistanceSquared(b, centre);
    });
    return points;
}

}  // namespace keel
