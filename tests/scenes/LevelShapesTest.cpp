// The cargo shapes against the logic levels: the five stored levels must stand in their storage
// as the level tables give them, and every level of the tables must be loadable onto its ship.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/PlayfieldTestKit.h"
#include "playfield/PoolCargos.h"
#include "playfield/Records.h"
#include "scenes/CargoTemplates.h"

namespace keel {
namespace {

// ---- the five levels stored in full (storage pieces in list order) ----

// A rotation given by the images of the x, y and z axes.
ek::Mat4 Axes(const ek::Vec3& x, const ek::Vec3& y, const ek::Vec3& z) {
    // Matrices are stored by column, so column 0 is where the x axis goes, and so on; the fourth
    // column keeps its identity value, which means no translation. With Axes({0, 1, 0}, {0, 0, 1},
    // {1, 0, 0}) an offset of (1, 0, 0) becomes (0, 1, 0): what lay along x now stands upright.
    ek::Mat4 m(1.0f);
    m[0] = ek::Vec4(x, 0.0f);
    m[1] = ek::Vec4(y, 0.0f);
    m[2] = ek::Vec4(z, 0.0f);
    return m;
}

const ek::Mat4 kNoRotation(1.0f);

// Only the template name, the cell and the rotation differ between the records of this table. The
// other arguments are the same for each piece, and the round-trip test below doesn't compare them.
infoOneCargo Piece(const char* name, const ek::IVec3& position, const ek::Mat4& rotation) {
    return infoOneCargo(name, position, rotation, "", -1, 255, -1);
}

// One level as its storage must look once filled. The sizes have the height in y, and the order of
// the pieces matters, because the tests pair a piece with its record by index.
struct StoredLevel {
    const char* title;
    ek::IVec3 storage;
    ek::IVec3 ship;
    std::vector<infoOneCargo> pieces;
    // A piece with three columns of which two are supported adds one here; a piece with support
    // under each column adds nothing.
    int partlyResting;  // pieces that rest on only some of their columns
};

// GoogleTest finds this by argument-dependent lookup and prints the title when a parameterised
// test fails, in place of a dump of the struct's bytes.
void PrintTo(const StoredLevel& level, std::ostream* os) {
    *os << level.title;
}

// These five levels also appear in TableLevels, as P1L1, P1L2, P1L3, P1L7 and P2L1, with the same
// sizes and piece counts: Pack1Level7 has six obj2x2, two obj1x1, two obj1 and one obj2 in both. A
// change to a level here belongs in the other table too.
std::vector<StoredLevel> StoredLevels() {
    return {
        {"Pack1Level1",
         {4, 7, 4},
         {3, 7, 4},
         {
             Piece("objects/obj1", {2, 0, 0}, Axes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
             Piece("objects/obj1", {2, 0, 3}, Axes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
         },
         0},
        {"Pack1Level2",
         {4, 7, 4},
         {3, 7, 4},
         {
             Piece("objects/obj1", {1, 0, 0}, Axes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
             Piece("objects/obj1", {1, 0, 3}, Axes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
             Piece("objects/obj1", {1, 0, 1}, kNoRotation),
             Piece("objects/obj1", {3, 0, 2}, Axes({-1, 0, 0}, {0, 1, 0}, {0, 0, -1})),
         },
         0},
        {"Pack1Level3",
         {4, 7, 4},
         {3, 7, 5},
         {
             Piece("objects/obj1", {1, 0, 0}, Axes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
             Piece("objects/obj1", {1, 0, 3}, Axes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
             Piece("objects/obj1", {1, 0, 1}, Axes({1, 0, 0}, {0, 0, -1}, {0, 1, 0})),
             Piece("objects/obj1", {2, 2, 3}, Axes({0, -1, 0}, {0, 0, 1}, {-1, 0, 0})),
             Piece("objects/obj1x1", {3, 0, 2}, kNoRotation),
         },
         0},
        {"Pack1Level7",
         {5, 7, 5},
         {5, 7, 6},
         {
             Piece("objects/obj2x2", {3, 0, 0}, kNoRotation),
             Piece("objects/obj1x1", {3, 2, 1}, kNoRotation),
             Piece("objects/obj2x2", {3, 0, 2}, kNoRotation),
             Piece("objects/obj1x1", {3, 2, 3}, kNoRotation),
             Piece("objects/obj2x2", {1, 0, 0}, kNoRotation),
             Piece("objects/obj2", {3, 3, 2}, Axes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
             Piece("objects/obj2x2", {1, 0, 3}, kNoRotation),
             Piece("objects/obj2x2", {1, 2, 3}, kNoRotation),
             Piece("objects/obj2x2", {1, 2, 0}, kNoRotation),
             Piece("objects/obj1", {0, 1, 2}, kNoRotation),
             Piece("objects/obj1", {0, 0, 2}, kNoRotation),
         },
         1},
        {"Pack2Level1",
         {5, 7, 5},
         {4, 7, 7},
         {
             Piece("objects/objG", {2, 0, 1}, Axes({-1, 0, 0}, {0, 1, 0}, {0, 0, -1})),
             Piece("objects/objG", {3, 1, 1}, Axes({1, 0, 0}, {0, 0, 1}, {0, -1, 0})),
             Piece("objects/objG", {0, 1, 1}, Axes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1})),
             Piece("objects/objArc", {1, 0, 4}, Axes({-1, 0, 0}, {0, 1, 0}, {0, 0, -1})),
             Piece("objects/objArc", {3, 0, 0}, Axes({1, 0, 0}, {0, 0, -1}, {0, 1, 0})),
             Piece("objects/obj2x2", {3, 0, 3}, kNoRotation),
             Piece("objects/objG", {4, 1, 2}, Axes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
             Piece("objects/obj1x1", {1, 0, 3}, kNoRotation),
             Piece("objects/obj1x1", {2, 0, 2}, kNoRotation),
             Piece("objects/obj2x2", {1, 1, 3}, kNoRotation),
             Piece("objects/obj1", {1, 3, 3}, kNoRotation),
             Piece("objects/obj1", {0, 1, 3}, Axes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
         },
         2},
    };
}

// A storage filled from a level's records through the cargo pool, as a logic level does it.
class StoredLevelInStorage : public ::testing::TestWithParam<StoredLevel> {
  protected:
    // The order is fixed: the templates are registered and handed to the pool before it is asked
    // for a piece, and the storage has its size before a piece is appended. A failed ASSERT here
    // makes GoogleTest skip the test body, so the tests don't run on a half-filled storage.
    void SetUp() override {
        RegisterCargoTemplates(templates);
        pool.UseTemplates(templates);
        const StoredLevel& level = GetParam();
        // The offset in x is minus the width, -4 for a storage four cells wide, so it changes with
        // the level.
        storage.Init2(level.storage, -level.storage.x, 0, 0, 0);
        for (const infoOneCargo& record : level.pieces) {
            CustomCargo* cargo = pool.GetObject(record.szPrefabName);
            ASSERT_NE(cargo, nullptr) << record.szPrefabName;
            storage.AppendCargoFromRecord(*cargo, record);
        }
        // Runs once the whole list is in, because a record may come before the piece beneath it:
        // Pack1Level7 lists the obj1 at height 1 ahead of the one at height 0. What depends on
        // neighbours can't be settled piece by piece.
        storage.GlobalUpdateAfterInit();
    }

    // Which piece (index in the storage's list) holds each cell.
    std::map<std::tuple<int, int, int>, size_t> Occupancy() const {
        // Built from the cells the pieces report themselves, not from the field's own bookkeeping,
        // so it serves as an independent check of how the pieces lie.
        std::map<std::tuple<int, int, int>, size_t> cells;
        for (size_t p = 0; p < storage.m_listCargos.size(); ++p) {
            const CustomCargo& cargo = *storage.m_listCargos[p];
            for (size_t i = 0; i < cargo.CubeCount(); ++i) {
                const ek::IVec3 c = cargo.CellOf(i);
                // On a clash emplace leaves the first holder in place and returns false, so the
                // message can name both pieces. The check is an EXPECT because ASSERT can't be
                // used in a function that returns a value.
                const bool fresh = cells.emplace(std::make_tuple(c.x, c.y, c.z), p).second;
                EXPECT_TRUE(fresh)
                    << "pieces " << cells[{c.x, c.y, c.z}] << " and " << p << " share the cell ("
                    << c.x << ", " << c.y << ", " << c.z << ")";
            }
        }
        return cells;
    }

    // Members are built in this order. The log comes first so that it already listens while the
    // scene is made and filled; the scene must precede the pool and the storage, which are
    // references to components living in it.
    testkit::LogCapture log;
    ek::Scene scene{"test"};
    ek::TemplateRegistry templates;
    PoolCargos& pool = scene.CreateObject("Pool").AddComponent<PoolCargos>();
    CustomField& storage = testkit::MakeField(scene, false);
};

// Run for each stored level. A cell is turned into a field column before the bounds check, and
// height is checked only from below: a cube may not lie under the floor.
TEST_P(StoredLevelInStorage, EveryCubeLiesInsideTheStorage) {
    for (const CustomCargo* cargo : storage.m_listCargos) {
        for (size_t i = 0; i < cargo->CubeCount(); ++i) {
            const ek::IVec3 cell = cargo->CellOf(i);
            EXPECT_TRUE(storage.ContainsColumn(storage.FieldColumn(cell)) && cell.y >= 0)
                << cargo->m_namePrefab << " cube " << i << " at (" << cell.x << ", " << cell.y
                << ", " << cell.z << ")";
        }
    }
    // The log has been listening since before SetUp, so an error reported while the storage was
    // filled fails the test here as well.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

// Support is looked up in the finished occupancy map, so the order of the list plays no part. A
// piece needs at least one supported column; the others may overhang, but how many pieces overhang
// is fixed for each level.
TEST_P(StoredLevelInStorage, EveryPieceStandsOnTheFloorOrOnOtherPieces) {
    const auto cells = Occupancy();
    int partlyResting = 0;
    for (size_t p = 0; p < storage.m_listCargos.size(); ++p) {
        const CustomCargo& cargo = *storage.m_listCargos[p];
        // Per column of the piece: does its lowest cube rest on the floor or on another piece?
        int restingColumns = 0;
        for (const ColumnMap::Entry& column : cargo.m_listIndecesOfLowestShadow) {
            // The entry holds the index of the column's lowest cube, and CellOf turns that into
            // the cell it takes up in the storage.
            const ek::IVec3 lowest = cargo.CellOf(static_cast<size_t>(column.cube));
            const auto below = cells.find({lowest.x, lowest.y - 1, lowest.z});
            // A lowest cube at (3, 2, 1) needs a different piece at (3, 1, 1); a cell held by the
            // same piece doesn't count as support. Height 0 is tested on its own, because the map
            // has no entry for the floor.
            if (lowest.y == 0 || (below != cells.end() && below->second != p)) ++restingColumns;
        }
        EXPECT_GT(restingColumns, 0) << cargo.m_namePrefab << " (piece " << p << ") floats";
        // Fewer supported columns than columns in all means an overhang, and the piece is counted
        // once however many columns hang free.
        if (restingColumns < static_cast<int>(cargo.m_listIndecesOfLowestShadow.size()))
            ++partlyResting;
    }
    EXPECT_EQ(partlyResting, GetParam().partlyResting);
}

// The way back from a placed piece to a record. The sizes are asserted first, since the loop
// indexes the level's records with positions from the storage's list and relies on both having the
// same order.
TEST_P(StoredLevelInStorage, RecordsComeBackUnchanged) {
    ASSERT_EQ(storage.m_listCargos.size(), GetParam().pieces.size());
    for (size_t p = 0; p < storage.m_listCargos.size(); ++p) {
        const infoOneCargo saved = storage.m_listCargos[p]->GetCargoInfo();
        const infoOneCargo& stored = GetParam().pieces[p];
        EXPECT_EQ(saved.szPrefabName, stored.szPrefabName);
        EXPECT_EQ(saved.currentPos, stored.currentPos);
        // Rotations are floats that have been through the piece's transform, so they are compared
        // with a tolerance, while the name and the cell must match exactly.
        EXPECT_TRUE(CustomCargo::Matrix4x4NearEqual(saved.currentState, stored.currentState));
    }
}

// The title becomes the last part of the test's name, so each must be unique and made only of
// letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(LevelTables, StoredLevelInStorage, ::testing::ValuesIn(StoredLevels()),
                         [](const auto& info) { return std::string(info.param.title); });

// ---- every level of the tables: sizes and template counts ----

struct TableLevel {
    const char* title;
    // In these two-part sizes y is the depth, not the height: the storage {5, 7, 6} of a stored
    // level would be {5, 6} here.
    ek::IVec2 storage;  // width x depth
    ek::IVec2 ship;
    // Keys are unique, so a template must appear once per level with its full count; a repeated
    // entry would be dropped, not added.
    std::map<std::string, int> pieces;  // template (without "objects/") -> count
};

void PrintTo(const TableLevel& level, std::ostream* os) {
    *os << level.title;
}

// Holds sizes and counts only, not where pieces stand, which is enough for the checks of weight
// and footprint below.
std::vector<TableLevel> TableLevels() {
    return {
        {"P1L1", {4, 4}, {3, 4}, {{"obj1", 2}}},
        {"P1L2", {4, 4}, {3, 4}, {{"obj1", 4}}},
        {"P1L3", {4, 4}, {3, 5}, {{"obj1", 4}, {"obj1x1", 1}}},
        {"P1L4", {4, 4}, {3, 5}, {{"obj1", 1}, {"obj1x1", 2}, {"obj2", 1}}},
        {"P1L5", {4, 4}, {3, 6}, {{"obj2", 2}, {"objArc", 2}}},
        {"P1L6", {4, 4}, {3, 4}, {{"obj2", 2}, {"objArc", 2}}},
        {"P1L7", {5, 5}, {5, 6}, {{"obj1", 2}, {"obj1x1", 2}, {"obj2", 1}, {"obj2x2", 6}}},
        {"P1L8", {5, 5}, {5, 6}, {{"obj1", 2}, {"obj1x1", 3}, {"obj2", 4}, {"objArc", 1}}},
        {"P1L9", {5, 5}, {4, 7}, {{"obj2", 8}}},
        {"P1L10", {5, 5}, {5, 7}, {{"obj1x1", 1}, {"obj2", 3}, {"objP", 1}}},
        {"P1L11", {5, 5}, {4, 6}, {{"obj1x1", 2}, {"objP", 2}}},
        {"P1L12", {5, 5}, {4, 6}, {{"obj1", 2}, {"obj2x2", 1}, {"objP", 2}}},
        {"P1L13", {5, 5}, {5, 7}, {{"obj1x1", 3}, {"obj2", 1}, {"objP", 2}}},
        {"P1L14", {5, 5}, {2, 3}, {{"obj1x1", 3}, {"obj2", 1}, {"objP", 1}}},
        {"P1L15", {5, 5}, {5, 7}, {{"obj1x1", 4}, {"obj2", 2}, {"obj2x2", 2}, {"objStar", 1}}},
        {"P2L1",
         {5, 5},
         {4, 7},
         {{"obj1", 2}, {"obj1x1", 2}, {"obj2x2", 2}, {"objArc", 2}, {"objG", 4}}},
        {"P2L2",
         {5, 5},
         {5, 7},
         {{"obj1", 1}, {"obj1x1", 1}, {"obj2", 1}, {"obj2x2", 2}, {"objArc", 2}, {"objG", 1}}},
        {"P2L3",
         {5, 5},
         {5, 7},
         {{"obj1", 2}, {"obj1x1", 4}, {"obj2", 2}, {"objArc", 2}, {"objStar", 1}}},
        {"P2L4", {5, 5}, {5, 7}, {{"obj1", 2}, {"obj1x1", 1}, {"obj2x2", 2}, {"objPWithSings", 1}}},
        {"P2L5",
         {5, 5},
         {5, 6},
         {{"obj1", 2}, {"obj1x1", 2}, {"obj2", 2}, {"objG", 2}, {"objP", 2}}},
        {"P2L6",
         {5, 5},
         {5, 6},
         {{"obj1", 2}, {"obj1x1", 1}, {"obj2", 2}, {"obj2x3p1", 1}, {"objArc", 2}, {"objG", 4}}},
        {"P2L7",
         {6, 6},
         {6, 8},
         {{"obj1", 2},
          {"obj1x1", 2},
          {"obj2x2", 2},
          {"objArc", 2},
          {"objG", 2},
          {"objPWithSings", 2}}},
        {"P2L8",
         {6, 6},
         {6, 7},
         {{"obj1", 4},
          {"obj1x1", 2},
          {"obj2", 1},
          {"objArc", 2},
          {"objG", 2},
          {"objP", 1},
          {"objPWithSings", 1}}},
        {"P2L9",
         {6, 6},
         {6, 8},
         {{"obj1x1", 4}, {"obj2", 2}, {"objArc", 2}, {"objG", 2}, {"objStar", 2}}},
        {"P2L10", {6, 6}, {6, 8}, {{"obj1", 4}, {"obj2x3p1", 2}, {"objArc", 2}, {"objG", 4}}},
        {"P2L11",
         {6, 6},
         {6, 8},
         {{"obj1x1", 2}, {"obj2", 2}, {"obj2x3p1", 2}, {"objArc", 1}, {"objG", 2}, {"objP", 3}}},
        {"P2L12",
         {6, 6},
         {7, 9},
         {{"obj1", 4},
          {"obj1x1", 2},
          {"obj2", 4},
          {"obj2x2", 2},
          {"objG", 2},
          {"objPWithSings", 2}}},
        {"P2L13",
         {7, 7},
         {7, 9},
         {{"obj1", 3},
          {"obj1x1", 1},
          {"obj2", 1},
          {"obj2x2", 2},
          {"objArc", 4},
          {"objG", 3},
          {"objP", 2}}},
        {"P2L14",
         {7, 7},
         {7, 10},
         {{"obj1", 2},
          {"obj2", 2},
          {"obj2x2", 2},
          {"obj2x3p1", 2},
          {"objArc", 2},
          {"objG", 2},
          {"objP", 4}}},
        {"P2L15",
         {7, 7},
         {7, 9},
         {{"obj1", 4},
          {"obj1x1", 4},
          {"obj2", 2},
          {"obj2x2", 2},
          {"obj2x3p1", 2},
          {"objArc", 2},
          {"objG", 2},
          {"objStar", 1}}},
        {"P2L16",
         {7, 7},
         {8, 9},
         {{"obj1", 2},
          {"obj1x1", 1},
          {"obj2", 2},
          {"objArc", 2},
          {"objG", 1},
          {"objP", 2},
          {"objPWithSings", 1}}},
        {"P2L17",
         {7, 7},
         {8, 10},
         {{"obj1", 4},
          {"obj2", 2},
          {"obj2x3p1", 2},
          {"objArc", 2},
          {"objG", 2},
          {"objP", 2},
          {"objPWithSings", 2}}},
        {"P2L18",
         {7, 7},
         {8, 10},
         {{"obj2", 2},
          {"obj2x2", 4},
          {"objArc", 2},
          {"objG", 2},
          {"objP", 4},
          {"objPWithSings", 2}}},
        {"P2L19",
         {7, 7},
         {7, 11},
         {{"obj1", 3},
          {"obj1x1", 2},
          {"obj2", 6},
          {"obj2x3p1", 1},
          {"objG", 3},
          {"objP", 2},
          {"objStar", 1}}},
        {"P2L20",
         {7, 7},
         {8, 10},
         {{"obj1x1", 4}, {"obj2x2", 2}, {"objArc", 4}, {"objP", 4}, {"objPWithSings", 4}}},
    };
}

// Puts back the "objects/" that the table leaves out. It returns a reference, so an unknown name
// is recorded as a failure and answered with the first definition, which lets the test run on
// without a null pointer.
const CargoTemplateDef& DefOf(const std::string& shortName) {
    const CargoTemplateDef* def = FindCargoTemplateDef("objects/" + shortName);
    EXPECT_NE(def, nullptr) << shortName;
    return def ? *def : CargoTemplateDefs().front();
}

// The sides of the smallest floor rectangle a shape can lie in, whichever way it is turned.
std::pair<int, int> SmallestFootprint(const std::vector<ek::Vec3>& shape) {
    // The bounds start inside out so that the first cube sets both. The shape must have at least
    // one cube, otherwise these starting values would go into the sides.
    ek::Vec3 low(1e9f), high(-1e9f);
    for (const ek::Vec3& c : shape) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    // Cubes are one unit apart, so the distance between the outermost centres is one less than the
    // cells covered: centres at 0 and 2 give 2 + 1 = 3 cells.
    std::vector<int> sides{static_cast<int>(high.x - low.x) + 1,
                           static_cast<int>(high.y - low.y) + 1,
                           static_cast<int>(high.z - low.z) + 1};
    // The piece may be stood on any side, so its longest dimension can point upwards and the two
    // shorter ones remain on the floor. Sides of 3, 1 and 2 sort to 1, 2, 3 and give a footprint
    // of 1 by 2, shorter side first.
    std::sort(sides.begin(), sides.end());
    return {sides[0], sides[1]};
}

// Needs no scene or storage: the tests work on the table and the cargo definitions alone.
class TableLevelOnItsShip : public ::testing::TestWithParam<TableLevel> {};

TEST_P(TableLevelOnItsShip, LoadStaysWithinTheDefaultWeightLimit) {
    const TableLevel& level = GetParam();
    int weight = 0;
    for (const auto& [name, count] : level.pieces) weight += DefOf(name).weight * count;
    // The limit is three units of weight for each deck cell: the 3 by 4 ship of P1L1 may carry 3 *
    // 3 * 4 = 36.
    EXPECT_LE(weight, 3 * level.ship.x * level.ship.y);
}

// Looks at each kind of piece by itself. It shows that a piece can lie on the deck and in the
// storage at all, not that the pieces fit there together.
TEST_P(TableLevelOnItsShip, EveryPieceFitsTheDeckAndTheStorage) {
    const TableLevel& level = GetParam();
    const int shipShort = std::min(level.ship.x, level.ship.y);
    const int shipLong = std::max(level.ship.x, level.ship.y);
    const int storageShort = std::min(level.storage.x, level.storage.y);
    for (const auto& [name, count] : level.pieces) {
        const auto [a, b] = SmallestFootprint(DefOf(name).shape);
        // Short side goes against short side and long against long, so a quarter turn on the deck
        // is allowed for. On the 2 by 3 ship of P1L14 a 2 by 3 footprint passes and a 3 by 3 one
        // doesn't.
        EXPECT_TRUE(a <= shipShort && b <= shipLong) << name << " on " << level.title;
        // The longer side is held against the storage's shorter one; as the other side is no
        // longer than this, the piece fits in either direction.
        EXPECT_LE(b, storageShort) << name << " in " << level.title;
    }
}

INSTANTIATE_TEST_SUITE_P(LevelTables, TableLevelOnItsShip, ::testing::ValuesIn(TableLevels()),
                         [](const auto& info) { return std::string(info.param.title); });

// The other half of the weight check: staying under the limit would also hold for a limit set far
// too high, so at least one level has to reach it exactly.
TEST(LevelTables, TheWeightLimitIsReachedWhereTheShipIsStackedHigh) {
    double fullest = 0.0;
    for (const TableLevel& level : TableLevels()) {
        int weight = 0;
        for (const auto& [name, count] : level.pieces) weight += DefOf(name).weight * count;
        // The 3.0 makes this a floating-point division; with integers each ship below its limit
        // would give 0.
        fullest = std::max(fullest, weight / (3.0 * level.ship.x * level.ship.y));
    }
    // Exact comparison works here, because weight and limit are small whole numbers and equal ones
    // divide to exactly 1.0. A load above the limit fails as well.
    EXPECT_EQ(fullest, 1.0) << "no level loads its ship to the limit";
}

}  // namespace
}  // namespace keel
