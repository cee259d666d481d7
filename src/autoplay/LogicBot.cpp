/*
 * Turns a level's records into a solver plan and carries the plan out move by move, comparing the
 * game's state with it as it goes. PlayPack repeats PlayLevel; PlayLevel waits for the level, has
 * Prepare tie each solver piece to a piece in the storage, plays the moves and then follows the
 * flow to the next level. The Level struct carries the session, the plan and the piece handles
 * between these steps, so Prepare must succeed before a move is played. Prepare and the move
 * methods answer with a failure text or nothing, and PlayLevel turns the first failure into a
 * failed report.
 */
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
// Reads on from a subject: it is the whole note of a skipped level, and FollowLevelFlow puts "the
// next level " in front of it.
constexpr const char* kNotDesigned = "has no pieces yet (still to be designed)";
// A quiet moment after a level appears, as a player takes a look first.
constexpr double kLookSeconds = 0.5;
// The level (index in its pack) on which the bot makes a wrong move and takes it back.
constexpr int32_t kWrongMoveLevel = 1;

// A steady clock does not jump when the system time is set. Its zero point is arbitrary, so only
// the difference of two readings means anything.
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

// Drops the height: cell (3, 1, 6) lies in column (3, 6). The second component of a column is
// therefore the grid's z, not its y.
ek::IVec2 ColumnOf(const ek::IVec3& cell) {
    return {cell.x, cell.z};
}

// "move 9 (piece 1 objects/obj1: storage -> ship at (3, 0, 6), turns Clockwise)".
std::string DescribeMove(size_t index, const SolverMove& move, const SolverLevel& level) {
    // The index counts from 0 and the text from 1, so index 8 reads "move 9".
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
    // Reached only by a value outside the enum; each named outcome returns above.
    return "?";
}

// What the bot knows of the level it plays.
struct LogicBot::Level {
    // Points at the report local to PlayLevel, so a Level must not outlive that call.
    LevelReport* report = nullptr;
    GameManagerScript* session = nullptr;
    SolverLevel solverLevel;
    SolveResult solution;
    // Handles, not plain pointers, because a piece may leave the scene between moves; each move
    // calls Get() and checks for null first. The order must stay that of solverLevel.pieces, since
    // a move names its piece by that index.
    std::vector<ek::Handle<CustomCargo>> pieces;  // by the solver's piece index

    CustomField& FieldOf(SolverField field) const {
        // WaitForLevel has seen both fields set before a Level is filled in.
        return field == SolverField::ship ? *session->m_Ship : *session->m_Storage;
    }
};

LogicBot::LogicBot(ek::Engine& engine) : LogicBot(engine, Limits{}) {}

// Members are built in the order the class declares them, and moves_ works through references to
// eyes_ and hands_, so those two must stay declared before it. The four limits are passed by
// position and are all doubles: a swapped pair would still compile, so keep the order of
// BotMoves::Limits.
LogicBot::LogicBot(ek::Engine& engine, Limits limits)
    : engine_(engine),
      limits_(limits),
      eyes_(engine),
      hands_(engine),
      moves_(eyes_, hands_, {limits.lift, limits.turn, limits.move, limits.landing}) {}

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
    // Looks the pack up without inserting it. An unknown pack has size 0, which keeps PlayPack
    // from starting a level.
    const auto found = GameMoney::m_MaxLevelsInfo.find(Pack());
    return found == GameMoney::m_MaxLevelsInfo.end() ? 0 : found->second;
}

// ---- a pack, a level ----

std::vector<LevelReport> LogicBot::PlayPack(
    const std::function<void(const LevelReport&)>& onLevel) {
    std::vector<LevelReport> reports;
    // The index is read afresh each round, because the game advances it and this loop does not.
    // With a pack size of 10, index 9 still starts a level and index 10 does not. A skipped level
    // ends the loop as well as a failed one, since neither moves the index on.
    while (hands_.Usable() && LevelIndex() >= 0 && LevelIndex() < PackSize()) {
        reports.push_back(PlayLevel());
        if (onLevel) onLevel(reports.back());
        if (reports.back().outcome != LevelOutcome::passed) break;
    }
    return reports;
}

LevelReport LogicBot::PlayLevel() {
    // Both clocks start before the wait for the level, so the time it takes to be built is counted
    // too.
    const double wallStart = WallSeconds();
    const double gameStart = hands_.GameTime();
    LevelReport report;
    report.pack = Pack();
    report.packSize = PackSize();
    // Kept for the whole call: the live index changes when the level is completed, and the
    // completion test compares it with this n + 1.
    const int32_t n = LevelIndex();
    report.level = n + 1;
    // Every way out goes through here, so that the times are filled in and a failure is logged.
    // The note is taken by value, which lets the last call pass report.note itself: it is copied
    // before the field is assigned.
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
    // The wrong move uses the plan's first piece, so a plan without moves leaves nothing to try.
    const bool tryUndo = n == kWrongMoveLevel && !level.solution.moves.empty();
    if (tryUndo)
        if (auto failure = MakeWrongMoveAndTakeItBack(level))
            return finish(LevelOutcome::failed, "taking a wrong move back: " + *failure);
    // The plan is read from level on each round because taking the wrong move back solves the
    // level again and replaces it. The first failure ends the level, as later moves count on the
    // earlier ones having landed.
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
    // The index and the caption are read before FollowLevelFlow, which may wait until another
    // level or scene has taken their place. A missing caption only leaves the strings empty; it
    // does not fail the level.
    report.levelIndexAfter = LevelIndex();
    if (auto* caption = session->gameObject().GetScene().Find(LevelLogicBase::kCaptionPath))
        if (auto* text = caption->GetComponent<ek::LocalizedText>()) {
            report.captionPhrase = text->Phrase();
            report.captionLevelsDone = text->Param1();
        }
    // Assigns report.note afresh, so the remark about the wrong move can only be added after it.
    FollowLevelFlow(report, n + 1);
    if (tryUndo) report.note += "; a wrong move taken back with Ctrl+Z";
    return finish(report.outcome, report.note);
}

LogicBot::Build LogicBot::WaitForLevel(int32_t n, GameManagerScript*& session) {
    bool empty = false;
    // Runs again on each poll and looks the session up anew, since a scene change can replace it.
    // It also writes session and empty, so after the wait both hold what the last poll saw.
    const auto built = [&] {
        session = Session();
        if (!session || !session->m_GlobalLevelManager || LevelIndex() != n) return false;
        if (!BotMoves::ScreenClear(engine_.scene()) || session->IsShipExchangeRunning())
            return false;
        CustomField* ship = session->m_Ship.Get();
        CustomField* storage = session->m_Storage.Get();
        if (!ship || !storage || !ship->m_ReadyAfterExchangeShip) return false;
        const std::vector<OneFieldInfo> records = session->m_GlobalLevelManager->GetConfigLevel();
        const OneFieldInfo* record = FindFieldRecord(records, kStorageFieldId);
        // No storage record counts the same as a record without pieces: nothing is expected and
        // the level is empty. That ends the wait at once, and the return below tells the two
        // successful endings apart.
        const size_t expected = record ? record->listOfCargos.size() : 0;
        empty = expected == 0;
        if (empty) return true;
        // Every piece in place and grown in (a restored level may have some on the ship).
        const auto resting = [](const std::vector<CustomCargo*>& pieces) {
            return std::all_of(pieces.begin(), pieces.end(),
                               [](const CustomCargo* c) { return BotMoves::Resting(*c); });
        };
        // all_of is true for an empty list, so resting alone would accept a level whose pieces
        // have not appeared yet; the count prevents that. With 6 recorded pieces, 5 in the storage
        // and 1 on the ship are enough, 5 and 0 are not. A piece still selected also keeps the bot
        // waiting.
        return !session->GetSelectedCargo() &&
               storage->m_listCargos.size() + ship->m_listCargos.size() >= expected &&
               resting(storage->m_listCargos) && resting(ship->m_listCargos);
    };
    if (!hands_.WaitUntil(built, limits_.levelReady)) return Build::notBuilt;
    return empty ? Build::empty : Build::ready;
}

// Reads the records, matches them to the pieces and solves the level. Handles are appended to
// level.pieces, so the list must be empty on entry; this matters on the second call, after the
// wrong move. The ship must be empty too, because pieces are looked for in the storage only.
std::optional<std::string> LogicBot::Prepare(GameManagerScript& session, Level& level) {
    const std::vector<OneFieldInfo> records = session.m_GlobalLevelManager->GetConfigLevel();
    level.solverLevel = LogicSolverLevel(records);
    level.report->pieces = static_cast<int32_t>(level.solverLevel.pieces.size());
    if (!session.m_Ship->m_listCargos.empty())
        return "the ship already holds pieces when the level begins (a saved snapshot?)";

    // Each record's piece in the storage, as a player matches the picture to the plan.
    CustomField& storage = *session.m_Storage;
    // A copy, so that matched pieces can be struck off without touching the field's own list.
    // Striking them off keeps two identical records from claiming the same piece.
    std::vector<CustomCargo*> unmatched = storage.m_listCargos;
    for (size_t i = 0; i < level.solverLevel.pieces.size(); ++i) {
        const infoOneCargo& record = level.solverLevel.pieces[i];
        const auto found =
            std::find_if(unmatched.begin(), unmatched.end(), [&](const CustomCargo* cargo) {
                // Records count cells from the field's lowest corner, pieces in the play grid.
                // With the corner at (2, 0, 3), a piece at (5, 0, 7) matches a record at (3, 0,
                // 4). Name and orientation must agree as well.
                return cargo->m_namePrefab == record.szPrefabName &&
                       cargo->m_currentPos - storage.m_PosOfMinimalPoint == record.currentPos &&
                       CustomCargo::Matrix4x4NearEqual(cargo->m_CurrentState, record.currentState);
            });
        if (found == unmatched.end())
            return "the storage has no " + record.szPrefabName + " at " + Cell(record.currentPos) +
                   " as the level's records list it (a saved snapshot?)";
        // The handle is taken before the erase, which makes the iterator invalid.
        level.pieces.emplace_back(*found);
        unmatched.erase(found);
    }

    // Solved only after the match, so a storage that differs from its records fails without a
    // search.
    level.solution = SolveLevel(level.solverLevel, CatalogFromTemplates(engine_.templates()));
    if (!level.solution.Solved())
        return std::string("the solver found no answer: ") + StatusName(level.solution.status) +
               " (" + level.solution.reason + ")";
    level.report->moves = static_cast<int32_t>(level.solution.moves.size());
    return std::nullopt;
}

// levelsDone is also the index of the next level, since indexes count from 0: with 1 level done
// the wait is for index 1. The outcome starts as passed and only the failing branches change it.
// An empty next level still passes here; playing it is what reports it as skipped.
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
            ek::Button* button = BotMoves::FindUsableButton(engine_.scene(), kNextLevelButtonName);
            // Worked out again on each poll, so the tap below goes to the latest point found and
            // not to where the button was first seen.
            aim = button ? eyes_.AimAtButton(*button) : std::nullopt;
            return aim.has_value();
        },
        limits_.nextLevelPanel);
    if (!shown) {
        // A missing panel is a failure only if the main camera carries a level flow that could
        // open it. Without one the level stays passed and the note says why the bot stops here.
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

std::optional<std::string> LogicBot::MakeWrongMoveAndTakeItBack(Level& level) {
    // Lifts the plan's first piece, lays it in the first column of the ship that takes it and is
    // not the planned one, undoes that and prepares the level again. The piece is not turned, so
    // places are tried in the orientation it has in the storage.
    GameManagerScript& session = *level.session;
    const SolverMove& first = level.solution.moves.front();
    CustomCargo* cargo = level.pieces.at(static_cast<size_t>(first.piece)).Get();
    if (!cargo) return "the piece is gone from the scene";
    CustomField& ship = *session.m_Ship;
    CustomField& storage = *session.m_Storage;
    const ek::IVec3 planned = level.FieldOf(first.to).m_PosOfMinimalPoint + first.pos;
    if (auto failure = moves_.Lift(session, *cargo, false)) return failure;
    // The first place on the deck where the piece may go down, as the plan does not have it.
    std::optional<ek::IVec3> wrong;
    for (int32_t x = 0; x < ship.m_GridSize.x && !wrong; ++x)
        for (int32_t z = 0; z < ship.m_GridSize.z && !wrong; ++z) {
            // The origins tried all lie on the ship's lowest layer, while the plan may name a
            // higher one. Comparing columns rather than cells keeps the planned spot out at any
            // height.
            const ek::IVec3 origin = ship.m_PosOfMinimalPoint + ek::IVec3(x, 0, z);
            if (ColumnOf(origin) != ColumnOf(planned) &&
                cargo->IsCurrentCargoAvailableToPut(ship, origin) !=
                    CustomCargo::TypeOfPlacement::notPossible)
                wrong = origin;
        }
    if (!wrong) return "no place on the deck for the wrong move";
    if (auto failure = moves_.Carry(*cargo, ColumnOf(*wrong))) return failure;
    if (auto failure = moves_.LayDown(session, *cargo)) return failure;
    hands_.KeyChord(ek::Key::LeftCtrl, ek::Key::Z);
    const size_t pieces = level.pieces.size();
    const bool back = hands_.WaitUntil(
        [&] {
            // An empty ship is not enough: Prepare matches against the storage, so all the pieces
            // must be listed there again and be at rest.
            return ship.m_listCargos.empty() && storage.m_listCargos.size() == pieces &&
                   std::all_of(storage.m_listCargos.begin(), storage.m_listCargos.end(),
                               [](const CustomCargo* c) { return BotMoves::Resting(*c); });
        },
        limits_.landing);
    if (!back) return "after Ctrl+Z the pieces are not back where the level began";
    // The pieces were laid out afresh: match them to the plan again.
    level.pieces.clear();
    // Also replaces the plan, so PlayLevel goes on with moves that belong to the new handles.
    return Prepare(session, level);
}

// Plays one planned move: checks the start, lifts, turns, carries and lays down. The state is
// compared with the plan between the gestures, so a failure names the step that went astray and
// not just a wrong end position.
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
    if (auto failure = moves_.Lift(*level.session, *cargo, index % 2 == 1)) return failure;
    // The turns come before the drag, in the plan's order, and the result is checked while the
    // piece is still lifted.
    for (CargoDirection turn : move.turns)
        if (auto failure = moves_.Turn(*level.session, *cargo, turn)) return failure;
    if (!CustomCargo::Matrix4x4NearEqual(cargo->m_CurrentState, move.orientation))
        return "after the turns the piece does not have the planned orientation";

    // The plan counts from the target field's lowest corner. With the corner at (10, 0, 4), a
    // planned (3, 1, 2) becomes origin (13, 1, 6), so the piece is carried to column (13, 6).
    const ek::IVec3 origin = to.m_PosOfMinimalPoint + move.pos;
    if (auto failure = moves_.Carry(*cargo, ColumnOf(origin))) return failure;
    if (cargo->m_ParentField.Get() != &to)
        return std::string("carried to ") + Column(ColumnOf(origin)) +
               " the piece is not over the " + FieldName(move.to);
    // The drag sets only the column; the layer follows from what lies below. For an origin on
    // layer 1 a drop layer of 0 means that the support the plan counts on is not there, and this
    // is reported before the piece is laid down.
    if (cargo->DropLayer() != origin.y)
        return "over " + Column(ColumnOf(origin)) + " the piece would come to rest on layer " +
               std::to_string(cargo->DropLayer()) + ", not " + std::to_string(origin.y);
    if (auto failure = moves_.LayDown(*level.session, *cargo)) return failure;
    // Checked again after the landing, because the tests above saw only where the piece was going
    // to come down.
    if (cargo->m_ParentField.Get() != &to || cargo->m_currentPos != origin)
        return "the piece came to rest at " + Cell(cargo->m_currentPos) + ", not at " +
               Cell(origin);
    if (!CustomCargo::Matrix4x4NearEqual(cargo->m_CurrentState, move.orientation))
        return "the piece came to rest turned otherwise than planned";
    return std::nullopt;
}

}  // namespace keel
