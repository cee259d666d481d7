#include "scenes/HangarModel.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "scenes/ModelKit.h"

namespace keel {

namespace {

using ek::Color;
using ek::MeshBuilder;
using ek::Vec2;
using ek::Vec3;

const Color kBrick{0.52f, 0.23f, 0.17f, 1.0f};
const Color kBrickCap{0.40f, 0.18f, 0.14f, 1.0f};
const Color kWallPaint{0.80f, 0.78f, 0.70f, 1.0f};
const Color kFloor{0.55f, 0.55f, 0.52f, 1.0f};
const Color kFloorJoint{0.46f, 0.46f, 0.44f, 1.0f};
const Color kPitWall{0.40f, 0.40f, 0.39f, 1.0f};
const Color kSafetyYellow{0.96f, 0.76f, 0.22f, 1.0f};
const Color kSteelBlue{0.20f, 0.33f, 0.44f, 1.0f};
const Color kRoofUnderside{0.44f, 0.40f, 0.36f, 1.0f};
const Color kRail{0.50f, 0.50f, 0.52f, 1.0f};
const Color kRailHead{0.72f, 0.72f, 0.74f, 1.0f};
const Color kDoorRed{0.72f, 0.26f, 0.24f, 1.0f};
const Color kWood{0.55f, 0.38f, 0.22f, 1.0f};
const Color kDarkWood{0.36f, 0.24f, 0.15f, 1.0f};
const Color kDrumRed{0.70f, 0.20f, 0.16f, 1.0f};
const Color kDrumBlue{0.16f, 0.40f, 0.64f, 1.0f};
const Color kToolGrey{0.30f, 0.31f, 0.33f, 1.0f};
const Color kApron{0.66f, 0.64f, 0.58f, 1.0f};
const Color kDistantShed{0.62f, 0.68f, 0.74f, 1.0f};
const Color kDistantBrick{0.66f, 0.50f, 0.44f, 1.0f};
// The sky over the yard: pale at the horizon, bluer above.
const Color kHorizon{0.88f, 0.93f, 0.97f, 1.0f};
const Color kSkyHigh{0.55f, 0.74f, 0.92f, 1.0f};
// Glass lit from outside, and lamps: drawn without shading.
const Color kDaylight{0.86f, 0.93f, 0.99f, 1.0f};
const Color kLampGlow{1.0f, 0.93f, 0.70f, 1.0f};
const Color kWindowFrame{0.16f, 0.22f, 0.27f, 1.0f};
// The sunlight in the air and where it lands.
const Color kShaft{1.0f, 0.94f, 0.76f, 0.11f};
const Color kSunPatch{1.0f, 0.93f, 0.72f, 0.3f};

constexpr float kHalfLength = kHallHalfLength;  // inside, along the track
constexpr float kHalfWidth = kHallHalfWidth;
constexpr float kWallTop = 8.0f;
constexpr float kRidge = 11.5f;
constexpr float kWall = 0.4f;
constexpr float kFloorTop = -0.16f;  // the rails stand on the floor, their tops at 0
constexpr float kDado = 1.3f;        // brick up to here, painted above
constexpr float kPitHalfWidth = 0.5f, kPitHalfLength = 9.0f, kPitDepth = 1.3f;
constexpr float kDoorHalfWidth = 3.2f, kDoorTop = 6.4f;
constexpr float kWindowBottom = 3.4f, kWindowTop = 6.9f, kWindowHalfWidth = 1.5f;
constexpr int kBays = 8;  // windows, trusses and columns share the bays
// The way the sun's light travels through the windows of the far wall.
const Vec3 kSunThrough = glm::normalize(Vec3(0.25f, -0.55f, 0.8f));

float BayX(int i) {
    return -kHalfLength + (2.0f * kHalfLength) * (static_cast<float>(i) + 0.5f) / kBays;
}

float ColumnX(int i) {
    return -kHalfLength + (2.0f * kHalfLength) * static_cast<float>(i) / kBays;
}

// The floor round the inspection pit, its joints and the painted lines, and the pit itself.
void Floor(MeshBuilder& b) {
    const float slab = 0.3f, y = kFloorTop - slab * 0.5f;
    const float sideWidth = kHalfWidth - kPitHalfWidth;
    for (const float s : {-1.0f, 1.0f})
        model::Box(b, {0, y, s * (kPitHalfWidth + sideWidth * 0.5f)},
                   {2 * kHalfLength, slab, sideWidth}, kFloor);
    const float endLength = kHalfLength - kPitHalfLength;
    for (const float s : {-1.0f, 1.0f})
        model::Box(b, {s * (kPitHalfLength + endLength * 0.5f), y, 0},
                   {endLength, slab, 2 * kPitHalfWidth}, kFloor);
    // Joints and painted lines are a centimetre proud of the floor: their sides would be long
    // slivers less than a pixel high, costly to rasterise and never seen, so only tops are drawn.
    for (float x = -kHalfLength + 4.0f; x < kHalfLength; x += 4.0f)
        model::Box(b, {x, kFloorTop + 0.003f, 0}, {0.05f, 0.01f, 2 * kHalfWidth}, kFloorJoint,
                   model::kBoxTop);
    for (const float z : {-6.0f, -3.0f, 3.0f, 6.0f})
        model::Box(b, {0, kFloorTop + 0.003f, z}, {2 * kHalfLength, 0.01f, 0.05f}, kFloorJoint,
                   model::kBoxTop);
    for (const float s : {-1.0f, 1.0f})
        model::Box(b, {0, kFloorTop + 0.005f, s * 2.2f}, {2 * kHalfLength - 1.0f, 0.01f, 0.12f},
                   kSafetyYellow, model::kBoxTop);
    // The pit: walls, floor and a ladder at the far end.
    const float pitFloor = kFloorTop - kPitDepth;
    model::Box(b, {0, pitFloor - 0.1f, 0}, {2 * kPitHalfLength, 0.2f, 2 * kPitHalfWidth}, kPitWall);
    for (const float s : {-1.0f, 1.0f}) {
        model::Box(b, {0, (pitFloor + kFloorTop) * 0.5f, s * (kPitHalfWidth + 0.05f)},
                   {2 * kPitHalfLength, kPitDepth, 0.1f}, kPitWall);
        model::Box(b, {s * (kPitHalfLength + 0.05f), (pitFloor + kFloorTop) * 0.5f, 0},
                   {0.1f, kPitDepth, 2 * kPitHalfWidth}, kPitWall);
        // Striped edges along the pit.
        for (float x = -kPitHalfLength; x < kPitHalfLength; x += 1.0f)
            model::Box(b, {x + 0.25f, kFloorTop + 0.006f, s * (kPitHalfWidth + 0.12f)},
                       {0.5f, 0.01f, 0.12f}, kSafetyYellow, model::kBoxTop);
    }
    for (float y = pitFloor + 0.3f; y < kFloorTop; y += 0.3f)
        model::Box(b, {-kPitHalfLength + 0.12f, y, 0}, {0.06f, 0.04f, 0.6f}, kRailHead);
}

// The track through the shed and out of its doors onto the apron.
void Track(MeshBuilder& b) {
    const float from = -kHalfLength + 0.6f, to = kHalfLength + 24.0f;
    const float middle = (from + to) * 0.5f, length = to - from;
    for (const float s : {-1.0f, 1.0f}) {
        const float z = s * 0.72f;
        model::Box(b, {middle, kFloorTop + 0.02f, z}, {length, 0.04f, 0.16f}, kRail);
        model::Box(b, {middle, -0.07f, z}, {length, 0.1f, 0.03f}, kRail);
        model::Box(b, {middle, -0.02f, z}, {length, 0.04f, 0.07f}, kRailHead);
    }
    // Sleepers outside, where the track runs on ballast.
    for (float x = kHalfLength + 0.8f; x < to; x += 0.7f)
        model::Box(b, {x, kFloorTop - 0.04f, 0}, {0.25f, 0.1f, 2.5f}, kDarkWood);
    model::Box(b, {kHalfLength + 1.6f, -0.2f, 0}, {0.3f, 0.4f, 2.0f}, kDoorRed);
}

// The yard in front of the doors, fenced, with the port's sheds and a quay crane beyond it.
void Apron(MeshBuilder& b) {
    model::Box(b, {kHalfLength + 30.0f, kFloorTop - 0.15f, 0}, {60.0f, 0.3f, 70.0f}, kApron);
    for (const float s : {-1.0f, 1.0f})
        for (float x = kHalfLength + 6.0f; x < kHalfLength + 60.0f; x += 2.5f)
            model::Box(b, {x, 0.5f, s * 18.0f}, {0.1f, 1.3f, 0.1f}, kToolGrey);
    const float far = kHalfLength + 62.0f;
    const struct {
        float z, width, height;
        Color color;
    } sheds[] = {{-30.0f, 18.0f, 9.0f, kDistantShed},
                 {-12.0f, 12.0f, 6.0f, kDistantBrick},
                 {10.0f, 16.0f, 11.0f, kDistantShed},
                 {28.0f, 14.0f, 7.0f, kDistantBrick}};
    for (const auto& shed : sheds) {
        model::Box(b, {far, kFloorTop + shed.height * 0.5f, shed.z},
                   {8.0f, shed.height, shed.width}, shed.color);
        model::EndProfile(b,
                          {{shed.z - shed.width * 0.5f, kFloorTop + shed.height},
                           {shed.z + shed.width * 0.5f, kFloorTop + shed.height},
                           {shed.z, kFloorTop + shed.height + 2.5f}},
                          far - 4.0f, far + 4.0f, Color(Vec3(shed.color) * 0.8f, 1.0f));
    }
    // A quay crane's legs and boom over the sheds.
    for (const float z : {-4.0f, 2.0f}) {
        model::Beam(b, {far + 6.0f, 0.0f, z}, {far + 6.0f, 22.0f, z}, 0.8f, kSafetyYellow);
        model::Beam(b, {far + 14.0f, 0.0f, z}, {far + 14.0f, 22.0f, z}, 0.8f, kSafetyYellow);
    }
    model::Beam(b, {far - 10.0f, 22.0f, -1.0f}, {far + 24.0f, 22.0f, -1.0f}, 1.2f, kSafetyYellow);
    model::Beam(b, {far + 10.0f, 30.0f, -1.0f}, {far - 8.0f, 22.5f, -1.0f}, 0.3f, kToolGrey);
}

// The walls and the roof are single faces turned inwards, so the orbit camera sees into the hall
// from wherever it stands, outside the walls too.
void PanelAcrossZ(MeshBuilder& b, float z, float x0, float x1, float y0, float y1, float facing,
                  const Color& color) {
    b.AddQuad({x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {0, 0, facing}, color);
}

void PanelAcrossX(MeshBuilder& b, float x, float z0, float z1, float y0, float y1, float facing,
                  const Color& color) {
    b.AddQuad({x, y0, z0}, {x, y0, z1}, {x, y1, z1}, {x, y1, z0}, {facing, 0, 0}, color);
}

// A box fixed to a wall, without the face against the wall (and without its top unless asked),
// so that from outside the hall it is no more there than the wall is.
void WallBox(MeshBuilder& b, const Vec3& centre, const Vec3& size, const Vec3& inward,
             const Color& color, bool withTop = false) {
    unsigned faces = model::kBoxAll;
    if (inward.z < -0.5f) faces &= ~unsigned(model::kBoxFront);
    if (inward.z > 0.5f) faces &= ~unsigned(model::kBoxBack);
    if (inward.x < -0.5f) faces &= ~unsigned(model::kBoxRight);
    if (inward.x > 0.5f) faces &= ~unsigned(model::kBoxLeft);
    if (!withTop) faces &= ~unsigned(model::kBoxTop);
    model::Box(b, centre, size, color, faces);
}

// The sides of an opening in a long wall, as deep as the wall.
void Reveal(MeshBuilder& b, float side, float x0, float x1, float y0, float y1) {
    const float inner = side * kHalfWidth, outer = side * (kHalfWidth + kWall);
    b.AddQuad({x0, y0, inner}, {x0, y0, outer}, {x0, y1, outer}, {x0, y1, inner}, {1, 0, 0},
              kWallPaint);
    b.AddQuad({x1, y0, inner}, {x1, y0, outer}, {x1, y1, outer}, {x1, y1, inner}, {-1, 0, 0},
              kWallPaint);
    b.AddQuad({x0, y1, inner}, {x1, y1, inner}, {x1, y1, outer}, {x0, y1, outer}, {0, -1, 0},
              kWallPaint);
    b.AddQuad({x0, y0, inner}, {x1, y0, inner}, {x1, y0, outer}, {x0, y0, outer}, {0, 1, 0},
              kBrickCap);
}

// A long wall at z = side * half width: brick below, paint above, the windows set in it.
void SideWall(MeshBuilder& b, float side) {
    const float z = side * kHalfWidth, facing = -side;
    const float x0 = -kHalfLength, x1 = kHalfLength;
    PanelAcrossZ(b, z - side * 0.06f, x0, x1, kFloorTop, kDado, facing, kBrick);
    WallBox(b, {0, kDado + 0.05f, z - side * 0.08f}, {x1 - x0, 0.1f, 0.16f}, {0, 0, facing},
            kBrickCap, true);
    PanelAcrossZ(b, z, x0, x1, kDado, kWindowBottom, facing, kWallPaint);
    PanelAcrossZ(b, z, x0, x1, kWindowTop, kWallTop, facing, kWallPaint);
    for (int i = 0; i <= kBays; ++i) {
        const float left = i == 0 ? x0 : BayX(i - 1) + kWindowHalfWidth;
        const float right = i == kBays ? x1 : BayX(i) - kWindowHalfWidth;
        PanelAcrossZ(b, z, left, right, kWindowBottom, kWindowTop, facing, kWallPaint);
    }
    const float glass = side * (kHalfWidth + kWall * 0.6f);
    for (int i = 0; i < kBays; ++i) {
        const float x = BayX(i);
        Reveal(b, side, x - kWindowHalfWidth, x + kWindowHalfWidth, kWindowBottom, kWindowTop);
        WallBox(b, {x, kWindowBottom - 0.05f, z - side * 0.1f},
                {2 * kWindowHalfWidth + 0.2f, 0.1f, 0.25f}, {0, 0, facing}, kBrickCap, true);
        // The frame's bars, flat on the inside of the glass.
        const float bars = glass - side * 0.05f;
        for (int bar = 0; bar <= 4; ++bar) {
            const float bx = x - kWindowHalfWidth + bar * (kWindowHalfWidth * 0.5f);
            PanelAcrossZ(b, bars, bx - 0.035f, bx + 0.035f, kWindowBottom, kWindowTop, facing,
                         kWindowFrame);
            const float by = kWindowBottom + bar * (kWindowTop - kWindowBottom) / 4.0f;
            PanelAcrossZ(b, bars, x - kWindowHalfWidth, x + kWindowHalfWidth, by - 0.035f,
                         by + 0.035f, facing, kWindowFrame);
        }
    }
}

// The end walls: at the back a plain wall with a round window in the gable; in front the open
// doors, slid aside.
void EndWalls(MeshBuilder& b) {
    const float back = -kHalfLength, front = kHalfLength;
    const float w = kHalfWidth;
    PanelAcrossX(b, back + 0.06f, -w, w, kFloorTop, kDado, 1.0f, kBrick);
    PanelAcrossX(b, back, -w, w, kDado, kWallTop, 1.0f, kWallPaint);
    WallBox(b, {back + 0.08f, kDado + 0.05f, 0}, {0.16f, 0.1f, 2 * w}, {1, 0, 0}, kBrickCap, true);
    for (const float s : {-1.0f, 1.0f}) {
        const float z0 = s * kDoorHalfWidth, z1 = s * w;
        PanelAcrossX(b, front - 0.06f, z0, z1, kFloorTop, kDado, -1.0f, kBrick);
        PanelAcrossX(b, front, z0, z1, kDado, kWallTop, -1.0f, kWallPaint);
        WallBox(b, {front - 0.08f, kDado + 0.05f, (z0 + z1) * 0.5f},
                {0.16f, 0.1f, w - kDoorHalfWidth}, {-1, 0, 0}, kBrickCap, true);
        // The door's reveal, and a leaf slid open along the inside of the wall, braced with a Z.
        b.AddQuad({front, kFloorTop, z0}, {front + kWall, kFloorTop, z0},
                  {front + kWall, kDoorTop, z0}, {front, kDoorTop, z0}, {0, 0, -s}, kWallPaint);
        const float doorZ = s * (kDoorHalfWidth + 1.7f), doorX = kHalfLength - 0.3f;
        model::Box(b, {doorX, (kFloorTop + kDoorTop) * 0.5f, doorZ},
                   {0.12f, kDoorTop - kFloorTop, 3.4f}, kDoorRed);
        for (const float y : {0.4f, 3.1f, 6.0f})
            model::Box(b, {doorX - 0.08f, y, doorZ}, {0.05f, 0.18f, 3.4f}, kDarkWood);
        for (const float y0 : {0.4f, 3.1f})
            model::Beam(b, {doorX - 0.08f, y0, doorZ - s * 1.6f},
                        {doorX - 0.08f, y0 + 2.7f, doorZ + s * 1.6f}, 0.16f, kDarkWood);
    }
    PanelAcrossX(b, front, -kDoorHalfWidth, kDoorHalfWidth, kDoorTop, kWallTop, -1.0f, kWallPaint);
    b.AddQuad({front, kDoorTop, -kDoorHalfWidth}, {front + kWall, kDoorTop, -kDoorHalfWidth},
              {front + kWall, kDoorTop, kDoorHalfWidth}, {front, kDoorTop, kDoorHalfWidth},
              {0, -1, 0}, kWallPaint);
    model::Box(b, {front - 0.35f, kDoorTop + 0.25f, 0}, {0.2f, 0.2f, 2 * w}, kSteelBlue);
    // Gables up to the ridge.
    for (const float x : {back, front}) {
        const Vec3 facing(x < 0 ? 1.0f : -1.0f, 0, 0);
        const auto a = b.AddVertex({{x, kWallTop, -w}, facing, kWallPaint, {}});
        const auto c = b.AddVertex({{x, kWallTop, w}, facing, kWallPaint, {}});
        const auto top = b.AddVertex({{x, kRidge, 0}, facing, kWallPaint, {}});
        b.AddTriangle(a, c, top, facing);
    }
}

// The roof: two slopes from the walls to the ridge, the trusses under them, the columns along the
// walls and the crane runway on their brackets.
void RoofAndSteel(MeshBuilder& b) {
    const float x0 = -kHalfLength, x1 = kHalfLength;
    for (const float s : {-1.0f, 1.0f}) {
        const Vec3 eaves0(x0, kWallTop, s * kHalfWidth), eaves1(x1, kWallTop, s * kHalfWidth);
        const Vec3 ridge0(x0, kRidge, 0), ridge1(x1, kRidge, 0);
        const Vec3 down = glm::normalize(glm::cross(eaves1 - eaves0, ridge0 - eaves0));
        b.AddQuad(eaves0, eaves1, ridge1, ridge0, down.y < 0 ? down : -down, kRoofUnderside);
        // Skylights along the slope.
        for (int i = 0; i < kBays; ++i) {
            const float x = BayX(i);
            const float t0 = 0.45f, t1 = 0.7f;
            const auto at = [&](float dx, float t) {
                return glm::mix(Vec3(x + dx, kWallTop, s * kHalfWidth), Vec3(x + dx, kRidge, 0),
                                t) +
                       Vec3(0, -0.03f, 0);
            };
            b.AddQuad(at(-1.2f, t0), at(1.2f, t0), at(1.2f, t1), at(-1.2f, t1), {0, -1, 0},
                      kWindowFrame);
        }
    }
    for (int i = 0; i <= kBays; ++i) {
        const float x = std::clamp(ColumnX(i), -kHalfLength + 0.25f, kHalfLength - 0.25f);
        for (const float s : {-1.0f, 1.0f}) {
            const float z = s * (kHalfWidth - 0.2f);
            WallBox(b, {x, (kFloorTop + kWallTop) * 0.5f, z}, {0.4f, kWallTop - kFloorTop, 0.4f},
                    {0, 0, -s}, kSteelBlue);
            WallBox(b, {x, 6.3f, s * (kHalfWidth - 0.65f)}, {0.3f, 0.3f, 0.6f}, {0, 0, -s},
                    kSteelBlue);
        }
        // A truss: tie, rafters, king post and struts.
        const float tie = kWallTop - 0.2f, apex = kRidge - 0.15f;
        model::Beam(b, {x, tie, -kHalfWidth}, {x, tie, kHalfWidth}, 0.22f, kSteelBlue);
        for (const float s : {-1.0f, 1.0f}) {
            model::Beam(b, {x, tie, s * kHalfWidth}, {x, apex, 0}, 0.24f, kSteelBlue);
            for (const float f : {0.33f, 0.66f}) {
                const Vec3 onTie(x, tie, s * kHalfWidth * (1.0f - f));
                const Vec3 onRafter(x, tie + (apex - tie) * (1.0f - f * 0.5f) * f * 1.4f,
                                    s * kHalfWidth * (1.0f - f * 0.7f));
                model::Beam(b, onTie, onRafter, 0.1f, kSteelBlue);
            }
        }
        model::Beam(b, {x, tie, 0}, {x, apex, 0}, 0.14f, kSteelBlue);
    }
    for (const float s : {-1.0f, 1.0f})
        WallBox(b, {0, 6.55f, s * (kHalfWidth - 0.75f)}, {2 * kHalfLength, 0.22f, 0.3f}, {0, 0, -s},
                kSteelBlue);
    // Purlins along the slopes.
    for (const float t : {0.33f, 0.66f, 0.98f})
        for (const float s : {-1.0f, 1.0f}) {
            const float y = glm::mix(kWallTop, kRidge, t) - 0.25f, z = s * kHalfWidth * (1.0f - t);
            model::Beam(b, {x0, y, z}, {x1, y, z}, 0.16f, kSteelBlue);
        }
}

// The travelling crane: its bridge across the shed, the crab and the hook hanging from it.
void TravellingCrane(MeshBuilder& b) {
    const float x = -12.0f, y = 6.85f, half = kHalfWidth - 0.75f;
    for (const float dx : {-0.45f, 0.45f})
        model::Box(b, {x + dx, y, 0}, {0.3f, 0.6f, 2 * half}, kSafetyYellow);
    for (const float s : {-1.0f, 1.0f})
        model::Box(b, {x, y - 0.15f, s * half}, {1.6f, 0.4f, 0.5f}, kSafetyYellow);
    model::Box(b, {x, y + 0.45f, 2.5f}, {1.4f, 0.5f, 1.2f}, kDoorRed);
    model::Cylinder(b, {x - 0.15f, y + 0.2f, 2.5f}, {x - 0.15f, 2.6f, 2.5f}, 0.02f, kToolGrey, 5);
    model::Cylinder(b, {x + 0.15f, y + 0.2f, 2.5f}, {x + 0.15f, 2.6f, 2.5f}, 0.02f, kToolGrey, 5);
    model::Box(b, {x, 2.5f, 2.5f}, {0.5f, 0.3f, 0.25f}, kSafetyYellow);
    model::Beam(b, {x, 2.35f, 2.5f}, {x + 0.1f, 2.05f, 2.5f}, 0.08f, kToolGrey);
    model::Beam(b, {x + 0.1f, 2.05f, 2.5f}, {x - 0.1f, 1.95f, 2.5f}, 0.08f, kToolGrey);
}

// What a working shed has about it: the bench and tool board at the back, drums, crates, spare
// wheels and a ladder.
void Workshop(MeshBuilder& b) {
    const float wall = -kHalfLength + 0.05f;
    model::Box(b, {wall + 0.5f, 0.9f, -5.0f}, {1.0f, 0.1f, 4.0f}, kWood);
    for (const float z : {-6.8f, -3.2f})
        for (const float x : {wall + 0.1f, wall + 0.9f})
            model::Box(b, {x, 0.37f, z}, {0.08f, 1.06f, 0.08f}, kDarkWood);
    model::Box(b, {wall + 0.5f, 0.25f, -5.0f}, {0.9f, 0.05f, 3.8f}, kDarkWood);
    model::Box(b, {wall + 0.6f, 1.05f, -4.0f}, {0.25f, 0.2f, 0.2f}, kDoorRed);
    model::Box(b, {wall + 0.03f, 2.1f, -5.0f}, {0.05f, 1.4f, 3.6f}, kDarkWood);
    for (int i = 0; i < 7; ++i) {
        const float z = -6.5f + 0.5f * i;
        model::Box(b, {wall + 0.08f, 2.2f - 0.1f * (i % 3), z},
                   {0.05f, 0.6f + 0.1f * (i % 2), 0.06f}, kToolGrey);
        model::Box(b, {wall + 0.08f, 2.5f, z}, {0.06f, 0.08f, 0.2f}, kToolGrey);
    }
    const Vec2 drums[] = {
        {-16.5f, 7.5f}, {-15.7f, 8.1f}, {-16.6f, 8.5f}, {14.0f, -8.3f}, {14.9f, -8.6f}};
    for (size_t i = 0; i < std::size(drums); ++i) {
        const Vec3 base(drums[i].x, kFloorTop, drums[i].y);
        const Color paint = i % 2 ? kDrumBlue : kDrumRed;
        model::Cylinder(b, base, base + Vec3(0, 0.9f, 0), 0.3f, paint, 14);
        for (const float y : {0.3f, 0.6f})
            model::Hoop(b, base + Vec3(0, y - 0.02f, 0), base + Vec3(0, y + 0.02f, 0), 0.31f, 0.03f,
                        Color(Vec3(paint) * 0.7f, 1.0f), 14);
    }
    const Vec3 crates[] = {{-13.0f, 0.45f, 8.6f},
                           {-11.9f, 0.45f, 8.7f},
                           {-12.5f, 1.35f, 8.6f},
                           {12.0f, 0.45f, 8.5f},
                           {11.0f, 0.35f, -8.7f}};
    for (const Vec3& c : crates) {
        const Vec3 size(c.y > 0.4f ? 0.9f : 0.7f);
        model::Box(b, c + Vec3(0, kFloorTop, 0), size, kWood);
        model::Box(b, c + Vec3(0, kFloorTop, 0), {size.x + 0.02f, 0.1f, size.z + 0.02f}, kDarkWood);
    }
    // A spare pair of wheels on its axle, on blocks.
    for (const float z : {-0.72f, 0.72f}) {
        const Vec3 c(-9.0f, 0.75f, -6.5f + z);
        model::Hoop(b, c - Vec3(0, 0, 0.07f), c + Vec3(0, 0, 0.07f), 0.7f, 0.1f, kRailHead, 18);
        model::Cylinder(b, c - Vec3(0, 0, 0.05f), c + Vec3(0, 0, 0.05f), 0.62f, kToolGrey, 18);
    }
    model::Cylinder(b, {-9.0f, 0.75f, -7.3f}, {-9.0f, 0.75f, -5.7f}, 0.1f, kRailHead, 8);
    for (const float x : {-9.6f, -8.4f})
        model::Box(b, {x, kFloorTop + 0.05f, -6.5f}, {0.3f, 0.1f, 1.8f}, kDarkWood);
    // A ladder against the wall.
    const float ladderFoot = kHalfWidth - 0.9f, ladderTop = kHalfWidth - 0.15f;
    for (const float dx : {-0.25f, 0.25f})
        model::Beam(b, {6.0f + dx, kFloorTop, ladderFoot}, {6.0f + dx, 5.0f, ladderTop}, 0.07f,
                    kWood);
    for (float t = 0.1f; t < 1.0f; t += 0.1f) {
        const float y = kFloorTop + t * (5.0f - kFloorTop), z = glm::mix(ladderFoot, ladderTop, t);
        model::Beam(b, {5.75f, y, z}, {6.25f, y, z}, 0.05f, kWood);
    }
    // Four lifting jacks put away by the wall, a tool cart and a lathe at the back.
    for (const float x : {9.0f, 10.5f, 12.0f, 13.5f}) {
        const Vec3 foot(x, kFloorTop, -kHalfWidth + 1.6f);
        model::Box(b, foot + Vec3(0, 0.1f, 0), {0.9f, 0.2f, 0.9f}, kSafetyYellow);
        model::Box(b, foot + Vec3(0, 1.6f, -0.15f), {0.35f, 3.0f, 0.35f}, kSafetyYellow);
        model::Box(b, foot + Vec3(0, 1.2f, 0.2f), {0.5f, 0.15f, 0.4f}, kToolGrey);
        model::Box(b, foot + Vec3(0, 3.15f, -0.15f), {0.45f, 0.2f, 0.45f}, kDoorRed);
    }
    const Vec3 cart(3.0f, kFloorTop, -3.6f);
    model::Box(b, cart + Vec3(0, 0.55f, 0), {1.0f, 0.7f, 0.55f}, kDoorRed);
    for (int drawer = 0; drawer < 3; ++drawer)
        model::Box(b, cart + Vec3(0, 0.35f + 0.2f * drawer, -0.28f), {0.9f, 0.02f, 0.01f},
                   kToolGrey);
    for (const float dx : {-0.4f, 0.4f})
        for (const float dz : {-0.2f, 0.2f})
            model::Cylinder(b, cart + Vec3(dx, 0.08f, dz - 0.03f),
                            cart + Vec3(dx, 0.08f, dz + 0.03f), 0.08f, kToolGrey, 8);
    const Vec3 lathe(-20.0f, kFloorTop, 7.0f);
    model::Box(b, lathe + Vec3(0, 0.45f, 0), {3.0f, 0.9f, 0.7f}, kDrumBlue);
    model::Box(b, lathe + Vec3(0, 1.0f, 0), {3.2f, 0.2f, 0.5f}, kToolGrey);
    model::Box(b, lathe + Vec3(-1.2f, 1.4f, 0), {0.7f, 0.6f, 0.6f}, kDrumBlue);
    model::Cylinder(b, lathe + Vec3(-0.85f, 1.4f, 0), lathe + Vec3(-0.7f, 1.4f, 0), 0.22f,
                    kRailHead, 12);
    model::Box(b, lathe + Vec3(1.2f, 1.3f, 0), {0.4f, 0.4f, 0.4f}, kDrumBlue);
    model::Cylinder(b, lathe + Vec3(-0.7f, 1.4f, 0), lathe + Vec3(1.0f, 1.4f, 0), 0.05f, kRailHead,
                    8);
}

// What shines by itself: the window panes, the gable's round window and the lamps over the track.
ek::MeshPtr GlowMesh() {
    MeshBuilder b;
    // The sky seen through the open doors, whatever the camera clears to.
    const float skyX = kHalfLength + 90.0f;
    const auto low = b.AddVertex({{skyX, -1.0f, -90.0f}, {-1, 0, 0}, kHorizon, {}});
    const auto lowRight = b.AddVertex({{skyX, -1.0f, 90.0f}, {-1, 0, 0}, kHorizon, {}});
    const auto high = b.AddVertex({{skyX, 60.0f, -90.0f}, {-1, 0, 0}, kSkyHigh, {}});
    const auto highRight = b.AddVertex({{skyX, 60.0f, 90.0f}, {-1, 0, 0}, kSkyHigh, {}});
    b.AddTriangle(low, lowRight, highRight, {-1, 0, 0});
    b.AddTriangle(low, highRight, high, {-1, 0, 0});
    for (const float s : {-1.0f, 1.0f}) {
        const float z = s * (kHalfWidth + kWall * 0.6f);
        for (int i = 0; i < kBays; ++i)
            b.AddQuad({BayX(i) - kWindowHalfWidth, kWindowBottom, z},
                      {BayX(i) + kWindowHalfWidth, kWindowBottom, z},
                      {BayX(i) + kWindowHalfWidth, kWindowTop, z},
                      {BayX(i) - kWindowHalfWidth, kWindowTop, z}, {0, 0, -s}, kDaylight);
    }
    model::Cylinder(b, {-kHalfLength + 0.01f, 9.7f, 0}, {-kHalfLength + 0.04f, 9.7f, 0}, 1.1f,
                    kDaylight, 20);
    model::Hoop(b, {-kHalfLength + 0.03f, 9.7f, 0}, {-kHalfLength + 0.1f, 9.7f, 0}, 1.15f, 0.12f,
                kWindowFrame, 20);
    for (int i = 1; i < kBays; i += 2) {
        const float x = ColumnX(i);
        for (const float z : {-2.6f, 2.6f}) {
            model::Frustum(b, {x, 5.2f, z}, {x, 5.0f, z}, 0.2f, 0.18f, kLampGlow, 12);
            model::Cylinder(b, {x, kWallTop - 0.3f, z}, {x, 5.45f, z}, 0.02f, kWindowFrame, 5);
        }
    }
    return b.Build();
}

// Dark lamp shades over the glowing bulbs.
void LampShades(MeshBuilder& b) {
    for (int i = 1; i < kBays; i += 2)
        for (const float z : {-2.6f, 2.6f})
            model::Frustum(b, {ColumnX(i), 5.5f, z}, {ColumnX(i), 5.18f, z}, 0.12f, 0.5f,
                           Color(0.18f, 0.36f, 0.26f, 1.0f), 14);
}

// Sunlight through the windows of the wall at -z: a slanting beam of light in the dusty air
// from every window down to the bright patch it makes on the floor.
ek::MeshPtr SunlightMesh() {
    MeshBuilder b;
    const auto onFloor = [&](const Vec3& p) {
        return p + kSunThrough * ((p.y - kFloorTop) / -kSunThrough.y);
    };
    for (int i = 0; i < kBays; i += 2) {
        const float x = BayX(i), z = -kHalfWidth - kWall * 0.6f;
        const Vec3 w[4] = {{x - kWindowHalfWidth, kWindowBottom, z},
                           {x + kWindowHalfWidth, kWindowBottom, z},
                           {x + kWindowHalfWidth, kWindowTop, z},
                           {x - kWindowHalfWidth, kWindowTop, z}};
        Vec3 f[4];
        for (int k = 0; k < 4; ++k) f[k] = onFloor(w[k]);
        const Vec3 middle = (w[0] + w[2] + f[0] + f[2]) * 0.25f;
        for (int k = 0; k < 4; ++k) {
            const int n = (k + 1) % 4;
            const Vec3 normal = glm::cross(w[n] - w[k], f[k] - w[k]);
            const Vec3 out =
                glm::dot(normal, (w[k] + f[n]) * 0.5f - middle) < 0.0f ? -normal : normal;
            b.AddQuad(w[k], w[n], f[n], f[k], glm::normalize(out), kShaft);
        }
        const Vec3 lift(0, 0.012f, 0);
        b.AddQuad(f[0] + lift, f[1] + lift, f[2] + lift, f[3] + lift, {0, 1, 0}, kSunPatch);
    }
    return b.Build();
}

ek::MeshPtr ShellMesh() {
    MeshBuilder b;
    Floor(b);
    Track(b);
    Apron(b);
    SideWall(b, -1.0f);
    SideWall(b, 1.0f);
    EndWalls(b);
    RoofAndSteel(b);
    TravellingCrane(b);
    Workshop(b);
    LampShades(b);
    return b.Build();
}

}  // namespace

void BuildHangar(ek::GameObject& root) {
    model::AddModel(root, "Building", ShellMesh());
    ek::Material glow;
    glow.unlit = true;
    model::AddModel(root, "Daylight", GlowMesh(), Vec3(0.0f), glow);
    ek::Material air;
    air.unlit = true;
    air.transparent = true;
    model::AddModel(root, "Sunbeams", SunlightMesh(), Vec3(0.0f), air);
}

}  // namespace keel
