#include "scenes/HangarWindowShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "scenes/HangarModel.h"
#include "session/CameraRotateController.h"

namespace keel {

namespace {

constexpr float kWideAspect = 16.0f / 9.0f, kTallAspect = 9.0f / 16.0f;
constexpr HangarFraming kWide{.distance = 18.0f,
                              .tilt = 17.0f,
                              .turn = 220.0f,
                              .fieldOfView = 45.0f,
                              .targetHeight = 1.6f,
                              .lowestTilt = 4.0f};
// Seen from here the locomotive's length is foreshortened enough to fit the narrow view, and
// the camera stays within the hall's side walls.
constexpr HangarFraming kTall{.distance = 22.0f,
                              .tilt = 16.0f,
                              .turn = 242.0f,
                              .fieldOfView = 60.0f,
                              .targetHeight = -1.2f,
                              .lowestTilt = 15.0f};

// Without a model on the stand: the larger of the two locomotives, the diesel one, as far as
// either reaches.
constexpr LocomotiveBox kLargestLocomotive{{-8.7f, 0.0f, -1.9f}, {8.7f, 4.9f, 1.9f}};
// Kept clear beside the locomotive, share of the screen's width.
constexpr float kSideMargin = 0.03f;
// The band of the hangar's buttons along the top of the tall layout, canvas units: their height
// and their margins.
constexpr float kButtonBand = 40.0f + 110.0f + 20.0f;
// The camera at its least distance stays this high above the floor.
constexpr float kAboveFloor = 0.2f;
// The widest lens a fit takes, vertical degrees.
constexpr float kWidestLens = 75.0f;
constexpr float kRoomX = kHallHalfLength - kHallColumnClearance;
constexpr float kRoomZ = kHallHalfWidth - kHallColumnClearance;

// How far back along `forward` from `centre` a camera may stand and stay inside the room.
float FarthestInside(const ek::Vec3& centre, const ek::Vec3& forward) {
    float farthest = 1e9f;
    for (const auto& [c, f, room] :
         {std::tuple{centre.x, forward.x, kRoomX}, std::tuple{centre.z, forward.z, kRoomZ}}) {
        if (f > 1e-4f) farthest = std::min(farthest, (c + room) / f);
        if (f < -1e-4f) farthest = std::min(farthest, (room - c) / -f);
    }
    return std::max(farthest, 0.0f);
}

float Blend(float wide, float tall, float t) {
    return wide + (tall - wide) * t;
}

std::array<ek::Vec3, 8> Corners(const LocomotiveBox& box) {
    std::array<ek::Vec3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[i] = {(i & 1) ? box.high.x : box.low.x, (i & 2) ? box.high.y : box.low.y,
                      (i & 4) ? box.high.z : box.low.z};
    return corners;
}

// Moves `low`..`high` (one axis of the box on the screen) into `allowLow`..`allowHigh`: to
// the middle when `centred` or too large, else only as far as it sticks out. The shift the
// view needs, in the same units.
float ShiftInto(float low, float high, float allowLow, float allowHigh, bool centred) {
    if (centred || high - low > allowHigh - allowLow)
        return 0.5f * (low + high) - 0.5f * (allowLow + allowHigh);
    if (low < allowLow) return low - allowLow;
    if (high > allowHigh) return high - allowHigh;
    return 0.0f;
}

}  // namespace

HangarFraming HangarFramingFor(float aspect) {
    const float t = std::clamp((kWideAspect - aspect) / (kWideAspect - kTallAspect), 0.0f, 1.0f);
    return {.distance = Blend(kWide.distance, kTall.distance, t),
            .tilt = Blend(kWide.tilt, kTall.tilt, t),
            .turn = Blend(kWide.turn, kTall.turn, t),
            .fieldOfView = Blend(kWide.fieldOfView, kTall.fieldOfView, t),
            .targetHeight = Blend(kWide.targetHeight, kTall.targetHeight, t),
            .lowestTilt = Blend(kWide.lowestTilt, kTall.lowestTilt, t)};
}

LocomotiveView FitLocomotive(const HangarFraming& framing, ek::IVec2 screen,
                             const LocomotiveBox& box, const ek::Rect& free, float nearest) {
    const ek::Vec2 size(glm::max(screen, ek::IVec2(1)));
    const float aspect = size.x / size.y;
    const float framedTan = std::tan(0.5f * framing.fieldOfView * ek::kDegToRad);
    const float widestTan = std::tan(0.5f * kWidestLens * ek::kDegToRad);
    float tanV = framedTan;
    const ek::Quat rotation = ek::QuatFromEulerDegrees({framing.tilt, framing.turn, 0.0f});
    const ek::Vec3 forward = rotation * ek::Vec3(0.0f, 0.0f, 1.0f);
    const ek::Vec3 right = rotation * ek::Vec3(1.0f, 0.0f, 0.0f);
    const ek::Vec3 up = rotation * ek::Vec3(0.0f, 1.0f, 0.0f);
    // The free part, from -1 to 1 across the screen.
    const ek::Vec2 allowLow = free.Min() / size * 2.0f - 1.0f;
    const ek::Vec2 allowHigh = free.Max() / size * 2.0f - 1.0f;
    const std::array<ek::Vec3, 8> corners = Corners(box);
    LocomotiveView view;
    view.centre = {0.5f * (box.low.x + box.high.x), framing.targetHeight,
                   0.5f * (box.low.z + box.high.z)};
    view.distance = framing.distance;
    ek::Vec2 low(0.0f), high(0.0f);
    // Closing in on the fit step by step, as the play camera frames the fields.
    for (int step = 0; step < 80; ++step) {
        const float tanH = tanV * aspect;
        const ek::Vec3 eye = view.centre - forward * view.distance;
        const ek::ScreenBounds shown =
            ek::PerspectiveBounds(corners, eye, forward, right, up, {tanH, tanV});
        low = shown.low;
        high = shown.high;
        const ek::Vec2 spread = (high - low) / glm::max(allowHigh - allowLow, ek::Vec2(1e-3f));
        const float grow = std::max(spread.x, spread.y);
        const float offX = ShiftInto(low.x, high.x, allowLow.x, allowHigh.x, true);
        const float offY = ShiftInto(low.y, high.y, allowLow.y, allowHigh.y, false);
        view.centre += right * (0.5f * offX * view.distance * tanH) +
                       up * (0.5f * offY * view.distance * tanV);
        // Back first, then wider; narrower first, then nearer.
        const float factor = 1.0f + 0.6f * (grow - 1.0f);
        const float farthest = std::max(framing.distance, FarthestInside(view.centre, forward));
        if (grow > 1.0f && view.distance >= farthest)
            tanV = std::min(widestTan, tanV * factor);
        else if (grow < 1.0f && tanV > framedTan)
            tanV = std::max(framedTan, tanV * factor);
        else
            view.distance = std::clamp(view.distance * factor, framing.distance, farthest);
    }
    view.fieldOfView = 2.0f * std::atan(tanV) * ek::kRadToDeg;
    view.shownArea = 0.25f * (high.x - low.x) * (high.y - low.y);
    // At its nearest, tilted its lowest, the camera stays above the floor.
    const float floorTilt =
        std::asin(std::clamp((kAboveFloor - view.centre.y) / nearest, -1.0f, 1.0f)) * ek::kRadToDeg;
    view.lowestTilt = std::max(framing.lowestTilt, floorTilt);
    return view;
}

void HangarWindowShape::Place(ek::RectTransform& part, const ek::ui::Layout& wide,
                              const ek::ui::Layout& tall, float tallScale, float smallestText) {
    m_Parts.push_back({&part, wide, tall, tallScale, smallestText});
    if (m_Screen) PlacePart(m_Parts.back(), m_bTall);
}

void HangarWindowShape::Update() {
    Follow(engine().ScreenSize());
}

void HangarWindowShape::Follow(ek::IVec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return;  // minimised: as it was
    const ek::GameObject* model = Model();
    if (m_Screen == screen && m_FramedModel.Get() == model) return;
    m_Screen = screen;
    m_FramedModel = const_cast<ek::GameObject*>(model);
    const HangarFraming framing =
        HangarFramingFor(static_cast<float>(screen.x) / static_cast<float>(screen.y));
    const LocomotiveBox box = Locomotive();
    const CameraRotateController* orbit = m_Orbit.Get();
    const float nearest = orbit ? orbit->distanceMin : framing.distance;
    // Each layout in turn, measured as placed; the one showing the locomotive larger stays.
    std::array<LocomotiveView, 2> views;
    for (const bool tall : {false, true}) {
        PlaceParts(tall);
        views[tall] = FitLocomotive(framing, screen, box, FreePart(screen), nearest);
    }
    m_bTall = views[1].shownArea > views[0].shownArea;
    PlaceParts(m_bTall);
    FrameCamera(framing, views[m_bTall]);
}

void HangarWindowShape::FrameCamera(const HangarFraming& framing, const LocomotiveView& view) {
    if (ek::Camera* camera = m_Camera.Get()) camera->SetFieldOfView(view.fieldOfView);
    if (ek::GameObject* centre = m_OrbitCentre.Get()) centre->SetPosition(view.centre);
    if (CameraRotateController* orbit = m_Orbit.Get()) {
        orbit->distanceMax = view.distance + 6.0f;
        orbit->yMinLimit = view.lowestTilt;
        orbit->Reframe(framing.turn, framing.tilt, view.distance);
    }
}

void HangarWindowShape::PlaceParts(bool tall) {
    m_bTall = tall;
    for (const Part& part : m_Parts) PlacePart(part, tall);
}

void HangarWindowShape::PlacePart(const Part& part, bool tall) const {
    ek::RectTransform* rect = part.rect.Get();
    if (!rect) return;
    ek::ui::ApplyLayout(*rect, tall ? part.tall : part.wide);
    float scale = tall ? part.tallScale : 1.0f;
    const ek::Canvas* canvas = rect->RootCanvas();
    if (tall && m_Screen && canvas && part.smallestText > 0.0f) {
        const float drawn = part.smallestText * canvas->ScaleFactor(*m_Screen);
        const float least = engine().ui().MinimumTextPixels();
        scale = std::clamp(least / drawn, scale, 1.0f);
    }
    rect->gameObject().SetLocalScale(ek::Vec3(scale));
}

const ek::GameObject* HangarWindowShape::Model() const {
    const ek::GameObject* stand = m_Stand.Get();
    if (!stand) return nullptr;
    for (const ek::GameObject* child : stand->Children())
        if (child != m_OrbitCentre.Get() && child->GetComponentInChildren<ek::MeshRenderer>(true))
            return child;
    return nullptr;
}

LocomotiveBox HangarWindowShape::Locomotive() const {
    const ek::GameObject* model = Model();
    if (!model) return kLargestLocomotive;
    LocomotiveBox box{ek::Vec3(1e9f), ek::Vec3(-1e9f)};
    for (const ek::MeshRenderer* renderer :
         model->GetComponentsInChildren<ek::MeshRenderer>(true)) {
        if (!renderer->mesh) continue;
        const ek::Mat4 toWorld = renderer->gameObject().LocalToWorld();
        const std::array<ek::Vec3, 8> corners =
            Corners({renderer->mesh->BoundsMin(), renderer->mesh->BoundsMax()});
        for (const ek::Vec3& corner : corners) {
            const ek::Vec3 at(toWorld * ek::Vec4(corner, 1.0f));
            box.low = glm::min(box.low, at);
            box.high = glm::max(box.high, at);
        }
    }
    return box.low.x <= box.high.x ? box : kLargestLocomotive;
}

ek::Rect HangarWindowShape::FreePart(ek::IVec2 screen) const {
    const ek::Vec2 size(screen);
    ek::Rect free{0.0f, 0.0f, size.x, size.y};
    const ek::RectTransform* panel = m_Panel.Get();
    if (!panel) return free;
    const ek::Rect covered = panel->ScreenRect(screen);
    // Beside the panel in the wide layout, above it in the tall one.
    if (m_bTall) {
        free.y = covered.Max().y;
        free.height = size.y - free.y;
    } else {
        free.width = covered.x;
    }
    const ek::Canvas* canvas = panel->RootCanvas();
    const float band = kButtonBand * (canvas ? canvas->ScaleFactor(screen) : 1.0f);
    const float side = kSideMargin * size.x;
    free.x += side;
    free.width -= 2.0f * side;
    // The tall layout's buttons stand in a row over the locomotive; the wide one's keep to the
    // corners, under and over its ends.
    const float top = m_bTall ? band : side;
    free.y += side;
    free.height -= side + top;
    free.width = std::max(free.width, 1.0f);
    free.height = std::max(free.height, 1.0f);
    return free;
}

}  // namespace keel
