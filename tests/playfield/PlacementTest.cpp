/*
 * Checks how a piece is judged against a field: on ships through AlignShadowCells, in storages
 * through IsCurrentCargoAvailableToPut, and how storage pieces are coloured near the layer limit.
 * Blockers are rested with Place, which checks nothing, and the carried piece gets its
 * m_currentPos by hand. Verdicts on ships are read from the piece, its shadow cells and the
 * phrases FakeSession records; the storage check simply returns its verdict. The red and yellow
 * counts are statics shared between tests, so the colouring fixture resets the run state around
 * each test.
 */
#include <gtest/gtest.h>

#include "playfield/PlayfieldTestKit.h"
#include "run/RunState.h"

namespace keel {
namespace {

using ek::IVec3;
using Placement = CustomCargo::TypeOfPlacement;
using namespace keel::testkit;

// Compared only when IsShown is false, because a hidden cell can still carry a material name.
constexpr const char* kHidden = "hidden";

// A resting piece already on the field.
struct Blocker {
    Shape shape;
    IVec3 at;
};

// One row of the table below. Rows are brace-initialised by position, so moving a member means
// reordering every row.
struct ShadowCase {
    const char* name;
    Shape shape;
    // Comes on top of the blockers, which weigh 59 each.
    int weight;
    IVec3 at;  // field position of the carried piece
    // 0 = no limit here too. The piece's top may equal the limit but not pass it: a top at height
    // 3 is fine under 3 and too high under 2.
    int maxHeight;
    int capacity;  // 0 = no limit
    std::vector<Blocker> blockers;
    bool available;
    // The phrase passed to ShowPlacementError, which is called once per projection, for good
    // positions as well.
    std::string error;
    std::vector<std::string> looks;  // per cube, kHidden when its shadow cell is hidden
};

class ShadowProjectionCases : public ::testing::TestWithParam<ShadowCase> {};

// Rests the blockers, hangs the piece over them and projects it once, then compares the verdict,
// the reported phrase and the look of each cell.
TEST_P(ShadowProjectionCases, DecidesAndShowsTheFault) {
    const ShadowCase& c = GetParam();
    ek::Scene scene("test");
    FakeSession session;
    CustomField& ship = MakeField(scene, true);
    ship.m_GameManager = &session;
    ship.Init({4, 7, 4}, c.capacity, c.maxHeight);
    for (const Blocker& b : c.blockers) Place(ship, MakeCargo(scene, b.shape, 59), b.at);
    // Totals the blockers before the carried piece joins the field. In weightFits that is 2 * 59 =
    // 118, and the piece's 2 bring it to exactly 120.
    ship.UpdateWeight();

    CustomCargo& cargo = MakeCargo(scene, c.shape, c.weight);
    ship.AppendCargoWithoutCheck(cargo);
    cargo.m_LayDown = false;
    // m_currentPos counts from the shared grid origin, so a field position needs the field's
    // minimal point added.
    cargo.m_currentPos = c.at + ship.m_PosOfMinimalPoint;
    cargo.AlignShadowCells(false);

    EXPECT_EQ(cargo.m_LayDownAvailable, c.available);
    // Must be an ASSERT, since back() on an empty vector is undefined. A count of one also shows
    // that placing the blockers reported nothing.
    ASSERT_EQ(session.errors.size(), 1u);
    EXPECT_EQ(session.errors.back(), c.error);
    EXPECT_TRUE(cargo.m_shadowGrid->ActiveSelf());
    for (size_t i = 0; i < c.looks.size(); ++i) {
        const ShadowCell& cell = *cargo.ShadowCellOf(i);
        EXPECT_EQ(cell.IsShown() ? cell.MaterialName() : kHidden, c.looks[i]) << "cube " << i;
    }
}

// The scene has no material registry. A cell remembers the name it was last given even when no
// material is found for it, so comparing names is enough.
const std::string kOk = "NoErrorMaterial";
const std::string kHang = "HangingDownMaterial";
const std::string kHigh = "TooHiMaterial";
const std::string kHeavy = "TooWeightMaterial";

// The piece drops until its first cube meets a column's top. In tooHigh the bar makes columns 0
// and 1 one high, so the L reaches height 3 in column 0, over the limit of 2, but only 2 in column
// 1. In laterColumnDecides the columns are 0, 2 and 1 high: the piece rests at height 2, its
// middle ends at 3 and is too high, both ends hang, and the last column gives the phrase. An upper
// cube sharing a column with a lower one, like the third of kL, has its cell hidden.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShadowProjectionCases,
    ::testing::Values(
        ShadowCase{"good", kCube, 1, {1, 5, 1}, 3, 0, {}, true, "", {kOk}},
        ShadowCase{"onAStack", kCube, 1, {1, 5, 1}, 3, 0, {{kCube, {1, 0, 1}}}, true, "", {kOk}},
        ShadowCase{
            "partlyOutside", kBar, 1, {3, 5, 0}, 0, 0, {}, false, "CargoOutside", {kOk, kHidden}},
        ShadowCase{
            "allOutside", kBar, 1, {-3, 5, 1}, 0, 0, {}, false, "CargoOutside", {kHidden, kHidden}},
        ShadowCase{"hanging",
                   kL,
                   1,
                   {0, 5, 0},
                   0,
                   0,
                   {{kCube, {0, 0, 0}}},
                   false,
                   "HangingDown",
                   {kOk, kHang, kHidden}},
        ShadowCase{"tooHigh",
                   kL,
                   1,
                   {0, 5, 0},
                   2,
                   0,
                   {{kBar, {0, 0, 0}}},
                   false,
                   "TooHi",
                   {kHigh, kOk, kHidden}},
        ShadowCase{"justBelowTheLimit",
                   kL,
                   1,
                   {0, 5, 0},
                   3,
                   0,
                   {{kBar, {0, 0, 0}}},
                   true,
                   "",
                   {kOk, kOk, kHidden}},
        ShadowCase{"weightFits",
                   kBar,
                   2,
                   {0, 5, 0},
                   0,
                   120,
                   {{kCube, {3, 0, 3}}, {kCube, {2, 0, 3}}},
                   true,
                   "",
                   {kOk, kOk}},
        ShadowCase{"tooHeavy",
                   kBar,
                   3,
                   {0, 5, 0},
                   0,
                   120,
                   {{kCube, {3, 0, 3}}, {kCube, {2, 0, 3}}},
                   false,
                   "TooWeight",
                   {kHeavy, kHeavy}},
        // The line keeps the last fault met: outside, then the weight, then the columns.
        ShadowCase{"tooHeavyBeatsOutside",
                   kBar,
                   3,
                   {3, 5, 0},
                   0,
                   120,
                   {{kCube, {3, 0, 3}}, {kCube, {2, 0, 3}}},
                   false,
                   "TooWeight",
                   {kHeavy, kHidden}},
        ShadowCase{"hangingBeatsOutside",
                   {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}},
                   1,
                   {0, 5, 0},
                   0,
                   0,
                   {{kCube, {0, 0, 0}}},
                   false,
                   "HangingDown",
                   {kHidden, kOk, kHang}},
        ShadowCase{"laterColumnDecides",
                   {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
                   1,
                   {0, 5, 0},
                   2,
                   0,
                   {{kBar, {1, 0, 0}}, {kCube, {1, 1, 0}}},
                   false,
                   "HangingDown",
                   {kHang, kHigh, kHang}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bar covers columns (1, 1) and (2, 1), and only the second holds a cube, so its two cells
// must lie at heights 0 and 1 although the bar itself is flat.
TEST(ShadowProjection, PlacesEachShadowCellOnTheSurfaceOfItsColumn) {
    ek::Scene scene("test");
    CustomField& ship = MakeField(scene, true);
    ship.Init({4, 7, 4}, -1, 0);
    Place(ship, MakeCargo(scene, kCube), {2, 0, 1});
    CustomCargo& bar = MakeCargo(scene, kBar);
    ship.AppendCargoWithoutCheck(bar);
    bar.m_currentPos = IVec3(1, 6, 1) + ship.m_PosOfMinimalPoint;
    bar.AlignShadowCells(false);
    // The shadow follows the piece in x and z but stays at floor level: the carried height of 6
    // does not appear. Cell positions are relative to this point.
    EXPECT_EQ(bar.m_shadowGrid->LocalPosition(), ek::Vec3(1, 0, 1));
    EXPECT_EQ(bar.ShadowCellOf(0)->Cell(), IVec3(0, 0, 0));
    EXPECT_EQ(bar.ShadowCellOf(1)->Cell(), IVec3(1, 1, 0)) << "on the cube in column (2, 1)";
    EXPECT_EQ(bar.ShadowCellOf(1)->gameObject().LocalPosition(), ek::Vec3(1, 1, 0));
    EXPECT_EQ(bar.m_tmpList.size(), 2u);
}

// Passing true records the covered columns as the start columns; passing false must leave that
// record alone. The bar starts at x = 3 on a deck with columns 0 to 3, so (4, 2) is outside and
// still recorded.
TEST(ShadowProjection, StoresTheStartColumnsWhenAsked) {
    ek::Scene scene("test");
    CustomField& ship = MakeField(scene, true);
    ship.Init({4, 7, 4}, -1, 0);
    CustomCargo& bar = MakeCargo(scene, kBar);
    ship.AppendCargoWithoutCheck(bar);
    bar.m_currentPos = IVec3(3, 0, 2) + ship.m_PosOfMinimalPoint;
    bar.AlignShadowCells(true);
    const std::set<std::pair<int, int>> expected{{3, 2}, {4, 2}};
    EXPECT_EQ(bar.m_startCoordShape, expected) << "outside columns are stored too";
    // The bar now covers columns 2 and 3, so a record rewritten by the second call would differ
    // from the expected set.
    bar.m_currentPos.x -= 1;
    bar.AlignShadowCells(false);
    EXPECT_EQ(bar.m_startCoordShape, expected);
}

TEST(ShadowProjection, ASailingShipRefusesSilently) {
    ek::Scene scene("test");
    FakeSession session;
    CustomField& ship = MakeField(scene, true);
    ship.m_GameManager = &session;
    ship.Init({4, 7, 4}, -1, 0);
    // The single cube lies inside an empty deck with no height limit, which leaves this flag as
    // the only reason to refuse.
    ship.m_ReadyAfterExchangeShip = false;
    CustomCargo& cargo = MakeCargo(scene, kCube);
    ship.AppendCargoWithoutCheck(cargo);
    cargo.m_currentPos = ship.m_PosOfMinimalPoint;
    cargo.AlignShadowCells(false);
    EXPECT_FALSE(cargo.m_LayDownAvailable);
    EXPECT_FALSE(cargo.m_shadowGrid->ActiveSelf());
    EXPECT_TRUE(session.errors.empty()) << "the error line does not change";
}

// A storage with a limit of three layers, given as the last argument of Init2, and a session whose
// selected piece the tests can choose.
class CargoPlacement : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before any piece is placed, because Place hands the field's current session on to
        // the piece.
        storage.m_GameManager = &session;
        storage.Init2({4, 7, 4}, -4, 0, 0, 3);
    }
    // A stack of n single cubes in field column (x, z).
    void Stack(int x, int z, int n) {
        // Each cube is a piece of its own, added from the floor upwards.
        for (int y = 0; y < n; ++y) Place(storage, MakeCargo(scene, kCube), {x, y, z});
    }

    // Must stay above storage: members are initialised in declaration order, and MakeField creates
    // the storage inside this scene.
    ek::Scene scene{"test"};
    FakeSession session;
    CustomField& storage = MakeField(scene, false);
    IVec3 origin() const { return storage.m_PosOfMinimalPoint; }
};

// The verdict depends on the layer the piece's top would land in, not on the height it is carried
// at. Under a limit of 3, a cube over columns 0 to 3 lands in layer 0, 1, 2 or 3: good, yellow,
// red, gameover.
TEST_F(CargoPlacement, ClassifiesByTheTopLayerAgainstTheLimit) {
    Stack(1, 0, 1);
    Stack(2, 0, 2);
    Stack(3, 0, 3);
    CustomCargo& cube = MakeCargo(scene, kCube);
    const std::pair<int, Placement> cases[] = {{0, Placement::good},
                                               {1, Placement::yellow},
                                               {2, Placement::red},
                                               {3, Placement::gameover}};
    for (auto [x, expected] : cases)
        EXPECT_EQ(cube.IsCurrentCargoAvailableToPut(storage, origin() + IVec3(x, 9, 0)), expected)
            << "column height " << x;
    // Over empty columns the L stands on the floor with its upper cube in layer 1, hence yellow.
    CustomCargo& l = MakeCargo(scene, kL);
    EXPECT_EQ(l.IsCurrentCargoAvailableToPut(storage, origin() + IVec3(0, 0, 2)), Placement::yellow)
        << "the piece's own height counts";
}

// Covers an edge crossed in x, an edge crossed in z and a bar over columns of heights 1 and 0. One
// step further along x both columns are empty, and the bar is good again.
TEST_F(CargoPlacement, OutsideOrHangingIsNotPossible) {
    Stack(0, 0, 1);
    CustomCargo& bar = MakeCargo(scene, kBar);
    EXPECT_EQ(bar.IsCurrentCargoAvailableToPut(storage, origin() + IVec3(3, 0, 1)),
              Placement::notPossible);
    EXPECT_EQ(bar.IsCurrentCargoAvailableToPut(storage, origin() + IVec3(0, 0, -1)),
              Placement::notPossible);
    EXPECT_EQ(bar.IsCurrentCargoAvailableToPut(storage, origin() + IVec3(0, 0, 0)),
              Placement::notPossible)
        << "one end over the stack, the other hanging";
    EXPECT_EQ(bar.IsCurrentCargoAvailableToPut(storage, origin() + IVec3(1, 0, 0)),
              Placement::good);
}

TEST_F(CargoPlacement, WithoutALayerLimitEverythingInsideIsGood) {
    // A last argument of 0 switches the limit off. The cube then lands in layer 6, where the limit
    // of 3 would have meant gameover.
    storage.Init2({4, 7, 4}, -4, 0, 0, 0);
    Stack(0, 0, 6);
    CustomCargo& cube = MakeCargo(scene, kCube);
    EXPECT_EQ(cube.IsCurrentCargoAvailableToPut(storage, origin()), Placement::good);
}

// While a piece is selected, the columns it was lifted from stay closed to other pieces, so it can
// be put back.
TEST_F(CargoPlacement, TheCarriedPieceStartColumnsAreReserved) {
    CustomCargo& carried = Place(storage, MakeCargo(scene, kBar), {0, 0, 0});
    Carry(carried, {0, 5, 0});
    // Needs the position set by Carry just before, since the columns are taken from m_currentPos.
    carried.AlignShadowCells(true);  // taken from columns (0, 0) and (1, 0)
    carried.m_currentPos = origin() + IVec3(2, 5, 3);
    carried.AlignShadowCells(false);  // now carried elsewhere
    // The reservation is found through the session's selected piece; clearing it below frees
    // column (1, 0) at once.
    session.selected = &carried;

    CustomCargo& cube = MakeCargo(scene, kCube);
    EXPECT_EQ(cube.IsCurrentCargoAvailableToPut(storage, origin() + IVec3(1, 0, 0)),
              Placement::notPossible);
    EXPECT_EQ(cube.IsCurrentCargoAvailableToPut(storage, origin() + IVec3(2, 0, 0)),
              Placement::good);
    session.selected = nullptr;
    // Good rather than yellow: the lifted bar no longer adds to the column heights, so the cube
    // lands in layer 0.
    EXPECT_EQ(cube.IsCurrentCargoAvailableToPut(storage, origin() + IVec3(1, 0, 0)),
              Placement::good);
}

class StorageColouring : public CargoPlacement {
  protected:
    void SetUp() override {
        // Overriding SetUp replaces the base version, so without this call the storage would have
        // neither session nor limit.
        CargoPlacement::SetUp();
        RunState::Get().Reset();
    }
    // The counts outlive the scene, so the state is reset on the way out too, for whichever test
    // runs next.
    void TearDown() override { RunState::Get().Reset(); }
    using Look = CustomCargo::CubeLook;
};

TEST_F(StorageColouring, ColoursCubesNearTheLimitAndCountsEachPieceOnce) {
    // Layers 0, 1 and 2 under a limit of 3: normal, yellow, red.
    CustomCargo& tower =
        Place(storage, MakeCargo(scene, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}), {0, 0, 0});
    EXPECT_FALSE(tower.AlignMaterialsOnLayDownAndTrueIfGameover());
    EXPECT_EQ(tower.m_listCubeLooks, (std::vector<Look>{Look::normal, Look::yellow, Look::red}));
    // A piece with both a red and a yellow cube counts once in each total.
    EXPECT_EQ(CustomCargo::s_iCountRedCargo, 1);
    EXPECT_EQ(CustomCargo::s_iCountYellowCargo, 1);
    tower.AlignMaterialsOnLayDownAndTrueIfGameover();
    EXPECT_EQ(CustomCargo::s_iCountRedCargo, 1) << "coloured again, still one piece";

    // Place does no support check, so the cube can sit in layer 3 above an empty column. It ends
    // the game and counts as red as well.
    CustomCargo& over = Place(storage, MakeCargo(scene, kCube), {1, 3, 0});
    EXPECT_TRUE(over.AlignMaterialsOnLayDownAndTrueIfGameover()) << "layer 3 reaches the limit";
    EXPECT_EQ(CustomCargo::s_iCountRedCargo, 2);

    tower.AlignMaterialsOnGet();
    // The second call must take nothing more off the counts: red goes from 2 to 1, which is the
    // piece still in layer 3.
    tower.AlignMaterialsOnGet();
    EXPECT_EQ(tower.m_listCubeLooks, (std::vector<Look>(3, Look::normal)));
    EXPECT_EQ(CustomCargo::s_iCountRedCargo, 1);
    EXPECT_EQ(CustomCargo::s_iCountYellowCargo, 0);
}

// Both cubes lie at or above layer 3, where a limited storage would report gameover. The ship has
// a limit of 3 but is a ship, and the storage has its limit switched off.
TEST_F(StorageColouring, ShipsAndUnlimitedStoragesAreNeverColoured) {
    CustomField& ship = MakeField(scene, true);
    ship.Init({4, 7, 4}, -1, 3);
    CustomCargo& onShip = Place(ship, MakeCargo(scene, kCube), {0, 4, 0});
    EXPECT_FALSE(onShip.AlignMaterialsOnLayDownAndTrueIfGameover());
    storage.Init2({4, 7, 4}, -4, 0, 0, 0);
    CustomCargo& inStorage = Place(storage, MakeCargo(scene, kCube), {0, 9, 0});
    EXPECT_FALSE(inStorage.AlignMaterialsOnLayDownAndTrueIfGameover());
    EXPECT_EQ(inStorage.m_listCubeLooks, std::vector<Look>{Look::normal});
    EXPECT_EQ(CustomCargo::s_iCountRedCargo + CustomCargo::s_iCountYellowCargo, 0);
}

}  // namespace
}  // namespace keel
