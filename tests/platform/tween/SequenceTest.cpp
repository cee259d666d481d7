/*
 * Builds sequences on the fixture's TweenManager, steps them in frames of 1/60 s and compares the
 * driven values and the logged callbacks with times worked out by hand. A tween is first made by
 * the manager and then handed to a sequence, which runs it on its own timeline and applies loops,
 * ease, pause and kill to the whole. Steps have to be added before the sequence first runs. Where
 * a test asks about a sequence after its end it uses a TweenHandle, because a completed sequence
 * is killed unless auto-kill is off. Times add up from float frames, so values in mid-flight are
 * compared with a tolerance.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/tween/TransformTweens.h"

namespace {

using ek::Ease;
using ek::LoopType;
using ek::TweenHandle;
using ek::Vec3;

class SequenceTest : public ek::testing::TweenFixture {
  protected:
    float x = 0, y = 0, z = 0;
    std::vector<std::string> log;

    // With a linear ease the expected value is simply start + (end - start) * share of the
    // duration. The start is not passed in: it is read from the value when the tween begins, so
    // two moves of x in a row join up.
    ek::Tween& Linear(float& value, float end, float duration) {
        return ek::DOFloat(tweens, object, value, end, duration).SetEase(Ease::Linear);
    }
    // The text is copied into the callback, but the log is reached through the fixture, so the
    // callback may run only while the fixture lives.
    std::function<void()> Note(std::string text) {
        return [this, text] { log.push_back(text); };
    }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackTiming) {
    ek::Sequence& seq = tweens.CreateSequence(object);
    seq.Append(Linear(x, 1.0f, 1.0f))                          // 0 .. 1
        .Join(Linear(y, 1.0f, 0.5f))                           // 0 .. 0.5
        .AppendInterval(0.5f)                                  // 1 .. 1.5
        .AppendCallback(Note("at 1.5"))                        // 1.5
        .Append(Linear(x, 3.0f, 1.0f))                         // 1.5 .. 2.5, from where x is then
        .Insert(0.25f, Linear(z, 1.0f, 0.5f).SetDelay(0.25f))  // 0.5 .. 1
        .InsertCallback(0.0f, Note("at 0.5"))
        .PrependInterval(0.5f);  // everything half a second later
    // The appended steps take 1 + 0.5 + 1 = 2.5 s and the prepended interval adds 0.5 s. The
    // inserted and joined tweens end within that span and add nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 3.0f);
    TweenHandle handle = seq;

    StepSeconds(0.4);
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(log.empty());
    StepSeconds(0.6);  // 1.0
    // After the shift, 1.0 s is 0.5 s on the plan above: x is halfway, y has just ended, and z,
    // inserted at 0.25 with a delay of 0.25, is only about to start.
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_NEAR(z, 0.0f, 1e-4f);
    EXPECT_EQ(log, std::vector<std::string>{"at 0.5"});
    StepSeconds(0.25);  // 1.25
    EXPECT_NEAR(z, 0.5f, 1e-4f);
    StepSeconds(0.75);  // 2.0
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"at 0.5", "at 1.5"}));
    StepSeconds(0.5);  // 2.5
    EXPECT_NEAR(x, 2.0f, 1e-4f) << "the second move starts where the first ended";
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(x, 3.0f);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, ACallbackRunsAfterTheTweensReachedItsTime) {
    // Grow, shrink a little, then snap back to 1 in a callback placed at the very end.
    ek::GameObject& label = scene.CreateObject("label");
    ek::Sequence& seq = tweens.CreateSequence(label);
    // The second scaling ends at 0.2 + 0.1 + 0.2 = 0.5 s, exactly where the callback sits. Were
    // the callback run first, the tween's last write would leave the label at 1.2.
    seq.Append(ek::DOScale(tweens, label, 1.5f, 0.2f))
        .AppendInterval(0.1f)
        .Append(ek::DOScale(tweens, label, 1.2f, 0.2f))
        .AppendCallback([&] { label.SetLocalScale(Vec3(1.0f)); });
    StepSeconds(1.0);
    EXPECT_EQ(label.LocalScale(), Vec3(1.0f));
}

TEST_F(SequenceTest, CreatedPausedKeptAfterCompletionAndRestarted) {
    int completes = 0;
    ek::Sequence& seq = tweens.CreateSequence(object);
    seq.Append(Linear(x, 1.0f, 0.5f))
        .AppendCallback(Note("done"))
        .SetAutoKill(false)
        .OnComplete([&] { ++completes; });
    seq.Pause();
    TweenHandle handle = seq;
    StepSeconds(1.0);
    EXPECT_EQ(x, 0.0f) << "paused from the start";
    handle.Play();
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_TRUE(handle.IsComplete());
    x = 7.0f;  // start values were read once: a replay starts from the same place
    // Restart writes the start value at once, without waiting for a Tick, which is why x is
    // checked before the next step.
    handle.Restart();
    EXPECT_EQ(x, 0.0f);
    StepSeconds(0.25);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    StepSeconds(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"done", "done"}));
    EXPECT_EQ(completes, 2);
}

TEST_F(SequenceTest, PlayedBackwardsItRetracesAndPassesCallbacksAgain) {
    ek::Sequence& seq = tweens.CreateSequence(object);
    seq.Append(Linear(x, 1.0f, 1.0f))
        .AppendCallback(Note("middle"))
        .Append(Linear(y, 1.0f, 1.0f))
        .SetAutoKill(false);
    TweenHandle handle = seq;
    StepSeconds(2.0);
    ASSERT_TRUE(handle.IsComplete());
    handle.PlayBackwards();
    StepSeconds(0.5);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    // Runs from 1.5 s back to 0.5 s, so it passes the callback at 1.0 s a second time and brings y
    // fully back to its start before x begins to move.
    StepSeconds(1.0);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"middle", "middle"}));
    // Only 0.5 s is left on the way back; the rest of this step is cut off at the start, where the
    // sequence stops but stays alive.
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FALSE(handle.IsPlaying());
    EXPECT_TRUE(handle.IsActive());
}

TEST_F(SequenceTest, LoopsRestartFromTheFirstStartValueOrYoyoBack) {
    ek::Sequence& restart = tweens.CreateSequence(object);
    restart.Append(Linear(x, 1.0f, 0.5f)).Append(Linear(x, 2.0f, 0.5f)).SetLoops(2);
    // Press and lift: play forward, then backward once.
    ek::Sequence& press = tweens.CreateSequence(object);
    press.Append(Linear(y, 30.0f, 0.5f))
        .Insert(0.2f, Linear(z, 1.0f, 0.3f))
        .AppendInterval(0.5f)
        .SetLoops(2, LoopType::Yoyo);
    // One pass of either sequence takes 1 s. At 1.25 s the first is 0.25 s into its second loop,
    // with x going from 0 to 1 again and not on from 2. The second is back at 0.75 s, still within
    // its trailing interval, so y and z keep their end values.
    StepSeconds(1.25);
    EXPECT_NEAR(x, 0.5f, 1e-4f) << "second loop, first step again";
    EXPECT_FLOAT_EQ(y, 30.0f);
    EXPECT_FLOAT_EQ(z, 1.0f);
    StepSeconds(0.5);  // 1.75: press is 0.25 s into its way back
    // Position 0.25 s of the pass: y is at 30 * 0.25 / 0.5 = 15 and z at (0.25 - 0.2) / 0.3 = 1/6.
    EXPECT_NEAR(y, 15.0f, 1e-3f);
    EXPECT_NEAR(z, 1.0f / 6.0f, 1e-3f);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_FLOAT_EQ(z, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, EaseAppliesOverTheWholeSequence) {
    ek::Sequence& seq = tweens.CreateSequence(object);
    seq.Append(Linear(x, 1.0f, 0.5f)).Append(Linear(y, 1.0f, 0.5f)).SetEase(Ease::InQuad);
    // InQuad turns half of the 1 s total into 0.5 * 0.5 = 0.25, so the sequence stands at 0.25 s:
    // x is halfway through its own 0.5 s and y has not begun.
    StepSeconds(0.5);
    EXPECT_NEAR(x, 0.5f, 1e-3f) << "a quarter of the way along the whole";
    EXPECT_EQ(y, 0.0f);
}

TEST_F(SequenceTest, AnEndlessLoopThatPausesItselfAndIsRestartedLater) {
    bool wanted = true;
    int pulses = 0;
    x = 1.0f;
    ek::Sequence& pulse = tweens.CreateSequence(object);
    // The handle exists before the callback is written, since the callback captures it by
    // reference to pause its own sequence.
    TweenHandle handle = pulse;
    pulse.Append(Linear(x, 1.3f, 0.25f))
        .Append(Linear(x, 1.0f, 0.7f))
        .AppendCallback([&] {
            ++pulses;
            if (!wanted) handle.Pause();
        })
        .AppendInterval(0.5f)
        .SetLoops(-1)
        .SetAutoKill(false);
    // A loop takes 0.25 + 0.7 + 0.5 = 1.45 s with the callback at 0.95 s, so pulses fall at 0.95,
    // 2.40 and 3.85 s. Three seconds see two of them.
    StepSeconds(3.0);
    EXPECT_EQ(pulses, 2);
    wanted = false;
    // The pulse at 3.85 s pauses the sequence. Had it run on, another at 5.30 s would make the
    // count 4.
    StepSeconds(3.0);
    EXPECT_EQ(pulses, 3);
    EXPECT_FALSE(handle.IsPlaying());
    EXPECT_FLOAT_EQ(x, 1.0f);
    wanted = true;
    handle.Restart();
    StepSeconds(0.1);
    EXPECT_GT(x, 1.0f);
    EXPECT_TRUE(handle.IsPlaying());
}

TEST_F(SequenceTest, NestedSequencesAndWaveStyleChainsRunTogether) {
    ek::Sequence& inner = tweens.CreateSequence(object);
    inner.Append(Linear(y, 1.0f, 1.0f)).AppendCallback(Note("inner end"));
    ek::Sequence& outer = tweens.CreateSequence(object);
    outer.Append(Linear(x, 1.0f, 1.0f)).Join(inner).Append(Linear(z, 1.0f, 1.0f));
    EXPECT_EQ(tweens.ActiveCount(), 1) << "nested tweens are not counted on their own";
    StepSeconds(0.5);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    // At 1.5 s the inner sequence has ended along with x at 1.0 s, and z, appended after both, is
    // halfway.
    StepSeconds(1.0);
    EXPECT_EQ(log, std::vector<std::string>{"inner end"});
    EXPECT_NEAR(z, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, CompleteAndKillReachTheWholeSequence) {
    int kills = 0;
    ek::Sequence& seq = tweens.CreateSequence(object);
    seq.Append(Linear(x, 1.0f, 1.0f).OnKill([&] { ++kills; }))
        .AppendCallback(Note("skipped by Complete"))
        .Append(Linear(y, 1.0f, 1.0f))
        .OnComplete(Note("complete"));
    StepSeconds(0.5);
    // Complete jumps to the end: y gets its end value although its move had not begun, and
    // OnComplete runs, but the callback placed between the moves does not. Auto-kill then ends the
    // sequence, which runs the OnKill of the tween inside it.
    TweenHandle(seq).Complete();
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
    EXPECT_EQ(kills, 1) << "killing the sequence kills what it holds";
}

TEST_F(SequenceTest, MisuseIsLoggedAndIgnored) {
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    // The default logger is shared by the whole process, so the old one is kept and put back after
    // the last step; otherwise later tests would log into this sink. The sink keeps the latest 16
    // messages.
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));

    ek::Tween& running = Linear(x, 1.0f, 1.0f);
    // One frame is enough for the tween to count as running on its own, which is what makes the
    // Append below a misuse.
    Step();
    ek::Sequence& seq = tweens.CreateSequence(object);
    seq.Append(running);  // already running on its own
    seq.Append(seq);      // itself
    seq.Append(Linear(y, 1.0f, 1.0f));
    Step();
    seq.Append(Linear(z, 1.0f, 1.0f));  // after it started
    TweenHandle handle = seq;
    // Only the tween on y was accepted, so the length is 1 s and not 2 or more.
    EXPECT_NEAR(handle.Duration(), 1.0f, 1e-6f);
    StepSeconds(1.0);
    spdlog::set_default_logger(previous);

    EXPECT_FLOAT_EQ(x, 1.0f) << "the running tween went on by itself";
    std::string all;
    for (const auto& line : sink->last_formatted()) all += line;
    EXPECT_NE(all.find("already running"), std::string::npos);
    EXPECT_NE(all.find("contain itself"), std::string::npos);
    EXPECT_NE(all.find("after the sequence started"), std::string::npos);
}

}  // namespace
