// A logic pack played in the real play scene, headless, through the session's commands: the
// solver's moves for level 1, each piece lifted as a tap lifts it, turned, moved and laid down,
// the engine stepped through every timed step. The finished level sends the ship away and brings
// level 2; the game quits in the middle of level 2 (one piece laid, another carried) and starts
// again on the same data folder, where the snapshot gives back both.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "levelkit/LevelSolver.h"
#include "levels/data/LogicLevels.h"
#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "platform/app/Backend.h"
#include "platform/app/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/TempDir.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/LocalizedText.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "run/ConfigSingleton.h"
#include "run/CurrentLevelInfo.h"
#include "scenes/GameScenes.h"
#include "scenes/StartChoice.h"
#include "session/GameManagerScript.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

using ek::IVec3;

constexpr float kStepLimitSeconds = 20.0f;  // no timed step of the game takes this long

// Where a piece of the level lies: which field, its field position and its turn.
struct PieceState {
    SolverField field = SolverField::storage;
    IVec3 pos{0};
    ek::Mat4 orientation{1.0f};
};

// A piece as found in the scene or expected there, comparable.
using PieceKey = std::tuple<std::string, int, int, int, int, std::array<int, 9>>;

std::array<int, 9> TurnKey(const ek::Mat4& m) {
    std::array<int, 9> key{};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) key[static_cast<size_t>(c * 3 + r)] = std::lround(m[c][r]);
    return key;
}

PieceKey KeyOf(const std::string& name, SolverField field, const IVec3& pos, const ek::Mat4& turn) {
    return {name, static_cast<int>(field), pos.x, pos.y, pos.z, TurnKey(turn)};
}

class SessionCommandsTest : public ::testing::TestWithParam<int32_t> {
  protected:
    int32_t Pack() const { return GetParam(); }

    // The game starts as its main program starts it, on the test's data folder.
    void StartGame() {
        ApplyStartChoice({Pack() == kLogicPack1 ? StartKind::Logic1 : StartKind::Logic2, false});
        engine_ = &harness_.StartEngine(testsupport::EngineOptions::Game(11));
        backend_ = &harness_.Headless();
        ASSERT_TRUE(harness_.LoadScene(FirstSceneName()));
        engine_->RunFrames(1);
        session_ = engine_->scene().FindComponent<GameManagerScript>();
        ASSERT_NE(session_, nullptr);
        if (catalog_.Empty()) catalog_ = CatalogFromTemplates(engine_->templates());
    }

    // The window is closed: the engine's last frame tells the scene, then the process ends.
    void QuitGame() {
        ek::AppEvents quit;
        quit.quit = true;
        backend_->QueueEvents(quit);
        EXPECT_FALSE(engine_->Step());
        gameSeconds_ += engine_->time().RealtimeSinceStartup();
        harness_.EndProcess();
        engine_ = nullptr;
        session_ = nullptr;
    }

    // Steps the engine until `done`, failing after a time no step of the game needs.
    void RunUntil(const std::function<bool()>& done, const char* what) {
        ASSERT_TRUE(harness_.RunUntil(done, kStepLimitSeconds, what));
    }

    CustomField& Field(SolverField field) {
        return field == SolverField::ship ? *session_->m_Ship : *session_->m_Storage;
    }

    IVec3 PlayCell(SolverField field, const IVec3& pos) {
        const IVec3& minimal = Field(field).m_PosOfMinimalPoint;
        return {pos.x + minimal.x, pos.y, pos.z + minimal.z};
    }

    CustomCargo* RestingPieceAt(SolverField field, const IVec3& pos) {
        const IVec3 cell = PlayCell(field, pos);
        for (CustomCargo* cargo : Field(field).m_listCargos)
            if (cargo->m_LayDown && cargo->m_currentPos == cell) return cargo;
        return nullptr;
    }

    // The level's pieces as the solver numbers them, where they lie at the start.
    static std::vector<PieceState> StartStates(const SolverLevel& level) {
        std::vector<PieceState> states;
        for (const infoOneCargo& piece : level.pieces)
            states.push_back({SolverField::storage, piece.currentPos, piece.currentState});
        return states;
    }

    SolveResult Solve(const SolverLevel& level) {
        const SolveResult result = SolveLevel(level, catalog_);
        EXPECT_TRUE(result.Solved()) << result.reason;
        return result;
    }

    static SolverLevel LevelOfPack(int32_t pack, int32_t index) {
        return LogicSolverLevel(LogicLevelsOfPack(pack).at(static_cast<size_t>(index)));
    }

    // Lifts the move's piece as a tap does and carries it, turned, over its target. The piece
    // is left carried.
    CustomCargo* CarryPiece(const SolverMove& move, const PieceState& state) {
        CustomCargo* cargo = RestingPieceAt(state.field, state.pos);
        EXPECT_NE(cargo, nullptr) << "no resting piece at the move's start";
        if (!cargo) return nullptr;
        EXPECT_TRUE(cargo->m_setAtUp.Empty()) << "the solver lifts a covered piece";
        session_->SetSelectedCargo(cargo);
        cargo->SelectObject(session_->GetMaxHeight());
        RunUntil([cargo] { return !cargo->m_isMooving; }, "the lift");
        EXPECT_EQ(session_->GetSelectedCargo(), cargo);
        EXPECT_FALSE(cargo->m_LayDown);

        for (CargoDirection turn : move.turns) {
            switch (turn) {
                case CargoDirection::Clockwise:
                    session_->RotateSelectedCargoClockwise();
                    break;
                case CargoDirection::NotClockwise:
                    session_->RotateSelectedCargoNotClockwise();
                    break;
                case CargoDirection::UpsideDown:
                    session_->RotateSelectedCargoUpsideDown();
                    break;
            }
            EXPECT_TRUE(cargo->m_isMooving) << "a turn did not start";
            RunUntil([cargo] { return !cargo->m_isMooving; }, "a turn");
        }
        EXPECT_TRUE(CustomCargo::Matrix4x4NearEqual(cargo->m_CurrentState, move.orientation));

        const IVec3 target = PlayCell(move.to, move.pos);
        session_->MoveSelectedCargo({target.x, cargo->m_heightOfLoad, target.z});
        EXPECT_EQ(cargo->m_ParentField.Get(), &Field(move.to));
        engine_->RunFor(0.25);  // the carrying move
        return cargo;
    }

    // One whole move of the solver: carried, then laid down where the solver put it.
    void PlayMove(const SolverMove& move, std::vector<PieceState>& states) {
        PieceState& state = states.at(static_cast<size_t>(move.piece));
        CustomCargo* cargo = CarryPiece(move, state);
        ASSERT_NE(cargo, nullptr);
        ASSERT_TRUE(cargo->m_LayDownAvailable) << FormatMove(move, level_);
        // Read now: the last landing of a level sends this ship away at once.
        const IVec3 restingCell = PlayCell(move.to, move.pos);
        session_->LayDownCargo();
        ASSERT_TRUE(cargo->m_LayDown);
        RunUntil([cargo] { return !cargo->m_isMooving; }, "the landing");
        EXPECT_EQ(cargo->m_currentPos, restingCell) << FormatMove(move, level_);
        state = {move.to, move.pos, move.orientation};
    }

    // The pieces resting in both fields, for comparing with what they should be.
    std::vector<PieceKey> RestingPieces() {
        std::vector<PieceKey> keys;
        for (SolverField field : {SolverField::storage, SolverField::ship}) {
            const IVec3& minimal = Field(field).m_PosOfMinimalPoint;
            for (const CustomCargo* cargo : Field(field).m_listCargos) {
                EXPECT_TRUE(cargo->m_LayDown);
                const IVec3& cell = cargo->m_currentPos;
                keys.push_back(KeyOf(cargo->m_namePrefab, field,
                                     {cell.x - minimal.x, cell.y, cell.z - minimal.z},
                                     cargo->m_CurrentState));
            }
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    std::vector<PieceKey> Expected(const std::vector<PieceState>& states) const {
        std::vector<PieceKey> keys;
        for (size_t i = 0; i < states.size(); ++i)
            keys.push_back(KeyOf(level_.pieces[i].szPrefabName, states[i].field, states[i].pos,
                                 states[i].orientation));
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    std::string CaptionLevel() {
        ek::GameObject* caption = engine_->scene().Find("Canvas/PanelLevel/TextLevel");
        const ek::LocalizedText* text =
            caption ? caption->GetComponent<ek::LocalizedText>() : nullptr;
        return text ? text->Param1() : "";
    }

    // The first level played to the end: the ship sails off with its load and the next level's
    // ship and storage arrive.
    void PlayFirstLevelToTheEnd() {
        level_ = LevelOfPack(Pack(), 0);
        const SolveResult solution = Solve(level_);
        ASSERT_FALSE(solution.moves.empty());
        std::vector<PieceState> states = StartStates(level_);
        EXPECT_EQ(RestingPieces(), Expected(states)) << "level 1 is not laid out as its table";
        CustomField* loaded = session_->m_Ship.Get();
        for (const SolverMove& move : solution.moves) {
            ASSERT_FALSE(session_->IsShipExchangeRunning()) << "the ship left before the end";
            ASSERT_NO_FATAL_FAILURE(PlayMove(move, states));
        }
        movesPlayed_ += static_cast<int>(solution.moves.size());

        // The last landing finished the level: the progress moved on at once and was saved.
        ASSERT_TRUE(session_->IsShipExchangeRunning());
        EXPECT_EQ(GameMoney::GetInstance().GetLevelNum(Pack()), 1);
        EXPECT_EQ(CaptionLevel(), "1");
        EXPECT_EQ(session_->m_Ship2.Get(), loaded);
        EXPECT_EQ(loaded->m_listCargos.size(), level_.pieces.size());
        EXPECT_FALSE(loaded->m_ReadyAfterExchangeShip);

        const ek::Vec3 berth = loaded->gameObject().LocalPosition();
        engine_->RunFor(GameManagerScript::kDepartureSeconds * 0.5);
        const ek::Vec3 sailing = loaded->gameObject().LocalPosition();
        EXPECT_GT(std::abs(sailing.z - berth.z), 1.0f) << "the loaded ship does not sail away";
        RunUntil([this] { return !session_->IsShipExchangeRunning(); }, "the ship exchange");

        EXPECT_FALSE(loaded->gameObject().ActiveSelf());
        EXPECT_TRUE(loaded->m_listCargos.empty());
        CustomField& arrived = *session_->m_Ship;
        EXPECT_NE(&arrived, loaded);
        EXPECT_TRUE(arrived.m_ReadyAfterExchangeShip);
        EXPECT_TRUE(arrived.m_listCargos.empty());

        level_ = LevelOfPack(Pack(), 1);
        EXPECT_EQ(arrived.m_GridSize, level_.shipSize);
        EXPECT_EQ(session_->m_Storage->m_GridSize.x, level_.storageSize.x);
        EXPECT_EQ(session_->m_Storage->m_GridSize.z, level_.storageSize.z);
        EXPECT_EQ(RestingPieces(), Expected(StartStates(level_)))
            << "level 2 is not laid out as its table";
    }

    testsupport::GameHarness harness_;
    ek::Engine* engine_ = nullptr;
    ek::HeadlessBackend* backend_ = nullptr;
    GameManagerScript* session_ = nullptr;
    CargoCatalog catalog_;
    SolverLevel level_;
    double gameSeconds_ = 0.0;
    int movesPlayed_ = 0;
};

TEST_P(SessionCommandsTest, PlaysLevelOneAndResumesLevelTwoAfterAQuit) {
    const auto wallStart = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(PlayFirstLevelToTheEnd());

    // Level 2: moves until a piece rests on the ship, then the next piece is carried.
    const SolveResult solution = Solve(level_);
    ASSERT_GE(solution.moves.size(), 2u);
    std::vector<PieceState> states = StartStates(level_);
    size_t next = 0;
    while (next < solution.moves.size() && solution.moves[next].to != SolverField::ship)
        ASSERT_NO_FATAL_FAILURE(PlayMove(solution.moves[next++], states));
    ASSERT_LT(next + 1, solution.moves.size());
    const SolverMove& laid = solution.moves[next++];
    ASSERT_NO_FATAL_FAILURE(PlayMove(laid, states));
    const SolverMove& carried = solution.moves[next];
    ASSERT_NE(carried.piece, laid.piece);
    CustomCargo* held = CarryPiece(carried, states.at(static_cast<size_t>(carried.piece)));
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(held->m_LayDown);
    movesPlayed_ += static_cast<int>(next) + 1;
    ASSERT_NO_FATAL_FAILURE(QuitGame());
    EXPECT_TRUE(std::filesystem::exists(harness_.DataDir() /
                                        ("save_level_logic_" + std::to_string(Pack()) + ".dat")));

    // The game starts again: level 2 of the pack, from the snapshot.
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_TRUE(LevelSerializer::IsExist());
    EXPECT_EQ(GameMoney::GetInstance().GetLevelNum(Pack()), 1);
    EXPECT_EQ(session_->GetSelectedCargo(), nullptr);
    EXPECT_EQ(session_->m_Ship->m_GridSize, level_.shipSize);
    // The carried piece is back where it was lifted, turned as it was then.
    EXPECT_EQ(RestingPieces(), Expected(states));
    const PieceState& laidState = states.at(static_cast<size_t>(laid.piece));
    EXPECT_EQ(laidState.field, SolverField::ship);
    EXPECT_NE(RestingPieceAt(SolverField::ship, laidState.pos), nullptr);
    const PieceState& liftedFrom = states.at(static_cast<size_t>(carried.piece));
    EXPECT_NE(RestingPieceAt(liftedFrom.field, liftedFrom.pos), nullptr);
    engine_->RunFrames(1);
    gameSeconds_ += engine_->time().RealtimeSinceStartup();

    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::cout << "pack " << Pack() << ": " << movesPlayed_ << " moves, " << gameSeconds_
              << " s of game time in " << wallSeconds << " s\n";
}

INSTANTIATE_TEST_SUITE_P(LogicPacks, SessionCommandsTest,
                         ::testing::Values(kLogicPack1, kLogicPack2),
                         [](const auto& info) { return "Pack" + std::to_string(info.param); });

}  // namespace
}  // namespace keel
