/*
 * Schedules delayed and repeating calls, steps the clock in fixed frames and checks what runs,
 * when and in which order. Each call belongs to an owner object and carries a name, and both are
 * used to query or cancel it. Calls run inside Tick, which must follow the clock's BeginFrame.
 * Delays count in game time unless the unscaled clock is asked for.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"

namespace {

using ek::Clock;
using ek::GameObject;

constexpr float kFrame = 1.0f / 60.0f;

// Steps the clock and the scheduler by fixed 1/60 s frames, as the engine does.
struct SchedulerTest : ::testing::Test {
    // The declaration order matters: the owners are created in the scene, and the scheduler is
    // given the clock, so scene and clock have to be built first.
    ek::Scene scene{"test"};
    GameObject& owner = scene.CreateObject("owner");
    GameObject& other = scene.CreateObject("other");
    ek::Time time;
    ek::Scheduler scheduler{time};
    std::vector<std::string> log;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            time.BeginFrame(kFrame);
            scheduler.Tick(time);
        }
    }
    // The added 0.5 rounds to whole frames: 0.25 s gives 15.5, cut to 15.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    std::function<void()> Note(std::string text) {
        // The text is copied into the function, but the log is reached through the fixture, which
        // must still exist when the call runs.
        return [this, text] { log.push_back(text); };
    }
};

// Routes the default logger into memory for the life of the object.
class LogCapture {
  public:
    LogCapture()
        : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(32)),
          previous_(spdlog::default_logger()) {
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink_));
    }
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    bool Contains(const std::string& text) const {
        for (const auto& line : sink_->last_formatted())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

  private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
    // Keeps the former logger alive while it is replaced, so that the destructor can put it back.
    std::shared_ptr<spdlog::logger> previous_;
};

TEST_F(SchedulerTest, DelayedCallRunsOnceWhenItsGameTimeHasPassed) {
    scheduler.Invoke(owner, "Go", 1.0f, Note("go"));
    EXPECT_TRUE(scheduler.IsInvoking(owner, "Go"));
    // One frame short of the second, so the call must still be pending.
    Step(59);
    EXPECT_TRUE(log.empty());
    Step(1);
    EXPECT_EQ(log, std::vector<std::string>{"go"});
    Step(120);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(scheduler.IsInvoking(owner, "Go"));
}

TEST_F(SchedulerTest, GameTimeCallsWaitAtScaleZeroAndRealTimeCallsDoNot) {
    scheduler.Invoke(owner, "game", 0.5f, Note("game"));
    scheduler.Invoke(owner, "real", 0.5f, Note("real"), Clock::Unscaled);
    time.SetTimeScale(0.0f);
    StepSeconds(2.0);
    EXPECT_EQ(log, std::vector<std::string>{"real"});
    time.SetTimeScale(1.0f);
    // The game-time call still needs its whole half second, because nothing was counted while the
    // scale was zero.
    StepSeconds(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(SchedulerTest, RepeatingCallKeepsItsCadenceUntilCancelledByName) {
    int ticks = 0;
    // The first delay and the interval are separate: 0.5 s until the first call, then 0.25 s
    // between calls.
    scheduler.InvokeRepeating(owner, "Tick", 0.5f, 0.25f, [&] { ++ticks; });
    StepSeconds(1.0);
    EXPECT_EQ(ticks, 3) << "at 0.5, 0.75 and 1.0 s";
    scheduler.CancelInvoke(owner, "Tick");
    EXPECT_FALSE(scheduler.IsInvoking(owner, "Tick"));
    StepSeconds(1.0);
    EXPECT_EQ(ticks, 3);
}

TEST_F(SchedulerTest, CancelByOwnerLeavesOtherOwnersAlone) {
    scheduler.Invoke(owner, "A", 0.1f, Note("owner A"));
    scheduler.Invoke(owner, "B", 0.1f, Note("owner B"));
    scheduler.Invoke(other, "A", 0.1f, Note("other A"));
    // Without a name, every call of this owner goes. The other owner has a call that is also named
    // "A", and it stays because names count per owner.
    scheduler.CancelInvoke(owner);
    EXPECT_FALSE(scheduler.IsInvoking(owner));
    EXPECT_TRUE(scheduler.IsInvoking(other, "A"));
    StepSeconds(0.5);
    EXPECT_EQ(log, std::vector<std::string>{"other A"});
}

TEST_F(SchedulerTest, ACallCanCancelAnotherDueInTheSameFrame) {
    scheduler.Invoke(owner, "first", 0.1f, [&] {
        log.push_back("first");
        // Both calls are due in this frame and this one runs first. The scheduler therefore has to
        // look at a call again right before running it, and not work through a list fixed at the
        // start of the tick.
        scheduler.CancelInvoke(other, "second");
    });
    scheduler.Invoke(other, "second", 0.1f, Note("second"));
    StepSeconds(0.5);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
}

TEST_F(SchedulerTest, DueCallsRunByDueTimeThenSchedulingOrder) {
    ek::Time slow(1.0f);  // lets one frame cover them all
    ek::Scheduler s(slow);
    s.Invoke(owner, "late", 0.5f, Note("late"));
    s.Invoke(owner, "early1", 0.25f, Note("early1"));
    s.Invoke(owner, "early2", 0.25f, Note("early2"));
    // Scheduled last but due first, so due time outranks scheduling order. It also sits on the
    // other clock, which shows that calls of both clocks are sorted into one sequence. The two at
    // 0.25 s tie and keep the order in which they were scheduled.
    s.Invoke(owner, "earliest", 0.1f, Note("earliest"), Clock::Unscaled);
    slow.BeginFrame(1.0f);
    s.Tick(slow);
    EXPECT_EQ(log, (std::vector<std::string>{"earliest", "early1", "early2", "late"}));
}

TEST_F(SchedulerTest, ZeroDelayFromInsideTickRunsNextFrameNotInALoop) {
    int frameOfSecond = 0;
    scheduler.Invoke(owner, "first", 0.0f, [&] {
        // Scheduled during the tick of frame 1 with no delay, yet it has to wait for frame 2. If a
        // tick also ran the calls added during it, a call that reschedules itself with zero delay
        // would never let the tick end.
        scheduler.Invoke(owner, "second", 0.0f, [&] { frameOfSecond = int(time.FrameCount()); });
    });
    Step();
    EXPECT_EQ(frameOfSecond, 0);
    Step();
    EXPECT_EQ(frameOfSecond, 2);

    int calls = 0;
    // With an interval of zero the call runs once a frame: five frames, five calls.
    scheduler.InvokeRepeating(owner, "every frame", 0.0f, 0.0f, [&] { ++calls; });
    Step(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(SchedulerTest, CallsOfADeletedOwnerNeverRun) {
    scheduler.Invoke(owner, "Go", 0.5f, Note("go"));
    scheduler.InvokeRepeating(owner, "Tick", 0.0f, 0.1f, Note("tick"));
    owner.Destroy();
    scene.FlushDestroys();
    StepSeconds(1.0);
    EXPECT_TRUE(log.empty());
    // The calls of the deleted owner are taken out of the scheduler, not just skipped when they
    // come due.
    EXPECT_EQ(scheduler.InvokeCount(), 0u);
}

TEST_F(SchedulerTest, AThrowingCallIsLoggedAndTheGameGoesOn) {
    LogCapture capture;
    int repeats = 0;
    scheduler.InvokeRepeating(owner, "Broken", 0.1f, 0.1f, [&] {
        ++repeats;
        throw std::runtime_error("boom");
    });
    // Due at 0.2 s, after the other call has thrown at 0.1 s, so it shows that later ticks still
    // do their work.
    scheduler.Invoke(other, "Fine", 0.2f, Note("fine"));
    StepSeconds(1.0);
    EXPECT_EQ(repeats, 1) << "a repeating call that threw is dropped";
    EXPECT_EQ(log, std::vector<std::string>{"fine"});
    EXPECT_TRUE(capture.Contains("Broken"));
    EXPECT_TRUE(capture.Contains("boom"));
}

TEST_F(SchedulerTest, BadDelaysAreLoggedAndTreatedAsZero) {
    LogCapture capture;
    scheduler.Invoke(owner, "Negative", -2.0f, Note("negative"));
    // A call without a function is logged and nothing is run for it, while the negative delay
    // above still runs in the first frame.
    scheduler.Invoke(owner, "Empty", 0.0f, nullptr);
    Step();
    EXPECT_EQ(log, std::vector<std::string>{"negative"});
    EXPECT_TRUE(capture.Contains("not a valid duration"));
    EXPECT_TRUE(capture.Contains("no function"));
}

}  // namespace
