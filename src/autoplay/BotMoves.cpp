#include "autoplay/BotMoves.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/FieldState.h"
#include "playfield/Grid.h"
#include "quest/ScreenFader.h"
#include "session/GameManagerScript.h"
#include "session/PanelRotation.h"
#include "session/UserControlObject.h"

namespace keel {

namespace {

// A person holds a piece a little longer than the hold time when a tap did not take.
constexpr float kHoldSeconds = 0.6f;
// Finger speed of a drag, pixels per second, and the shortest and longest drag.
constexpr float kDragPixelsPerSecond = 900.0f;
constexpr float kShortestDrag = 0.25f;
constexpr float kLongestDrag = 0.9f;
// Tries before giving up on a lift, a button or a carry.
constexpr int kLiftTries = 4;
constexpr int kViewTries = 3;
constexpr int kCarrySteps = 16;
constexpr int kCarryStalls = 6;
// How long a button may take to become reachable, in real seconds.
constexpr double kButtonSeconds = 3.0;

std::string Column(ek::IVec2 c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

ek::IVec2 ColumnOf(const ek::IVec3& cell) {
    return {cell.x, cell.z};
}

// The carried piece has reached its column: the move's glide is over.
bool AtRest(const CustomCargo& cargo) {
    const ek::Vec3 at = cargo.gameObject().LocalPosition();
    const ek::Vec3 wanted(static_cast<float>(cargo.m_currentPos.x),
                          static_cast<float>(cargo.m_heightOfLoad),
                          static_cast<float>(cargo.m_currentPos.z));
    return !cargo.m_isMooving && glm::length(at - wanted) < 1e-3f;
}

float DragSeconds(ek::Vec2 from, ek::Vec2 to) {
    return std::clamp(glm::length(to - from) / kDragPixelsPerSecond, kShortestDrag, kLongestDrag);
}

const char* ButtonName(CargoDirection turn) {
    switch (turn) {
        case CargoDirection::Clockwise:
            return "turn-clockwise";
        case CargoDirection::NotClockwise:
            return "turn-anticlockwise";
        case CargoDirection::UpsideDown:
            return "upside-down";
    }
    return "turn";
}

ek::Button* TurnButton(PanelRotation& panel, CargoDirection turn) {
    switch (turn) {
        case CargoDirection::Clockwise:
            return panel.m_ButtonRotateClock.Get();
        case CargoDirection::NotClockwise:
            return panel.m_ButtonRotateNotClock.Get();
        case CargoDirection::UpsideDown:
            return panel.m_ButtonRotateUpsidedown.Get();
    }
    return nullptr;
}

std::string ErrorLineOf(const PanelRotation& panel) {
    const ek::LocalizedText* line = panel.m_ErrorText.Get();
    return line && !line->Phrase().empty() ? line->Phrase() : "no reason shown";
}

}  // namespace

BotMoves::BotMoves(BotEyes& eyes, BotHands& hands, Limits limits)
    : eyes_(eyes), hands_(hands), limits_(limits) {}

bool BotMoves::Grown(const CustomCargo& cargo) {
    const ek::Vec3 scale = cargo.gameObject().LocalScale();
    return std::abs(scale.x - 1.0f) < 1e-3f && std::abs(scale.y - 1.0f) < 1e-3f &&
           std::abs(scale.z - 1.0f) < 1e-3f;
}

bool BotMoves::Resting(const CustomCargo& cargo) {
    return cargo.m_LayDown && !cargo.m_isMooving && Grown(cargo);
}

bool BotMoves::ScreenClear(const ek::Scene& scene) {
    const ScreenFader* fader = ScreenFader::Find(scene);
    return !fader || (!fader->IsFading() && fader->Alpha() <= 1e-3f);
}

ek::Button* BotMoves::FindUsableButton(const ek::Scene& scene, const char* name) {
    for (ek::Button* button : scene.FindComponents<ek::Button>())
        if (button->gameObject().Name() == name && button->IsUsable()) return button;
    return nullptr;
}

ek::Vec3 BotMoves::CameraPosition() const {
    const ek::Camera* camera = eyes_.Camera();
    return camera ? camera->gameObject().Position() : ek::Vec3(0.0f);
}

std::optional<std::string> BotMoves::Lift(GameManagerScript& session, CustomCargo& cargo,
                                          bool holdFirst) {
    int viewChanges = 0;
    for (int attempt = 0; attempt < kLiftTries;) {
        if (CustomCargo* carried = session.GetSelectedCargo(); carried && !carried->m_LayDown)
            if (auto failure = PutBack(session, *carried)) return failure;
        const std::optional<ek::Vec2> aim = eyes_.AimAtPiece(cargo, false);
        if (!aim) {
            // Hidden or off the screen: another look at it.
            if (viewChanges >= kViewTries) break;
            ChangeView(cargo.gameObject().Position(), viewChanges++);
            continue;
        }
        // When one gesture did not take, the other.
        const bool hold = (attempt++ % 2 == 1) != holdFirst;
        spdlog::debug("Autoplay: {} on {} at ({:.0f}, {:.0f})", hold ? "hold" : "tap",
                      cargo.m_namePrefab, aim->x, aim->y);
        if (hold)
            hands_.Hold(*aim, kHoldSeconds);
        else
            hands_.Tap(*aim);
        const bool lifted = hands_.WaitUntil(
            [&] {
                const CustomCargo* selected = session.GetSelectedCargo();
                const PanelRotation* panel = session.m_PanelRotation.Get();
                return selected && !selected->m_isMooving && !selected->m_LayDown && panel &&
                       panel->IsShown();
            },
            limits_.lift);
        if (lifted && session.GetSelectedCargo() == &cargo) return std::nullopt;
    }
    return "the piece could not be lifted with a tap or a hold";
}

std::optional<std::string> BotMoves::PutBack(GameManagerScript& session, CustomCargo& wrong) {
    spdlog::warn("Autoplay: {} was lifted by mistake; it goes back down", wrong.m_namePrefab);
    // It may still be rising on the crane: the panel shows once it hangs there.
    const PanelRotation* panel = session.m_PanelRotation.Get();
    hands_.WaitUntil([&] { return !wrong.m_isMooving && panel && panel->IsShown(); }, limits_.lift);
    // Left where nothing takes it (between the fields): back where it was lifted first.
    if (!wrong.m_LayDownAvailable) {
        const ek::IVec3 start = wrong.m_startCurrentPos;
        if (auto failure = Carry(wrong, {start.x, start.z})) return failure;
    }
    // What it lay on may be gone (the clear bonus took those piles): the nearest column of
    // its field where it may lie.
    if (!wrong.m_LayDownAvailable)
        if (const std::optional<ek::IVec2> column = NearestPlaceFor(wrong))
            if (auto failure = Carry(wrong, *column)) return failure;
    return LayDown(session, wrong);
}

std::optional<ek::IVec2> BotMoves::NearestPlaceFor(const CustomCargo& cargo) {
    const CustomField* field = cargo.m_ParentField.Get();
    if (!field) return std::nullopt;
    const ek::IVec2 at = ColumnOf(cargo.m_currentPos);
    const ek::IVec3& low = field->m_PosOfMinimalPoint;
    std::optional<ek::IVec2> best;
    int32_t bestDistance = 0;
    for (int32_t x = low.x; x < low.x + field->m_GridSize.x; ++x) {
        for (int32_t z = low.z; z < low.z + field->m_GridSize.z; ++z) {
            const PlacementType verdict =
                field->m_state.PlacementAt(cargo.m_state, {x, 0, z}, nullptr);
            if (verdict == PlacementType::notPossible || verdict == PlacementType::gameover)
                continue;
            const int32_t distance = std::abs(x - at.x) + std::abs(z - at.y);
            if (!best || distance < bestDistance) {
                best = ek::IVec2(x, z);
                bestDistance = distance;
            }
        }
    }
    return best;
}

std::optional<std::string> BotMoves::Turn(GameManagerScript& session, CustomCargo& cargo,
                                          CargoDirection turn) {
    PanelRotation* panel = session.m_PanelRotation.Get();
    if (!panel) return "there is no rotation panel";
    ek::Button* button = TurnButton(*panel, turn);
    if (!button || !button->gameObject().ActiveInHierarchy())
        return std::string("the rotation panel shows no ") + ButtonName(turn) + " button";
    const ek::Mat4 before = cargo.m_CurrentState;
    if (auto failure = TapPanelButton(session, cargo, button, ButtonName(turn), true))
        return failure;
    const ek::Mat4 wanted = QuarterTurn(turn) * before;
    const bool turned = hands_.WaitUntil(
        [&] {
            return !panel->IsWaiting() && !cargo.m_isMooving &&
                   CustomCargo::Matrix4x4NearEqual(cargo.m_CurrentState, wanted);
        },
        limits_.turn);
    if (!turned)
        return std::string("the ") + ButtonName(turn) + " turn did not happen or did not end";
    return std::nullopt;
}

std::optional<std::string> BotMoves::TapPanelButton(GameManagerScript& session, CustomCargo& cargo,
                                                    ek::Button* button, const char* what,
                                                    bool mayMove) {
    PanelRotation* panel = session.m_PanelRotation.Get();
    // Usable once the panel has left its waiting state.
    hands_.WaitUntil([&] { return !panel->IsWaiting() && !cargo.m_isMooving; }, limits_.turn);
    for (int tries = 0; tries <= kViewTries; ++tries) {
        if (!button->Interactable())
            return std::string("the ") + what + " button cannot be used (" + ErrorLineOf(*panel) +
                   ")";
        if (const std::optional<ek::Vec2> aim = eyes_.AimAtButton(*button)) {
            hands_.Tap(*aim);
            return std::nullopt;
        }
        // The panel hangs at the piece: carry the piece where the button shows (while the
        // piece may still go anywhere), else bring it towards the middle of the screen.
        if (mayMove && tries == 0)
            if (std::optional<ek::IVec2> column = ColumnShowingButton(session, cargo, *button))
                if (const auto failure = Carry(cargo, *column); !failure) continue;
        ChangeView(cargo.gameObject().Position(), tries);
    }
    return std::string("the ") + what + " button stays off the screen or covered";
}

std::optional<ek::IVec2> BotMoves::ColumnShowingButton(const GameManagerScript& session,
                                                       const CustomCargo& cargo,
                                                       const ek::Button& button) const {
    const auto* rect = button.gameObject().GetComponent<ek::RectTransform>();
    const std::optional<ek::Vec2> piece = eyes_.ScreenOf(cargo.gameObject().Position());
    if (!rect || !piece) return std::nullopt;
    // The button keeps its place beside the piece on the screen.
    const ek::Rect now = rect->ScreenRect(ek::IVec2(eyes_.ScreenSize()));
    const ek::Vec2 offset = now.Min() - *piece;
    const ek::IVec2 at = ColumnOf(cargo.m_currentPos);
    std::optional<ek::IVec2> best;
    for (int32_t x = session.m_LimitMovingMinimum.x; x <= session.m_LimitMovingMaximum.x; ++x) {
        for (int32_t z = session.m_LimitMovingMinimum.y; z <= session.m_LimitMovingMaximum.y; ++z) {
            const std::optional<ek::Vec2> there = eyes_.ScreenOf(
                ek::Vec3(static_cast<float>(x), static_cast<float>(cargo.m_heightOfLoad),
                         static_cast<float>(z)));
            if (!there) continue;
            const ek::Vec2 low = *there + offset;
            const ek::Vec2 high = low + ek::Vec2(now.width, now.height);
            if (!eyes_.OnScreen(low) || !eyes_.OnScreen(high)) continue;
            const ek::IVec2 d = ek::IVec2(x, z) - at;
            const ek::IVec2 b = best ? *best - at : ek::IVec2(0);
            if (!best || std::abs(d.x) + std::abs(d.y) < std::abs(b.x) + std::abs(b.y))
                best = ek::IVec2(x, z);
        }
    }
    return best;
}

std::optional<std::string> BotMoves::Carry(CustomCargo& cargo, ek::IVec2 target) {
    int stalls = 0;
    for (int step = 0; step < kCarrySteps; ++step) {
        const ek::IVec2 at = ColumnOf(cargo.m_currentPos);
        if (at == target) return std::nullopt;
        if (DragTowards(cargo, target)) {
            hands_.WaitUntil([&] { return AtRest(cargo); }, limits_.move);
            if (ColumnOf(cargo.m_currentPos) != at) continue;
        } else {
            // No drag fits the screen from here: bring the way to the middle of the screen.
            const ek::Vec3 there(static_cast<float>(target.x),
                                 static_cast<float>(cargo.m_heightOfLoad),
                                 static_cast<float>(target.y));
            const ek::Vec3 middle = 0.5f * (cargo.gameObject().Position() + there);
            ChangeView(stalls % 2 == 0 ? middle : cargo.gameObject().Position(), stalls);
        }
        if (++stalls >= kCarryStalls) break;
    }
    return "the piece could not be dragged from " + Column(ColumnOf(cargo.m_currentPos)) + " to " +
           Column(target);
}

bool BotMoves::DragTowards(CustomCargo& cargo, ek::IVec2 target) {
    const ek::IVec2 delta = target - ColumnOf(cargo.m_currentPos);
    const int32_t longest = std::max(std::abs(delta.x), std::abs(delta.y));
    if (longest == 0) return false;
    // Parts of the way: all of it, then shorter stretches of it, then along one axis only.
    std::vector<ek::IVec2> parts;
    for (int32_t k = longest; k >= 1; --k) {
        const float f = static_cast<float>(k) / static_cast<float>(longest);
        parts.emplace_back(static_cast<int32_t>(std::lround(delta.x * f)),
                           static_cast<int32_t>(std::lround(delta.y * f)));
    }
    for (int32_t k = std::abs(delta.x); k >= 1; --k)
        parts.emplace_back(k * (delta.x > 0 ? 1 : -1), 0);
    for (int32_t k = std::abs(delta.y); k >= 1; --k)
        parts.emplace_back(0, k * (delta.y > 0 ? 1 : -1));

    // A finger on the piece drags on the plane at the piece's drag height, a finger on its
    // shadow on the ground plane; the shadow leaves the finger nearer the cells it aims at.
    struct Grip {
        std::optional<ek::Vec2> aim;
        float planeY;
    };
    struct Stroke {
        ek::Vec2 from{0.0f};
        ek::Vec2 to{0.0f};
        ek::IVec2 part{0};
        int32_t left = 0;
    };
    const auto bestStroke = [&](bool gripInDragZone) {
        const Grip grips[] = {
            {eyes_.AimAtShadow(cargo, gripInDragZone), UserControlObject::kShadowDragPlaneY},
            {eyes_.AimAtPiece(cargo, gripInDragZone), UserControlObject::kCargoDragPlaneY}};
        std::optional<Stroke> best;
        for (const Grip& grip : grips) {
            if (!grip.aim) continue;
            const std::optional<ek::Vec3> start = eyes_.OnPlane(*grip.aim, grip.planeY);
            if (!start) continue;
            for (ek::IVec2 part : parts) {
                const ek::IVec2 rest = delta - part;
                const int32_t left = std::abs(rest.x) + std::abs(rest.y);
                if (best && left >= best->left) continue;
                const std::optional<ek::Vec2> end =
                    eyes_.ScreenOf(*start + ek::Vec3(static_cast<float>(part.x), 0.0f,
                                                     static_cast<float>(part.y)));
                if (end && eyes_.InDragZone(*end)) best = Stroke{*grip.aim, *end, part, left};
            }
        }
        return best;
    };
    // A piece carried high over a tall pile shows near the top of the screen, its shadow
    // hidden between the fields, and the camera's box may keep a pan from bringing it down:
    // the finger then takes it where it shows and drags it into the zone. The camera drifts
    // only while the finger is near the edge; the next stroke starts from where the piece went.
    std::optional<Stroke> best = bestStroke(true);
    if (!best) best = bestStroke(false);
    if (!best) return false;
    spdlog::debug("Autoplay: drag from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}) by ({}, {})",
                  best->from.x, best->from.y, best->to.x, best->to.y, best->part.x, best->part.y);
    hands_.Drag(best->from, best->to, DragSeconds(best->from, best->to));
    return true;
}

std::optional<std::string> BotMoves::LayDown(GameManagerScript& session, CustomCargo& cargo) {
    PanelRotation* panel = session.m_PanelRotation.Get();
    if (!panel) return "there is no rotation panel";
    ek::Button* button = panel->m_ButtonLayDown.Get();
    if (!button || !button->gameObject().ActiveInHierarchy())
        return "the rotation panel shows no lay-down button";
    hands_.WaitUntil([&] { return AtRest(cargo); }, limits_.move);
    if (auto failure = TapPanelButton(session, cargo, button, "lay-down", false)) return failure;
    const bool landed = hands_.WaitUntil(
        [&] {
            return cargo.m_LayDown && !cargo.m_isMooving && session.GetSelectedCargo() != &cargo;
        },
        limits_.landing);
    if (!landed) return "the piece did not come to rest after the lay-down tap";
    return std::nullopt;
}

// ---- the camera, by hand ----

bool BotMoves::PanToCentre(const ek::Vec3& world) {
    const std::optional<ek::Vec3> seen = eyes_.OnPlane(eyes_.ScreenCentre(), world.y);
    if (!seen) return false;
    // The camera must move by this much over the ground for the point to show in the middle.
    ek::Vec3 shift = world - *seen;
    shift.y = 0.0f;
    if (glm::length(shift) < 0.25f) return false;
    const ek::Vec3 before = CameraPosition();
    const std::vector<ek::Vec2> free = eyes_.FreePoints();
    // The finger keeps its ground point under it: dragged from A to B, the camera moves by the
    // ground point of A less that of B. A long way is panned as far as one stroke reaches.
    for (float part : {1.0f, 0.6f, 0.35f}) {
        for (ek::Vec2 a : free) {
            const std::optional<ek::Vec3> ground = eyes_.OnPlane(a, 0.0f);
            if (!ground) continue;
            const std::optional<ek::Vec2> b = eyes_.ScreenOf(*ground - part * shift);
            if (!b || !eyes_.OnScreen(*b)) continue;
            hands_.Drag(a, *b, DragSeconds(a, *b));
            const ek::Vec3 after = CameraPosition();
            spdlog::debug(
                "Autoplay: pan from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}); camera moved "
                "{:.2f} of {:.2f}",
                a.x, a.y, b->x, b->y, glm::length(after - before), glm::length(part * shift));
            return glm::length(after - before) > 0.05f;
        }
    }
    return false;
}

void BotMoves::TurnCamera(float degrees) {
    const ek::Vec2 size = eyes_.ScreenSize();
    const float spread = 0.3f * std::min(size.x, size.y);
    // Both fingers on the scene, not on a screen control.
    for (ek::Vec2 centre :
         {eyes_.ScreenCentre(), ek::Vec2(0.5f, 0.3f) * size, ek::Vec2(0.5f, 0.7f) * size}) {
        const ek::Vec2 half(0.5f * spread, 0.0f);
        if (eyes_.ControlUnder(centre - half) || eyes_.ControlUnder(centre + half)) continue;
        spdlog::debug("Autoplay: two-finger turn by {} degrees", degrees);
        hands_.TwoFingerTurn(centre, spread, degrees, 0.4f + std::abs(degrees) / 180.0f);
        return;
    }
}

void BotMoves::ChangeView(const ek::Vec3& focus, int attempt) {
    // A pan first; then, as the view from this side cannot show it, from the other side of
    // the yard (a far row comes near), then from the side.
    switch (attempt % 3) {
        case 0:
            if (!PanToCentre(focus)) TurnCamera(180.0f);
            break;
        case 1:
            TurnCamera(180.0f);
            PanToCentre(focus);
            break;
        default:
            TurnCamera(90.0f);
            PanToCentre(focus);
            break;
    }
}

bool BotMoves::TapButton(const ek::Button& button) {
    // A screen that has just opened swallows touches until its opening has played.
    hands_.WaitUntil([&] { return eyes_.AimAtButton(button).has_value(); }, kButtonSeconds);
    const std::optional<ek::Vec2> aim = eyes_.AimAtButton(button);
    if (aim) hands_.Tap(*aim);
    return aim.has_value();
}

}  // namespace keel
