/*
 * Checks the JSON dump of solved levels and the built-in tables of the logic packs. The dump test
 * solves a small level, writes it, reads the moves back and replays them, so the document must
 * carry all that a move needs. The table tests build each level and compare it with its row of
 * sizes and piece counts, then check how a mismatch is worded. The small templates come from the
 * solver test kit.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "levelkit/LevelCheck.h"
#include "levelkit/LevelSolverTestKit.h"
#include "levelkit/solver/ReplayVerifier.h"

namespace keel {
namespace {

using namespace keel::solvertest;

// The outer array holds columns, as glm stores them, so m[c][r] takes entry r of column c. A
// missing entry makes at() throw.
ek::Mat4 MatrixFromColumns(const nlohmann::json& columns) {
    ek::Mat4 m(1.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m[c][r] = columns.at(c).at(r).get<float>();
    return m;
}

// Any name but the first two reads as UpsideDown. The replay compares the turns with the
// orientation stored beside them.
CargoDirection TurnFromName(const std::string& name) {
    if (name == "Clockwise") return CargoDirection::Clockwise;
    if (name == "NotClockwise") return CargoDirection::NotClockwise;
    return CargoDirection::UpsideDown;
}

TEST(LevelDump, DocumentHoldsTemplatesPacksAndAReplayableSolution) {
    const CargoCatalog catalog = TestCatalog();
    LevelCheck check;
    check.pack = 1;
    check.level = 1;
    check.designed = true;
    // The bar fills (0,0,1) and (1,0,1); the L fills (0,0,2), (1,0,2) and (0,1,2), so the pieces
    // touch but do not overlap.
    check.solverLevel = MakeLevel({3, 3}, {3, 3}, {At(kBar2, {0, 0, 1}), At(kEll, {0, 0, 2})});
    check.result = SolveLevel(check.solverLevel, catalog);
    ASSERT_TRUE(check.result.Solved()) << check.result.reason;

    const nlohmann::json doc = DumpJson(catalog, {check});
    ASSERT_EQ(doc.at("templates").size(), catalog.All().size());
    const auto found = std::find_if(doc.at("templates").begin(), doc.at("templates").end(),
                                    [](const nlohmann::json& t) { return t.at("name") == kEll; });
    ASSERT_NE(found, doc.at("templates").end());
    const nlohmann::json& ell = *found;
    EXPECT_EQ(ell.at("cubes"), nlohmann::json::parse("[[0,0,0],[1,0,0],[0,1,0]]"));
    EXPECT_EQ(ell.at("weight"), 3);
    EXPECT_EQ(ell.at("price"), 30);
    EXPECT_EQ(ell.at("protect"), 0);

    // Only pack 1 was checked, yet pack 2 is still listed, with no levels.
    ASSERT_EQ(doc.at("packs").size(), 2u);
    EXPECT_EQ(doc.at("packs").at(0).at("pack"), 1);
    EXPECT_TRUE(doc.at("packs").at(1).at("levels").empty());
    const nlohmann::json& level = doc.at("packs").at(0).at("levels").at(0);
    EXPECT_EQ(level.at("level"), 1);
    // MakeLevel turns 3 x 3 into a field 7 high, and the document lists x, y, z.
    EXPECT_EQ(level.at("storage"), nlohmann::json::parse("[3,7,3]"));
    EXPECT_EQ(level.at("ship"), nlohmann::json::parse("[3,7,3]"));
    EXPECT_TRUE(level.at("solved").get<bool>());
    // Pieces keep the order of the level, so index 1 is the L. Moves refer to pieces by this
    // index.
    const nlohmann::json& piece = level.at("pieces").at(1);
    EXPECT_EQ(piece.at("template"), kEll);
    EXPECT_EQ(piece.at("pos"), nlohmann::json::parse("[0,0,2]"));
    // An identity matrix reads the same by rows and by columns, so only a turned piece in the
    // solution can show a mix-up of the two.
    EXPECT_EQ(piece.at("columns"),
              nlohmann::json::parse("[[1,0,0,0],[0,1,0,0],[0,0,1,0],[0,0,0,1]]"));

    // The moves read back from the document satisfy the playfield.
    std::vector<SolverMove> moves;
    for (const nlohmann::json& m : level.at("solution")) {
        SolverMove move;
        move.piece = m.at("piece");
        move.from = m.at("from") == "ship" ? SolverField::ship : SolverField::storage;
        move.to = m.at("to") == "ship" ? SolverField::ship : SolverField::storage;
        move.pos = {m.at("pos").at(0), m.at("pos").at(1), m.at("pos").at(2)};
        move.orientation = MatrixFromColumns(m.at("columns"));
        for (const nlohmann::json& turn : m.at("turns")) move.turns.push_back(TurnFromName(turn));
        moves.push_back(move);
    }
    ASSERT_EQ(moves.size(), check.result.moves.size());
    const ReplayReport replay = ReplaySolution(check.solverLevel, catalog, moves);
    EXPECT_TRUE(replay.ok) << replay.fault << " " << replay.detail;
}

TEST(LogicLevelTables, HoldEveryLevelOfBothPacksInTheirRowsShape) {
    ASSERT_EQ(LogicLevelRows(1).size(), 15u);
    ASSERT_EQ(LogicLevelRows(2).size(), 20u);
    EXPECT_TRUE(LogicLevelRows(3).empty());
    EXPECT_EQ(LogicLevelRows(1)[0].PieceCount(), 2);
    // Packs count from 1 but rows from 0, so this is level 15 of pack 2.
    EXPECT_EQ(LogicLevelRows(2)[14].PieceCount(), 19);
    for (int32_t pack : LogicPacks()) {
        const auto& levels = LogicLevelsOfPack(pack);
        ASSERT_EQ(levels.size(), LogicLevelRows(pack).size());
        for (size_t i = 0; i < levels.size(); ++i) {
            ASSERT_EQ(levels[i].size(), 2u);
            // The storage comes first and the ship second, and the ship starts empty.
            EXPECT_EQ(levels[i][0].m_ID, kStorageFieldId);
            EXPECT_EQ(levels[i][1].m_ID, kShipFieldId);
            EXPECT_TRUE(levels[i][1].listOfCargos.empty());
            const SolverLevel level = LogicSolverLevel(levels[i]);
            // A level without pieces is checked for its two fields only, since comparing it with a
            // row that lists pieces would report each of them as absent.
            if (!level.pieces.empty()) {
                EXPECT_TRUE(CompareWithRow(level, LogicLevelRows(pack)[i]).empty())
                    << "pack " << pack << " level " << i + 1;
            }
        }
    }
}

TEST(LogicLevelTables, RowComparisonNamesSizeAndCountDifferences) {
    // The bar matches, which leaves three differences in a fixed order: the storage is 4 wide
    // instead of 3, the two cubes are absent, and the L is not in the row.
    const LogicLevelRow row{{3, 3}, {3, 3}, {{kBar2, 1}, {kCube, 2}}};
    const SolverLevel level =
        MakeLevel({4, 3}, {3, 3}, {At(kBar2, {0, 0, 1}), At(kEll, {0, 0, 2})});
    const std::vector<std::string> problems = CompareWithRow(level, row);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("storage is 4 x 3"), std::string::npos);
    EXPECT_NE(problems[1].find("test/cube: 0 pieces"), std::string::npos);
    EXPECT_NE(problems[2].find("test/ell: 1 pieces, the table has none"), std::string::npos);
}

}  // namespace
}  // namespace keel
