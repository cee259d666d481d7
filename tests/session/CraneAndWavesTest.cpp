// The crane parts and the ship's wave motion.
#include <gtest/gtest.h>

#include "session/SessionTestKit.h"

namespace keel {
namespace {

using sessionkit::kFrame;

// Local Euler angles can come back between 0 and 360, so a reading above 180 is folded to its
// negative twin: 357 becomes -3. That lets the wave test compare against signed pitches.
float PitchDegrees(const ek::GameObject& object) {
    const ek::Vec3 euler = object.LocalEulerAngles();
    return euler.x > 180.0f ? euler.x - 360.0f : euler.x;
}

class CraneAndWaves : public sessionkit::SessionFixture {};

TEST_F(CraneAndWaves, TheHookCounterWrapsBothWays) {
    CraneElement& crane = *play_.crane1;
    // The counter has four states. One step down from 0 wraps to 3, and the three steps up that
    // follow pass through 0 and 1 to end at 2.
    crane.NotifyChangeRotation(false);
    EXPECT_EQ(crane.m_curRotationState, 3);
    for (int i = 0; i < 3; ++i) crane.NotifyChangeRotation(true);
    EXPECT_EQ(crane.m_curRotationState, 2);
    crane.NotifyChangeRotation(true);
    EXPECT_EQ(crane.m_curRotationState, 3);
    crane.NotifyChangeRotation(true);
    EXPECT_EQ(crane.m_curRotationState, 0);
}

TEST_F(CraneAndWaves, ALetGoRisesAboveTheLoadAndResets) {
    CraneElement& crane = *play_.crane1;
    // Both values start away from zero, so the zero checks at the end prove a real reset.
    crane.m_curRotationState = 2;
    crane.m_CraneElement->SetLocalPosition({-0.5f, -0.5f, 0.0f});
    crane.AnimationSimpleRemoveCraneElement(3.0f);
    RunSeconds(0.5 + kFrame);
    EXPECT_NEAR(crane.gameObject().LocalPosition().y, 7.0f, 1e-4f);
    EXPECT_EQ(crane.m_curRotationState, 0);
    EXPECT_EQ(crane.m_CraneElement->LocalPosition(), ek::Vec3(0.0f));
}

TEST_F(CraneAndWaves, TheWaveLoopStartsAfterTheForceAndRepeatsEvery16Seconds) {
    CustomField& s = ship();
    WaveMovingScript& waves = *s.m_WaveSubobject;
    const ek::GameObject& pivot = waves.gameObject();
    // The ship's pivot rests at the storage floor's height; the waves move it about there.
    const float rest = pivot.LocalPosition().y;
    const auto height = [&] { return pivot.LocalPosition().y - rest; };
    // back (4) + frontDown (2): pose 6 now, then 7, 4, 5, 6 at 4 s steps.
    waves.MakeWaveMoving(EnumOnShipPosition::back, EnumForcePosition::frontDown, true);
    EXPECT_NEAR(height(), 0.1f, 1e-5f);
    EXPECT_NEAR(PitchDegrees(pivot), -3.0f, 1e-3f);
    ASSERT_TRUE(waves.IsWaveMoving());
    // The tables begin with the pose after the current one: entries 0 to 3 are poses 7, 4, 5 and
    // 6. Eight steps of 4 s read them twice, so the second round shows that the loop repeats.
    const float expectedHeights[] = {-0.1f, 0.1f, 0.4f, 0.1f};
    const float expectedPitch[] = {-0.5f, 1.0f, -0.5f, -3.0f};
    for (int step = 0; step < 8; ++step) {
        RunSeconds(4.0);
        // Looser than the check on the pose set at once, because time run in whole frames need not
        // end exactly on a pose.
        EXPECT_NEAR(height(), expectedHeights[step % 4], 0.02f) << step;
        EXPECT_NEAR(PitchDegrees(pivot), expectedPitch[step % 4], 0.1f) << step;
    }
    // Stopped first, so that the last check can be satisfied only by the loop which the second
    // call starts.
    waves.StopWaveMoving();
    EXPECT_FALSE(waves.IsWaveMoving());

    // Not at once: it settles in 0.5 s, then loops.
    waves.MakeWaveMoving(EnumOnShipPosition::middle, EnumForcePosition::middleFrontToDown, false);
    RunSeconds(0.5 + kFrame);
    EXPECT_NEAR(height(), 0.3f, 0.01f);
    EXPECT_TRUE(waves.IsWaveMoving());
}

TEST_F(CraneAndWaves, TheWindSwingsTheCraneHalfADegreeEachWay) {
    ek::GameObject& swing = engine().scene().CreateObject("Swing");
    swing.AddComponent<CraneWindSwing>();
    engine().RunFrames(1);
    RunSeconds(5.0);
    EXPECT_NEAR(swing.LocalEulerAngles().z, 0.5f, 0.01f);
    RunSeconds(5.0);
    // Half a degree the other way, -0.5, reads back as 359.5.
    EXPECT_NEAR(swing.LocalEulerAngles().z, 359.5f, 0.01f);
}

}  // namespace
}  // namespace keel
