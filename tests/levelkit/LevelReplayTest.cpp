/*
 * Checks the replay, which plays a list of moves on a level and reports either a level ship or the
 * fault and the move that caused it. Each refusal case breaks one rule, and the table runs them
 * all through a single test. Two further tests show what must be accepted: a balanced load with
 * its weight, and a piece moved off the ship again.
 */
#include <gtest/gtest.h>

#include "levelkit/LevelSolverTestKit.h"
#include "levelkit/solver/ReplayVerifier.h"

namespace keel {
namespace {

using namespace keel::solvertest;
using ek::IVec3;
constexpr SolverField kToShip = SolverField::ship;
constexpr SolverField kToStorage = SolverField::storage;

// A move of an unturned piece from the storage, or with turns from its start orientation.
SolverMove Take(int32_t piece, SolverField to, const IVec3& pos,
                std::vector<CargoDirection> turns = {}) {
    SolverMove move;
    move.piece = piece;
    move.from = SolverField::storage;
    move.to = to;
    move.pos = pos;
    // Each turn is multiplied from the left, so it acts about the fixed axes after the earlier
    // ones. This has to happen before the list is moved away below.
    for (CargoDirection turn : turns) move.orientation = QuarterTurn(turn) * move.orientation;
    move.turns = std::move(turns);
    return move;
}

// An L with a cube on its foot, a bar and a piece too heavy for the ship.
SolverLevel Yard() {
    // The order gives the piece numbers used in the cases: 0 is the L, 1 the cube, 2 the bar, 3
    // the heavy piece. The cube at (1,1,0) rests on the L's second cube at (1,0,0) and so covers
    // the L.
    return MakeLevel(
        {3, 3}, {3, 3},
        {At(kEll, {0, 0, 0}), At(kCube, {1, 1, 0}), At(kBar2, {0, 0, 2}), At(kHeavy, {2, 0, 1})});
}

SolverLevel OneCube(const char* name = kCube) {
    return MakeLevel({3, 3}, {3, 3}, {At(name, {0, 0, 1})});
}

// failedMove counts from 0. It is -1 when every move was allowed but the ship is wrong at the end.
struct ReplayCase {
    // This becomes the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    SolverLevel level;
    std::vector<SolverMove> moves;
    std::string fault;
    int32_t failedMove;
};

class ReplayRefusals : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayRefusals, NameTheFaultAndTheMove) {
    const ReplayCase& c = GetParam();
    const ReplayReport report = ReplaySolution(c.level, TestCatalog(), c.moves);
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.fault, c.fault) << report.detail;
    EXPECT_EQ(report.failedMove, c.failedMove);
}

// Replaces the orientation but leaves the turns, so that the two contradict each other.
SolverMove WithOrientation(SolverMove move, const ek::Mat4& orientation) {
    move.orientation = orientation;
    return move;
}

// The deck spans 0 to 2 each way, so a bar at x = 2 would also need column 3. A bar at (0,1,0) on
// a cube at (0,0,0) has nothing under its second cube at (1,1,0). The empty deck puts a cube on
// layer 0, so a claim of layer 1 is refused. A lone cube in the corner is one cell off the middle
// both ways.
INSTANTIATE_TEST_SUITE_P(
    Moves, ReplayRefusals,
    ::testing::Values(
        ReplayCase{"pieceUnderAnother", Yard(), {Take(0, kToShip, {0, 0, 0})}, "Covered", 0},
        ReplayCase{"hangingOverAStep",
                   Yard(),
                   {Take(1, kToShip, {0, 0, 0}), Take(2, kToShip, {0, 1, 0})},
                   "HangingDown",
                   1},
        ReplayCase{"overTheDeckEdge", Yard(), {Take(2, kToShip, {2, 0, 0})}, "CargoOutside", 0},
        ReplayCase{
            "heavierThanTheShipCarries", Yard(), {Take(3, kToShip, {1, 0, 1})}, "TooWeight", 0},
        ReplayCase{"claimsAHigherLayer", Yard(), {Take(1, kToShip, {1, 1, 1})}, "WrongLayer", 0},
        ReplayCase{"beyondTheBorderOfTheStorage",
                   Yard(),
                   {Take(1, kToStorage, {5, 0, 0})},
                   "OutOfReach",
                   0},
        ReplayCase{"turnsThatGiveAnotherOrientation",
                   Yard(),
                   {WithOrientation(Take(2, kToShip, {1, 0, 1}, {CargoDirection::Clockwise}),
                                    ek::Mat4(1.0f))},
                   "WrongOrientation",
                   0},
        ReplayCase{"upsideDownHiddenByTheCrate",
                   OneCube(kUpright),
                   {Take(0, kToShip, {1, 0, 1}, {CargoDirection::UpsideDown})},
                   "TurnHidden",
                   0},
        ReplayCase{
            "aPieceLeftInTheStorage", Yard(), {Take(1, kToShip, {1, 0, 1})}, "NotAllOnShip", -1},
        ReplayCase{
            "shipLeaningToACorner", OneCube(), {Take(0, kToShip, {0, 0, 0})}, "ShipNotLevel", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaySolution, AcceptsALevelShipAndReportsItsBalance) {
    const SolverLevel level =
        MakeLevel({3, 3}, {3, 3}, {At(kCube, {0, 0, 0}), At(kCube, {2, 0, 2})});
    const ReplayReport report = ReplaySolution(
        level, TestCatalog(), {Take(0, kToShip, {0, 0, 1}), Take(1, kToShip, {2, 0, 1})});
    EXPECT_TRUE(report.ok) << report.fault << " " << report.detail;
    // The cubes stand one cell to either side of the middle column and weigh the same, so they
    // cancel exactly and no tolerance is needed.
    EXPECT_EQ(report.balance, ek::Vec2(0.0f));
    EXPECT_EQ(report.shipWeight, 2);
}

TEST(ReplaySolution, LetsAPieceBeMovedOnTheShipAndBackToTheStorage) {
    const SolverLevel level = OneCube();
    // The ship leans after this move, which is allowed: balance is judged only after the last one.
    SolverMove aside = Take(0, kToShip, {0, 0, 0});
    SolverMove back{0, SolverField::ship, SolverField::storage, {2, 0, 2}, {}, ek::Mat4(1.0f)};
    // The piece is now taken from (2,0,2), where the second move left it, and not from its first
    // place.
    SolverMove middle{0, SolverField::storage, SolverField::ship, {1, 0, 1}, {}, ek::Mat4(1.0f)};
    const ReplayReport report = ReplaySolution(level, TestCatalog(), {aside, back, middle});
    EXPECT_TRUE(report.ok) << report.fault << " " << report.detail;
}

}  // namespace
}  // namespace keel
