// The tilt icon: the angles it shows for a ship's roll and pitch, its backgrounds, and how its
// pictures mirror as the camera goes round.
#include <gtest/gtest.h>

#include <cmath>

#include "levels/LevelTestKit.h"
#include "platform/ui/Image.h"
#include "session/ManagerShipIcon.h"

namespace keel {
namespace {

float TurnAboutZ(const ek::GameObject& object) {
    float z = ek::EulerDegreesFromQuat(object.LocalRotation()).z;
    return z > 180.0f ? z - 360.0f : z;
}

class TiltIcon : public leveltest::LevelSceneFixture {
  protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        LoadPlayScene();
    }
    ManagerShipIcon& icon() { return *gm().m_ManagerShipIcon; }
    float SideScale() { return icon().m_SideTilt->LocalScale().x; }
    float BackScale() { return icon().m_BackTilt->LocalScale().x; }
    void Settle() { RunSeconds(ManagerShipIcon::kTurnSeconds + 0.05); }
};

struct TiltCase {
    float roll, pitch;
    float shownX, shownY;
};

class ShownTilt : public TiltIcon, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(ShownTilt, IsSixtyTimesTheTiltWithinForty) {
    const TiltCase& c = GetParam();
    icon().RotateShipIcon(c.roll, c.pitch);
    EXPECT_FLOAT_EQ(icon().m_CurrentRotationX, c.shownX);
    EXPECT_FLOAT_EQ(icon().m_CurrentRotationY, c.shownY);
    Settle();
    // Both pictures face -1 at first: the side turns to -pitch x -1, the back to roll x -1.
    EXPECT_NEAR(TurnAboutZ(*icon().m_SideTilt), c.shownY, 1e-3f);
    EXPECT_NEAR(TurnAboutZ(*icon().m_BackTilt), -c.shownX, 1e-3f);
    EXPECT_EQ(icon().m_SideTiltBackground->GetColor(),
              c.shownY == 0.0f ? icon().m_goodAngle : icon().m_badAngle);
    EXPECT_EQ(icon().m_BackTiltBackground->GetColor(),
              c.shownX == 0.0f ? icon().m_goodAngle : icon().m_badAngle);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownTilt,
    ::testing::Values(TiltCase{0.0f, 0.5f, 0.0f, -30.0f}, TiltCase{0.0f, 1.0f, 0.0f, -40.0f},
                      TiltCase{0.0f, -3.0f, 0.0f, 40.0f}, TiltCase{0.25f, 0.0f, 15.0f, 0.0f},
                      TiltCase{-2.0f, 0.0f, -40.0f, 0.0f}, TiltCase{NAN, 0.1f, 0.0f, -6.0f},
                      TiltCase{0.0f, 0.0f, 0.0f, 0.0f}));

TEST_F(TiltIcon, TheSessionShowsTheShipsTiltOnIt) {
    ShipTilt tilt;
    tilt.roll = 0.5f;
    tilt.pitch = -0.25f;
    gm().ShowShipTilt(ship(), tilt);
    EXPECT_FLOAT_EQ(icon().m_CurrentRotationX, 30.0f);
    EXPECT_FLOAT_EQ(icon().m_CurrentRotationY, 15.0f);
}

TEST_F(TiltIcon, TheSidePictureMirrorsOutsideTheDeadBand) {
    icon().RotateShipIcon(0.0f, 0.5f);
    Settle();
    EXPECT_EQ(SideScale(), 1.0f);  // facing -1
    icon().OnRotateCamera(15.0f);  // within 20 of 0: no change
    EXPECT_EQ(icon().m_CurrentRotationSide, -1);
    icon().OnRotateCamera(90.0f);
    EXPECT_EQ(icon().m_CurrentRotationSide, 1);
    // Until the flip has passed its middle, the way back is not taken.
    icon().OnRotateCamera(270.0f);
    EXPECT_EQ(icon().m_CurrentRotationSide, 1);
    Settle();
    EXPECT_EQ(SideScale(), -1.0f);
    EXPECT_NEAR(TurnAboutZ(*icon().m_SideTilt), 30.0f, 1e-3f);  // -(-30) x 1
    icon().OnRotateCamera(195.0f);                              // inside the band round 180
    EXPECT_EQ(icon().m_CurrentRotationSide, 1);
    icon().OnRotateCamera(-90.0f);  // the same as 270
    EXPECT_EQ(icon().m_CurrentRotationSide, -1);
    Settle();
    EXPECT_EQ(SideScale(), 1.0f);
}

TEST_F(TiltIcon, TheBackPictureMirrorsAndTheTurnHintFollows) {
    EXPECT_EQ(BackScale(), 1.0f);   // facing -1
    icon().OnRotateCamera(100.0f);  // inside the band round 90
    EXPECT_EQ(icon().m_CurrentRotationFace, -1);
    icon().OnRotateCamera(180.0f);
    EXPECT_EQ(icon().m_CurrentRotationFace, 1);
    EXPECT_EQ(icon().m_RotateVerticalImage->GetTexture(), icon().m_RotateSpriteLeft);
    Settle();
    EXPECT_EQ(BackScale(), -1.0f);
    icon().OnRotateCamera(400.0f);  // 40
    EXPECT_EQ(icon().m_CurrentRotationFace, -1);
    EXPECT_EQ(icon().m_RotateVerticalImage->GetTexture(), icon().m_RotateSpriteRight);
    icon().OnRotateCamera(NAN);
    EXPECT_EQ(icon().m_CurrentRotationFace, -1);
}

}  // namespace
}  // namespace keel
