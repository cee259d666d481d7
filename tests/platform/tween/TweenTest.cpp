/*
 * Runs single tweens through the fixture's fixed frames and checks values, callbacks and handle
 * states at times worked out by hand. A tween is set up by chained calls right after it is made,
 * reads its start value once its delay is over unless From is used, and writes its target on Tick.
 * On completion it is killed unless auto-kill is off, so the tests keep a TweenHandle, which can
 * still be asked, and called without effect, when the tween is gone. The tweens and callbacks hold
 * references to a test's local variables, so they may be stepped only while those exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/tween/TransformTweens.h"

namespace {

using ek::Ease;
using ek::LoopType;
using ek::TweenHandle;
using ek::Vec3;
class TweenTest : public ek::testing::TweenFixture {};

// A float target that counts every write.
struct Probe {
    float value = 0.0f;
    int writes = 0;
};

// Goes through the general To with a getter and a setter, so that writes can be counted: an
// unchanged count proves that a tween has stopped, which an unchanged value alone would not. The
// probe is captured by reference and has to outlive the tween's last step.
ek::Tween& TweenProbe(ek::TweenManager& tweens, const ek::Object& target, Probe& probe, float end,
                      float duration) {
    return tweens.To<float>(
        target, [&probe] { return probe.value; },
        [&probe](const float& v) {
            probe.value = v;
            ++probe.writes;
        },
        end, duration);
}

TEST_F(TweenTest, ValueAtStartMiddleAndEndWithDelay) {
    float value = 0.0f;
    int completes = 0;
    TweenHandle handle = ek::DOFloat(tweens, object, value, 10.0f, 1.0f)
                             .SetEase(Ease::Linear)
                             .SetDelay(0.5f)
                             .OnComplete([&] { ++completes; });
    StepSeconds(0.4);
    value = 2.0f;  // changed during the delay: the tween starts from here
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(value, 2.0f);
    // The delay ended at 0.5 s with the value at 2, so halfway through the tween it is 2 + 8 * 0.5
    // = 6. Elapsed leaves the delay out and reads 0.5, not 1.0.
    StepSeconds(0.5);
    EXPECT_NEAR(value, 6.0f, 1e-4f);
    EXPECT_NEAR(handle.Elapsed(), 0.5f, 1e-4f);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(handle.IsActive()) << "auto-killed after completion";
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, EaseShapesTheValue) {
    float value = 0.0f;
    ek::DOFloat(tweens, object, value, 1.0f, 1.0f).SetEase(Ease::OutQuad);
    StepSeconds(0.5);
    // OutQuad at the middle is 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, RestartLoopsAndYoyoLoops) {
    float restart = 0.0f, yoyo = 0.0f;
    int steps = 0, completes = 0;
    ek::DOFloat(tweens, object, restart, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    ek::DOFloat(tweens, object, yoyo, 1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    // The yoyo is halfway back, and retracing InQuad gives 0.5 * 0.5 = 0.25. Easing the way back
    // afresh from 1 to 0 would give 0.75 instead.
    StepSeconds(1.5);
    EXPECT_NEAR(restart, 0.5f, 1e-4f) << "second loop from the start again";
    EXPECT_NEAR(yoyo, 0.25f, 1e-4f) << "on the way back, the ease retraced";
    EXPECT_EQ(steps, 1);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(yoyo, 0.0f) << "a yoyo of two loops ends where it began";
    // The third loop ends here, and its end counts both as a step and as the completion, hence 3
    // steps and 1 complete.
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(restart, 1.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, EndlessLoopsRunOnUntilCompletedOrKilled) {
    float value = 0.0f;
    bool completed = false;
    TweenHandle handle = ek::DOFloat(tweens, object, value, 1.0f, 1.0f)
                             .SetEase(Ease::Linear)
                             .SetLoops(-1)
                             .OnComplete([&] { completed = true; });
    EXPECT_TRUE(std::isinf(handle.FullDuration()));
    // Ten whole loops and a quarter of the eleventh. The tolerance is wider than elsewhere because
    // the rounding of over 600 frames adds up.
    StepSeconds(10.25);
    EXPECT_NEAR(value, 0.25f, 1e-3f);
    EXPECT_TRUE(handle.IsPlaying());
    handle.Complete();  // ends the loop under way
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunAtScaleZeroWhileScaledOnesFreeze) {
    float scaled = 0.0f, unscaled = 0.0f;
    ek::DOFloat(tweens, object, scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    ek::DOFloat(tweens, object, unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    StepSeconds(0.25);
    time.SetTimeScale(0.0f);
    // The scaled tween stands still at 0.25 while the other gains 0.5 s and reaches 0.75. When the
    // scale returns, the scaled one goes on from where it froze instead of catching up.
    StepSeconds(0.5);
    EXPECT_NEAR(scaled, 0.25f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.75f, 1e-4f);
    time.SetTimeScale(1.0f);
    StepSeconds(0.25);
    EXPECT_NEAR(scaled, 0.5f, 1e-4f);
}

TEST_F(TweenTest, CompleteAndKillSemantics) {
    struct Case {
        const char* name;
        void (*act)(TweenHandle&);
        float value;
        int completes;
    };
    // The lambdas capture nothing, so they convert to the plain function pointers of the struct.
    // Each acts at 0.5 s, when the value is 5: a plain Kill leaves it there and runs no
    // OnComplete, while the other two jump to 10 and run it once.
    const Case cases[] = {
        {"Complete", [](TweenHandle& h) { h.Complete(); }, 10.0f, 1},
        {"Kill", [](TweenHandle& h) { h.Kill(); }, 5.0f, 0},
        {"Kill(complete)", [](TweenHandle& h) { h.Kill(true); }, 10.0f, 1},
    };
    for (const Case& c : cases) {
        float value = 0.0f;
        int completes = 0, kills = 0;
        TweenHandle handle = ek::DOFloat(tweens, object, value, 10.0f, 1.0f)
                                 .SetEase(Ease::Linear)
                                 .OnComplete([&] { ++completes; })
                                 .OnKill([&] { ++kills; });
        StepSeconds(0.5);
        c.act(handle);
        // A tween that had survived would move on in this second, or run its callbacks again.
        // OnKill is expected once in each case, for Complete too, as auto-kill follows it.
        StepSeconds(1.0);
        EXPECT_NEAR(value, c.value, 1e-4f) << c.name;
        EXPECT_EQ(completes, c.completes) << c.name;
        EXPECT_EQ(kills, 1) << c.name;
        EXPECT_FALSE(handle.IsActive()) << c.name;
        handle.Restart();  // a dead handle does nothing
        handle.Complete();
        EXPECT_EQ(completes, c.completes) << c.name;
    }
}

TEST_F(TweenTest, AutoKillOffKeepsATweenForReplayAndPlayBackwards) {
    float value = 0.0f;
    int completes = 0;
    TweenHandle handle = ek::DOFloat(tweens, object, value, 10.0f, 1.0f)
                             .SetEase(Ease::Linear)
                             .SetAutoKill(false)
                             .OnComplete([&] { ++completes; });
    StepSeconds(1.0);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_TRUE(handle.IsComplete());
    EXPECT_FALSE(handle.IsPlaying());
    handle.PlayBackwards();
    StepSeconds(0.25);
    EXPECT_NEAR(value, 7.5f, 1e-4f);
    // Only 0.75 s is left to go back, so the tween reaches the start and stops there without being
    // killed, ready for the Restart below.
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(handle.IsPlaying()) << "stops at the start";
    EXPECT_FALSE(handle.IsComplete());
    handle.Restart();
    StepSeconds(0.5);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    handle.Goto(0.2f);
    EXPECT_NEAR(value, 2.0f, 1e-4f);
    EXPECT_FALSE(handle.IsPlaying()) << "Goto without play pauses";
    StepSeconds(0.5);
    EXPECT_NEAR(value, 2.0f, 1e-4f);
    handle.Play();
    // From 0.2 s the remaining 0.8 s fit into this step, so the tween completes a second time.
    // Arriving at the start backwards did not count as a completion.
    StepSeconds(1.0);
    EXPECT_EQ(completes, 2);
    EXPECT_TRUE(handle.IsActive());
}

TEST_F(TweenTest, ReversingMidFlightRetracesAcrossLoops) {
    float value = 0.0f;
    int steps = 0;
    TweenHandle handle = ek::DOFloat(tweens, object, value, 1.0f, 1.0f)
                             .SetEase(Ease::Linear)
                             .SetLoops(3)
                             .OnStepComplete([&] { ++steps; });
    StepSeconds(1.5);
    handle.PlayBackwards();
    // From 1.5 s back to 0.75 s, over the loop boundary at 1.0 s. That boundary was counted once
    // on the way forward and is counted again here.
    StepSeconds(0.75);  // back over the boundary into the first loop
    EXPECT_NEAR(value, 0.75f, 1e-4f);
    EXPECT_EQ(steps, 2) << "the boundary counts when crossed either way";
    handle.PlayForward();
    // Forward again to 1.25 s, a quarter into the second loop.
    StepSeconds(0.5);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    // Goto takes a time over the loops together: 2.5 s is the middle of the third loop. With true
    // the tween keeps playing, so another 0.5 s brings it to its end.
    handle.Goto(2.5f, true);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    StepSeconds(0.5);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, AnimationDiesWithItsTargetWithoutTouchingIt) {
    ek::GameObject& doomed = scene.CreateObject("doomed");
    Probe probe;
    bool completed = false, killed = false;
    TweenProbe(tweens, doomed, probe, 1.0f, 1.0f).OnComplete([&] { completed = true; }).OnKill([&] {
        killed = true;
    });
    ek::Sequence& seq = tweens.CreateSequence(object);
    Probe inSequence;
    bool sequenceCallback = false;
    // The sequence belongs to a living object; only the tween inside it has the doomed target.
    // That is enough to end the whole sequence before its callback at 1.0 s.
    seq.Append(TweenProbe(tweens, doomed, inSequence, 1.0f, 1.0f)).AppendCallback([&] {
        sequenceCallback = true;
    });
    StepSeconds(0.5);
    // The counts are taken just before the target goes and compared a second later, so even one
    // last write of an end value would show.
    const int writes = probe.writes, sequenceWrites = inSequence.writes;
    doomed.Destroy();
    scene.FlushDestroys();
    StepSeconds(1.0);
    EXPECT_EQ(probe.writes, writes);
    EXPECT_EQ(inSequence.writes, sequenceWrites);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(killed) << "callbacks of a dead target's tween may point into it";
    EXPECT_FALSE(sequenceCallback) << "a sequence dies with any of its targets";
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
    ek::GameObject& other = scene.CreateObject("other");
    float a = 0, b = 0, c = 0;
    ek::DOFloat(tweens, object, a, 1.0f, 1.0f);
    ek::DOFloat(tweens, object, b, 1.0f, 1.0f);
    ek::DOFloat(tweens, other, c, 1.0f, 1.0f).SetEase(Ease::Linear);
    // The result is the number of tweens killed. With true they are completed first, which is why
    // a is already at 1; the tween of the other target stays.
    EXPECT_EQ(tweens.Kill(object, true), 2);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    StepSeconds(0.5);
    tweens.KillAll();
    // KillAll completes nothing, so c has to stay at the 0.5 it had reached, even with more time
    // passing.
    StepSeconds(0.5);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensDuringTick) {
    float first = 0, second = 0, third = 0;
    int updatesAfterKillAll = 0;
    bool killedAll = false;
    ek::DOFloat(tweens, object, first, 1.0f, 0.5f).OnComplete([&] {
        // A chained tween made from a callback starts with the next Tick.
        ek::DOFloat(tweens, object, second, 1.0f, 0.5f).OnComplete([&] {
            tweens.KillAll();
            killedAll = true;
        });
    });
    ek::DOFloat(tweens, object, third, 1.0f, 10.0f).OnUpdate([&] {
        if (killedAll) ++updatesAfterKillAll;
    });
    int selfUpdates = 0;
    // Declared empty first, so that the callback can capture it by reference; it is filled in
    // before the first Tick calls the callback.
    TweenHandle self;
    self = ek::DOFloat(tweens, object, third, 1.0f, 10.0f).OnUpdate([&] {
        ++selfUpdates;
        self.Kill();  // from its own callback
    });
    // The first tween ends on the last of these frames, and the tween its callback makes has not
    // been ticked yet, so second is still 0.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(first, 1.0f);
    EXPECT_EQ(second, 0.0f);
    // The second tween ends at 1.0 s and kills everything from inside Tick. The 0.1 s beyond that
    // gives a surviving tween about six frames in which its update would be counted.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(second, 1.0f);
    EXPECT_TRUE(killedAll);
    EXPECT_EQ(updatesAfterKillAll, 0);
    EXPECT_EQ(selfUpdates, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, RelativeAndFromValues) {
    object.SetLocalPosition({1, 0, 0});
    // Relative adds the end value to the start: x goes from 1 to 1 + 2 = 3.
    ek::DOMoveX(tweens, object, 2.0f, 1.0f).SetRelative();
    ek::GameObject& piece = scene.CreateObject("piece");
    // From turns the tween round: it starts at the given 0 and ends at the scale the object had,
    // 1. The 0 shows through the delay as well, and at 0.75 s the tween is half done.
    ek::DOScale(tweens, piece, 0.0f, 0.5f).From().SetDelay(0.5f).SetEase(Ease::Linear);
    EXPECT_EQ(piece.LocalScale(), Vec3(0.0f)) << "shows the from value at once";
    StepSeconds(0.75);
    EXPECT_NEAR(piece.LocalScale().x, 0.5f, 1e-4f);
    StepSeconds(0.25);
    EXPECT_NEAR(object.LocalPosition().x, 3.0f, 1e-5f);
    EXPECT_EQ(piece.LocalScale(), Vec3(1.0f));
}

TEST_F(TweenTest, TransformShortcutsMoveRotateAndScale) {
    ek::GameObject& parent = scene.CreateObject("parent");
    parent.SetLocalPosition({10, 0, 0});
    ek::GameObject& child = parent.CreateChild("child");
    ek::GameObject& spinner = scene.CreateObject("spinner");
    ek::GameObject& turner = scene.CreateObject("turner");
    // The goal is in world space: under a parent at x = 10, world x 0 means local x -10. This
    // tween and the next both drive the child's y, to 0 and to 4; the check below expects the
    // later one to have the last word.
    ek::DOMove(tweens, child, Vec3(0, 0, 0), 1.0f);
    ek::DOLocalMoveY(tweens, child, 4.0f, 1.0f);
    ek::DOScale(tweens, child, 2.0f, 1.0f);
    ek::DOScaleX(tweens, spinner, -1.0f, 1.0f);
    ek::DORotate(tweens, turner, Vec3(0, 90, 0), 1.0f).SetEase(Ease::Linear);
    // A turn of 360 degrees ends at the rotation it began with, so the shortest way between the
    // two would not move at all. This mode goes through the angles, which the 180 at half time
    // shows.
    ek::DOLocalRotate(tweens, spinner, Vec3(0, 360, 0), 1.0f, ek::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear);
    StepSeconds(0.5);
    EXPECT_NEAR(glm::degrees(glm::angle(turner.Rotation())), 45.0f, 1e-3f) << "slerp";
    EXPECT_NEAR(spinner.LocalEulerAngles().y, 180.0f, 1e-2f) << "half of a full turn";
    StepSeconds(0.5);
    EXPECT_NEAR(child.Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(child.LocalPosition().x, -10.0f, 1e-5f);
    EXPECT_NEAR(child.LocalPosition().y, 4.0f, 1e-5f);
    EXPECT_EQ(child.LocalScale(), Vec3(2.0f));
    EXPECT_EQ(spinner.LocalScale(), Vec3(-1.0f, 1.0f, 1.0f));
    EXPECT_NEAR(glm::angle(spinner.LocalRotation()), 0.0f, 1e-3f) << "a full turn ends at start";
    EXPECT_NEAR(turner.EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TweenTest, BadValuesAreRefusedSafely) {
    float value = 0.0f;
    ek::DOFloat(tweens, object, value, 1.0f, -3.0f);  // a zero-length tween: ends at once
    // A loop of zero length uses up no time, so working off a frame loop by loop would never end.
    ek::DOFloat(tweens, object, value, 1.0f, 0.0f).SetLoops(-1);  // must not spin
    Step();
    EXPECT_FLOAT_EQ(value, 1.0f);
    Step();
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
