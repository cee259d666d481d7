#include "autoplay/LogicBot.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "levels/LevelLogic.h"
#include "levels/LevelModes.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "quest/ScreenFader.h"
#include "run/CurrentLevelInfo.h"
#include "session/GameManagerScript.h"
#include "session/ILevelFlow.h"
#include "session/ILevelManager.h"
#include "session/PanelRotation.h"
#include "session/UserControlObject.h"

namespace keel {

namespace {

// The next-level panel's button, found by its name as a player finds it by its look.
constexpr const char* kNextLevelButtonName = "ButtonNextLevel";
constexpr const char* kNotDesigned = "has no pieces yet (still to be designed)";
// A person holds a piece a little longer than the hold time when a tap did not take.
constexpr float kHoldSeconds = 0.6f;
// A quiet moment after a level appears, as a player takes a look first.
constexpr double kLookSeconds = 0.5;
// Finger speed of a drag, pixels per second, and the shortest and longest drag.
constexpr float kDragPixelsPerSecond = 900.0f;
constexpr float kShortestDrag = 0.25f;
constexpr float kLongestDrag = 0.9f;
// Tries before giving up on a lift, a button or a carry.
constexpr int kLiftTries = 4;
constexpr int kViewTries = 3;
constexpr int kCarrySteps = 16;
constexpr int kCarryStalls = 6;

double WallSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

std::string Cell(const ek::IVec3& c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) +
           ")";
}

std::string Column(ek::IVec2 c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

ek::IVec2 ColumnOf(const ek::IVec3& cell) {
    return {cell.x, cell.z};
}

bool Grown(const CustomCargo& cargo) {
    const ek::Vec3 scale = cargo.gameObject().LocalScale();
    return std::abs(scale.x - 1.0f) < 1e-3f && std::abs(scale.y - 1.0f) < 1e-3f &&
           std::abs(scale.z - 1.0f) < 1e-3f;
}

bool Resting(const CustomCargo& cargo) {
    return cargo.m_LayDown && !cargo.m_isMooving && Grown(cargo);
}

// The carried piece has reached its column: the move's glide is over.
bool AtRest(const CustomCargo& cargo) {
    const ek::Vec3 at = cargo.gameObject().LocalPosition();
    const ek::Vec3 wanted(static_cast<float>(cargo.m_currentPos.x),
                          static_cast<float>(cargo.m_heightOfLoad),
                          static_cast<float>(cargo.m_currentPos.z));
    return !cargo.m_isMooving && glm::length(at - wanted) < 1e-3f;
}

bool ScreenClear(const ek::Scene& scene) {
    const ScreenFader* fader = ScreenFader::Find(scene);
    return !fader || (!fader->IsFading() && fader->Alpha() <= 1e-3f);
}

float DragSeconds(ek::Vec2 from, ek::Vec2 to) {
    return std::clamp(glm::length(to - from) / kDragPixelsPerSecond, kShortestDrag, kLongestDrag);
}

ek::Button* FindUsableButton(const ek::Scene& scene, const char* name) {
    for (ek::Button* button : scene.FindComponents<ek::Button>())
        if (button->gameObject().Name() == name && button->IsUsable()) return button;
    return nullptr;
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

// "move 9 (piece 1 objects/obj1: storage -> ship at (3, 0, 6), turns Clockwise)".
std::string DescribeMove(size_t index, const SolverMove& move, const SolverLevel& level) {
    return "move " + std::to_string(index + 1) + " (" + FormatMove(move, level) + ")";
}

}  // namespace

const char* OutcomeName(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::passed:
            return "passed";
        case LevelOutcome::failed:
            return "failed";
        case LevelOutcome::skipped:
            return "skipped";
    }
    return "?";
}

// What the bot knows of the level it plays.
struct LogicBot::Level {
    LevelReport* report = nullptr;
    GameManagerScript* session = nullptr;
    SolverLevel solverLevel;
    SolveResult solution;
    std::vector<ek::Handle<CustomCargo>> pieces;  // by the solver's piece index

    CustomField& FieldOf(SolverField field) const {
        return field == SolverField::ship ? *session->m_Ship : *session->m_Storage;
    }
};

LogicBot::LogicBot(ek::Engine& engine) : LogicBot(engine, Limits{}) {}

LogicBot::LogicBot(ek::Engine& engine, Limits limits)
    : engine_(engine), limits_(limits), eyes_(engine), hands_(engine) {}

// ---- what the game is on ----

GameManagerScript* LogicBot::Session() const {
    return engine_.scene().FindComponent<GameManagerScript>();
}

int32_t LogicBot::SceneLoads() const {
    return engine_.scenes().LoadCount();
}

int32_t LogicBot::Pack() const {
    return CurrentLevelInfo::Global().LogicPack();
}

int32_t LogicBot::LevelIndex() const {
    return GameMoney::GetInstance().GetLevelNum(Pack());
}

int32_t LogicBot::PackSize() const {
    const auto found = GameMoney::m_MaxLevelsInfo.find(Pack());
    return found == GameMoney::m_MaxLevelsInfo.end() ? 0 : found->second;
}

ek::Vec3 LogicBot::CameraPosition() const {
    const ek::Camera* camera = eyes_.Camera();
    return camera ? camera->gameObject().Position() : ek::Vec3(0.0f);
}

// ---- a pack, a level ----

std::vector<LevelReport> LogicBot::PlayPack(
    const std::function<void(const LevelReport&)>& onLevel) {
    std::vector<LevelReport> reports;
    while (hands_.Usable() && LevelIndex() >= 0 && LevelIndex() < PackSize()) {
        reports.push_back(PlayLevel());
        if (onLevel) onLevel(reports.back());
        if (reports.back().outcome != LevelOutcome::passed) break;
    }
    return reports;
}

LevelReport LogicBot::PlayLevel() {
    const double wallStart = WallSeconds();
    const double gameStart = hands_.GameTime();
    LevelReport report;
    report.pack = Pack();
    report.packSize = PackSize();
    const int32_t n = LevelIndex();
    report.level = n + 1;
    const auto finish = [&](LevelOutcome outcome, std::string note) {
        report.outcome = outcome;
        report.note = std::move(note);
        report.gameSeconds = hands_.GameTime() - gameStart;
        report.wallSeconds = WallSeconds() - wallStart;
        if (outcome == LevelOutcome::failed)
            spdlog::error("Autoplay: logic{} level {} failed: {}", report.pack, report.level,
                          report.note);
        return report;
    };

    if (!hands_.Usable()) return finish(LevelOutcome::failed, "the engine has no scripted input");
    if (!LevelModes::Current().IsLogicPack())
        return finish(LevelOutcome::failed, "the play scene is not playing a logic pack");
    if (n < 0 || n >= report.packSize)
        return finish(LevelOutcome::failed, "the pack is already finished");

    GameManagerScript* session = nullptr;
    switch (WaitForLevel(n, session)) {
        case Build::ready:
            break;
        case Build::empty:
            return finish(LevelOutcome::skipped, kNotDesigned);
        case Build::notBuilt:
            return finish(LevelOutcome::failed,
                          fmt::format("the level was not built within {:g} s", limits_.levelReady));
    }

    Level level;
    level.report = &report;
    level.session = session;
    if (auto failure = Prepare(*session, level)) return finish(LevelOutcome::failed, *failure);
    hands_.Wait(kLookSeconds);
    for (size_t i = 0; i < level.solution.moves.size(); ++i) {
        if (auto failure = PlayMove(level, i))
            return finish(
                LevelOutcome::failed,
                DescribeMove(i, level.solution.moves[i], level.solverLevel) + ": " + *failure);
    }

    // The game's own rule decides: the pack's level index must move on.
    if (!hands_.WaitUntil([&] { return LevelIndex() == n + 1; }, limits_.completion))
        return finish(LevelOutcome::failed,
                      "every piece is on the ship, but the game did not count the level "
                      "complete (level index still " +
                          std::to_string(LevelIndex()) + ")");
    report.levelIndexAfter = LevelIndex();
    if (auto* caption = session->gameObject().GetScene().Find(LevelLogicBase::kCaptionPath))
        if (auto* text = caption->GetComponent<ek::LocalizedText>()) {
            report.captionPhrase = text->Phrase();
            report.captionLevelsDone = text->Param1();
        }
    FollowLevelFlow(report, n + 1);
    return finish(report.outcome, report.note);
}

LogicBot::Build LogicBot::WaitForLevel(int32_t n, GameManagerScript*& session) {
    bool empty = false;
    const auto built = [&] {
        session = Session();
        if (!session || !session->m_GlobalLevelManager || LevelIndex() != n) return false;
        if (!ScreenClear(engine_.scene()) || session->IsShipExchangeRunning()) return false;
        CustomField* ship = session->m_Ship.Get();
        CustomField* storage = session->m_Storage.Get();
        if (!ship || !storage || !ship->m_ReadyAfterExchangeShip) return false;
        const std::vector<OneFieldInfo> records = session->m_GlobalLevelManager->GetConfigLevel();
        const OneFieldInfo* record = FindFieldRecord(records, kStorageFieldId);
        const size_t expected = record ? record->listOfCargos.size() : 0;
        empty = expected == 0;
        if (empty) return true;
        // Every piece in place and grown in (a restored level may have some on the ship).
        const auto resting = [](const std::vector<CustomCargo*>& pieces) {
            return std::all_of(pieces.begin(), pieces.end(),
                               [](const CustomCargo* c) { return Resting(*c); });
        };
        return !session->GetSelectedCargo() &&
               storage->m_listCargos.size() + ship->m_listCargos.size() >= expected &&
               resting(storage->m_listCargos) && resting(ship->m_listCargos);
    };
    if (!hands_.WaitUntil(built, limits_.levelReady)) return Build::notBuilt;
    return empty ? Build::empty : Build::ready;
}

std::optional<std::string> LogicBot::Prepare(GameManagerScript& session, Level& level) {
    const std::vector<OneFieldInfo> records = session.m_GlobalLevelManager->GetConfigLevel();
    level.solverLevel = LogicSolverLevel(records);
    level.report->pieces = static_cast<int32_t>(level.solverLevel.pieces.size());
    if (!session.m_Ship->m_listCargos.empty())
        return "the ship already holds pieces when the level begins (a saved snapshot?)";

    // Each record's piece in the storage, as a player matches the picture to the plan.
    CustomField& storage = *session.m_Storage;
    std::vector<CustomCargo*> unmatched = storage.m_listCargos;
    for (size_t i = 0; i < level.solverLevel.pieces.size(); ++i) {
        const infoOneCargo& record = level.solverLevel.pieces[i];
        const auto found =
            std::find_if(unmatched.begin(), unmatched.end(), [&](const CustomCargo* cargo) {
                return cargo->m_namePrefab == record.szPrefabName &&
                       cargo->m_currentPos - storage.m_PosOfMinimalPoint == record.currentPos &&
                       CustomCargo::Matrix4x4NearEqual(cargo->m_CurrentState, record.currentState);
            });
        if (found == unmatched.end())
            return "the storage has no " + record.szPrefabName + " at " + Cell(record.currentPos) +
                   " as the level's records list it (a saved snapshot?)";
        level.pieces.emplace_back(*found);
        unmatched.erase(found);
    }

    level.solution = SolveLevel(level.solverLevel, CatalogFromTemplates(engine_.templates()));
    if (!level.solution.Solved())
        return std::string("the solver found no answer: ") + StatusName(level.solution.status) +
               " (" + level.solution.reason + ")";
    level.report->moves = static_cast<int32_t>(level.solution.moves.size());
    return std::nullopt;
}

void LogicBot::FollowLevelFlow(LevelReport& report, int32_t levelsDone) {
    report.outcome = LevelOutcome::passed;
    if (levelsDone < report.packSize) {
        GameManagerScript* next = nullptr;
        switch (WaitForLevel(levelsDone, next)) {
            case Build::ready:
                report.note = "next level built";
                break;
            case Build::empty:
                report.note = std::string("the next level ") + kNotDesigned;
                break;
            case Build::notBuilt:
                report.outcome = LevelOutcome::failed;
                report.note = "completed, but the next level was not built";
                break;
        }
        return;
    }
    // The pack is finished: the next-level panel opens a little later; its button goes on.
    const int32_t loads = SceneLoads();
    std::optional<ek::Vec2> aim;
    const bool shown = hands_.WaitUntil(
        [&] {
            ek::Button* button = FindUsableButton(engine_.scene(), kNextLevelButtonName);
            aim = button ? eyes_.AimAtButton(*button) : std::nullopt;
            return aim.has_value();
        },
        limits_.nextLevelPanel);
    if (!shown) {
        const ek::GameObject* camera = engine_.scene().Find(ILevelFlow::kMainCameraPath);
        if (camera && camera->GetComponent<ILevelFlow>()) {
            report.outcome = LevelOutcome::failed;
            report.note = "pack finished, but the next-level panel did not appear";
        } else {
            report.note = "pack finished; the play scene has no level flow to go on with";
        }
        return;
    }
    hands_.Tap(*aim);
    if (!hands_.WaitUntil([&] { return SceneLoads() != loads; }, limits_.sceneChange)) {
        report.outcome = LevelOutcome::failed;
        report.note = "pack finished, but the next-level button led nowhere";
        return;
    }
    report.note = "pack finished; next-level panel tapped";
}

// ---- one move ----

std::optional<std::string> LogicBot::PlayMove(Level& level, size_t index) {
    const SolverMove& move = level.solution.moves[index];
    CustomCargo* cargo = level.pieces.at(static_cast<size_t>(move.piece)).Get();
    if (!cargo) return "the piece is gone from the scene";
    CustomField& from = level.FieldOf(move.from);
    CustomField& to = level.FieldOf(move.to);
    if (cargo->m_ParentField.Get() != &from || !cargo->m_LayDown)
        return std::string("the piece is not resting on the ") + FieldName(move.from);
    if (!cargo->m_setAtUp.Empty()) return "another piece rests on it";

    // Taps and holds in turn, as a player does either.
    if (auto failure = Lift(level, *cargo, index % 2 == 1)) return failure;
    for (CargoDirection turn : move.turns)
        if (auto failure = Turn(level, *cargo, turn)) return failure;
    if (!CustomCargo::Matrix4x4NearEqual(cargo->m_CurrentState, move.orientation))
        return "after the turns the piece does not have the planned orientation";

    const ek::IVec3 origin = to.m_PosOfMinimalPoint + move.pos;
    if (auto failure = Carry(*cargo, ColumnOf(origin))) return failure;
    if (cargo->m_ParentField.Get() != &to)
        return std::string("carried to ") + Column(ColumnOf(origin)) +
               " the piece is not over the " + FieldName(move.to);
    if (cargo->DropLayer() != origin.y)
        return "over " + Column(ColumnOf(origin)) + " the piece would come to rest on layer " +
               std::to_string(cargo->DropLayer()) + ", not " + std::to_string(origin.y);
    if (auto failure = LayDown(*level.session, *cargo)) return failure;
    if (cargo->m_ParentField.Get() != &to || cargo->m_currentPos != origin)
        return "the piece came to rest at " + Cell(cargo->m_currentPos) + ", not at " +
               Cell(origin);
    if (!CustomCargo::Matrix4x4NearEqual(cargo->m_CurrentState, move.orientation))
        return "the piece came to rest turned otherwise than planned";
    return std::nullopt;
}

std::optional<std::string> LogicBot::Lift(Level& level, CustomCargo& cargo, bool holdFirst) {
    GameManagerScript& session = *level.session;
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

std::optional<std::string> LogicBot::PutBack(GameManagerScript& session, CustomCargo& wrong) {
    spdlog::warn("Autoplay: {} was lifted by mistake; it goes back down", wrong.m_namePrefab);
    return LayDown(session, wrong);
}

std::optional<std::string> LogicBot::Turn(Level& level, CustomCargo& cargo, CargoDirection turn) {
    GameManagerScript& session = *level.session;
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

std::optional<std::string> LogicBot::TapPanelButton(GameManagerScript& session, CustomCargo& cargo,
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

std::optional<ek::IVec2> LogicBot::ColumnShowingButton(const GameManagerScript& session,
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

std::optional<std::string> LogicBot::Carry(CustomCargo& cargo, ek::IVec2 target) {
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

bool LogicBot::DragTowards(CustomCargo& cargo, ek::IVec2 target) {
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
    const Grip grips[] = {{eyes_.AimAtShadow(cargo, true), UserControlObject::kShadowDragPlaneY},
                          {eyes_.AimAtPiece(cargo, true), UserControlObject::kCargoDragPlaneY}};
    struct Stroke {
        ek::Vec2 from{0.0f};
        ek::Vec2 to{0.0f};
        ek::IVec2 part{0};
        int32_t left = 0;
    };
    std::optional<Stroke> best;
    for (const Grip& grip : grips) {
        if (!grip.aim) continue;
        const std::optional<ek::Vec3> start = eyes_.OnPlane(*grip.aim, grip.planeY);
        if (!start) continue;
        for (ek::IVec2 part : parts) {
            const ek::IVec2 rest = delta - part;
            const int32_t left = std::abs(rest.x) + std::abs(rest.y);
            if (best && left >= best->left) continue;
            const std::optional<ek::Vec2> end = eyes_.ScreenOf(
                *start + ek::Vec3(static_cast<float>(part.x), 0.0f, static_cast<float>(part.y)));
            if (end && eyes_.InDragZone(*end)) best = Stroke{*grip.aim, *end, part, left};
        }
    }
    if (!best) return false;
    spdlog::debug("Autoplay: drag from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}) by ({}, {})",
                  best->from.x, best->from.y, best->to.x, best->to.y, best->part.x, best->part.y);
    hands_.Drag(best->from, best->to, DragSeconds(best->from, best->to));
    return true;
}

std::optional<std::string> LogicBot::LayDown(GameManagerScript& session, CustomCargo& cargo) {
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

bool LogicBot::PanToCentre(const ek::Vec3& world) {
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

void LogicBot::TurnCamera(float degrees) {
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

void LogicBot::ChangeView(const ek::Vec3& focus, int attempt) {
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

}  // namespace keel
