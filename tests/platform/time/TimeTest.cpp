/*
 * Drives an ek::Time by hand, one BeginFrame per simulated frame, and checks the clocks it derives
 * from the raw frame length. Real time takes that length whole, unscaled time takes it after the
 * clamp to the longest allowed step, and game time takes it after both clamp and scale. A hold
 * forces the effective scale to 0 but leaves the chosen scale in place underneath, ready to come
 * back when the last hold ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/scene/Handle.h"
#include "platform/time/Time.h"

namespace {

using ek::Time;

TEST(Time, ScaledAndUnscaledClocksFollowTheTimeScale) {
    Time time;
    time.BeginFrame(0.25f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.25f);
    EXPECT_EQ(time.FrameCount(), 1u);

    time.SetTimeScale(0.0f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.25f) << "a new scale starts with the next frame";
    time.BeginFrame(0.25f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(time.GameTime(), 0.25) << "game time is frozen at scale 0";
    EXPECT_DOUBLE_EQ(time.UnscaledTime(), 0.5);

    time.SetTimeScale(2.0f);
    time.BeginFrame(0.25f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.5f);
    // Game time adds 0.25 + 0 + 0.5 while real time adds 0.25 three times, so the two agree at
    // 0.75 by different routes.
    EXPECT_DOUBLE_EQ(time.GameTime(), 0.75);
    EXPECT_DOUBLE_EQ(time.RealtimeSinceStartup(), 0.75);
    EXPECT_EQ(time.FrameCount(), 3u);
}

TEST(Time, HoldsAreCountedAndTimeRunsOnlyOnceTheLastEnds) {
    Time time;
    ek::Object pause;
    ek::Object tutorial;
    ek::TimeHold pauseHold = time.Hold(pause);
    ek::TimeHold tutorialHold = time.Hold(tutorial);
    EXPECT_EQ(time.HoldCount(), 2u);
    time.BeginFrame(0.25f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0f);

    // If Release merely lowered a counter, the second call would take it from 1 to 0 and end the
    // tutorial's hold as well.
    pauseHold.Release();
    pauseHold.Release();  // a second release changes nothing
    EXPECT_EQ(time.TimeScale(), 0.0f) << "the other hold still freezes the game";
    ek::TimeHold moved = std::move(tutorialHold);
    EXPECT_FALSE(tutorialHold.IsHolding());
    EXPECT_TRUE(moved.IsHolding()) << "moving a hold keeps it";
    // Assigning an empty token over a live one releases the hold it had, which was the last.
    moved = ek::TimeHold();
    EXPECT_EQ(time.TimeScale(), 1.0f);
    time.BeginFrame(0.25f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.25f);
}

TEST(Time, AHoldEndsWithItsOwner) {
    Time time;
    time.SetTimeScale(2.0f);
    auto owner = std::make_unique<ek::Object>();
    const ek::TimeHold hold = time.Hold(*owner);
    EXPECT_EQ(time.TimeScale(), 0.0f);
    owner.reset();
    EXPECT_FALSE(hold.IsHolding()) << "a token kept elsewhere cannot outlive its owner's hold";
    EXPECT_EQ(time.TimeScale(), 2.0f) << "the speed comes back as it was";

    ek::Object keeper;
    auto clock = std::make_unique<Time>();
    ek::TimeHold orphan = clock->Hold(keeper);
    clock.reset();
    EXPECT_FALSE(orphan.IsHolding());
    orphan.Release();  // its clock is gone: nothing to do, nothing breaks
}

TEST(Time, AHitchIsClampedButRealTimeKeepsCount) {
    Time time;
    time.BeginFrame(5.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), Time::kDefaultMaxDeltaTime);
    EXPECT_FLOAT_EQ(time.DeltaTime(), Time::kDefaultMaxDeltaTime);
    EXPECT_NEAR(time.UnscaledTime(), Time::kDefaultMaxDeltaTime, 1e-7);
    EXPECT_DOUBLE_EQ(time.RealtimeSinceStartup(), 5.0);

    Time custom(0.1f);
    custom.BeginFrame(1.0f);
    EXPECT_FLOAT_EQ(custom.DeltaTime(), 0.1f);
}

TEST(Time, BadValuesFallBackSafely) {
    Time time;
    time.SetTimeScale(-3.0f);
    EXPECT_EQ(time.TimeScale(), 0.0f);
    time.SetTimeScale(1.0f);
    // The scale is set to 1 first, so that a NaN that is ignored can be told from one that is
    // turned into 0.
    time.SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(time.TimeScale(), 1.0f);
    time.SetTimeScale(std::numeric_limits<float>::infinity());
    EXPECT_EQ(time.TimeScale(), Time::kMaxTimeScale);
    time.SetTimeScale(1.0f);

    // Both frames count as zero long: a negative length would turn the clocks back, and a NaN
    // would stay in the sums for good.
    time.BeginFrame(-1.0f);
    time.BeginFrame(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_EQ(time.GameTime(), 0.0);
    EXPECT_EQ(time.RealtimeSinceStartup(), 0.0);

    time.SetMaxDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(time.MaxDeltaTime(), Time::kDefaultMaxDeltaTime);
}

}  // namespace
