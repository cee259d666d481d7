/*
 * Builds a diesel locomotive from simple solids, one function to a part, with x along the engine
 * (nose towards +x), y up from the bottom of the wheels and z across. BuildDieselLocomotive passes
 * the part functions to the locomotive kit, each under a name of its own. The functions share no
 * state but the measures and colours at the top, so a change to one of those measures moves every
 * part that is placed by it. Colours mostly go through the Paint argument, and some parts also ask
 * it whether they are worn and then change their shape or colour.
 */
#include "scenes/DieselLocomotive.h"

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

// Base colours: the repairable parts hand them to Paint to get the colour they draw with, while
// Lights, Horn and the cab's glass use theirs directly.
const Color kBody{0.16f, 0.44f, 0.74f, 1.0f};
const Color kBodyDark{0.11f, 0.32f, 0.55f, 1.0f};
const Color kStripe{0.98f, 0.76f, 0.26f, 1.0f};
const Color kRoof{0.40f, 0.44f, 0.50f, 1.0f};
const Color kUnder{0.16f, 0.16f, 0.18f, 1.0f};
const Color kDeckPlate{0.28f, 0.28f, 0.30f, 1.0f};
const Color kSteel{0.66f, 0.67f, 0.70f, 1.0f};
const Color kMachine{0.40f, 0.50f, 0.45f, 1.0f};
const Color kGrille{0.20f, 0.22f, 0.24f, 1.0f};
const Color kGlass{0.58f, 0.75f, 0.86f, 1.0f};
const Color kHoseRed{0.62f, 0.16f, 0.13f, 1.0f};
const Color kLens{1.0f, 0.95f, 0.70f, 1.0f};

constexpr float kDeck = 1.55f;  // top of the walkway
constexpr float kEnd = 8.0f;    // the end sills, either way along x
constexpr float kDeckHalf = 1.45f;
// Bogie centres. With three axles 1.7 apart, the front bogie's stand at x = 3.5, 5.2 and 6.9, and
// the rear one mirrors them.
const float kBogieX[2] = {-5.2f, 5.2f};
// Axles are placed at a height of kWheelRadius, so the wheels touch y = 0 whatever the radius.
constexpr float kAxleSpacing = 1.7f, kWheelRadius = 0.5f;
// The Half measures are half widths about the centre line, so box sizes double them.
constexpr float kHoodBack = -7.4f, kHoodFront = 2.2f, kHoodHalf = 1.05f, kHoodTop = 3.55f;
constexpr float kDoorsFrom = -3.4f, kDoorsTo = -0.2f;  // the engine room's open doors
// The cab starts 0.1 ahead of the long hood's end, and the short hood starts right at kCabFront.
constexpr float kCabBack = 2.3f, kCabFront = 4.9f, kCabHalf = 1.35f, kCabRoof = 4.25f;
constexpr float kNoseFront = 7.3f, kNoseHalf = 0.95f, kNoseTop = 3.05f;

// A hood's cross-section with its upper edges rounded off.
std::vector<Vec2> HoodSection(float half, float bottom, float top) {
    // Points are (across, height), going along the bottom, up the + side and back over the top.
    // The rounding takes 0.22 off the height and width at each upper corner: half 1.05 and top
    // 3.55 give (1.05, 3.33), (0.98, 3.48), (0.83, 3.55). The section must be taller than 0.22 and
    // half must exceed 0.22, or the outline crosses itself.
    return {{-half, bottom},
            {half, bottom},
            {half, top - 0.22f},
            {half - 0.07f, top - 0.07f},
            {half - 0.22f, top},
            {-half + 0.22f, top},
            {-half + 0.07f, top - 0.07f},
            {-half, top - 0.22f}};
}

void Bogies(MeshBuilder& b, const Paint& p) {
    for (const float bx : kBogieX) {
        for (int axle = -1; axle <= 1; ++axle) {
            const float x = bx + kAxleSpacing * static_cast<float>(axle);
            // s is the side of the engine, -1 or +1. Multiplying z offsets by it mirrors a shape
            // across the centre line, a pattern used throughout the parts.
            for (const float s : {-1.0f, 1.0f})
                loco::DiscWheel(b, {x, kWheelRadius, s * loco::kWheelZ}, kWheelRadius, s, p(kUnder),
                                p(kSteel));
            model::Cylinder(b, {x, kWheelRadius, -0.66f}, {x, kWheelRadius, 0.66f}, 0.08f,
                            p(kSteel), 8);
            // The traction motor hung on the axle.
            model::Cylinder(b, {x + 0.45f, 0.62f, -0.45f}, {x + 0.45f, 0.62f, 0.45f}, 0.34f,
                            p(kUnder), 12);
        }
        for (const float s : {-1.0f, 1.0f}) {
            const float z = s * 1.02f;
            // Cast side frame: top and bottom chords, pedestals over the axleboxes.
            model::Box(b, {bx, 0.86f, z}, {4.7f, 0.16f, 0.14f}, p(kUnder));
            model::Box(b, {bx, 0.42f, z}, {3.0f, 0.12f, 0.14f}, p(kUnder));
            for (int axle = -1; axle <= 1; ++axle) {
                const float x = bx + kAxleSpacing * static_cast<float>(axle);
                model::Box(b, {x, kWheelRadius + 0.05f, z + s * 0.03f}, {0.34f, 0.42f, 0.2f},
                           p(kUnder));
                model::Cylinder(b, {x, kWheelRadius, z + s * 0.1f},
                                {x, kWheelRadius, z + s * 0.16f}, 0.1f, p(kSteel), 10);
                // A pair of springs fills the gap after an axle, up to the next one. Their offsets
                // average 0.85, half the axle spacing, so they sit midway between the axleboxes;
                // the last axle has no gap after it. They must be moved by hand if kAxleSpacing
                // changes.
                if (axle != 1)
                    for (const float dx : {0.75f, 0.95f})
                        model::Cylinder(b, {x + dx, 0.5f, z + s * 0.02f},
                                        {x + dx, 0.82f, z + s * 0.02f}, 0.07f, p(kSteel), 8);
            }
            // Sloping ends join the short bottom chord, 1.5 either way from the bogie centre, to
            // the longer top chord, which reaches 2.35.
            for (const float end : {-1.0f, 1.0f})
                model::Beam(b, {bx + end * 1.5f, 0.42f, z}, {bx + end * 2.3f, 0.86f, z}, 0.14f,
                            p(kUnder));
            // Brake cylinders.
            model::Cylinder(b, {bx - 0.85f, 1.0f, z}, {bx - 0.85f, 1.0f, z + s * 0.22f}, 0.12f,
                            p(kUnder), 10);
        }
        // The cross beam ties the two side frames together. Its top at 1.2 reaches into the
        // frame's long beams, which start at 1.0, so no gap shows between bogie and frame.
        model::Box(b, {bx, 1.05f, 0}, {0.8f, 0.3f, 2.3f}, p(kUnder));
    }
}

void Frame(MeshBuilder& b, const Paint& p) {
    // Centred half its thickness below kDeck, so that the upper face lies exactly on kDeck, where
    // the hoods, cab and railings start.
    model::Box(b, {0, kDeck - 0.03f, 0}, {2 * kEnd, 0.06f, 2 * kDeckHalf}, p(kDeckPlate));
    // s does two jobs in this loop: it picks the side for the sills and long beams, and the end of
    // the engine for the end sill, pilot plate and steps.
    for (const float s : {-1.0f, 1.0f}) {
        // Side sills with the stripe along them.
        model::Box(b, {0, kDeck - 0.2f, s * (kDeckHalf - 0.03f)}, {2 * kEnd, 0.3f, 0.06f},
                   p(kBody));
        // The stripe spans 1.45 to 1.46 across, just outside the sill's face at 1.45. Faces lying
        // in the same plane would flicker, so stripes and seams elsewhere are set proud in the
        // same way.
        model::Box(b, {0, kDeck - 0.2f, s * (kDeckHalf + 0.005f)}, {2 * kEnd, 0.08f, 0.01f},
                   p(kStripe));
        model::Box(b, {0, 1.2f, s * 0.6f}, {2 * kEnd - 0.4f, 0.4f, 0.12f}, p(kUnder));
        // End sills with the pilot plate and its steps.
        const float x = s * (kEnd - 0.05f);
        model::Box(b, {x, 1.1f, 0}, {0.1f, 0.9f, 2 * kDeckHalf}, p(kBody));
        // The middle bar takes the stripe colour. The exact float comparison works because y comes
        // from the very same literal in the list.
        for (const float y : {0.95f, 1.15f, 1.35f})
            model::Box(b, {x + s * 0.01f, y, 0}, {0.02f, 0.08f, 2 * kDeckHalf - 0.1f},
                       p(y == 1.15f ? kStripe : kBodyDark));
        model::Box(b, {x - s * 0.15f, 0.5f, 0}, {0.3f, 0.2f, 2.2f}, p(kUnder));
        for (const float z : {-1.15f, 1.15f}) {
            model::Box(b, {x - s * 0.1f, 0.75f, z}, {0.3f, 0.04f, 0.4f}, p(kDeckPlate));
            model::Box(b, {x - s * 0.1f, 1.1f, z}, {0.3f, 0.04f, 0.4f}, p(kDeckPlate));
        }
    }
    // Air reservoirs along the frame.
    for (const float s : {-1.0f, 1.0f})
        model::Cylinder(b, {-3.8f, 1.05f, s * 1.22f}, {-2.6f, 1.05f, s * 1.22f}, 0.2f, p(kUnder),
                        10);
}

// Seen through the opening that Hood leaves in its sides, so it has to fit inside: its highest
// point is 3.1, under the hood roof's lower edge at 3.18.
void Engine(MeshBuilder& b, const Paint& p) {
    // A V engine in the engine room: crankcase, two banks of cylinder heads, the exhaust manifold
    // between them, the turbocharger and the main generator in front.
    model::Box(b, {-1.9f, 2.05f, 0}, {3.6f, 1.0f, 1.1f}, p(kMachine));
    for (const float s : {-1.0f, 1.0f}) {
        // Six heads to a bank, 0.55 apart and 0.42 long, leave 0.13 between neighbours. The last
        // stands at x = -0.55.
        for (int i = 0; i < 6; ++i) {
            const float x = -3.3f + 0.55f * static_cast<float>(i);
            model::Box(b, {x, 2.7f, s * 0.38f}, {0.42f, 0.3f, 0.34f}, p(kMachine));
            model::Box(b, {x, 2.88f, s * 0.38f}, {0.36f, 0.06f, 0.28f}, p(kSteel));
        }
        model::Cylinder(b, {-3.6f, 2.4f, s * 0.62f}, {-0.2f, 2.4f, s * 0.62f}, 0.05f, p(kSteel), 6);
    }
    model::Cylinder(b, {-3.5f, 2.95f, 0}, {-0.3f, 2.95f, 0}, 0.13f, p(kSteel), 10);
    model::Cylinder(b, {-4.0f, 2.8f, 0}, {-3.55f, 2.8f, 0}, 0.3f, p(kSteel), 14);
    model::Cylinder(b, {0.1f, 2.25f, 0}, {1.7f, 2.25f, 0}, 0.62f, p(kMachine), 16);
    for (const float x : {0.3f, 1.5f})
        model::Hoop(b, {x - 0.05f, 2.25f, 0}, {x + 0.05f, 2.25f, 0}, 0.64f, 0.04f, p(kSteel), 16);
    // The bed runs from x = -3.7 to 1.7, from the back of the crankcase to the front of the
    // generator.
    model::Box(b, {-1.0f, kDeck + 0.05f, 0}, {5.4f, 0.1f, 1.5f}, p(kUnder));
}

void Hood(MeshBuilder& b, const Paint& p) {
    // eaves is the height where HoodSection begins to round the edge, so its 0.22 must stay equal
    // to the one there.
    const float sill = 1.9f, eaves = kHoodTop - 0.22f;
    // The roof over the whole hood, then the sides round the open engine room.
    model::EndProfile(b, HoodSection(kHoodHalf, eaves - 0.15f, kHoodTop), kHoodBack, kHoodFront,
                      p(kRoof));
    for (const float s : {-1.0f, 1.0f}) {
        const float z = s * (kHoodHalf - 0.03f);
        // Takes the edges of a panel instead of centre and size. The panel is 0.06 thick and its
        // outer face lies at kHoodHalf.
        const auto side = [&](float x0, float x1, float y0, float y1) {
            model::Box(b, {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, z}, {x1 - x0, y1 - y0, 0.06f},
                       p(kBody));
        };
        // Three panels leave the opening free: one behind it, one ahead of it and a low one
        // beneath, up to the sill. The tall ones end at 3.23, inside the roof piece that comes
        // down to 3.18, so the joint is closed.
        side(kHoodBack, kDoorsFrom, kDeck, eaves - 0.1f);
        side(kDoorsTo, kHoodFront, kDeck, eaves - 0.1f);
        side(kDoorsFrom, kDoorsTo, kDeck, sill);
        // The gold stripe along the hood, and the door seams.
        model::Box(b, {(kHoodBack + kHoodFront) * 0.5f, 2.05f, z + s * 0.035f},
                   {kHoodFront - kHoodBack, 0.12f, 0.01f}, p(kStripe));
        for (float x = kHoodBack + 0.9f; x < kHoodFront; x += 0.8f) {
            // No seams across the opening. They would fall at x = -6.5, -5.7 and so on every 0.8;
            // those from -3.3 to -0.9 are skipped, and the next one drawn is at -0.1.
            if (x > kDoorsFrom - 0.05f && x < kDoorsTo + 0.05f) continue;
            model::Box(b, {x, 2.55f, z + s * 0.035f}, {0.02f, 1.5f, 0.01f}, p(kBodyDark));
        }
        // Two door leaves swung open on their hinges; on a worn hood one has come off and leans
        // against the railing.
        for (const float hinge : {kDoorsFrom, kDoorsTo}) {
            // Points from the hinge into the opening, so both leaves stand just inside its edges,
            // square to the hood's side.
            const float dir = hinge == kDoorsFrom ? 1.0f : -1.0f;
            if (p.Worn() && s > 0.0f && hinge == kDoorsTo) {
                model::Beam(b, {hinge - 0.6f, kDeck + 0.05f, s * 1.3f},
                            {hinge - 0.6f, kDeck + 1.2f, s * 1.15f}, 0.05f, p(kBody));
                model::Box(b, {hinge - 0.6f, kDeck + 0.62f, s * 1.23f}, {0.8f, 1.1f, 0.04f},
                           p(kBody));
                // The fallen leaf replaces the hinged one, so this must skip the box below or the
                // door would show twice.
                continue;
            }
            model::Box(b, {hinge + dir * 0.08f, (sill + eaves) * 0.5f, s * (kHoodHalf + 0.4f)},
                       {0.04f, eaves - sill - 0.1f, 0.8f}, p(kBody));
        }
    }
    // End walls, with the number boards.
    model::Box(b, {kHoodBack + 0.03f, (kDeck + eaves) * 0.5f, 0},
               {0.06f, eaves - kDeck, 2 * kHoodHalf}, p(kBody));
    model::Box(b, {kHoodFront - 0.03f, (kDeck + eaves) * 0.5f, 0},
               {0.06f, eaves - kDeck, 2 * kHoodHalf}, p(kBody));
    model::Box(b, {kHoodBack - 0.01f, 2.2f, 0}, {0.02f, 0.5f, 1.9f}, p(kStripe));
    model::Box(b, {kHoodBack - 0.02f, 3.1f, 0}, {0.02f, 0.22f, 0.8f},
               p(Color(0.92f, 0.92f, 0.9f, 1.0f)));
    // The short hood in front of the cab.
    model::EndProfile(b, HoodSection(kNoseHalf, kDeck, kNoseTop), kCabFront, kNoseFront, p(kBody));
    for (const float s : {-1.0f, 1.0f})
        model::Box(b, {(kCabFront + kNoseFront) * 0.5f, 2.05f, s * (kNoseHalf + 0.005f)},
                   {kNoseFront - kCabFront, 0.12f, 0.01f}, p(kStripe));
    model::Box(b, {kNoseFront + 0.005f, 2.2f, 0}, {0.01f, 0.5f, 1.75f}, p(kStripe));
    model::Box(b, {kNoseFront + 0.01f, 2.75f, 0}, {0.02f, 0.22f, 0.8f},
               p(Color(0.92f, 0.92f, 0.9f, 1.0f)));
}

void Cab(MeshBuilder& b, const Paint& p) {
    // The walls are built in three bands: solid from deck to sill, posts and glass from sill to
    // lintel, solid again up to the roof.
    const float sill = 2.75f, lintel = 3.75f, mid = (kCabBack + kCabFront) * 0.5f;
    // The glass does not go through Paint, so its worn look, dark panes, is chosen here.
    const Color glass = p.Worn() ? Color(0.18f, 0.2f, 0.2f, 1.0f) : kGlass;
    const auto wall = [&](const Vec3& centre, const Vec3& size) {
        model::Box(b, centre, size, p(kBody));
    };
    for (const float s : {-1.0f, 1.0f}) {
        const float z = s * kCabHalf;
        wall({mid, (kDeck + sill) * 0.5f, z}, {kCabFront - kCabBack, sill - kDeck, 0.08f});
        wall({mid, (lintel + kCabRoof) * 0.5f, z},
             {kCabFront - kCabBack, kCabRoof - lintel, 0.08f});
        // Posts 0.24 wide at both corners and in the middle leave openings from x = 2.54 to 3.48
        // and from 3.72 to 4.66. The 0.06 shift below centres the panes in them, and at 0.95 wide
        // they tuck slightly into the posts.
        for (const float x : {kCabBack + 0.12f, mid, kCabFront - 0.12f})
            wall({x, (sill + lintel) * 0.5f, z}, {0.24f, lintel - sill, 0.08f});
        for (const float x : {(kCabBack + mid) * 0.5f + 0.06f, (mid + kCabFront) * 0.5f - 0.06f})
            model::Box(b, {x, (sill + lintel) * 0.5f, z}, {0.95f, lintel - sill, 0.03f}, glass);
        model::Box(b, {mid, 2.05f, z + s * 0.045f}, {kCabFront - kCabBack, 0.12f, 0.01f},
                   p(kStripe));
        // Front and back walls, each with two windows beside the middle post.
        for (const float x : {kCabBack, kCabFront}) {
            wall({x, (kDeck + sill) * 0.5f, 0}, {0.08f, sill - kDeck, 2 * kCabHalf});
            wall({x, (sill + lintel) * 0.5f, s * (kCabHalf - 0.12f)},
                 {0.08f, lintel - sill, 0.24f});
            model::Box(b, {x, (sill + lintel) * 0.5f, s * 0.6f}, {0.03f, lintel - sill, 0.98f},
                       glass);
        }
    }
    for (const float x : {kCabBack, kCabFront}) {
        // The middle post and the band over the windows are centred on z = 0 and belong to neither
        // side, so they are built outside the side loop.
        wall({x, (sill + lintel) * 0.5f, 0}, {0.08f, lintel - sill, 0.24f});
        wall({x, (lintel + kCabRoof) * 0.5f, 0}, {0.08f, kCabRoof - lintel, 2 * kCabHalf});
    }
    // Roof with gutters and a sun visor over the front windows.
    model::EndProfile(b, HoodSection(kCabHalf + 0.08f, kCabRoof - 0.05f, kCabRoof + 0.18f),
                      kCabBack - 0.12f, kCabFront + 0.12f, p(kRoof));
    model::Box(b, {kCabFront + 0.2f, lintel + 0.1f, 0}, {0.35f, 0.04f, 2.3f}, p(kBodyDark));
    // Wipers on the front windows.
    for (const float z : {-0.6f, 0.6f})
        model::Beam(b, {kCabFront + 0.05f, sill + 0.1f, z},
                    {kCabFront + 0.05f, sill + 0.7f, z + 0.25f}, 0.025f, p(kUnder));
    // The driver's stand inside: desk and seat.
    model::Box(b, {kCabFront - 0.45f, 2.35f, -0.7f}, {0.6f, 0.9f, 0.9f}, p(kUnder));
    model::Box(b, {mid, 2.2f, -0.7f}, {0.45f, 0.1f, 0.45f}, p(kHoseRed));
}

void Radiator(MeshBuilder& b, const Paint& p) {
    // Measured from the hood's back end, so grilles and fans move with it: here from x = -7.15 to
    // -5.4.
    const float from = kHoodBack + 0.25f, to = kHoodBack + 2.0f;
    for (const float s : {-1.0f, 1.0f}) {
        const float z = s * (kHoodHalf + 0.01f);
        model::Box(b, {(from + to) * 0.5f, 2.7f, z}, {to - from, 1.1f, 0.04f}, p(kGrille));
        // The slats of the grilles; a worn radiator has lost some of them.
        int slat = 0;
        // Twelve slats, 0.09 apart. The counter advances in the loop header, so it also counts
        // skipped slats; a worn radiator loses numbers 1, 5 and 9 and keeps nine.
        for (float y = 2.2f; y < 3.2f; y += 0.09f, ++slat) {
            if (p.Worn() && slat % 4 == 1) continue;
            model::Box(b, {(from + to) * 0.5f, y, z + s * 0.03f}, {to - from, 0.03f, 0.03f},
                       p(kSteel));
        }
        model::Box(b, {(from + to) * 0.5f, 3.27f, z + s * 0.02f}, {to - from + 0.06f, 0.06f, 0.06f},
                   p(kBodyDark));
    }
    // Two cooling fans in the roof, with their guards.
    for (const float x : {kHoodBack + 0.65f, kHoodBack + 1.6f}) {
        model::Cylinder(b, {x, kHoodTop - 0.02f, 0}, {x, kHoodTop + 0.03f, 0}, 0.42f, p(kGrille),
                        16);
        model::Hoop(b, {x, kHoodTop, 0}, {x, kHoodTop + 0.14f, 0}, 0.46f, 0.05f, p(kRoof), 16);
        // Six blades, 60 degrees apart. Each rises 0.01 towards its tip and ends at 0.38, inside
        // the disc of radius 0.42.
        for (int blade = 0; blade < 6; ++blade) {
            const float a = ek::kPi * static_cast<float>(blade) / 3.0f;
            model::Beam(b, {x, kHoodTop + 0.05f, 0},
                        {x + 0.38f * std::cos(a), kHoodTop + 0.06f, 0.38f * std::sin(a)}, 0.07f,
                        p(kSteel));
        }
        for (const float dz : {-0.2f, 0.0f, 0.2f})
            model::Beam(b, {x - 0.44f, kHoodTop + 0.14f, dz}, {x + 0.44f, kHoodTop + 0.14f, dz},
                        0.02f, p(kSteel));
    }
}

void FuelTank(MeshBuilder& b, const Paint& p) {
    // The section lists its points in the same direction as HoodSection, with the lower corners
    // cut off.
    const float from = -3.3f, to = 3.3f;
    model::EndProfile(b,
                      {{-1.15f, 0.72f},
                       {-0.9f, 0.5f},
                       {0.9f, 0.5f},
                       {1.15f, 0.72f},
                       {1.2f, 1.25f},
                       {-1.2f, 1.25f}},
                      from, to, p(kUnder));
    for (const float s : {-1.0f, 1.0f}) {
        // The tank's sides lean outwards from 1.15 to 1.2 and are at about 1.18 at this height, so
        // the stripe at 1.19 just clears them.
        model::Box(b, {0, 1.0f, s * 1.19f}, {to - from - 0.2f, 0.08f, 0.01f}, p(kStripe));
        model::Cylinder(b, {-2.5f, 1.1f, s * 1.2f}, {-2.5f, 1.1f, s * 1.3f}, 0.1f, p(kSteel), 10);
        model::Cylinder(b, {1.8f, 0.95f, s * 1.18f}, {1.8f, 0.95f, s * 1.23f}, 0.13f,
                        p(Color(0.92f, 0.92f, 0.9f, 1.0f)), 12);
    }
    // The bands are as wide as the tank at its top, so they stand out lower down, where the
    // section narrows.
    for (const float x : {from + 0.2f, to - 0.2f})
        model::Box(b, {x, 0.9f, 0}, {0.08f, 0.75f, 2.4f}, p(kUnder));
}

void Exhaust(MeshBuilder& b, const Paint& p) {
    model::Box(b, {-1.8f, kHoodTop + 0.12f, 0}, {1.6f, 0.25f, 0.9f}, p(kRoof));
    // Only the stack at x = -1.4 passes the test below and leans when worn: its top moves 0.15
    // forward over a height of 0.4. The flared end is built from that top, so it stays attached.
    for (const float x : {-2.2f, -1.4f}) {
        // A worn stack leans where its bracket has rusted through.
        const Vec3 top(x + (p.Worn() && x > -2.0f ? 0.15f : 0.0f), kHoodTop + 0.6f, 0);
        // Starts 0.2 above the hood, inside the box whose top is at 0.245, so the leaning stack
        // shows no gap at its foot.
        model::Cylinder(b, {x, kHoodTop + 0.2f, 0}, top, 0.16f, p(kUnder), 12);
        model::Frustum(b, top, top + Vec3(0, 0.12f, 0), 0.16f, 0.2f, p(kUnder), 12);
    }
    // The silencer's cowl and the dynamic brake's grille ahead of it.
    model::Box(b, {0.5f, kHoodTop + 0.1f, 0}, {2.2f, 0.2f, 1.6f}, p(kRoof));
    // Eleven bars from x = -0.5 to 1.5, half sunk or more in nothing but the cowl's top face,
    // which they overlap by 0.005 so that they do not float.
    for (float x = -0.5f; x < 1.6f; x += 0.2f)
        model::Box(b, {x, kHoodTop + 0.21f, 0}, {0.05f, 0.03f, 1.4f}, p(kGrille));
}

void Handrails(MeshBuilder& b, const Paint& p) {
    const float railY = kDeck + 0.95f;
    for (const float s : {-1.0f, 1.0f}) {
        const float z = s * (kDeckHalf - 0.06f);
        // The side rail stops at the cab and resumes after it: the cab's outer face is at 1.39
        // across, right where the rail runs, so there is no walkway to guard there.
        loco::Handrail(b, {-kEnd + 0.25f, railY, z}, {kCabBack - 0.1f, railY, z}, kDeck, 1.5f,
                       p(kStripe));
        loco::Handrail(b, {kCabFront + 0.1f, railY, z}, {kEnd - 0.25f, railY, z}, kDeck, 1.4f,
                       p(kStripe));
        loco::Handrail(b, {kCabBack + 0.1f, 2.2f, s * (kCabHalf + 0.06f)},
                       {kCabBack + 0.1f, 3.6f, s * (kCabHalf + 0.06f)}, 2.2f, 3.0f, p(kStripe));
        // Grab irons at the steps.
        for (const float x : {-kEnd + 0.1f, kEnd - 0.1f})
            model::Beam(b, {x, 0.7f, s * (kDeckHalf + 0.02f)},
                        {x, kDeck + 0.9f, s * (kDeckHalf + 0.02f)}, 0.04f, p(kStripe));
    }
    // End railings across both ends, with a gap for the steps over the couplers.
    for (const float s : {-1.0f, 1.0f})
        for (const float side : {-1.0f, 1.0f})
            loco::Handrail(b, {s * (kEnd - 0.25f), railY, side * (kDeckHalf - 0.06f)},
                           {s * (kEnd - 0.25f), railY, side * 0.5f}, kDeck, 0.5f, p(kStripe));
}

// A knuckle coupler with its cut lever and the air hose beside it.
void Coupler(MeshBuilder& b, const Paint& p, float dir) {
    // dir is +1 for the front end and -1 for the rear. It flips x alone, so the coupler is
    // mirrored and not turned round: the cut lever lies towards -z at both ends.
    const float x = dir * kEnd;
    model::Box(b, {x + dir * 0.25f, 0.95f, 0}, {0.5f, 0.16f, 0.2f}, p(kUnder));
    model::Box(b, {x + dir * 0.55f, 0.95f, 0.04f}, {0.2f, 0.3f, 0.34f}, p(kUnder));
    model::Box(b, {x + dir * 0.62f, 0.95f, -0.12f}, {0.12f, 0.26f, 0.1f}, p(kSteel));
    model::Beam(b, {x + dir * 0.05f, 1.35f, -1.1f}, {x + dir * 0.05f, 1.35f, 0.1f}, 0.03f,
                p(kSteel));
    // The lever's second leg bends outwards and down, ending at the upper back edge of the
    // coupler's head.
    model::Beam(b, {x + dir * 0.05f, 1.35f, 0.1f}, {x + dir * 0.45f, 1.05f, 0.1f}, 0.03f,
                p(kSteel));
    for (const float z : {-0.45f, 0.45f}) {
        model::Beam(b, {x + dir * 0.1f, 0.8f, z}, {x + dir * 0.3f, 0.45f, z}, 0.07f, p(kHoseRed));
        model::Cylinder(b, {x + dir * 0.02f, 0.8f, z}, {x + dir * 0.14f, 0.8f, z}, 0.05f, p(kSteel),
                        8);
    }
}

// Puts both ends into one mesh, so the two couplers make up a single repairable part.
void Couplers(MeshBuilder& b, const Paint& p) {
    Coupler(b, p, 1.0f);
    Coupler(b, p, -1.0f);
}

// Twin headlights in a housing, facing along `dir`.
void Headlight(MeshBuilder& b, const Vec3& at, float dir) {
    model::Box(b, at, {0.18f, 0.5f, 0.3f}, kBodyDark);
    for (const float dy : {-0.12f, 0.12f}) {
        // Starts on the housing's face, half its 0.18 depth from the centre. The lens is narrower
        // than the steel barrel behind it, which leaves a rim of 0.02 around it.
        const Vec3 c = at + Vec3(dir * 0.09f, dy, 0);
        model::Cylinder(b, c, c + Vec3(dir * 0.05f, 0, 0), 0.1f, kSteel, 12);
        model::Cylinder(b, c + Vec3(dir * 0.05f, 0, 0), c + Vec3(dir * 0.06f, 0, 0), 0.08f, kLens,
                        12);
    }
}

// The Paint argument is unnamed because the colours here are fixed; it keeps the signature that
// the other part functions have.
void Lights(MeshBuilder& b, const Paint&) {
    // Each housing is centred 0.05 outside the wall but is 0.09 deep either way, so it is sunk
    // 0.04 into the body.
    Headlight(b, {kNoseFront + 0.05f, kNoseTop - 0.3f, 0}, 1.0f);
    Headlight(b, {kHoodBack - 0.05f, kHoodTop - 0.5f, 0}, -1.0f);
    // Marker lamps at the corners of both ends.
    for (const float s : {-1.0f, 1.0f})
        for (const float z : {-1.15f, 1.15f}) {
            const Vec3 c(s * (kEnd + 0.02f), 1.7f, z);
            model::Cylinder(b, c, c + Vec3(s * 0.08f, 0, 0), 0.08f, kBodyDark, 10);
            // The lamps show pale lenses at the front end and red ones at the rear.
            model::Cylinder(b, c + Vec3(s * 0.08f, 0, 0), c + Vec3(s * 0.09f, 0, 0), 0.06f,
                            s > 0 ? kLens : Color(0.95f, 0.25f, 0.2f, 1.0f), 10);
        }
}

void Horn(MeshBuilder& b, const Paint&) {
    // Stands on the cab roof's top face, so the 0.18 must match the height that Cab gives its roof
    // section.
    const Vec3 base(3.6f, kCabRoof + 0.18f, 0.4f);
    model::Cylinder(b, base, base + Vec3(0, 0.16f, 0), 0.05f, kSteel, 8);
    model::Box(b, base + Vec3(0, 0.2f, 0), {0.3f, 0.08f, 0.3f}, kSteel);
    const float lengths[3] = {0.55f, 0.42f, 0.32f};
    const float across[3] = {-0.1f, 0.0f, 0.1f};
    for (int i = 0; i < 3; ++i) {
        // The middle trumpet points backwards. The two forward ones are then 0.2 apart across,
        // enough for mouths of radius 0.1.
        const float dir = i == 1 ? -1.0f : 1.0f;
        const Vec3 root = base + Vec3(0, 0.26f + 0.04f * i, across[i]);
        model::Frustum(b, root, root + Vec3(dir * lengths[i], 0, 0), 0.03f, 0.1f, kSteel, 12);
    }
}

}  // namespace

void BuildDieselLocomotive(ek::GameObject& root) {
    // The parts share one frame with no offset, so the coordinates in the part functions are the
    // locomotive's own and the pieces meet without further placing.
    loco::Locomotive engine{root, {0.0f, 0.0f, 0.0f}};
    loco::RepairablePart(engine, "Q3_Bogies", Bogies);
    loco::RepairablePart(engine, "Q3_Frame", Frame);
    loco::RepairablePart(engine, "Q3_Engine", Engine);
    loco::RepairablePart(engine, "Q3_Hood", Hood);
    loco::RepairablePart(engine, "Q3_Cab", Cab);
    loco::RepairablePart(engine, "Q3_Radiator", Radiator);
    loco::RepairablePart(engine, "Q3_FuelTank", FuelTank);
    loco::RepairablePart(engine, "Q3_Exhaust", Exhaust);
    loco::RepairablePart(engine, "Q3_Handrails", Handrails);
    loco::RepairablePart(engine, "Q3_Couplers", Couplers);
    // Lights and Horn are added as fitted parts, and their functions take nothing from Paint, so
    // wear does not alter their shape or colours.
    loco::FittedPart(engine, "Q3_Lights", Lights);
    loco::FittedPart(engine, "Q3_Horn", Horn);
}

}  // namespace keel
