/*
 * Checks the grid arithmetic under the pieces: quarter turns as matrices, cube offsets rounded to
 * cells, keys that pack a column into one number, the rotation of the visible body, and the bounds
 * of the height map. A turn is multiplied on the left of the current orientation, and CellOffset
 * applies the result to a cube before rounding it.
 */
#include <gtest/gtest.h>

#include "playfield/CustomCargo.h"
#include "playfield/Grid.h"

namespace keel {
namespace {

using ek::IVec3;
using ek::Mat4;
using ek::Vec3;

Vec3 Apply(const Mat4& m, const Vec3& p) {
    return Vec3(m * ek::Vec4(p, 1.0f));
}

TEST(Orientation, QuarterTurnsMapAxesAsTheTableSays) {
    // Three different coordinates make a swapped axis or a wrong sign visible. Clockwise gives (z,
    // y, -x), its opposite (-z, y, x), and UpsideDown (-y, x, z).
    const Vec3 p(1, 2, 3);
    EXPECT_EQ(Apply(QuarterTurn(CargoDirection::Clockwise), p), Vec3(3, 2, -1));
    EXPECT_EQ(Apply(QuarterTurn(CargoDirection::NotClockwise), p), Vec3(-3, 2, 1));
    EXPECT_EQ(Apply(QuarterTurn(CargoDirection::UpsideDown), p), Vec3(-2, 1, 3));
}

TEST(Orientation, FourTurnsOrATurnAndItsOppositeGiveTheStartBack) {
    const Mat4 cw = QuarterTurn(CargoDirection::Clockwise);
    // Starting from a turned piece shows that the cycle closes from an orientation other than the
    // identity.
    const Mat4 start = QuarterTurn(CargoDirection::UpsideDown);
    EXPECT_TRUE(CustomCargo::Matrix4x4NearEqual(cw * cw * cw * cw * start, start));
    EXPECT_TRUE(CustomCargo::Matrix4x4NearEqual(
        QuarterTurn(CargoDirection::NotClockwise) * cw * start, start));
    EXPECT_FALSE(CustomCargo::Matrix4x4NearEqual(cw * start, start));
}

TEST(Orientation, NearEqualAllowsOneHundredthPerElement) {
    const Mat4 identity(1.0f);
    Mat4 within = identity;
    within[2][0] = 0.01f;   // exactly at the tolerance
    within[3][1] = -0.01f;  // on every element it may be
    EXPECT_TRUE(CustomCargo::Matrix4x4NearEqual(identity, within));
    Mat4 beyond = identity;
    // One element past the limit is enough to fail, and the two calls below show that the sign of
    // the difference does not matter.
    beyond[1][3] = 0.011f;
    EXPECT_FALSE(CustomCargo::Matrix4x4NearEqual(identity, beyond));
    EXPECT_FALSE(CustomCargo::Matrix4x4NearEqual(beyond, identity));
}

TEST(CellOffsets, RoundHalvesToEvenAfterTurning) {
    const Mat4 identity(1.0f);
    // A half goes to the even neighbour: 0.5 and -0.5 to 0, 1.5 to 2, and below 2.5 to 2 and -1.5
    // to -2.
    EXPECT_EQ(CellOffset(identity, {0.5f, -0.5f, 1.5f}), IVec3(0, 0, 2));
    EXPECT_EQ(CellOffset(identity, {2.5f, -1.5f, 0.4f}), IVec3(2, -2, 0));
    // (1.5, 0, 0.5) turned clockwise is (0.5, 0, -1.5).
    EXPECT_EQ(CellOffset(QuarterTurn(CargoDirection::Clockwise), {1.5f, 0.0f, 0.5f}),
              IVec3(0, 0, -2));
}

TEST(CellOffsets, TurnNoiseOnZeroEntriesStillLandsOnTheCell) {
    Mat4 noisy = QuarterTurn(CargoDirection::Clockwise);
    noisy[0][0] = -4.371139e-8f;  // cos(pi / 2) in single precision
    noisy[2][2] = -4.371139e-8f;
    // The noise makes x about -8.7e-8 instead of 0. Rounding down would put the cube in cell -1;
    // rounding to nearest keeps it in 0.
    EXPECT_EQ(CellOffset(noisy, {2, 1, 0}), IVec3(0, 1, -2));
    EXPECT_EQ(CellOffset(noisy, {0, 0, 3}), IVec3(3, 0, 0));
}

TEST(ColumnKeys, KeyAndTranslationBetweenPieces) {
    // The key is x * 256 + z, and y is ignored: 1 * 256 + 2 = 258.
    EXPECT_EQ(ColumnKey({1, 7, 2}), 258);
    EXPECT_EQ(ColumnKey({-1, 3, 0}), -256);
    // Column (1, 2) of a piece at (5, 0, 5) is column (2, 1) of a piece at (4, 0, 6).
    EXPECT_EQ(TranslateColumnKey(ColumnKey({1, 0, 2}), {5, 0, 5}, {4, 0, 6}), ColumnKey({2, 0, 1}));
}

TEST(VisibleRotation, TurnsTheBodyLikeTheOrientation) {
    const Mat4 cw = QuarterTurn(CargoDirection::Clockwise);
    const Mat4 up = QuarterTurn(CargoDirection::UpsideDown);
    for (const Mat4& m : {Mat4(1.0f), cw, up, cw * up, up * cw * cw}) {
        // Turned points are compared rather than quaternions, since q and -q are the same
        // rotation.
        const ek::Quat q = VisibleRotation(m);
        for (const Vec3 p : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(1, 2, 3)}) {
            const Vec3 expected = Apply(m, p);
            const Vec3 actual = q * p;
            EXPECT_NEAR(actual.x, expected.x, 1e-5f);
            EXPECT_NEAR(actual.y, expected.y, 1e-5f);
            EXPECT_NEAR(actual.z, expected.z, 1e-5f);
        }
    }
}

TEST(HeightMap, StartsAtZeroAndIgnoresColumnsOutside) {
    HeightMap map(3, 2);
    EXPECT_EQ(map.At(2, 1), 0);
    map.Set(2, 1, 4);
    map.Set(3, 0, 9);   // outside: ignored
    map.Set(-1, 0, 9);  // outside: ignored
    EXPECT_EQ(map.At(2, 1), 4);
    EXPECT_EQ(map.At(0, 0), 0);
    // Reading outside gives 0 as well, so a caller cannot tell it from an empty column without
    // Contains.
    EXPECT_EQ(map.At(3, 0), 0);
    EXPECT_FALSE(map.Contains(0, 2));
    EXPECT_EQ(HeightMap(-2, 5).SizeX(), 0) << "a negative size is an empty map";
}

}  // namespace
}  // namespace keel
