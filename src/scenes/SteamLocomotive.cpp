/*
 * Models a steam engine and its tender out of boxes, cylinders, beams and extruded profiles.
 * BuildSteamLocomotive hands the part functions to the kit, which calls for them with a mesh
 * builder and a Paint. The functions ask Paint for their colours, and some also ask it whether the
 * part is worn, to drop or change pieces. They share one coordinate frame and the measures below,
 * so pieces of different parts meet; many literals were fitted to those measures and have to be
 * moved along with them.
 */
#include "scenes/SteamLocomotive.h"

#include <cmath>
#include <vector>

#include "scenes/LocomotiveKit.h"
#include "scenes/ModelKit.h"

namespace keel {

namespace {

using ek::Color;
using ek::MeshBuilder;
using ek::Vec2;
using ek::Vec3;
using loco::Paint;

// A colour written as p(colour) goes through the part's Paint; one given bare, such as the coal or
// the copper cap, is used exactly as it stands here.
const Color kGreen{0.12f, 0.42f, 0.25f, 1.0f};
const Color kGreenDark{0.08f, 0.30f, 0.18f, 1.0f};
const Color kLining{0.95f, 0.74f, 0.26f, 1.0f};
const Color kBlack{0.10f, 0.10f, 0.11f, 1.0f};
const Color kRed{0.68f, 0.14f, 0.12f, 1.0f};
const Color kSteel{0.66f, 0.67f, 0.70f, 1.0f};
const Color kBrass{0.88f, 0.68f, 0.28f, 1.0f};
const Color kCopper{0.80f, 0.43f, 0.24f, 1.0f};
const Color kCoal{0.07f, 0.07f, 0.08f, 1.0f};
const Color kGlass{0.58f, 0.75f, 0.86f, 1.0f};
const Color kWood{0.48f, 0.32f, 0.19f, 1.0f};

// Measures in the engine's own frame: rails along x at y = 0, chimney end at +x.
constexpr float kDriverRadius = 0.76f;
const float kDrivers[3] = {-2.1f, -0.5f, 1.1f};
constexpr float kPonyX = 3.3f, kPonyRadius = 0.45f;
const float kTenderAxles[3] = {-9.2f, -7.6f, -6.0f};
constexpr float kTenderWheelRadius = 0.5f;
constexpr float kDeck = 1.45f;  // top of the running boards and the cab floor
// The barrel spans y = 1.55 to 3.15, so it clears the running boards at 1.45 by 0.1. Chimney, Dome
// and Lamps take their heights from these two values.
constexpr float kBoilerY = 2.35f, kBoilerRadius = 0.8f;
constexpr float kSmokeboxFront = 4.3f;
constexpr float kCabBack = -4.5f, kCabFront = -2.65f, kCabHalf = 1.3f;
// The gap to the cab runs from -4.8 to -4.5; the 0.5 long beam in Buffers is centred on it and
// reaches 0.1 past either side.
constexpr float kTenderBack = -10.3f, kTenderFront = -4.8f;
// The outer face of the buffer beam, from which the front buffers and the coupling are measured.
constexpr float kBeamFront = 4.35f;
// Where the cranks stand: every coupled wheel's pin is this far from its hub.
const Vec3 kCrank{0.26f, 0.1f, 0.0f};
// The driving pin and the valve gear are offset outwards from this plane, so moving it takes the
// gear along but not the cylinders.
constexpr float kRodZ = 0.92f;       // coupling rods, outside the wheels
constexpr float kCylinderZ = 1.05f;  // the cylinders' axis
constexpr float kCylinderY = 0.95f;
// Lies behind the cylinder's back end at x = 2.25, so that a piece of the piston rod shows between
// them.
constexpr float kCrossheadX = 1.95f;

// The side s is -1 or 1 and mirrors the z values. Hubs stand at a height equal to the wheel's
// radius, so the treads touch the rails at y = 0.
void Wheels(MeshBuilder& b, const Paint& p) {
    for (const float s : {-1.0f, 1.0f}) {
        for (const float x : kDrivers) {
            const Vec3 c(x, kDriverRadius, s * loco::kWheelZ);
            loco::SpokedWheel(b, c, kDriverRadius, s, 14, p(kRed), p(kSteel));
            // The counterweight opposite the crank, and the crank pin boss.
            const Vec3 face = c + Vec3(0, 0, s * 0.05f);
            // Normalising the crank keeps the weight 0.42 from the hub whatever the crank's
            // length: here it shifts by about (-0.39, -0.15).
            model::Box(b, face - glm::normalize(kCrank) * 0.42f, {0.34f, 0.26f, 0.06f}, p(kRed));
            // Uses the same kCrank offset as Rods, which is what makes the rods meet the wheels.
            // The middle pin comes out at x = -0.24, y = 0.86.
            model::Cylinder(b, c + kCrank, c + kCrank + Vec3(0, 0, s * 0.16f), 0.07f, p(kSteel),
                            10);
        }
        loco::SpokedWheel(b, {kPonyX, kPonyRadius, s * loco::kWheelZ}, kPonyRadius, s, 10, p(kRed),
                          p(kSteel));
    }
    // Axles reach across to both sides, so they are drawn once, outside the loop over the sides.
    for (const float x : kDrivers)
        model::Cylinder(b, {x, kDriverRadius, -0.66f}, {x, kDriverRadius, 0.66f}, 0.09f, p(kSteel),
                        8);
    model::Cylinder(b, {kPonyX, kPonyRadius, -0.66f}, {kPonyX, kPonyRadius, 0.66f}, 0.07f,
                    p(kSteel), 8);
}

// Side pieces come from the mirrored loop, cross pieces from the code after it. The splashers hide
// the wheel tops: a wheel reaches y = 1.52, above the deck at 1.45, and a splasher reaches 1.57.
// They are 1.44 long on a spacing of 1.6, so neighbours stay 0.16 apart.
void Frame(MeshBuilder& b, const Paint& p) {
    for (const float s : {-1.0f, 1.0f}) {
        // Main plates, inside the wheels.
        model::Box(b, {0.3f, 1.0f, s * 0.55f}, {7.8f, 0.8f, 0.06f}, p(kRed));
        // Running board with its valance and a lined edge.
        model::Box(b, {0.35f, kDeck - 0.025f, s * 0.98f}, {7.6f, 0.05f, 0.76f}, p(kBlack));
        model::Box(b, {0.35f, kDeck - 0.1f, s * 1.36f}, {7.6f, 0.16f, 0.04f}, p(kGreen));
        // The valance's outer face is at 1.38 and this strip fills 1.38 to 1.39, so it lies on the
        // face instead of inside it.
        model::Box(b, {0.35f, kDeck - 0.1f, s * 1.385f}, {7.6f, 0.03f, 0.01f}, p(kLining));
        // Splashers over the coupled wheels.
        for (const float x : kDrivers)
            model::EndProfile(b,
                              {{s * 0.62f, kDeck},
                               {s * 0.82f, kDeck},
                               {s * 0.82f, kDeck + 0.12f},
                               {s * 0.62f, kDeck + 0.12f}},
                              x - 0.72f, x + 0.72f, p(kGreen));
        // Cylinders with their valve chests, lagged in green with brass bands.
        const Vec3 back(2.25f, kCylinderY, s * kCylinderZ),
            front(3.25f, kCylinderY, s * kCylinderZ);
        model::Cylinder(b, back, front, 0.33f, p(kGreen), 14);
        // The band runs from 0.02 beyond the cylinder's end to 0.06 inside it, which covers the
        // end's edge; the front band mirrors this.
        model::Hoop(b, back - Vec3(0.02f, 0, 0), back + Vec3(0.06f, 0, 0), 0.345f, 0.03f, p(kBrass),
                    14);
        model::Hoop(b, front - Vec3(0.06f, 0, 0), front + Vec3(0.02f, 0, 0), 0.345f, 0.03f,
                    p(kBrass), 14);
        // The chest's underside is at 1.23 and the cylinder's top at 1.28, so the two overlap and
        // no gap shows between flat and round.
        model::Box(b, {2.75f, kCylinderY + 0.42f, s * (kCylinderZ - 0.05f)}, {0.9f, 0.28f, 0.42f},
                   p(kGreenDark));
        model::Box(b, {2.75f, kDeck + 0.02f, s * 0.8f}, {1.1f, 0.04f, 0.5f}, p(kBlack));
        // Steps under the cab and at the front.
        for (const float x : {-3.9f, 3.75f}) {
            model::Box(b, {x, 0.9f, s * 1.3f}, {0.05f, 0.9f, 0.05f}, p(kBlack));
            model::Box(b, {x, 0.55f, s * 1.3f}, {0.34f, 0.04f, 0.22f}, p(kBlack));
        }
        // Sandboxes between the wheels, their pipes down to the rails, and the brake hangers with
        // their blocks behind every coupled wheel.
        model::Box(b, {0.3f, kDeck - 0.35f, s * 0.75f}, {0.35f, 0.45f, 0.3f}, p(kGreen));
        // Starts at y = 0.9, just inside the sandbox whose bottom is at 0.875, and stops 0.12
        // above the rail.
        model::Beam(b, {0.3f, kDeck - 0.55f, s * 0.75f}, {0.55f, 0.12f, s * 0.72f}, 0.04f,
                    p(kBlack));
        for (const float x : kDrivers) {
            // A plain x that hides the cylinder's end point of the same name. For the wheel at 1.1
            // it is 0.28; the block, centred at 0.30 and 0.08 thick, then reaches 0.34, exactly
            // the rear of the tyre.
            const float back = x - kDriverRadius - 0.06f;
            model::Beam(b, {back + 0.05f, 1.3f, s * 0.62f}, {back, 0.5f, s * 0.72f}, 0.05f,
                        p(kBlack));
            model::Box(b, {back + 0.02f, 0.6f, s * 0.72f}, {0.08f, 0.36f, 0.12f},
                       p(Color(0.3f, 0.28f, 0.26f, 1.0f)));
        }
    }
    // Buffer beam in front, drag beam behind, the pony truck's frame.
    model::Box(b, {kBeamFront - 0.07f, 1.1f, 0.0f}, {0.14f, 0.55f, 2.7f}, p(kRed));
    // Only 0.01 thick, starting at the beam's front face, so it reads as a painted panel.
    model::Box(b, {kBeamFront + 0.005f, 1.1f, 0.0f}, {0.01f, 0.4f, 2.5f}, p(kLining));
    model::Box(b, {-3.6f, 1.05f, 0.0f}, {0.14f, 0.5f, 1.4f}, p(kRed));
    model::Box(b, {kPonyX, 0.6f, 0.0f}, {0.7f, 0.12f, 1.0f}, p(kBlack));
    model::Box(b, {2.6f, 0.8f, 0.0f}, {0.14f, 0.5f, 1.1f}, p(kBlack));
    for (const float x : {-1.3f, 0.3f, 1.9f})
        model::Box(b, {x, 0.85f, 0.0f}, {0.12f, 0.4f, 1.05f}, p(kRed));
}

// The barrel's back end lies 0.05 inside the firebox, and the smokebox is 0.06 wider than the
// barrel, so both joints are covered.
void Boiler(MeshBuilder& b, const Paint& p) {
    const float back = -1.7f, front = 3.35f;
    model::Cylinder(b, {back, kBoilerY, 0}, {front, kBoilerY, 0}, kBoilerRadius, p(kGreen), 22);
    for (const float x : {-1.6f, -0.1f, 1.45f, 2.9f})
        model::Hoop(b, {x - 0.04f, kBoilerY, 0}, {x + 0.04f, kBoilerY, 0}, kBoilerRadius + 0.02f,
                    0.04f, p(kLining), 22);
    // Smokebox on its saddle, with the door, its hinges and the dart.
    model::Cylinder(b, {front, kBoilerY, 0}, {kSmokeboxFront, kBoilerY, 0}, kBoilerRadius + 0.06f,
                    p(kBlack), 22);
    // The flat saddle rises to 1.85, into the round smokebox. At its edges, z = 0.55 to either
    // side, the smokebox's underside is at about 1.69, so a lower box would leave wedges of
    // daylight there.
    model::Box(b, {3.8f, kDeck + 0.2f, 0}, {0.9f, 0.4f, 1.1f}, p(kBlack));
    model::Frustum(b, {kSmokeboxFront, kBoilerY, 0}, {kSmokeboxFront + 0.1f, kBoilerY, 0}, 0.8f,
                   0.66f, p(kBlack), 22);
    model::Hoop(b, {kSmokeboxFront, kBoilerY, 0}, {kSmokeboxFront + 0.04f, kBoilerY, 0}, 0.84f,
                0.05f, p(kSteel), 22);
    // The door's face is at smokebox front + 0.1; the straps are centred 0.01 before it, half
    // sunk, and are shifted towards +z, the hinge side.
    for (const float y : {kBoilerY + 0.3f, kBoilerY - 0.3f})
        model::Box(b, {kSmokeboxFront + 0.11f, y, 0.2f}, {0.03f, 0.07f, 0.9f}, p(kSteel));
    model::Cylinder(b, {kSmokeboxFront + 0.1f, kBoilerY, 0}, {kSmokeboxFront + 0.22f, kBoilerY, 0},
                    0.07f, p(kSteel), 10);
    model::Beam(b, {kSmokeboxFront + 0.22f, kBoilerY - 0.16f, 0},
                {kSmokeboxFront + 0.22f, kBoilerY + 0.16f, 0}, 0.04f, p(kSteel));
    // Handrails along the boiler, and the clack valves feeding it.
    for (const float s : {-1.0f, 1.0f}) {
        // At this height the barrel is about 0.74 wide to a side and the smokebox 0.81, so a
        // straight rail at 0.9 clears both.
        model::Cylinder(b, {-1.6f, kBoilerY + 0.3f, s * 0.9f}, {4.1f, kBoilerY + 0.3f, s * 0.9f},
                        0.025f, p(kBrass), 6);
        for (const float x : {-1.2f, 0.6f, 2.4f, 3.9f})
            model::Beam(b, {x, kBoilerY + 0.3f, s * 0.9f}, {x, kBoilerY + 0.25f, s * 0.78f}, 0.03f,
                        p(kSteel));
        // Begins inside the barrel, whose surface is at about z = 0.66 here, and ends outside it.
        model::Cylinder(b, {2.2f, kBoilerY + 0.45f, s * 0.55f}, {2.2f, kBoilerY + 0.45f, s * 0.78f},
                        0.07f, p(kBrass), 8);
        // The feed pipe down the boiler's side to the running board.
        model::Cylinder(b, {2.2f, kBoilerY + 0.45f, s * 0.8f}, {2.05f, kDeck + 0.05f, s * 0.95f},
                        0.04f, p(kCopper), 6);
    }
}

// Two pieces make the outer shell: a box up to 2.45 and a shaped top that begins at 2.44,
// overlapping so that no seam opens. The top ends at 3.08, the height on which the safety valves
// and the separate Whistle part stand.
void Firebox(MeshBuilder& b, const Paint& p) {
    const float back = -3.15f, front = -1.65f;
    // Square-topped outer firebox over a narrower throat between the frames.
    model::Box(b, {(back + front) * 0.5f, (kDeck + 2.45f) * 0.5f, 0},
               {front - back, 2.45f - kDeck, 1.6f}, p(kGreen));
    model::EndProfile(b,
                      {{-0.8f, 2.44f},
                       {0.8f, 2.44f},
                       {0.8f, 2.8f},
                       {0.62f, 3.08f},
                       {-0.62f, 3.08f},
                       {-0.8f, 2.8f}},
                      back, front, p(kGreen));
    // With a half width of 0.45 it fits between the main plates, whose inner faces are at 0.52.
    model::Box(b, {(back + front) * 0.5f, 1.05f, 0}, {front - back, 0.8f, 0.9f}, p(kBlack));
    model::Box(b, {(back + front) * 0.5f, 0.62f, 0}, {front - back - 0.1f, 0.16f, 0.8f},
               p(Color(0.25f, 0.24f, 0.23f, 1.0f)));
    // Covers the joint where the round barrel enters the square firebox front.
    model::Hoop(b, {front - 0.05f, kBoilerY, 0}, {front + 0.05f, kBoilerY, 0},
                kBoilerRadius + 0.04f, 0.05f, p(kLining), 22);
    for (const float s : {-1.0f, 1.0f}) {
        // Also hides the line where the box and the shaped top overlap.
        model::Box(b, {(back + front) * 0.5f, 2.44f, s * 0.805f}, {front - back, 0.03f, 0.01f},
                   p(kLining));
        // Set across the sloping shoulder: the inner end is buried in it and the outer end stands
        // out.
        for (const float x : {-2.8f, -2.2f})
            model::Cylinder(b, {x, 2.9f, s * 0.68f}, {x, 2.95f, s * 0.74f}, 0.05f, p(kBrass), 8);
    }
    // Safety valves on top and the firehole door with its glow in the cab.
    for (const float z : {-0.15f, 0.15f})
        model::Frustum(b, {-2.5f, 3.08f, z}, {-2.5f, 3.38f, z}, 0.08f, 0.05f, p(kBrass), 10);
    model::Box(b, {back - 0.02f, 2.0f, 0}, {0.04f, 0.45f, 0.55f}, p(kBlack));
    // Stands 0.005 proud of the door so that it is not hidden by it. The glow is given bare, to
    // keep its brightness; in a worn engine the fire is out and the patch is black.
    model::Box(b, {back - 0.03f, 2.0f, 0}, {0.03f, 0.25f, 0.35f},
               p.Worn() ? p(kBlack) : Color(1.0f, 0.55f, 0.15f, 1.0f));
    // Gauges and the regulator on the backhead.
    for (const float z : {-0.35f, 0.35f})
        model::Cylinder(b, {back, 2.75f, z}, {back - 0.06f, 2.75f, z}, 0.09f, p(kBrass), 10);
    model::Beam(b, {back - 0.05f, 2.5f, 0.0f}, {back - 0.35f, 2.6f, 0.25f}, 0.04f, p(kSteel));
}

// The foot starts 0.11 below the smokebox's crown at 3.21, because a flat foot set on top of a
// round shell would hang clear at its sides.
void Chimney(MeshBuilder& b, const Paint& p) {
    const float x = 3.85f, base = kBoilerY + kBoilerRadius - 0.05f;
    model::Frustum(b, {x, base, 0}, {x, base + 0.22f, 0}, 0.46f, 0.3f, p(kBlack), 16);
    // Begins 0.02 inside the foot and widens upwards, from 0.27 to 0.31.
    model::Frustum(b, {x, base + 0.2f, 0}, {x, base + 0.95f, 0}, 0.27f, 0.31f, p(kBlack), 16);
    // A worn chimney has lost its copper cap.
    if (!p.Worn())
        model::Hoop(b, {x, base + 0.9f, 0}, {x, base + 1.05f, 0}, 0.38f, 0.12f, kCopper, 16);
    // Drawn in either state: under the copper cap when new, and as the plain rim of a worn
    // chimney.
    model::Hoop(b, {x, base + 0.85f, 0}, {x, base + 0.92f, 0}, 0.34f, 0.1f, p(kBlack), 16);
}

void Dome(MeshBuilder& b, const Paint& p) {
    const float top = kBoilerY + kBoilerRadius;
    // Stacks a skirt, a barrel and two tapers, with heights counted from the boiler's crown. For
    // radius 0.42 and height 0.38 the barrel ends at y = 3.53, the shoulder at 3.72 and the tip at
    // 3.78.
    const auto dome = [&](float x, float radius, float height) {
        model::Frustum(b, {x, top - 0.12f, 0}, {x, top + 0.12f, 0}, radius + 0.12f, radius,
                       p(kBrass), 18);
        model::Cylinder(b, {x, top + 0.1f, 0}, {x, top + height, 0}, radius, p(kBrass), 18);
        model::Frustum(b, {x, top + height, 0}, {x, top + height + radius * 0.45f, 0}, radius,
                       radius * 0.55f, p(kBrass), 18);
        // Tapers to radius zero, which closes the top in a point.
        model::Frustum(b, {x, top + height + radius * 0.45f, 0},
                       {x, top + height + radius * 0.6f, 0}, radius * 0.55f, 0.0f, p(kBrass), 18);
    };
    // The worn dent is placed to fit this radius: its box reaches z = 0.43 against the barrel's
    // 0.42, so it shows as a thin dark patch. A wider dome would swallow it.
    dome(0.9f, 0.42f, 0.38f);
    // A worn dome has a dent knocked into its side.
    if (p.Worn())
        model::Box(b, {0.9f, top + 0.3f, 0.4f}, {0.3f, 0.2f, 0.06f},
                   p(Color(0.45f, 0.35f, 0.15f, 1.0f)));
    // The sand dome, smaller, in green with a brass cap.
    model::Cylinder(b, {2.3f, top - 0.1f, 0}, {2.3f, top + 0.22f, 0}, 0.3f, p(kGreen), 16);
    // Sits on the green drum's end at 3.37 with the same radius of 0.3.
    model::Frustum(b, {2.3f, top + 0.22f, 0}, {2.3f, top + 0.36f, 0}, 0.3f, 0.14f, p(kBrass), 16);
}

// The walls are thin boxes set around openings, since no hole is cut. On a side, the doorway is
// left open from x = -4.4 to -3.85 and the window from -3.35 to -2.65, above the sill.
void Cab(MeshBuilder& b, const Paint& p) {
    const float roof = 3.35f, sill = 2.45f, mid = (kCabBack + kCabFront) * 0.5f;
    for (const float s : {-1.0f, 1.0f}) {
        const float z = s * kCabHalf;
        // Side sheet up to the windows, with the cut-out doorway at the back.
        model::Box(b, {(-3.85f + kCabFront) * 0.5f, (kDeck + sill) * 0.5f, z},
                   {kCabFront + 3.85f, sill - kDeck, 0.06f}, p(kGreen));
        // The sheet is 0.06 thick, so its face is 0.03 out from z; the strip covers 0.03 to 0.04.
        model::Box(b, {(-3.85f + kCabFront) * 0.5f, sill - 0.08f, z + s * 0.035f},
                   {kCabFront + 3.85f, 0.03f, 0.01f}, p(kLining));
        model::Box(b, {-3.6f, (sill + roof) * 0.5f, z}, {0.5f, roof - sill, 0.06f}, p(kGreen));
        model::Box(b, {kCabFront + 0.1f, (sill + roof) * 0.5f, z}, {0.2f, roof - sill, 0.06f},
                   p(kGreen));
        model::Box(b, {kCabBack + 0.05f, (kDeck + roof) * 0.5f, z}, {0.1f, roof - kDeck, 0.08f},
                   p(kGreen));
        // Front spectacle plate beside the firebox, with its window.
        model::Box(b, {kCabFront, (kDeck + 2.5f) * 0.5f, s * 1.05f}, {0.06f, 2.5f - kDeck, 0.5f},
                   p(kGreen));
        model::Box(b, {kCabFront, (3.0f + roof) * 0.5f, s * 1.05f}, {0.06f, roof - 3.0f, 0.5f},
                   p(kGreen));
        // This strip and the next close the window's sides, between the plates below 2.5 and above
        // 3.0. What remains is an opening 0.3 wide and 0.5 high, the size of the pane that
        // follows.
        model::Box(b, {kCabFront, 2.75f, s * 1.25f}, {0.06f, 0.5f, 0.1f}, p(kGreen));
        model::Box(b, {kCabFront, 2.75f, s * 0.85f}, {0.06f, 0.5f, 0.1f}, p(kGreen));
        // A worn cab gets a dark, opaque-looking pane colour in place of clear glass.
        model::Box(b, {kCabFront + 0.01f, 2.75f, s * 1.05f}, {0.02f, 0.5f, 0.3f},
                   p.Worn() ? Color(0.2f, 0.21f, 0.2f, 1.0f) : kGlass);
        // Seats for the driver and the fireman, and the reverser.
        model::Box(b, {-3.7f, 2.2f, s * 0.95f}, {0.4f, 0.08f, 0.4f}, p(kWood));
    }
    // Fills the front wall over the firebox, from 3.09, just above its top, to the roof line, and
    // joins the inner edges of the two spectacle plates at z = 0.8.
    model::Box(b, {kCabFront, 3.22f, 0.0f}, {0.06f, 0.26f, 1.6f}, p(kGreen));
    // On the +z side, the same side on which Rods draws the reversing rod.
    model::Beam(b, {-3.0f, kDeck, 0.9f}, {-3.1f, 2.4f, 0.9f}, 0.06f, p(kSteel));
    model::Box(b, {mid, kDeck + 0.02f, 0}, {kCabFront - kCabBack, 0.04f, 2.5f}, p(kWood));
    // The arched roof, overhanging front and back, with its ventilator.
    std::vector<Vec2> arch;
    // Nine points on a circle of radius 1.95, from 45 to 135 degrees. The ends fall at z = 1.38 to
    // either side and y = 3.33, just beyond the walls and 0.02 below their tops; the middle point
    // is at about 3.90. The profile's closing edge makes the flat underside.
    for (int i = 0; i <= 8; ++i) {
        const float a = ek::kPi * (0.25f + 0.5f * static_cast<float>(i) / 8.0f);
        arch.emplace_back(1.95f * std::cos(a), roof - 1.95f * 0.707f + 1.95f * std::sin(a) - 0.02f);
    }
    model::EndProfile(b, arch, kCabBack - 0.25f, kCabFront + 0.15f, p(kBlack));
    model::Box(b, {mid, roof + 0.58f, 0}, {0.6f, 0.1f, 0.5f}, p(kBlack));
}

// The loop adds what is mirrored; the tank, the raised rear and the front plate span the full
// width and follow once. The tank's bottom at 1.22 dips slightly into the frame, whose top is at
// 1.225.
void Tender(MeshBuilder& b, const Paint& p) {
    const float mid = (kTenderBack + kTenderFront) * 0.5f, length = kTenderFront - kTenderBack;
    const float tankTop = 2.75f;
    // Frame and axleboxes with their springs.
    model::Box(b, {mid, 1.05f, 0}, {length, 0.35f, 2.4f}, p(kBlack));
    for (const float s : {-1.0f, 1.0f}) {
        model::Box(b, {mid, 0.75f, s * 1.0f}, {length - 0.6f, 0.34f, 0.06f}, p(kBlack));
        for (const float x : kTenderAxles) {
            model::Box(b, {x, kTenderWheelRadius, s * 1.0f}, {0.3f, 0.3f, 0.16f}, p(kBlack));
            // Leaves get shorter upwards, 0.9, 0.7 and 0.5 long. They rise by 0.05 but are 0.04
            // thick, so a thin gap keeps them apart to the eye.
            for (int leaf = 0; leaf < 3; ++leaf)
                model::Box(b, {x, 0.76f + 0.05f * leaf, s * 1.02f},
                           {0.9f - 0.2f * leaf, 0.04f, 0.12f}, p(kSteel));
        }
        for (const float x : kTenderAxles)
            loco::DiscWheel(b, {x, kTenderWheelRadius, s * loco::kWheelZ}, kTenderWheelRadius, s,
                            p(kRed), p(kSteel));
        // Tank sides with lining panels, flared coal rails above.
        model::Box(b, {mid, tankTop + 0.005f, s * 1.385f}, {length - 0.3f, 0.03f, 0.01f},
                   p(kLining));
        model::Box(b, {mid, 1.45f, s * 1.385f}, {length - 0.3f, 0.03f, 0.01f}, p(kLining));
        // Placed at the ends of the two long strips, x = -10.15 and -4.95, so that the four lines
        // close into a frame.
        for (const float x : {kTenderBack + 0.15f, kTenderFront - 0.15f})
            model::Box(b, {x, (1.45f + tankTop) * 0.5f, s * 1.385f},
                       {0.03f, tankTop - 1.45f, 0.01f}, p(kLining));
        model::Box(b, {mid + 0.6f, tankTop + 0.2f, s * 1.38f}, {length - 1.6f, 0.4f, 0.04f},
                   p(kGreen));
        loco::Handrail(b, {kTenderBack - 0.05f, 1.6f, s * 1.1f},
                       {kTenderBack - 0.05f, 2.6f, s * 1.1f}, 1.6f, 2.0f, p(kBrass));
        model::Box(b, {kTenderFront - 0.4f, 2.95f, s * 1.05f}, {0.7f, 0.4f, 0.5f}, p(kGreenDark));
    }
    model::Box(b, {mid, (1.22f + tankTop) * 0.5f, 0}, {length - 0.2f, tankTop - 1.22f, 2.74f},
               p(kGreen));
    // Ends at x = -9.15, just behind the coal, which starts at -9.1. Its top at 3.35 carries the
    // filler lid.
    model::Box(b, {kTenderBack + 0.6f, tankTop + 0.3f, 0}, {1.1f, 0.6f, 2.74f}, p(kGreen));
    model::Cylinder(b, {kTenderBack + 0.6f, tankTop + 0.6f, 0},
                    {kTenderBack + 0.6f, tankTop + 0.75f, 0}, 0.35f, p(kBlack), 14);
    model::Box(b, {kTenderFront - 0.05f, tankTop + 0.25f, 0}, {0.1f, 0.5f, 1.6f}, p(kGreen));
    // Coal heaped in the bunker; a worn tender stands empty.
    if (!p.Worn()) {
        // The heap fits between the raised rear and the front plate and rises to 3.45 with a flat
        // top.
        model::EndProfile(b,
                          {{-1.3f, tankTop},
                           {1.3f, tankTop},
                           {1.1f, tankTop + 0.45f},
                           {0.5f, tankTop + 0.7f},
                           {-0.5f, tankTop + 0.7f},
                           {-1.1f, tankTop + 0.45f}},
                          kTenderBack + 1.2f, kTenderFront - 0.25f, kCoal);
        // Lumps run from x = -8.3 to -5.3. The remainder by 4 steps z through -0.4, -0.26, -0.12
        // and 0.02 and then starts again, a scatter that is the same on each build. They sink 0.04
        // into the heap's flat top.
        for (int i = 0; i < 7; ++i)
            model::Box(b, {-8.3f + 0.5f * i, tankTop + 0.72f, -0.4f + 0.14f * (i % 4)},
                       {0.3f, 0.12f, 0.28f}, kCoal);
    }
}

// Works outwards from the wheels: coupling rod, connecting rod, then valve gear, on planes of
// growing distance so that the rods pass beside one another.
void Rods(MeshBuilder& b, const Paint& p) {
    for (const float s : {-1.0f, 1.0f}) {
        // The pin's centre on the coupling rod's plane; for the wheel at -0.5 it is (-0.24, 0.86)
        // in x and y. As the wheels share one crank offset, the three pins lie on a level line and
        // a single straight beam meets them.
        const auto pin = [&](float x) { return Vec3(x, kDriverRadius, s * kRodZ) + kCrank; };
        // Coupling rod over the three crank pins, with bosses at each.
        model::Beam(b, pin(kDrivers[0]), pin(kDrivers[2]), 0.11f, p(kSteel));
        for (const float x : kDrivers)
            model::Cylinder(b, pin(x) - Vec3(0, 0, s * 0.05f), pin(x) + Vec3(0, 0, s * 0.05f), 0.1f,
                            p(kSteel), 10);
        // Slide bars, crosshead, piston rod and the connecting rod to the middle pin.
        const float z = s * (kRodZ + 0.1f);
        // The bars' inner faces are 0.10 above and below the axis, which is just the half height
        // of the crosshead between them.
        for (const float dy : {0.12f, -0.12f})
            model::Box(b, {2.0f, kCylinderY + dy, s * kCylinderZ}, {0.55f, 0.04f, 0.08f},
                       p(kSteel));
        model::Box(b, {kCrossheadX, kCylinderY, s * kCylinderZ}, {0.24f, 0.2f, 0.16f}, p(kSteel));
        // Ends 0.05 inside the cylinder, so the rod seems to slide into it.
        model::Cylinder(b, {kCrossheadX, kCylinderY, s * kCylinderZ},
                        {2.3f, kCylinderY, s * kCylinderZ}, 0.04f, p(kSteel), 8);
        // The same pin as the coupling rod's middle one, but 0.1 further out, where the connecting
        // rod runs.
        const Vec3 middlePin = Vec3(kDrivers[1], kDriverRadius, z) + kCrank;
        model::Beam(b, {kCrossheadX, kCylinderY, z}, middlePin, 0.12f, p(kSteel));
        model::Cylinder(b, middlePin - Vec3(0, 0, s * 0.05f), middlePin + Vec3(0, 0, s * 0.06f),
                        0.11f, p(kSteel), 10);
        // Valve gear: return crank, eccentric rod, expansion link and radius rod to the valve.
        const Vec3 returnCrank = middlePin + Vec3(-0.1f, 0.2f, s * 0.08f);
        const Vec3 link(0.35f, 1.25f, s * (kRodZ + 0.14f));
        model::Beam(b, middlePin + Vec3(0, 0, s * 0.08f), returnCrank, 0.06f, p(kSteel));
        // Joins the link 0.15 below its centre, while the radius rod leaves from the centre.
        model::Beam(b, returnCrank, link - Vec3(0, 0.15f, 0), 0.05f, p(kSteel));
        model::Box(b, link, {0.1f, 0.4f, 0.05f}, p(kSteel));
        // Ends at x = 2.3, the rear face of the valve chest that Frame draws; the two must be
        // moved together.
        model::Beam(b, link, {2.3f, kCylinderY + 0.42f, s * (kCylinderZ + 0.1f)}, 0.05f, p(kSteel));
        model::Beam(b, {kCrossheadX, kCylinderY - 0.1f, s * (kCylinderZ + 0.09f)},
                    {kCrossheadX - 0.05f, kCylinderY + 0.35f, s * (kCylinderZ + 0.09f)}, 0.04f,
                    p(kSteel));
        // The reversing rod from the cab along the running board to the lifting arm.
        if (s > 0.0f) {
            // The first of two lengths, falling from 1.70 beside the cab to 1.40. The second goes
            // inwards to the top of the link, 0.2 above its centre.
            model::Beam(b, {-2.9f, kDeck + 0.25f, 1.25f}, {0.25f, kDeck - 0.05f, 1.25f}, 0.05f,
                        p(kSteel));
            model::Beam(b, {0.25f, kDeck - 0.05f, 1.25f}, link + Vec3(0.0f, 0.2f, 0.0f), 0.05f,
                        p(kSteel));
        }
    }
}

// A sprung buffer: its socket on the beam, the plunger and the round head.
void Buffer(MeshBuilder& b, const Paint& p, float beam, float dir, float z) {
    // Pieces are laid out along dir, 1 for the front and -1 for the tender's rear, so one function
    // serves both ends. They follow on at 0.28 and 0.38 and end at 0.44 from the beam.
    const Vec3 root(beam, 1.1f, z);
    model::Box(b, root + Vec3(dir * 0.03f, 0, 0), {0.06f, 0.34f, 0.34f}, p(kBlack));
    model::Frustum(b, root, root + Vec3(dir * 0.28f, 0, 0), 0.14f, 0.11f, p(kBlack), 12);
    model::Cylinder(b, root + Vec3(dir * 0.28f, 0, 0), root + Vec3(dir * 0.38f, 0, 0), 0.07f,
                    p(kSteel), 10);
    model::Cylinder(b, root + Vec3(dir * 0.38f, 0, 0), root + Vec3(dir * 0.44f, 0, 0), 0.21f,
                    p(kSteel), 16);
}

// The hook with its screw coupling hanging from it.
void Coupling(MeshBuilder& b, const Paint& p, float beam, float dir) {
    model::Box(b, {beam + dir * 0.12f, 1.08f, 0}, {0.24f, 0.08f, 0.08f}, p(kSteel));
    model::Box(b, {beam + dir * 0.25f, 1.02f, 0}, {0.06f, 0.18f, 0.08f}, p(kSteel));
    // The two links slant down and back towards the beam, one on either side of the hook, and the
    // cross pin below joins their lower ends.
    model::Beam(b, {beam + dir * 0.22f, 1.0f, 0.06f}, {beam + dir * 0.08f, 0.7f, 0.06f}, 0.03f,
                p(kSteel));
    model::Beam(b, {beam + dir * 0.22f, 1.0f, -0.06f}, {beam + dir * 0.08f, 0.7f, -0.06f}, 0.03f,
                p(kSteel));
    model::Cylinder(b, {beam + dir * 0.08f, 0.7f, -0.12f}, {beam + dir * 0.08f, 0.7f, 0.12f}, 0.04f,
                    p(kSteel), 8);
}

void Buffers(MeshBuilder& b, const Paint& p) {
    for (const float z : {-0.85f, 0.85f}) {
        Buffer(b, p, kBeamFront, 1.0f, z);
        // One of the worn tender's buffers has lost its head.
        if (p.Worn() && z > 0.0f) {
            // Repeats the socket taper of Buffer with the same sizes, so a change there has to be
            // made here too.
            model::Frustum(b, {kTenderBack, 1.1f, z}, {kTenderBack - 0.28f, 1.1f, z}, 0.14f, 0.11f,
                           p(kBlack), 12);
            // Skips the full rear buffer on the +z side; the front one of this pair has already
            // been drawn above.
            continue;
        }
        Buffer(b, p, kTenderBack, -1.0f, z);
    }
    Coupling(b, p, kBeamFront, 1.0f);
    Coupling(b, p, kTenderBack, -1.0f);
    // Beam and coupling between the engine and its tender.
    model::Box(b, {(kCabBack + kTenderFront) * 0.5f, 1.1f, 0}, {0.5f, 0.12f, 0.3f}, p(kSteel));
}

// A headlamp: body, lens, rim and handle, facing +x.
void Lamp(MeshBuilder& b, const Vec3& at) {
    // The given point is the middle of the lamp's underside, so callers pass the height of the
    // surface it stands on.
    model::Box(b, at + Vec3(0, 0.16f, 0), {0.22f, 0.32f, 0.26f}, kBlack);
    model::Frustum(b, at + Vec3(0.0f, 0.36f, 0), at + Vec3(0.0f, 0.44f, 0), 0.1f, 0.05f, kBlack,
                   10);
    model::Cylinder(b, at + Vec3(0.11f, 0.16f, 0), at + Vec3(0.15f, 0.16f, 0), 0.11f, kSteel, 14);
    // Smaller than the steel ring behind it, 0.085 against 0.11, which leaves the ring visible as
    // a rim.
    model::Cylinder(b, at + Vec3(0.15f, 0.16f, 0), at + Vec3(0.16f, 0.16f, 0), 0.085f,
                    Color(1.0f, 0.93f, 0.62f, 1.0f), 14);
    model::Beam(b, at + Vec3(-0.08f, 0.44f, 0), at + Vec3(0.08f, 0.44f, 0), 0.025f, kSteel);
}

// The Paint goes unused, since the lamps have no worn look, but the parameter keeps the signature
// the other part functions have. The beam's top is at 1.375, so the lamps at 1.38 stand on it.
void Lamps(MeshBuilder& b, const Paint&) {
    Lamp(b, {kBeamFront - 0.1f, 1.38f, 0.0f});
    // The base is set 0.04 below the smokebox's crown at 3.21 so that the flat box beds into the
    // curve.
    Lamp(b, {kSmokeboxFront - 0.05f, kBoilerY + kBoilerRadius + 0.02f, 0.0f});
    Lamp(b, {kBeamFront - 0.1f, 1.38f, 0.95f});
}

// Stands on the firebox top at 3.08, ahead of the cab's front, with its stem sunk 0.05 into the
// top.
void Whistle(MeshBuilder& b, const Paint&) {
    const float x = -1.95f, y = 3.08f;
    model::Cylinder(b, {x, y - 0.05f, 0}, {x, y + 0.3f, 0}, 0.035f, kBrass, 8);
    model::Box(b, {x, y + 0.22f, 0.05f}, {0.08f, 0.08f, 0.12f}, kBrass);
    model::Cylinder(b, {x, y + 0.3f, 0}, {x, y + 0.72f, 0}, 0.1f, kBrass, 14);
    model::Hoop(b, {x, y + 0.3f, 0}, {x, y + 0.36f, 0}, 0.12f, 0.04f, kBrass, 14);
    model::Frustum(b, {x, y + 0.72f, 0}, {x, y + 0.82f, 0}, 0.1f, 0.03f, kBrass, 14);
    // The pull runs back from the valve towards the cab.
    model::Beam(b, {x, y + 0.25f, 0.1f}, {x - 0.5f, y + 0.05f, 0.3f}, 0.02f, kSteel);
}

}  // namespace

// The buffer heads end at x = 4.79 in front and -10.74 behind. Their middle is about -2.98, hence
// the shift of 3.0; a change to either beam's position calls for a new shift.
void BuildSteamLocomotive(ek::GameObject& root) {
    // Centred on the root's origin from tender buffer to front buffer.
    loco::Locomotive engine{root, {3.0f, 0.0f, 0.0f}};
    loco::RepairablePart(engine, "Q2_Wheels", Wheels);
    loco::RepairablePart(engine, "Q2_Frame", Frame);
    loco::RepairablePart(engine, "Q2_Boiler", Boiler);
    loco::RepairablePart(engine, "Q2_Firebox", Firebox);
    loco::RepairablePart(engine, "Q2_Chimney", Chimney);
    loco::RepairablePart(engine, "Q2_Dome", Dome);
    loco::RepairablePart(engine, "Q2_Cab", Cab);
    loco::RepairablePart(engine, "Q2_Tender", Tender);
    loco::RepairablePart(engine, "Q2_Rods", Rods);
    loco::RepairablePart(engine, "Q2_Buffers", Buffers);
    // Fitted parts have no worn version to replace: the lamps and the whistle are added by the
    // repair, which is why their functions use plain colours.
    loco::FittedPart(engine, "Q2_Lamp", Lamps);
    loco::FittedPart(engine, "Q2_Whistle", Whistle);
}

}  // namespace keel
