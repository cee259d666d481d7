/*
 * Holds the puzzle tables of the two logic packs and turns them into field records. The rows give
 * each level's storage size, ship size and tally of cargo templates; the layouts give, under the
 * same index, where those pieces start in the storage. BuildLevels joins the two into a storage
 * record with cargo and a ship record without any. The public selectors build their tables on the
 * first call, keep them for the rest of the program and return const references, so callers share
 * one copy. Rows and layouts must stay in step, both by index and by tally.
 */
#include "levels/data/LogicLevels.h"

namespace keel {

namespace {

using ek::IVec3;

// These constants name templates in the rows and pieces in the layouts, so one spelling serves
// both. A new template needs a constant here and then matching entries in both tables, because a
// level's tally and its layout describe the same pieces.
constexpr const char* kObj1 = "objects/obj1";
constexpr const char* kObj1x1 = "objects/obj1x1";
constexpr const char* kObj2 = "objects/obj2";
constexpr const char* kObj2x2 = "objects/obj2x2";
constexpr const char* kObj2x3p1 = "objects/obj2x3p1";
constexpr const char* kObjArc = "objects/objArc";
constexpr const char* kObjG = "objects/objG";
constexpr const char* kObjP = "objects/objP";
constexpr const char* kObjPWithSings = "objects/objPWithSings";
constexpr const char* kObjStar = "objects/objStar";

// The default for pieces that lie as their template is modelled. Every obj1x1 and obj2x2 in both
// layout tables uses it; each of the other templates is turned in at least one place.
const ek::Mat4 kNoRotation(1.0f);

// Table entries differ only in template, grid position and turn; the remaining record fields get
// the same constants for every piece. The matrix carries no translation, so moving a piece means
// editing pos alone, and turning it means editing the rotation alone.
infoOneCargo Piece(const char* name, const IVec3& pos, const ek::Mat4& rotation = kNoRotation) {
    return infoOneCargo(name, pos, rotation, "", kTemplateValue, kTemplateProtection,
                        kTemplateValue);
}

// Rotations of the table by the images of the x, y and z axes.
const ek::Mat4 kYZX = RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0});
// Half turn about the vertical axis: heights stay while x and z change sign, so an offset of (1,
// 2, 3) becomes (-1, 2, -3).
const ek::Mat4 kHalfTurnY = RotationFromAxes({-1, 0, 0}, {0, 1, 0}, {0, 0, -1});
// Quarter turn about x. The piece's own z axis points up afterwards and its own y axis points to
// -z, so (1, 2, 3) becomes (1, 3, -2).
const ek::Mat4 kXNegZY = RotationFromAxes({1, 0, 0}, {0, 0, -1}, {0, 1, 0});
// The name lists the images of x, y and z in that order: x goes to -y, y to z, z to -x. An offset
// of (1, 2, 3) becomes (-3, -1, 2).
const ek::Mat4 kNegYZNegX = RotationFromAxes({0, -1, 0}, {0, 0, 1}, {-1, 0, 0});
// The piece's own z axis points down here, so cubes with a larger own z end up lower: (1, 2, 3)
// becomes (-2, -3, 1).
const ek::Mat4 kZNegXNegY = RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0});
// The inverse of kXNegZY, a quarter turn about x the other way: (1, 2, 3) becomes (1, -3, 2), and
// kXNegZY takes that back to (1, 2, 3).
const ek::Mat4 kXZNegY = RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0});
// Exchanges x and y with a change of sign and also flips z. Without the flip the exchange would be
// a mirror image, which no turning of a real piece can reach. (1, 2, 3) becomes (-2, -1, -3), and
// a second application restores it.
const ek::Mat4 kNegYNegXNegZ = RotationFromAxes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1});
// Quarter turn about z that stands the piece's own x axis upright: (1, 2, 3) becomes (-2, 1, 3).
// Many entries below write the same turn out in full as RotationFromAxes({0, 1, 0}, {-1, 0, 0},
// {0, 0, 1}); both forms give equal matrices.
const ek::Mat4 kYNegXZ = RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});

OneFieldInfo FieldRecord(int32_t id, const ek::IVec2& size, std::vector<infoOneCargo> cargos) {
    OneFieldInfo field;
    // A logic size is a flat pair whose second number is the depth, so it goes to z while the
    // shared layer count fills y. A 5 x 7 ship becomes {5, kLogicFieldLayers, 7}.
    field.fieldSize = {size.x, kLogicFieldLayers, size.y};
    // The list arrives by value, so a caller that moves its list in pays for no copy of the pieces
    // at this step.
    field.listOfCargos = std::move(cargos);
    field.m_ID = id;
    // The arcade table fills these three fields for its ships; in the logic tables they are zero
    // for storage and ship alike.
    field.m_iMaxCapacity = 0;
    field.m_iMaxHeight = 0;
    field.m_iPrice = 0;
    return field;
}

// In each row the first pair is the storage size and the second the ship size. Level 14 shows
// which is which: its layout has a piece at (4, 0, 4), which fits the 5 x 5 grid but not the 2 x 3
// one. The order must follow the members of LogicLevelRow, as the braces fill them by position.
std::vector<LogicLevelRow> Pack1Rows() {
    // Storage is 4 x 4 for levels 1 to 6 and 5 x 5 from level 7 on. The tally counts pieces, not
    // cubes: level 7 has 2 + 2 + 1 + 6 = 11, the number of pieces in layouts[6] below.
    return {
        {{4, 4}, {3, 4}, {{kObj1, 2}}},
        {{4, 4}, {3, 4}, {{kObj1, 4}}},
        {{4, 4}, {3, 5}, {{kObj1, 4}, {kObj1x1, 1}}},
        {{4, 4}, {3, 5}, {{kObj1, 1}, {kObj1x1, 2}, {kObj2, 1}}},
        {{4, 4}, {3, 6}, {{kObj2, 2}, {kObjArc, 2}}},
        {{4, 4}, {3, 4}, {{kObj2, 2}, {kObjArc, 2}}},
        {{5, 5}, {5, 6}, {{kObj1, 2}, {kObj1x1, 2}, {kObj2, 1}, {kObj2x2, 6}}},
        {{5, 5}, {5, 6}, {{kObj1, 2}, {kObj1x1, 3}, {kObj2, 4}, {kObjArc, 1}}},
        {{5, 5}, {4, 7}, {{kObj2, 8}}},
        {{5, 5}, {5, 7}, {{kObj1x1, 1}, {kObj2, 3}, {kObjP, 1}}},
        {{5, 5}, {4, 6}, {{kObj1x1, 2}, {kObjP, 2}}},
        {{5, 5}, {4, 6}, {{kObj1, 2}, {kObj2x2, 1}, {kObjP, 2}}},
        {{5, 5}, {5, 7}, {{kObj1x1, 3}, {kObj2, 1}, {kObjP, 2}}},
        {{5, 5}, {2, 3}, {{kObj1x1, 3}, {kObj2, 1}, {kObjP, 1}}},
        {{5, 5}, {5, 7}, {{kObj1x1, 4}, {kObj2, 2}, {kObj2x2, 2}, {kObjStar, 1}}},
    };
}

// Rows have the same form as in pack 1. Each tally here equals the pieces placed by the entry of
// Pack2Layouts with the same index, so adding or removing a piece means editing both.
std::vector<LogicLevelRow> Pack2Rows() {
    // Storage is 5 x 5 for levels 1 to 6, 6 x 6 for levels 7 to 12 and 7 x 7 from level 13 on. The
    // number of pieces does not rise steadily: level 15 has 19, while level 16 has 11.
    return {
        {{5, 5}, {4, 7}, {{kObj1, 2}, {kObj1x1, 2}, {kObj2x2, 2}, {kObjArc, 2}, {kObjG, 4}}},
        {{5, 5},
         {5, 7},
         {{kObj1, 1}, {kObj1x1, 1}, {kObj2, 1}, {kObj2x2, 2}, {kObjArc, 2}, {kObjG, 1}}},
        {{5, 5}, {5, 7}, {{kObj1, 2}, {kObj1x1, 4}, {kObj2, 2}, {kObjArc, 2}, {kObjStar, 1}}},
        {{5, 5}, {5, 7}, {{kObj1, 2}, {kObj1x1, 1}, {kObj2x2, 2}, {kObjPWithSings, 1}}},
        {{5, 5}, {5, 6}, {{kObj1, 2}, {kObj1x1, 2}, {kObj2, 2}, {kObjG, 2}, {kObjP, 2}}},
        {{5, 5},
         {5, 6},
         {{kObj1, 2}, {kObj1x1, 1}, {kObj2, 2}, {kObj2x3p1, 1}, {kObjArc, 2}, {kObjG, 4}}},
        {{6, 6},
         {6, 8},
         {{kObj1, 2}, {kObj1x1, 2}, {kObj2x2, 2}, {kObjArc, 2}, {kObjG, 2}, {kObjPWithSings, 2}}},
        {{6, 6},
         {6, 7},
         {{kObj1, 4},
          {kObj1x1, 2},
          {kObj2, 1},
          {kObjArc, 2},
          {kObjG, 2},
          {kObjP, 1},
          {kObjPWithSings, 1}}},
        {{6, 6}, {6, 8}, {{kObj1x1, 4}, {kObj2, 2}, {kObjArc, 2}, {kObjG, 2}, {kObjStar, 2}}},
        {{6, 6}, {6, 8}, {{kObj1, 4}, {kObj2x3p1, 2}, {kObjArc, 2}, {kObjG, 4}}},
        {{6, 6},
         {6, 8},
         {{kObj1x1, 2}, {kObj2, 2}, {kObj2x3p1, 2}, {kObjArc, 1}, {kObjG, 2}, {kObjP, 3}}},
        {{6, 6},
         {7, 9},
         {{kObj1, 4}, {kObj1x1, 2}, {kObj2, 4}, {kObj2x2, 2}, {kObjG, 2}, {kObjPWithSings, 2}}},
        {{7, 7},
         {7, 9},
         {{kObj1, 3},
          {kObj1x1, 1},
          {kObj2, 1},
          {kObj2x2, 2},
          {kObjArc, 4},
          {kObjG, 3},
          {kObjP, 2}}},
        {{7, 7},
         {7, 10},
         {{kObj1, 2},
          {kObj2, 2},
          {kObj2x2, 2},
          {kObj2x3p1, 2},
          {kObjArc, 2},
          {kObjG, 2},
          {kObjP, 4}}},
        {{7, 7},
         {7, 9},
         {{kObj1, 4},
          {kObj1x1, 4},
          {kObj2, 2},
          {kObj2x2, 2},
          {kObj2x3p1, 2},
          {kObjArc, 2},
          {kObjG, 2},
          {kObjStar, 1}}},
        {{7, 7},
         {8, 9},
         {{kObj1, 2},
          {kObj1x1, 1},
          {kObj2, 2},
          {kObjArc, 2},
          {kObjG, 1},
          {kObjP, 2},
          {kObjPWithSings, 1}}},
        {{7, 7},
         {8, 10},
         {{kObj1, 4},
          {kObj2, 2},
          {kObj2x3p1, 2},
          {kObjArc, 2},
          {kObjG, 2},
          {kObjP, 2},
          {kObjPWithSings, 2}}},
        {{7, 7},
         {8, 10},
         {{kObj2, 2}, {kObj2x2, 4}, {kObjArc, 2}, {kObjG, 2}, {kObjP, 4}, {kObjPWithSings, 2}}},
        {{7, 7},
         {7, 11},
         {{kObj1, 3},
          {kObj1x1, 2},
          {kObj2, 6},
          {kObj2x3p1, 1},
          {kObjG, 3},
          {kObjP, 2},
          {kObjStar, 1}}},
        {{7, 7},
         {8, 10},
         {{kObj1x1, 4}, {kObj2x2, 2}, {kObjArc, 4}, {kObjP, 4}, {kObjPWithSings, 4}}},
    };
}

// The storage layouts, by level index. Levels 1, 2, 3 and 7 of pack 1 and level 1 of pack 2
// are the original puzzles; the others were designed with evenkeel-levels generate (seed 1)
// and are proved solvable by evenkeel-levels check.
std::vector<std::vector<infoOneCargo>> Pack1Layouts() {
    // Sized in advance so that layouts can be assigned by index, with index 0 for level 1. The
    // size must match the 15 rows of Pack1Rows, since BuildLevels reads one entry per row. An
    // entry left unassigned would give its level an empty storage.
    std::vector<std::vector<infoOneCargo>> layouts(15);
    // Both pieces have the same turn, so the second is the first shifted by three cells along z.
    // kYZX takes x to y, y to z and z to x: an offset of (1, 2, 3) becomes (3, 1, 2).
    layouts[0] = {Piece(kObj1, {2, 0, 0}, kYZX), Piece(kObj1, {2, 0, 3}, kYZX)};
    // The first two pieces are those of level 1 moved one cell towards x 0. The others lie between
    // them, one unturned and one turned half round, and every position is still on the floor
    // layer.
    layouts[1] = {Piece(kObj1, {1, 0, 0}, kYZX), Piece(kObj1, {1, 0, 3}, kYZX),
                  Piece(kObj1, {1, 0, 1}), Piece(kObj1, {3, 0, 2}, kHalfTurnY)};
    // The first two records equal those of level 2. The obj1 at (2, 2, 3) is the pack's first
    // position above the floor, and its turn points the piece's own x axis down, so the recorded
    // layer need not be the lowest one it fills.
    layouts[2] = {Piece(kObj1, {1, 0, 0}, kYZX), Piece(kObj1, {1, 0, 3}, kYZX),
                  Piece(kObj1, {1, 0, 1}, kXNegZY), Piece(kObj1, {2, 2, 3}, kNegYZNegX),
                  Piece(kObj1x1, {3, 0, 2})};
    // The last obj1x1 is recorded at (2, 1, 3), one layer above the position of the obj2 at (2, 0,
    // 3). Moving the lower piece therefore also affects what the upper one rests on.
    layouts[3] = {Piece(kObj1x1, {3, 0, 0}), Piece(kObj2, {2, 0, 3}),
                  Piece(kObj1, {3, 1, 3}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                  Piece(kObj1x1, {2, 1, 3})};
    // The written-out turns of the two obj2 pieces equal kHalfTurnY and kYNegXZ, and that of the
    // arc at (1, 4, 2) equals kYZX. The other arc's turn has no named constant: it takes (1, 2, 3)
    // to (-3, 1, -2).
    layouts[4] = {Piece(kObj2, {2, 0, 0}, RotationFromAxes({-1, 0, 0}, {0, 1, 0}, {0, 0, -1})),
                  Piece(kObjArc, {2, 1, 2}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0})),
                  Piece(kObjArc, {1, 4, 2}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
                  Piece(kObj2, {3, 1, 1}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}))};
    // Uses the same tally as level 5, two obj2 and two arcs, in a new arrangement and with a 3 x 4
    // ship instead of 3 x 6. The turn of the first obj2 is a quarter turn about the vertical axis
    // that takes x to -z and z to x.
    layouts[5] = {Piece(kObjArc, {0, 1, 2}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
                  Piece(kObj2, {3, 0, 1}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
                  Piece(kObj2, {3, 1, 3}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                  Piece(kObjArc, {1, 1, 1}, RotationFromAxes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1}))};
    // The list is not sorted by height: the obj1 at (0, 1, 2) comes before the one at (0, 0, 2).
    // Code that reads a layout must not assume that a supporting piece has already been seen.
    // Stacked obj2x2 copies are recorded two layers apart, as at (1, 0, 3) and (1, 2, 3).
    layouts[6] = {
        Piece(kObj2x2, {3, 0, 0}), Piece(kObj1x1, {3, 2, 1}), Piece(kObj2x2, {3, 0, 2}),
        Piece(kObj1x1, {3, 2, 3}), Piece(kObj2x2, {1, 0, 0}), Piece(kObj2, {3, 3, 2}, kZNegXNegY),
        Piece(kObj2x2, {1, 0, 3}), Piece(kObj2x2, {1, 2, 3}), Piece(kObj2x2, {1, 2, 0}),
        Piece(kObj1, {0, 1, 2}),   Piece(kObj1, {0, 0, 2})};
    // Ten pieces, matching 2 + 3 + 4 + 1 in the row. The two obj1x1 at (4, 1, 3) and (4, 2, 3) and
    // the obj1 at (4, 3, 3) follow each other upwards in one column, so a change to a lower one
    // reaches those above.
    layouts[7] = {Piece(kObj2, {3, 0, 3}, RotationFromAxes({-1, 0, 0}, {0, 1, 0}, {0, 0, -1})),
                  Piece(kObj2, {2, 0, 1}, RotationFromAxes({0, 0, 1}, {0, 1, 0}, {-1, 0, 0})),
                  Piece(kObjArc, {1, 1, 4}, RotationFromAxes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1})),
                  Piece(kObj1x1, {4, 1, 3}),
                  Piece(kObj1x1, {4, 2, 3}),
                  Piece(kObj1, {4, 3, 3}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                  Piece(kObj2, {2, 1, 1}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
                  Piece(kObj2, {2, 2, 3}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                  Piece(kObj1x1, {2, 3, 1}),
                  Piece(kObj1, {2, 3, 2}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}))};
    // All eight pieces are obj2, so only position and turn tell them apart. The first two share a
    // turn and differ by one in y, which makes the second an exact copy of the first one layer
    // higher.
    layouts[8] = {Piece(kObj2, {2, 0, 3}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
                  Piece(kObj2, {2, 1, 3}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
                  Piece(kObj2, {3, 0, 1}, RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0})),
                  Piece(kObj2, {3, 0, 3}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
                  Piece(kObj2, {2, 2, 3}, RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0})),
                  Piece(kObj2, {1, 4, 3}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0})),
                  Piece(kObj2, {2, 2, 1}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0})),
                  Piece(kObj2, {3, 2, 2}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0}))};
    // Two entries give no rotation and so use kNoRotation. The turn of the objP flips x and
    // exchanges y and z with a change of sign: (1, 2, 3) becomes (-1, -3, -2).
    layouts[9] = {Piece(kObj2, {3, 0, 1}, RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0})),
                  Piece(kObjP, {2, 1, 3}, RotationFromAxes({-1, 0, 0}, {0, 0, -1}, {0, -1, 0})),
                  Piece(kObj2, {1, 0, 2}), Piece(kObj1x1, {2, 1, 1}),
                  Piece(kObj2, {0, 1, 1}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0}))};
    // The second objP has its x and y exchanged and its z flipped, so (1, 2, 3) becomes (2, 1,
    // -3). As with kNegYNegXNegZ, the flipped third axis is what keeps the exchange a true turn.
    layouts[10] = {Piece(kObjP, {2, 0, 1}, RotationFromAxes({0, 0, -1}, {0, -1, 0}, {-1, 0, 0})),
                   Piece(kObj1x1, {2, 1, 0}),
                   Piece(kObjP, {2, 0, 3}, RotationFromAxes({0, 1, 0}, {1, 0, 0}, {0, 0, -1})),
                   Piece(kObj1x1, {2, 2, 3})};
    // The first objP is turned upside down: x and z change places and y changes sign, so (1, 2, 3)
    // becomes (3, -2, 1). An offset that points up in the template points down in this layout.
    layouts[11] = {Piece(kObj1, {0, 0, 3}),
                   Piece(kObjP, {3, 0, 0}, RotationFromAxes({0, 0, 1}, {0, -1, 0}, {1, 0, 0})),
                   Piece(kObj2x2, {1, 0, 1}),
                   Piece(kObj1, {2, 2, 2}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                   Piece(kObjP, {1, 1, 3}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0}))};
    // The last objP uses the inverse of kYZX: x goes to z, y to x and z to y, so (1, 2, 3) becomes
    // (2, 3, 1). Applying kYZX to that gives (1, 2, 3) again.
    layouts[12] = {Piece(kObj1x1, {4, 0, 3}),
                   Piece(kObj2, {3, 0, 2}),
                   Piece(kObj1x1, {3, 1, 2}),
                   Piece(kObj1x1, {1, 0, 1}),
                   Piece(kObjP, {0, 0, 1}, RotationFromAxes({0, 1, 0}, {1, 0, 0}, {0, 0, -1})),
                   Piece(kObjP, {1, 1, 0}, RotationFromAxes({0, 0, 1}, {1, 0, 0}, {0, 1, 0}))};
    // Five pieces start in a 5 x 5 storage, while the ship of this level is only 2 x 3, the
    // smallest floor in either pack. The positions here are storage cells and say nothing about
    // the places in the ship.
    layouts[13] = {Piece(kObjP, {2, 0, 2}, RotationFromAxes({0, 0, 1}, {0, -1, 0}, {1, 0, 0})),
                   Piece(kObj1x1, {3, 1, 3}), Piece(kObj1x1, {2, 0, 1}), Piece(kObj1x1, {4, 0, 4}),
                   Piece(kObj2, {3, 0, 0}, RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0}))};
    // The only level of pack 1 with an objStar. Its nine pieces match 4 + 2 + 2 + 1 in the row,
    // and the obj2 at (2, 3, 0) has the highest recorded position.
    layouts[14] = {Piece(kObj2, {4, 0, 1}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
                   Piece(kObj2x2, {2, 0, 0}),
                   Piece(kObj1x1, {2, 2, 1}),
                   Piece(kObjStar, {1, 0, 2}),
                   Piece(kObj2, {2, 3, 0}, RotationFromAxes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1})),
                   Piece(kObj1x1, {0, 0, 3}),
                   Piece(kObj1x1, {2, 0, 3}),
                   Piece(kObj2x2, {3, 0, 3}),
                   Piece(kObj1x1, {1, 2, 2})};
    return layouts;
}

std::vector<std::vector<infoOneCargo>> Pack2Layouts() {
    // One entry for each of the 20 rows of Pack2Rows, again with index 0 for level 1.
    std::vector<std::vector<infoOneCargo>> layouts(20);
    // The turns here all use the named constants. The column at x 1, z 3 shows how stacking is
    // written: an obj1x1 at y 0, an obj2x2 at y 1 and an obj1 at y 3, two layers above the obj2x2.
    layouts[0] = {Piece(kObjG, {2, 0, 1}, kHalfTurnY),
                  Piece(kObjG, {3, 1, 1}, kXZNegY),
                  Piece(kObjG, {0, 1, 1}, kNegYNegXNegZ),
                  Piece(kObjArc, {1, 0, 4}, kHalfTurnY),
                  Piece(kObjArc, {3, 0, 0}, kXNegZY),
                  Piece(kObj2x2, {3, 0, 3}),
                  Piece(kObjG, {4, 1, 2}, kYNegXZ),
                  Piece(kObj1x1, {1, 0, 3}),
                  Piece(kObj1x1, {2, 0, 2}),
                  Piece(kObj2x2, {1, 1, 3}),
                  Piece(kObj1, {1, 3, 3}),
                  Piece(kObj1, {0, 1, 3}, kYNegXZ)};
    // Eight pieces, with an arc at (2, 3, 1) as the highest position. The first arc and the obj2
    // share the turn of kNegYNegXNegZ, while the second arc has that of kYNegXZ.
    layouts[1] = {Piece(kObj1x1, {3, 0, 1}),
                  Piece(kObj2x2, {3, 0, 2}),
                  Piece(kObj1, {0, 0, 4}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
                  Piece(kObj2x2, {1, 0, 0}),
                  Piece(kObjArc, {2, 3, 1}, RotationFromAxes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1})),
                  Piece(kObj2, {0, 1, 1}, RotationFromAxes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1})),
                  Piece(kObjArc, {0, 2, 3}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                  Piece(kObjG, {2, 1, 3}, RotationFromAxes({0, 1, 0}, {1, 0, 0}, {0, 0, -1}))};
    // The obj1 at (1, 1, 1) is turned so that its own x axis points up, and the obj1x1 listed
    // after it is recorded in the same column at y 4. Changing that turn would change what lies
    // beneath the small piece.
    layouts[2] = {Piece(kObj1x1, {2, 0, 4}),
                  Piece(kObj1, {4, 0, 4}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
                  Piece(kObj1x1, {3, 0, 2}),
                  Piece(kObj1x1, {3, 0, 4}),
                  Piece(kObj2, {1, 0, 2}),
                  Piece(kObj1, {1, 1, 1}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                  Piece(kObj1x1, {1, 4, 1}),
                  Piece(kObj2, {2, 0, 0}, RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0})),
                  Piece(kObjStar, {3, 1, 3}, RotationFromAxes({0, 1, 0}, {1, 0, 0}, {0, 0, -1})),
                  Piece(kObjArc, {4, 1, 1}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0})),
                  Piece(kObjArc, {3, 2, 2}, RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0}))};
    // With six pieces this is the shortest layout of the pack. The two obj2x2 share a column at y
    // 1 and y 3, again two layers apart, above positions on the floor layer.
    layouts[3] = {Piece(kObj1x1, {1, 0, 3}),
                  Piece(kObj1, {3, 0, 2}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
                  Piece(kObjPWithSings, {2, 0, 3}),
                  Piece(kObj2x2, {2, 1, 2}),
                  Piece(kObj2x2, {2, 3, 2}),
                  Piece(kObj1, {1, 1, 3}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}))};
    // The first two obj2 have the same turn, so the second is the first moved by one cell in both
    // x and z. The last objG uses the turn named kNegYZNegX.
    layouts[4] = {Piece(kObj2, {2, 0, 2}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
                  Piece(kObj2, {3, 0, 3}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
                  Piece(kObjP, {1, 0, 3}, RotationFromAxes({-1, 0, 0}, {0, 1, 0}, {0, 0, -1})),
                  Piece(kObjG, {1, 1, 3}, RotationFromAxes({0, 0, 1}, {0, -1, 0}, {1, 0, 0})),
                  Piece(kObj1x1, {1, 2, 4}),
                  Piece(kObj1, {3, 1, 2}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                  Piece(kObj1x1, {2, 1, 3}),
                  Piece(kObj1, {0, 2, 2}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                  Piece(kObjP, {2, 3, 3}, RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0})),
                  Piece(kObjG, {2, 3, 2}, RotationFromAxes({0, -1, 0}, {0, 0, 1}, {-1, 0, 0}))};
    // The first level with an obj2x3p1, which lies unturned on the floor layer. The four objG have
    // three different turns; those at (2, 1, 2) and (1, 2, 4) share one.
    layouts[5] = {Piece(kObj1x1, {3, 0, 4}),
                  Piece(kObj1, {0, 0, 4}),
                  Piece(kObjG, {4, 0, 2}, RotationFromAxes({0, 0, -1}, {1, 0, 0}, {0, -1, 0})),
                  Piece(kObj2x3p1, {1, 0, 0}),
                  Piece(kObj2, {2, 0, 3}, RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0})),
                  Piece(kObjG, {2, 1, 2}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0})),
                  Piece(kObj1, {3, 0, 1}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                  Piece(kObjG, {1, 1, 2}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
                  Piece(kObjG, {1, 2, 4}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0})),
                  Piece(kObjArc, {1, 2, 0}, RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0})),
                  Piece(kObj2, {3, 1, 3}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
                  Piece(kObjArc, {0, 4, 0}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0}))};
    // The column at x 2, z 4 is recorded upwards as two objPWithSings at y 0 and 1, an obj2x2 at y
    // 2 and an obj1 at y 4. These four positions depend on each other, so shift them together.
    layouts[6] = {Piece(kObj1, {2, 0, 2}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
                  Piece(kObjArc, {1, 1, 3}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                  Piece(kObj2x2, {4, 0, 4}),
                  Piece(kObjArc, {4, 0, 1}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
                  Piece(kObj1x1, {4, 2, 4}),
                  Piece(kObjPWithSings, {2, 0, 4}),
                  Piece(kObjPWithSings, {2, 1, 4}),
                  Piece(kObj2x2, {2, 2, 4}),
                  Piece(kObjG, {4, 1, 1}, RotationFromAxes({0, 0, -1}, {1, 0, 0}, {0, -1, 0})),
                  Piece(kObj1x1, {2, 1, 2}),
                  Piece(kObjG, {3, 1, 1}, RotationFromAxes({0, 1, 0}, {1, 0, 0}, {0, 0, -1})),
                  Piece(kObj1, {2, 4, 4}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}))};
    // The objP here has a half turn about x: x stays while y and z change sign, so (1, 2, 3)
    // becomes (1, -2, -3). The thirteen pieces match 4 + 2 + 1 + 2 + 2 + 1 + 1 in the row.
    layouts[7] = {
        Piece(kObj1x1, {5, 0, 3}),
        Piece(kObjG, {3, 1, 4}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0})),
        Piece(kObj1, {3, 0, 0}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
        Piece(kObj1, {1, 0, 2}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
        Piece(kObjP, {2, 0, 3}, RotationFromAxes({1, 0, 0}, {0, -1, 0}, {0, 0, -1})),
        Piece(kObj2, {0, 0, 2}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
        Piece(kObj1, {1, 1, 2}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
        Piece(kObjPWithSings, {4, 0, 1}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
        Piece(kObj1, {5, 1, 1}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
        Piece(kObjG, {4, 2, 1}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
        Piece(kObjArc, {4, 2, 0}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
        Piece(kObj1x1, {2, 0, 0}),
        Piece(kObjArc, {4, 1, 2}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}))};
    // Two objStar pieces appear, the lower one unturned and the upper one at (3, 3, 3) turned. The
    // turn is the one also given to the objG at (1, 2, 3), which takes (1, 2, 3) to (-3, 1, -2).
    layouts[8] = {Piece(kObj2, {2, 0, 3}),
                  Piece(kObjArc, {2, 0, 1}, RotationFromAxes({-1, 0, 0}, {0, 1, 0}, {0, 0, -1})),
                  Piece(kObjG, {4, 0, 1}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
                  Piece(kObjStar, {3, 1, 1}),
                  Piece(kObjG, {1, 2, 3}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0})),
                  Piece(kObjArc, {4, 1, 3}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
                  Piece(kObj1x1, {3, 1, 3}),
                  Piece(kObj2, {0, 0, 4}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
                  Piece(kObj1x1, {3, 2, 2}),
                  Piece(kObj1x1, {2, 2, 3}),
                  Piece(kObjStar, {3, 3, 3}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0})),
                  Piece(kObj1x1, {4, 4, 3})};
    // The last two obj1 share a turn and a column and stand three layers apart, at y 0 and y 3.
    // The first obj2x3p1 flips x and exchanges y and z, so (1, 2, 3) becomes (-1, 3, 2).
    layouts[9] = {Piece(kObjG, {2, 1, 4}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                  Piece(kObj1, {4, 0, 4}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                  Piece(kObj1, {2, 1, 3}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                  Piece(kObj2x3p1, {2, 0, 1}, RotationFromAxes({-1, 0, 0}, {0, 0, 1}, {0, 1, 0})),
                  Piece(kObjG, {0, 0, 2}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
                  Piece(kObjArc, {2, 3, 1}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
                  Piece(kObjG, {1, 1, 0}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0})),
                  Piece(kObjG, {1, 0, 5}),
                  Piece(kObj2x3p1, {3, 0, 3}, RotationFromAxes({0, 0, 1}, {1, 0, 0}, {0, 1, 0})),
                  Piece(kObj1, {5, 0, 4}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                  Piece(kObj1, {5, 3, 4}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                  Piece(kObjArc, {1, 2, 5}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0}))};
    // Three objP with three different turns lie at y 2. The first obj2x3p1 has a quarter turn
    // about the vertical axis that takes x to z and z to -x, the opposite of the one used for the
    // objPWithSings in level 8.
    layouts[10] = {Piece(kObj1x1, {5, 0, 3}),
                   Piece(kObj2x3p1, {3, 0, 2}, RotationFromAxes({0, 0, 1}, {0, 1, 0}, {-1, 0, 0})),
                   Piece(kObj1x1, {0, 0, 1}),
                   Piece(kObjG, {3, 1, 4}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0})),
                   Piece(kObj2, {1, 0, 5}),
                   Piece(kObj2x3p1, {1, 0, 0}, RotationFromAxes({-1, 0, 0}, {0, 0, 1}, {0, 1, 0})),
                   Piece(kObjP, {1, 2, 1}, RotationFromAxes({-1, 0, 0}, {0, 0, -1}, {0, -1, 0})),
                   Piece(kObjP, {2, 2, 2}, RotationFromAxes({1, 0, 0}, {0, 0, -1}, {0, 1, 0})),
                   Piece(kObj2, {1, 2, 0}, RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0})),
                   Piece(kObjP, {1, 2, 4}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
                   Piece(kObjArc, {0, 4, 1}, RotationFromAxes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1})),
                   Piece(kObjG, {4, 1, 1}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}))};
    // The obj2x2 pieces at (3, 0, 2) and (3, 2, 2) form a stack, and the obj1x1 at (3, 4, 3) is
    // recorded two layers above the upper one. Sixteen pieces match 4 + 2 + 4 + 2 + 2 + 2.
    layouts[11] = {
        Piece(kObj1x1, {5, 0, 3}),
        Piece(kObj2x2, {3, 0, 2}),
        Piece(kObj1, {1, 0, 4}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
        Piece(kObj2, {5, 1, 2}, RotationFromAxes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1})),
        Piece(kObjPWithSings, {1, 0, 1}),
        Piece(kObj2, {2, 1, 3}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
        Piece(kObj2x2, {3, 2, 2}),
        Piece(kObj1, {0, 0, 4}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
        Piece(kObj1, {2, 3, 3}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
        Piece(kObj1x1, {3, 4, 3}),
        Piece(kObjPWithSings, {2, 0, 5}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
        Piece(kObj2, {1, 1, 1}, RotationFromAxes({0, 0, 1}, {0, 1, 0}, {-1, 0, 0})),
        Piece(kObj2, {0, 1, 3}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
        Piece(kObjG, {1, 2, 1}, RotationFromAxes({0, 0, -1}, {1, 0, 0}, {0, -1, 0})),
        Piece(kObj1, {1, 1, 5}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
        Piece(kObjG, {4, 1, 0}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0}))};
    // The four arcs come in two pairs with equal turns. The pair on the floor layer takes (1, 2,
    // 3) to (-2, 3, -1); the pair at y 2 takes it to (-3, 1, -2).
    layouts[12] = {Piece(kObj1x1, {4, 0, 3}),
                   Piece(kObjArc, {3, 0, 4}, RotationFromAxes({0, 0, -1}, {-1, 0, 0}, {0, 1, 0})),
                   Piece(kObjG, {4, 1, 1}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
                   Piece(kObjP, {1, 0, 3}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
                   Piece(kObjArc, {6, 0, 3}, RotationFromAxes({0, 0, -1}, {-1, 0, 0}, {0, 1, 0})),
                   Piece(kObj1, {0, 0, 6}),
                   Piece(kObjArc, {2, 2, 3}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0})),
                   Piece(kObj2, {5, 0, 5}, RotationFromAxes({-1, 0, 0}, {0, 1, 0}, {0, 0, -1})),
                   Piece(kObjArc, {5, 2, 5}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0})),
                   Piece(kObj1, {0, 0, 1}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                   Piece(kObjG, {5, 1, 4}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
                   Piece(kObj2x2, {5, 0, 0}),
                   Piece(kObj2x2, {0, 0, 4}),
                   Piece(kObjG, {6, 2, 1}, RotationFromAxes({0, 0, -1}, {1, 0, 0}, {0, -1, 0})),
                   Piece(kObjP, {2, 1, 5}, RotationFromAxes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1})),
                   Piece(kObj1, {0, 2, 4}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}))};
    // None of the four objP is recorded on the floor layer: their positions lie at y 2, at y 1 and
    // twice at y 3. Those at (4, 2, 6) and (2, 3, 0) have equal turns.
    layouts[13] = {Piece(kObj1, {2, 0, 6}),
                   Piece(kObjP, {0, 1, 5}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
                   Piece(kObj2x2, {1, 0, 0}),
                   Piece(kObjP, {4, 2, 6}, RotationFromAxes({-1, 0, 0}, {0, 0, -1}, {0, -1, 0})),
                   Piece(kObjG, {4, 0, 1}, RotationFromAxes({1, 0, 0}, {0, -1, 0}, {0, 0, -1})),
                   Piece(kObj2, {4, 0, 3}, RotationFromAxes({-1, 0, 0}, {0, 1, 0}, {0, 0, -1})),
                   Piece(kObjP, {1, 3, 1}, RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0})),
                   Piece(kObj1, {3, 1, 3}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                   Piece(kObj2, {1, 0, 3}),
                   Piece(kObj2x3p1, {4, 1, 0}, RotationFromAxes({0, -1, 0}, {0, 0, 1}, {-1, 0, 0})),
                   Piece(kObjArc, {1, 2, 3}, RotationFromAxes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1})),
                   Piece(kObjP, {2, 3, 0}, RotationFromAxes({-1, 0, 0}, {0, 0, -1}, {0, -1, 0})),
                   Piece(kObj2x2, {1, 0, 4}),
                   Piece(kObjG, {6, 0, 1}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
                   Piece(kObjArc, {5, 2, 1}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
                   Piece(kObj2x3p1, {5, 0, 5}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0}))};
    // The longest layout, with 19 pieces for 4 + 4 + 2 + 2 + 2 + 2 + 2 + 1. The two obj1 at x 6, z
    // 0 repeat the stack of level 10, with one turn and three layers between them.
    layouts[14] = {
        Piece(kObjArc, {0, 1, 5}, RotationFromAxes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1})),
        Piece(kObj2x2, {3, 0, 2}),
        Piece(kObj1x1, {2, 0, 0}),
        Piece(kObjG, {1, 0, 6}, RotationFromAxes({-1, 0, 0}, {0, 0, -1}, {0, -1, 0})),
        Piece(kObj1x1, {4, 0, 4}),
        Piece(kObjArc, {0, 0, 2}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
        Piece(kObj1, {3, 2, 3}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
        Piece(kObj1x1, {0, 1, 2}),
        Piece(kObj2x2, {3, 0, 0}),
        Piece(kObj2, {4, 2, 2}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
        Piece(kObjStar, {3, 0, 5}),
        Piece(kObj2x3p1, {4, 2, 5}, RotationFromAxes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1})),
        Piece(kObj1, {6, 0, 0}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
        Piece(kObj1x1, {6, 0, 4}),
        Piece(kObj2, {0, 2, 3}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
        Piece(kObjG, {0, 4, 4}, RotationFromAxes({0, 1, 0}, {1, 0, 0}, {0, 0, -1})),
        Piece(kObj1, {6, 3, 0}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
        Piece(kObj1, {4, 0, 6}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
        Piece(kObj2x3p1, {6, 0, 2}, RotationFromAxes({0, 0, 1}, {0, 1, 0}, {-1, 0, 0}))};
    // The objG has a half turn about z: x and y change sign and z stays, so (1, 2, 3) becomes (-1,
    // -2, 3).
    layouts[15] = {
        Piece(kObjP, {4, 0, 4}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
        Piece(kObj1x1, {3, 0, 0}),
        Piece(kObj2, {1, 0, 0}, RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0})),
        Piece(kObj2, {6, 1, 3}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
        Piece(kObjG, {4, 0, 1}, RotationFromAxes({-1, 0, 0}, {0, -1, 0}, {0, 0, 1})),
        Piece(kObj1, {3, 0, 5}),
        Piece(kObjPWithSings, {1, 0, 4}, RotationFromAxes({-1, 0, 0}, {0, 1, 0}, {0, 0, -1})),
        Piece(kObj1, {0, 0, 2}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
        Piece(kObjArc, {5, 0, 6}, RotationFromAxes({-1, 0, 0}, {0, 0, 1}, {0, 1, 0})),
        Piece(kObjArc, {4, 2, 5}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0})),
        Piece(kObjP, {4, 2, 1}, RotationFromAxes({-1, 0, 0}, {0, 0, -1}, {0, -1, 0}))};
    // The two objPWithSings are equal copies at y 0 and y 1, and both obj1 between the floor and y
    // 1 near them share another turn. The objG at (1, 4, 5) is recorded above the pair.
    layouts[16] = {
        Piece(kObj2x3p1, {5, 0, 0}, RotationFromAxes({-1, 0, 0}, {0, 0, 1}, {0, 1, 0})),
        Piece(kObjP, {2, 0, 2}, RotationFromAxes({-1, 0, 0}, {0, -1, 0}, {0, 0, 1})),
        Piece(kObj1, {2, 1, 3}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
        Piece(kObjG, {3, 0, 1}, RotationFromAxes({0, 0, 1}, {0, -1, 0}, {1, 0, 0})),
        Piece(kObjArc, {4, 1, 5}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0})),
        Piece(kObj1, {4, 0, 4}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
        Piece(kObjArc, {4, 1, 4}, RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0})),
        Piece(kObjPWithSings, {1, 0, 5}, RotationFromAxes({0, 0, 1}, {0, 1, 0}, {-1, 0, 0})),
        Piece(kObj1, {4, 2, 0}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
        Piece(kObjPWithSings, {1, 1, 5}, RotationFromAxes({0, 0, 1}, {0, 1, 0}, {-1, 0, 0})),
        Piece(kObj1, {0, 2, 5}),
        Piece(kObjP, {0, 1, 0}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
        Piece(kObjG, {1, 4, 5}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
        Piece(kObj2, {6, 0, 3}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
        Piece(kObj2x3p1, {0, 1, 3}, RotationFromAxes({0, 1, 0}, {1, 0, 0}, {0, 0, -1})),
        Piece(kObj2, {1, 2, 2}, RotationFromAxes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1}))};
    // Three obj2x2 share the column x 5, z 5 at y 0, 2 and 4. The first and third objP have equal
    // turns, which are also those of kZNegXNegY.
    layouts[17] = {
        Piece(kObjP, {1, 1, 0}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
        Piece(kObj2x2, {5, 0, 5}),
        Piece(kObjPWithSings, {5, 0, 4}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
        Piece(kObj2x2, {2, 0, 1}),
        Piece(kObjArc, {2, 1, 4}, RotationFromAxes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1})),
        Piece(kObj2, {5, 0, 1}, RotationFromAxes({-1, 0, 0}, {0, 1, 0}, {0, 0, -1})),
        Piece(kObjP, {4, 2, 4}, RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0})),
        Piece(kObj2x2, {5, 2, 5}),
        Piece(kObj2x2, {5, 4, 5}),
        Piece(kObjP, {2, 3, 1}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
        Piece(kObjG, {3, 1, 5}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
        Piece(kObjArc, {5, 2, 2}, RotationFromAxes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1})),
        Piece(kObjPWithSings, {0, 0, 4}),
        Piece(kObjG, {2, 1, 6}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
        Piece(kObj2, {1, 3, 1}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
        Piece(kObjP, {0, 1, 4}, RotationFromAxes({0, 1, 0}, {1, 0, 0}, {0, 0, -1}))};
    // The ship of this level is 7 x 11, the deepest in either pack. The six obj2 have five
    // different turns; those at (5, 2, 4) and (4, 1, 5) share one.
    layouts[18] = {Piece(kObj1, {5, 0, 1}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                   Piece(kObj1, {2, 0, 0}),
                   Piece(kObj1x1, {2, 1, 0}),
                   Piece(kObj2, {1, 0, 2}, RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0})),
                   Piece(kObj2, {6, 0, 4}, RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})),
                   Piece(kObj1x1, {6, 0, 0}),
                   Piece(kObj2, {5, 0, 4}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
                   Piece(kObj2, {5, 2, 4}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0})),
                   Piece(kObjStar, {1, 0, 4}),
                   Piece(kObjG, {2, 1, 5}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0})),
                   Piece(kObjP, {2, 1, 3}, RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0})),
                   Piece(kObjG, {0, 1, 1}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                   Piece(kObj1, {2, 3, 3}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
                   Piece(kObjP, {6, 4, 4}, RotationFromAxes({-1, 0, 0}, {0, 0, 1}, {0, 1, 0})),
                   Piece(kObj2, {4, 1, 5}, RotationFromAxes({0, 1, 0}, {0, 0, -1}, {-1, 0, 0})),
                   Piece(kObjG, {4, 2, 4}, RotationFromAxes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1})),
                   Piece(kObj2x3p1, {3, 0, 1}, RotationFromAxes({-1, 0, 0}, {0, 0, 1}, {0, 1, 0})),
                   Piece(kObj2, {2, 2, 4}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0}))};
    // All four objPWithSings have the same quarter turn about the vertical axis, and two of them
    // are stacked at (2, 0, 4) and (2, 1, 4). The four obj1x1 are unturned, and one is the last
    // entry, directly above the one at (3, 2, 3).
    layouts[19] = {
        Piece(kObjArc, {2, 1, 0}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
        Piece(kObjP, {4, 1, 3}, RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0})),
        Piece(kObj1x1, {1, 0, 6}),
        Piece(kObjPWithSings, {5, 0, 1}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
        Piece(kObjPWithSings, {3, 0, 6}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
        Piece(kObjP, {1, 0, 2}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
        Piece(kObjP, {5, 1, 6}, RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0})),
        Piece(kObjArc, {5, 2, 0}, RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})),
        Piece(kObjPWithSings, {2, 0, 4}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
        Piece(kObjArc, {3, 2, 6}, RotationFromAxes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1})),
        Piece(kObjPWithSings, {2, 1, 4}, RotationFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0})),
        Piece(kObjP, {6, 1, 2}, RotationFromAxes({0, 0, -1}, {-1, 0, 0}, {0, 1, 0})),
        Piece(kObj1x1, {3, 2, 3}),
        Piece(kObj2x2, {5, 0, 4}),
        Piece(kObj2x2, {5, 2, 4}),
        Piece(kObjArc, {2, 3, 4}, RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0})),
        Piece(kObj1x1, {3, 4, 6}),
        Piece(kObj1x1, {3, 3, 3})};
    return layouts;
}

// The layouts are taken by value so that their lists can be moved out, while the rows are only
// read. Row i is paired with layout i, and there must be at least as many layouts as rows, because
// the index is not checked.
std::vector<std::vector<OneFieldInfo>> BuildLevels(const std::vector<LogicLevelRow>& rows,
                                                   std::vector<std::vector<infoOneCargo>> layouts) {
    std::vector<std::vector<OneFieldInfo>> levels;
    levels.reserve(rows.size());
    // The storage record goes in first and the ship second. The ship starts with no cargo, since
    // the pieces begin in the storage.
    for (size_t i = 0; i < rows.size(); ++i)
        levels.push_back({FieldRecord(kStorageFieldId, rows[i].storage, std::move(layouts[i])),
                          FieldRecord(kShipFieldId, rows[i].ship, {})});
    return levels;
}

}  // namespace

int32_t LogicLevelRow::PieceCount() const {
    int32_t count = 0;
    // Adds up the amounts and ignores the names. The first row of pack 1 gives 2, its seventh
    // gives 2 + 2 + 1 + 6 = 11, and an empty tally gives 0.
    for (const auto& [name, n] : templates) count += n;
    return count;
}

// The images must be perpendicular unit axes, with zImage the cross product of the other two, or
// the result would stretch or mirror the piece. Nothing is corrected here. For kYNegXZ the product
// of (0, 1, 0) and (-1, 0, 0) is (0, 0, 1), as given.
ek::Mat4 RotationFromAxes(const ek::IVec3& xImage, const ek::IVec3& yImage,
                          const ek::IVec3& zImage) {
    // Each image gets a fourth component of 0 because it is a direction; the last vector is (0, 0,
    // 0, 1), which leaves the translation at zero.
    return ek::Mat4(ek::Vec4(ek::Vec3(xImage), 0.0f), ek::Vec4(ek::Vec3(yImage), 0.0f),
                    ek::Vec4(ek::Vec3(zImage), 0.0f), ek::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

// Must agree with the pack numbers that the two selectors below recognise; a number added only
// here would lead to empty tables.
std::vector<int32_t> LogicPacks() {
    return {1, 2};
}

const std::vector<LogicLevelRow>& LogicLevelRows(int32_t pack) {
    // Both packs are built on the first call, whichever one is asked for, and later calls only
    // choose between them.
    static const std::vector<LogicLevelRow> pack1 = Pack1Rows();
    static const std::vector<LogicLevelRow> pack2 = Pack2Rows();
    static const std::vector<LogicLevelRow> none;
    // Pack numbers start at 1. Another number, such as 0 or 3, gives a reference to an empty
    // table, so check the size before indexing.
    return pack == 1 ? pack1 : pack == 2 ? pack2 : none;
}

const std::vector<std::vector<OneFieldInfo>>& LogicLevelsOfPack(int32_t pack) {
    // The build uses the rotation constants above, which are set during this file's static
    // initialization. Ask for a table only after that, not from a static initializer in another
    // file.
    static const std::vector<std::vector<OneFieldInfo>> pack1 =
        BuildLevels(LogicLevelRows(1), Pack1Layouts());
    static const std::vector<std::vector<OneFieldInfo>> pack2 =
        BuildLevels(LogicLevelRows(2), Pack2Layouts());
    static const std::vector<std::vector<OneFieldInfo>> none;
    // Callers get a reference to shared data and should copy a level before moving its pieces. An
    // unknown pack gives the empty table here too.
    return pack == 1 ? pack1 : pack == 2 ? pack2 : none;
}

}  // namespace keel
