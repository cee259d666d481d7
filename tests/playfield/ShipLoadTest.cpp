/*
 * Checks how the load of a ship turns into tilt, force direction, weight and price. Pieces are
 * rested on the deck, CalcTiltAndRotate works out the balance, and FakeSession records the
 * ShipTilt it is shown. The second argument tells whether the piece was lifted rather than put
 * down.
 */
#include <gtest/gtest.h>

#include "playfield/PlayfieldTestKit.h"

namespace keel {
namespace {

using ek::IVec3;
using ek::Vec2;
using Force = EnumForcePosition;
using Pitch = EnumOnShipPosition;
using namespace keel::testkit;

class ShipLoad : public ::testing::Test {
  protected:
    void SetUp() override {
        ship.m_GameManager = &session;
        ship.Init({4, 7, 4}, -1, 0);  // deck centre (1.5, 1.5)
        // Later Init calls in the tests leave this price in place, and the expected values below
        // count on it.
        ship.m_iPrice = 200;
    }
    CustomCargo& Cube(const IVec3& at, int weight = 1, int price = 10) {
        return Place(ship, MakeCargo(scene, kCube, weight, price), at);
    }
    // Valid only after a CalcTiltAndRotate call, and the reference may dangle after the next one,
    // since tilts can reallocate.
    const ShipTilt& Shown() const { return session.tilts.back(); }

    ek::Scene scene{"test"};
    FakeSession session;
    CustomField& ship = MakeField(scene, true);
};

// The balance is the offset of the centre of mass over the half width: (0 - 1.5) / 1.5 = -1 on
// both axes, the full tilt of 30 degrees.
TEST_F(ShipLoad, OneCubeInTheCornerTiltsTheShipFully) {
    CustomCargo& cube = Cube({0, 0, 0});
    EXPECT_FALSE(ship.CalcTiltAndRotate(&cube, false));
    const ShipTilt& tilt = Shown();
    EXPECT_EQ(tilt.balance, Vec2(-1.0f, -1.0f));
    EXPECT_EQ(tilt.pitch, -30.0f);
    EXPECT_EQ(tilt.roll, -30.0f);
    EXPECT_EQ(tilt.pitchState, Pitch::front);
    EXPECT_EQ(tilt.force, Force::frontDown);
    EXPECT_EQ(tilt.bodyEulerDegrees, ek::Vec3(-6.0f, 0.0f, 5.0f));
    EXPECT_FALSE(tilt.isAligned);
    EXPECT_FALSE(ship.m_bIsAligned);
}

// Equal weights at (0, 1) and (3, 2) average to (1.5, 1.5), exactly the deck centre.
TEST_F(ShipLoad, TwoCubesAroundTheMiddleBalanceTheShip) {
    CustomCargo& a = Cube({0, 0, 1}, 1, 60);
    Cube({3, 0, 2}, 1, 240);
    ship.CalcTiltAndRotate(&a, false);
    EXPECT_EQ(Shown().balance, Vec2(0.0f, 0.0f));
    EXPECT_TRUE(ship.m_bIsAligned);
    EXPECT_EQ(Shown().force, Force::middleFrontToDown);
    EXPECT_EQ(ship.GetCurrentPrice(), (300 - 200) * 2) << "a level ship doubles its value";
}

// Both cubes stand in column (1, 3), so lifting one leaves the centre of mass where it was and
// only the second argument can turn the force round.
TEST_F(ShipLoad, ALiftedPiecePushesTheOtherWay) {
    Cube({1, 0, 3});
    CustomCargo& lifted = Cube({1, 1, 3});
    ship.CalcTiltAndRotate(&lifted, false);
    EXPECT_EQ(Shown().force, Force::frontUp);
    Carry(lifted, {1, 5, 3});
    ship.CalcTiltAndRotate(&lifted, true);
    EXPECT_EQ(Shown().force, Force::frontDown);
    EXPECT_EQ(Shown().weight, 1) << "the lifted piece no longer counts";
}

// The bounds -5 and 3 belong to the outer states. Up to one degree either way the force stays in
// the middle; beyond that a lift swaps front up and front down.
TEST(ShipPitch, StatesAndForceAtTheThresholds) {
    EXPECT_EQ(CustomField::PitchStateFor(-5.0f), Pitch::front);
    EXPECT_EQ(CustomField::PitchStateFor(-4.9f), Pitch::middle);
    EXPECT_EQ(CustomField::PitchStateFor(3.0f), Pitch::back);
    EXPECT_EQ(CustomField::PitchStateFor(2.9f), Pitch::middle);
    for (float pitch : {-1.0f, 0.0f, 0.5f, 1.0f})
        for (Force f : {Force::frontUp, Force::frontDown})
            for (bool up : {false, true})
                EXPECT_EQ(CustomField::ForcePositionFor(pitch, f, up), Force::middleFrontToDown);
    EXPECT_EQ(CustomField::ForcePositionFor(1.5f, Force::frontUp, true), Force::frontDown);
    EXPECT_EQ(CustomField::ForcePositionFor(-1.5f, Force::middleFrontToDown, true),
              Force::middleFrontToDown);
}

TEST_F(ShipLoad, ValueOfALevelShipLoadedExactlyToItsLimit) {
    ship.Init({4, 7, 4}, 10, 0);
    CustomCargo& a = Cube({0, 0, 1}, 5, 250);
    Cube({3, 0, 2}, 5, 250);
    ship.CalcTiltAndRotate(&a, false);
    EXPECT_EQ(ship.m_iCurrentWeght, 10);
    // (500 - 200) * 2 for a level ship, * 2 again for a load of exactly 10.
    EXPECT_EQ(ship.GetCurrentPrice(), 1200);
    EXPECT_EQ(Shown().price, 1200);
    EXPECT_EQ(Shown().loadPercent, 100.0f);
}

// 150 - 200 = -50. The two ASSERTs confirm that both doublings would otherwise apply.
TEST_F(ShipLoad, ALossIsNeverDoubled) {
    ship.Init({4, 7, 4}, 10, 0);
    CustomCargo& a = Cube({0, 0, 1}, 5, 75);
    Cube({3, 0, 2}, 5, 75);
    ship.CalcTiltAndRotate(&a, false);
    ASSERT_TRUE(ship.m_bIsAligned);
    ASSERT_EQ(ship.m_iCurrentWeght, ship.m_iMaxCapacity);
    EXPECT_EQ(ship.GetCurrentPrice(), -50);
}

// With no weight there is no centre of mass to divide out, and no last piece either, so null must
// be accepted.
TEST_F(ShipLoad, AnEmptyShipIsLevelAndWorthMinusItsPrice) {
    ship.CalcTiltAndRotate(nullptr, true);
    EXPECT_EQ(Shown().weight, 0);
    EXPECT_TRUE(Shown().isAligned);
    EXPECT_EQ(Shown().price, -200);
    EXPECT_EQ(Shown().loadPercent, 0.0f);
}

// One column gives a half width of 0, so x cannot be divided by it and counts as balanced; z is
// still (0 - 1.5) / 1.5 = -1.
TEST_F(ShipLoad, ABalanceIsDefinedOnAOneColumnWideShip) {
    ship.Init({1, 7, 4}, -1, 0);
    CustomCargo& cube = Cube({0, 0, 0});
    ship.CalcTiltAndRotate(&cube, false);
    EXPECT_EQ(Shown().balance, Vec2(0.0f, -1.0f)) << "the only column is the middle";
}

TEST_F(ShipLoad, WeightCountsRestingPiecesOnly) {
    Cube({0, 0, 0}, 4);
    CustomCargo& lifted = Cube({1, 0, 0}, 7);
    ship.UpdateWeight();
    EXPECT_EQ(ship.m_iCurrentWeght, 11);
    // Carry updates the weight itself, so 11 drops to 4 without another call.
    Carry(lifted, {1, 5, 0});
    EXPECT_EQ(ship.m_iCurrentWeght, 4);
}

}  // namespace
}  // namespace keel
