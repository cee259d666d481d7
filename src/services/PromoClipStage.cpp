/*
 * Builds a harbour scene out of plain panels and animates it with tweens. BuildPromoStage creates
 * sky, crane, quay, ship, crates, sea and badge in that order, then strings the crate trips, the
 * trolley's return and the badge into one looping sequence. Clouds, halo and waves loop on their
 * own beside it. The heights and times are shared constants that fit together, so changing one
 * usually means checking the others. MakePromoClipLook hands the builder and the phrase names to
 * the clip panel, along with a callback that forwards to whatever BindPromoClipOpened last bound.
 */
#include "services/PromoClipStage.h"

#include <array>
#include <utility>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"
#include "platform/ui/UITweens.h"

namespace keel {

namespace {

using ek::Color;
using ek::Vec2;

// Heights in the stage, canvas units from its bottom.
constexpr float kQuayTop = 190.0f;
// Must match the ship's geometry: the ship stands at 88, its deck starts 104 above that and is 10
// thick, 88 + 104 + 10 = 202.
constexpr float kDeckTop = 202.0f;
// Just clears crates on the quay, whose tops are at 190 + 96 = 286, but not those on the deck, at
// 202 + 96 = 298. Loading therefore runs from the far slot back, so that no crate is carried
// through one already set down.
constexpr float kLiftBottom = 288.0f;
// The trolley hangs from 444 and is 22 high, so its lower edge, where the cable starts, is at 422.
constexpr float kTrolleyBottom = 422.0f;
constexpr float kCrate = 96.0f;
// The trolley is built here and brought back here before the loop ends, so the restart does not
// make it jump.
constexpr float kTrolleyRest = 520.0f;
// The cable runs a little into the crate, so that no gap shows.
constexpr float kCableOverlap = 6.0f;
constexpr float kIdleCable = 30.0f;
// Has to exceed the loading and the trolley's return, which end at 4.8 s; the rest is a pause on
// the finished picture.
constexpr float kLoopSeconds = 7.5f;

const Color kSky{0.56f, 0.78f, 0.93f, 1.0f};
const Color kCraneYellow{0.96f, 0.74f, 0.16f, 1.0f};
const Color kSteel{0.22f, 0.25f, 0.3f, 1.0f};
const Color kHull{0.74f, 0.2f, 0.18f, 1.0f};
const Color kWhite{0.95f, 0.95f, 0.93f, 1.0f};
const Color kWindow{0.22f, 0.36f, 0.52f, 1.0f};

// One crate's journey; both x values are stage coordinates and are used for the crate and the
// trolley alike.
struct CrateRun {
    Color color;
    float quayX;  // centre on the quay
    float slotX;  // centre on the deck
};

// The first crate goes to the far end of the deck.
const std::array<CrateRun, 3> kCrates{{
    {{0.96f, 0.6f, 0.13f, 1.0f}, 348.0f, 890.0f},
    {{0.98f, 0.84f, 0.22f, 1.0f}, 244.0f, 780.0f},
    {{0.3f, 0.7f, 0.42f, 1.0f}, 140.0f, 670.0f},
}};

// A shape placed by its pivot, `position` from the bottom-left corner of `parent`.
ek::Image& Shape(ek::GameObject& parent, const char* name, Vec2 pivot, Vec2 position, Vec2 size,
                 Color color, float radius = 0.0f) {
    ek::ui::Layout layout;
    // Both anchors sit on the parent's bottom-left corner, so the tweens' x and y targets are
    // plain parent coordinates. For a child shape the parent is the enclosing shape: a centred
    // pivot at {48, 48} is the middle of a 96-unit crate.
    layout.anchorMin = layout.anchorMax = Vec2(0.0f);
    layout.pivot = pivot;
    layout.position = position;
    layout.size = size;
    ek::Image& image = ek::ui::CreatePanel(parent, name, layout, color, radius);
    // Decoration only: the shapes must not take pointer input.
    image.SetRaycastTarget(false);
    return image;
}

ek::RectTransform& RectOf(ek::Image& image) {
    return *image.GetRectTransform();
}

// The cable length that reaches a crate whose bottom is at the given height. On the quay: 422 -
// (190 + 96) + 6 = 142; lifted: 422 - (288 + 96) + 6 = 44; on the deck: 422 - (202 + 96) + 6 =
// 130.
float CableTo(float crateBottom) {
    return kTrolleyBottom - (crateBottom + kCrate) + kCableOverlap;
}

// Comes first because the sky fills the whole stage and everything else belongs in front of it.
// Without a tween manager the same shapes are made but stand still.
void BuildSky(ek::GameObject& stage, ek::TweenManager* tweens) {
    ek::ui::CreatePanel(stage, "Sky", ek::ui::Layout::Fill(), kSky, 24.0f).SetRaycastTarget(false);
    Shape(stage, "Haze", {0, 0}, {0, 110}, {1380, 90}, {0.72f, 0.86f, 0.95f, 1.0f});
    // Separate from the sun, so that the halo can pulse while the disc keeps its size.
    ek::Image& halo = Shape(stage, "SunHalo", {0.5f, 0.5f}, {1060, 410}, {170, 170},
                            {1.0f, 0.93f, 0.6f, 0.35f}, 85.0f);
    Shape(stage, "Sun", {0.5f, 0.5f}, {1060, 410}, {108, 108}, {1.0f, 0.87f, 0.42f, 1.0f}, 54.0f);
    const std::array<Vec2, 2> clouds{{{260, 380}, {820, 420}}};
    for (size_t i = 0; i < clouds.size(); ++i) {
        ek::Image& cloud =
            Shape(stage, "Cloud", {0.5f, 0.5f}, clouds[i], {150, 46}, {1, 1, 1, 0.92f}, 23.0f);
        Shape(cloud.gameObject(), "Puff", {0.5f, 0.0f}, {62, 20}, {84, 60}, {1, 1, 1, 1}, 30.0f);
        if (!tweens) continue;
        // The clouds drift towards each other and back: the first from 260 to 400, the second from
        // 820 to 710.
        ek::DOAnchorPosX(*tweens, RectOf(cloud), clouds[i].x + (i == 0 ? 140.0f : -110.0f), 6.0f)
            .SetEase(ek::Ease::InOutSine)
            .SetLoops(-1, ek::LoopType::Yoyo)
            .SetUnscaled();
    }
    if (tweens)
        ek::DOScale(*tweens, halo.gameObject(), ek::Vec3(1.15f, 1.15f, 1.0f), 1.4f)
            .SetEase(ek::Ease::InOutSine)
            .SetLoops(-1, ek::LoopType::Yoyo)
            .SetUnscaled();
}

// The crane's moving part: the trolley on the jib with its cable.
struct Crane {
    // Not owned: both rects belong to objects of the stage and serve here only as tween targets.
    ek::RectTransform* trolley;
    ek::RectTransform* cable;
};

Crane BuildCrane(ek::GameObject& stage) {
    Shape(stage, "CranePost", {0.5f, 0.0f}, {70, kQuayTop}, {30, 300}, kCraneYellow);
    Shape(stage, "CounterWeight", {1.0f, 0.0f}, {44, 438}, {62, 38}, kSteel, 4.0f);
    Shape(stage, "Jib", {0.0f, 0.0f}, {40, 444}, {900, 24}, kCraneYellow);
    Shape(stage, "JibRail", {0.0f, 0.0f}, {40, 444}, {900, 6}, {0.7f, 0.5f, 0.1f, 1.0f});
    ek::Image& cab = Shape(stage, "Cab", {0.0f, 1.0f}, {86, 444}, {58, 52}, kSteel, 6.0f);
    Shape(cab.gameObject(), "CabWindow", {0.5f, 0.5f}, {29, 30}, {40, 22}, {0.6f, 0.8f, 0.95f, 1});
    ek::Image& trolley =
        Shape(stage, "Trolley", {0.5f, 1.0f}, {kTrolleyRest, 444}, {46, 22}, kSteel, 4.0f);
    ek::ui::Layout hanging;
    // Anchored to the middle of the trolley's lower edge with the pivot at its own top, so the
    // cable follows the trolley and a greater height lengthens it downwards only.
    hanging.anchorMin = hanging.anchorMax = Vec2(0.5f, 0.0f);
    hanging.pivot = Vec2(0.5f, 1.0f);
    hanging.size = Vec2(5.0f, kIdleCable);
    ek::Image& cable =
        ek::ui::CreatePanel(trolley.gameObject(), "Cable", hanging, {0.14f, 0.14f, 0.17f, 1.0f});
    cable.SetRaycastTarget(false);
    return {&RectOf(trolley), &RectOf(cable)};
}

void BuildQuayAndShip(ek::GameObject& stage) {
    Shape(stage, "Quay", {0, 0}, {0, 0}, {410, kQuayTop}, {0.5f, 0.48f, 0.45f, 1.0f});
    Shape(stage, "QuayEdge", {0, 0}, {0, kQuayTop - 12}, {410, 12}, {0.64f, 0.62f, 0.58f, 1});
    Shape(stage, "Bollard", {0.5f, 0.0f}, {398, kQuayTop}, {14, 18}, kSteel, 3.0f);

    // A group for the ship's parts, whose positions below are therefore relative to the point
    // {580, 88} of the stage.
    ek::GameObject& ship =
        ek::ui::CreateRect(stage, "Ship", ek::ui::Layout::At({0, 0}, {580, 88}, {640, 200}))
            .gameObject();
    Shape(ship, "Hull", {0, 0}, {0, 0}, {640, 104}, kHull, 30.0f);
    Shape(ship, "Stripe", {0, 0}, {24, 78}, {592, 10}, kWhite, 5.0f);
    Shape(ship, "Deck", {0, 0}, {18, 104}, {500, 10}, {0.5f, 0.38f, 0.28f, 1.0f});
    ek::Image& bridge = Shape(ship, "Bridge", {0, 0}, {524, 104}, {100, 112}, kWhite, 8.0f);
    for (int i = 0; i < 3; ++i)
        Shape(bridge.gameObject(), "Window", {0.5f, 0.5f}, {22.0f + 28.0f * i, 84}, {20, 18},
              kWindow, 3.0f);
    Shape(ship, "Funnel", {0, 0}, {556, 216}, {40, 44}, kHull, 4.0f);
    Shape(ship, "FunnelTop", {0, 0}, {556, 248}, {40, 12}, {0.12f, 0.12f, 0.14f, 1.0f});
}

// The pivot is at the bottom centre, so the crate's anchored y is the height of its underside and
// can be tweened straight to kLiftBottom and kDeckTop.
ek::RectTransform& BuildCrate(ek::GameObject& stage, const CrateRun& run) {
    ek::Image& crate = Shape(stage, "Crate", {0.5f, 0.0f}, {run.quayX, kQuayTop}, {kCrate, kCrate},
                             run.color, 6.0f);
    // Darkens the crate's own colour to 78 percent and leaves its alpha alone.
    const Color dark = run.color * Color(0.78f, 0.78f, 0.78f, 1.0f);
    Shape(crate.gameObject(), "Panel", {0.5f, 0.5f}, {48, 48}, {74, 74}, dark, 4.0f);
    Shape(crate.gameObject(), "Board", {0.5f, 0.5f}, {48, 48}, {74, 14}, run.color);
    return RectOf(crate);
}

// Spans heights 0 to 120 and so overlaps the hull from 88 up; built after the ship and the quay.
void BuildSea(ek::GameObject& stage, ek::TweenManager* tweens) {
    Shape(stage, "Sea", {0, 0}, {0, 0}, {1380, 120}, {0.12f, 0.43f, 0.62f, 1.0f});
    Shape(stage, "SeaLight", {0, 0}, {0, 104}, {1380, 16}, {0.22f, 0.56f, 0.74f, 1.0f});
    ek::GameObject& waves =
        ek::ui::CreateRect(stage, "Waves", ek::ui::Layout::At({0, 0}, {-95, 70}, {1570, 40}))
            .gameObject();
    // Seventeen waves 95 apart put the last one 1520 into the layer. With the layer sliding from
    // -95 to 0 that is stage x 1425 to 1520, so the waves reach past the right edge at 1380
    // throughout.
    for (int i = 0; i < 17; ++i) {
        const float y = (i % 2 == 0) ? 30.0f : 8.0f;
        Shape(waves, "Wave", {0.0f, 0.0f}, {95.0f * i, y}, {52, 8}, {1, 1, 1, 0.35f}, 4.0f);
    }
    if (tweens)
        ek::DOAnchorPosX(*tweens, *waves.GetComponent<ek::RectTransform>(), 0.0f, 2.4f)
            .SetEase(ek::Ease::Linear)
            .SetLoops(-1, ek::LoopType::Restart)
            .SetUnscaled();
}

// The reward of a level ship: the price doubles.
ek::GameObject& BuildBadge(ek::GameObject& stage) {
    ek::Image& badge = Shape(stage, "Badge", {0.5f, 0.5f}, {780, 370}, {124, 124},
                             {1.0f, 0.8f, 0.25f, 1.0f}, 62.0f);
    Shape(badge.gameObject(), "Rim", {0.5f, 0.5f}, {62, 62}, {104, 104}, {1.0f, 0.9f, 0.5f, 1},
          52.0f);
    ek::ui::TextStyle style;
    style.fontSize = 54.0f;
    style.bold = true;
    style.color = {0.42f, 0.24f, 0.05f, 1.0f};
    ek::ui::CreateText(badge.gameObject(), "Times", ek::ui::Layout::Fill(), "\u00d72", style);
    // Starts invisible at zero scale; the clip grows it once the ship is loaded.
    badge.gameObject().SetLocalScale(ek::Vec3(0.0f, 0.0f, 1.0f));
    return badge.gameObject();
}

// One crate's trip, starting at `at` seconds: the trolley goes over it, lowers the cable,
// lifts the crate, carries it over the ship and sets it down on the deck.
void AddCrateTrip(ek::Sequence& clip, ek::TweenManager& tweens, const Crane& crane,
                  ek::RectTransform& crate, const CrateRun& run, float at) {
    using ek::Ease;
    // The steps follow each other without gaps: over the crate until 0.28, cable down until 0.46,
    // lift until 0.74, carry until 1.14, lower until 1.32, cable up until 1.40.
    clip.Insert(
        at, ek::DOAnchorPosX(tweens, *crane.trolley, run.quayX, 0.28f).SetEase(Ease::InOutSine));
    clip.Insert(at + 0.28f, ek::DOSizeDelta(tweens, *crane.cable, {5, CableTo(kQuayTop)}, 0.18f)
                                .SetEase(Ease::OutQuad));
    // Cable and crate are separate objects, held together only by equal start, duration and
    // easing. Here the cable shortens from 142 to 44 while the crate rises from 190 to 288, 98
    // units each; a change to one tween needs the same change in its partner.
    clip.Insert(at + 0.46f, ek::DOSizeDelta(tweens, *crane.cable, {5, CableTo(kLiftBottom)}, 0.28f)
                                .SetEase(Ease::InOutSine));
    clip.Insert(at + 0.46f,
                ek::DOAnchorPosY(tweens, crate, kLiftBottom, 0.28f).SetEase(Ease::InOutSine));
    // The crate is not a child of the trolley, so both get the same horizontal tween.
    clip.Insert(at + 0.74f,
                ek::DOAnchorPosX(tweens, *crane.trolley, run.slotX, 0.4f).SetEase(Ease::InOutSine));
    clip.Insert(at + 0.74f,
                ek::DOAnchorPosX(tweens, crate, run.slotX, 0.4f).SetEase(Ease::InOutSine));
    clip.Insert(at + 1.14f, ek::DOSizeDelta(tweens, *crane.cable, {5, CableTo(kDeckTop)}, 0.18f)
                                .SetEase(Ease::OutQuad));
    clip.Insert(at + 1.14f,
                ek::DOAnchorPosY(tweens, crate, kDeckTop, 0.18f).SetEase(Ease::OutQuad));
    // Lets go of the crate: the cable shrinks to its idle length while the crate stays on the
    // deck.
    clip.Insert(at + 1.32f, ek::DOSizeDelta(tweens, *crane.cable, {5, kIdleCable}, 0.08f));
}

}  // namespace

void BuildPromoStage(ek::GameObject& stage) {
    ek::Engine* engine = ek::Engine::TryGet();
    // Without an engine the stage is still built, as a motionless picture with the crates on the
    // quay and the badge hidden.
    ek::TweenManager* tweens = engine ? &engine->tweens() : nullptr;
    BuildSky(stage, tweens);
    const Crane crane = BuildCrane(stage);
    BuildQuayAndShip(stage);
    std::array<ek::RectTransform*, kCrates.size()> crates{};
    for (size_t i = 0; i < kCrates.size(); ++i) crates[i] = &BuildCrate(stage, kCrates[i]);
    BuildSea(stage, tweens);
    ek::GameObject& badge = BuildBadge(stage);
    if (!tweens) return;

    // The whole clip loops; every loop starts again from the full quay.
    ek::Sequence& clip = tweens->CreateSequence(stage);
    // Trips start at 0.2, 1.6 and 3.0 s. The spacing equals the 1.4 s length of a trip, so the
    // single trolley is never driven by two trips at once.
    for (size_t i = 0; i < kCrates.size(); ++i)
        AddCrateTrip(clip, *tweens, crane, *crates[i], kCrates[i], 0.2f + 1.4f * i);
    // The end of the last trip: 0.2 + 1.4 * 3 = 4.4 s.
    const float loaded = 0.2f + 1.4f * kCrates.size();
    constexpr float kReturnSeconds = 0.4f;
    clip.Insert(loaded, ek::DOAnchorPosX(*tweens, *crane.trolley, kTrolleyRest, kReturnSeconds)
                            .SetEase(ek::Ease::InOutSine));
    // Runs alongside the trolley's return and ends at 4.75 s, just before it.
    clip.Insert(loaded,
                ek::DOScale(*tweens, badge, ek::Vec3(1.0f), 0.35f).SetEase(ek::Ease::OutBack));
    // Counted from the end of the return, the latest tween so far: 7.5 - (4.4 + 0.4) = 2.7 s of
    // pause. A tween inserted later than that would lengthen the loop.
    clip.AppendInterval(kLoopSeconds - (loaded + kReturnSeconds));
    clip.SetLoops(-1, ek::LoopType::Restart).SetUnscaled();
}

namespace {

// Kept for the whole program and empty until bound.
std::function<void(ek::PromoClipPanel&)>& BoundClipOpened() {
    static std::function<void(ek::PromoClipPanel&)> onOpened;
    return onOpened;
}

}  // namespace

void BindPromoClipOpened(std::function<void(ek::PromoClipPanel&)> onOpened) {
    BoundClipOpened() = std::move(onOpened);
}

ek::PromoClipLook MakePromoClipLook() {
    ek::PromoClipLook look;
    look.headerPhrase = "GameTitle";
    look.titlePhrase = "AdPromo.Title";
    look.countdownPhrase = "AdPromo.Countdown";
    look.earnedPhrase = "AdPromo.Earned";
    look.skipPhrase = "AdPromo.Skip";
    look.closePhrase = "AdPromo.Close";
    look.buildStage = BuildPromoStage;
    // Looks the callback up when a clip opens instead of copying it now, so a look made before the
    // binding still uses it.
    look.onOpened = [](ek::PromoClipPanel& panel) {
        if (const auto& onOpened = BoundClipOpened()) onOpened(panel);
    };
    return look;
}

}  // namespace keel
