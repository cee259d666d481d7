/*
 * Runs coroutines on a scheduler with hand-stepped frames and checks when they resume, nest, stop
 * and fail. Starting a routine runs it at once up to its first wait; after that it advances when a
 * frame is stepped, which moves the clock and then ticks the scheduler. The routines write into a
 * log that is compared with the expected order. A counter of live locals shows whether coroutine
 * frames are really destroyed.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Routine.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"

namespace {

using ek::GameObject;
using ek::NextFrame;
using ek::Routine;
using ek::WaitForSeconds;
using ek::WaitForSecondsRealtime;
using ek::WaitUntil;
using ek::WaitWhile;

// Sixty such frames make one second, which the frame counts in the tests rely on.
constexpr float kFrame = 1.0f / 60.0f;

// Members are built in the order they are declared: the scene has to come before the object
// created in it, and the clock before the scheduler that is given it.
struct RoutineTest : ::testing::Test {
    ek::Scene scene{"test"};
    GameObject& owner = scene.CreateObject("owner");
    ek::Time time;
    ek::Scheduler scheduler{time};
    std::vector<std::string> log;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves first, so the tick measures waits against the new frame's time.
            time.BeginFrame(kFrame);
            scheduler.Tick(time);
        }
    }
    // Adding 0.5 before the cast rounds to the nearest frame, where the cast alone would cut off:
    // 0.5 s gives 30.5 and so 30 frames.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
};

// Counts its live instances, to see that coroutine frames are destroyed.
struct Tracked {
    // The counter is held by reference and has to outlive the coroutine that holds this object.
    explicit Tracked(int& live) : live_(live) { ++live_; }
    ~Tracked() { --live_; }
    int& live_;
};

// Swaps spdlog's default logger for one that keeps the last 32 lines in memory, and puts the old
// one back at the end of its life. It must exist before the code whose messages are to be caught.
class LogCapture {
  public:
    LogCapture()
        : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(32)),
          previous_(spdlog::default_logger()) {
        // The old logger was saved in the initialiser list, before this line replaces it.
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
    std::shared_ptr<spdlog::logger> previous_;
};

// The log is a reference parameter, so the coroutine keeps using the caller's vector after each
// wait, and that vector must outlive the routine.
Routine Waits(std::vector<std::string>& log, bool realTime) {
    log.push_back("begin");
    if (realTime)
        co_await WaitForSecondsRealtime(1.0f);
    else
        co_await WaitForSeconds(1.0f);
    log.push_back("end");
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    auto handle = scheduler.StartRoutine(owner, Waits(log, false));
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
    EXPECT_TRUE(scheduler.IsRunning(handle));
    // After 59 frames the game clock stands just short of one second, so the wait must still hold;
    // the next frame completes it.
    Step(59);
    EXPECT_EQ(log.size(), 1u);
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_EQ(scheduler.RoutineCount(), 0u);
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtScaleZeroWhileRealTimeWaitsGoOn) {
    std::vector<std::string> gameLog, realLog;
    scheduler.StartRoutine(owner, Waits(gameLog, false));
    scheduler.StartRoutine(owner, Waits(realLog, true));
    time.SetTimeScale(0.0f);
    StepSeconds(3.0);
    EXPECT_EQ(gameLog.size(), 1u);
    EXPECT_EQ(realLog.size(), 2u);
    time.SetTimeScale(1.0f);
    // No part of the wait passed while the scale was zero, so it still needs its full second.
    StepSeconds(1.0);
    EXPECT_EQ(gameLog.size(), 2u);
}

TEST_F(RoutineTest, ConditionWaitsAndNextFrame) {
    bool open = false;
    int busy = 2;
    // The closure is kept in a variable because a lambda coroutine reaches its captures through
    // the closure object. A temporary would be gone by the first resume.
    auto body = [&]() -> Routine {
        co_await NextFrame();
        log.push_back("frame " + std::to_string(time.FrameCount()));
        co_await WaitUntil([&] { return open; });
        log.push_back("open");
        // The condition counts its own calls, so the test also fixes how often it is asked: once a
        // frame, from the frame after the wait is reached. Busy goes from 2 to 1, which holds,
        // then to 0, which ends the wait.
        co_await WaitWhile([&] { return --busy > 0; });
        log.push_back("idle");
    };
    Step();  // frame 1
    scheduler.StartRoutine(owner, body());
    Step();
    EXPECT_EQ(log, std::vector<std::string>{"frame 2"});
    Step(10);
    EXPECT_EQ(log.size(), 1u);
    open = true;
    Step();
    EXPECT_EQ(log.back(), "open");
    Step();
    EXPECT_EQ(log.back(), "open") << "the while-condition still holds once";
    Step();
    EXPECT_EQ(log.back(), "idle");
}

Routine Inner(std::vector<std::string>& log, int& live) {
    // A local of the coroutine, so it goes when the body ends or when the suspended frame is
    // destroyed. Either way the counter drops.
    Tracked tracked(live);
    log.push_back("inner start");
    co_await WaitForSeconds(0.5f);
    log.push_back("inner end");
}

Routine Outer(std::vector<std::string>& log, int& live) {
    Tracked tracked(live);
    log.push_back("outer start");
    // The nested routine runs at once up to its own first wait, within the same start call.
    co_await Inner(log, live);
    log.push_back("outer after inner");
    co_await WaitForSeconds(0.5f);
    log.push_back("outer end");
}

TEST_F(RoutineTest, AnOuterRoutineResumesWhenTheNestedOneEnds) {
    int live = 0;
    scheduler.StartRoutine(owner, Outer(log, live));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    EXPECT_EQ(live, 2);
    StepSeconds(0.5);
    // Both entries appear in one step: the outer routine goes on in the frame in which the inner
    // one ends, without losing a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end",
                                             "outer after inner"}));
    EXPECT_EQ(live, 1) << "the inner frame is gone once it ended";
    StepSeconds(0.5);
    EXPECT_EQ(log.back(), "outer end");
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, StoppingWhileInsideANestedRoutineDestroysBothFrames) {
    int live = 0;
    auto handle = scheduler.StartRoutine(owner, Outer(log, live));
    EXPECT_EQ(live, 2);
    // The outer frame is suspended on the inner one. Both are destroyed within this call, not at
    // the next tick.
    scheduler.StopRoutine(handle);
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(scheduler.IsRunning(handle));
    StepSeconds(2.0);
    EXPECT_EQ(log.size(), 2u) << "nothing runs after the stop";
}

TEST_F(RoutineTest, RoutinesEndSilentlyWithTheirOwner) {
    struct Blinker : ek::Component {};
    GameObject& lamp = scene.CreateObject("lamp");
    Blinker& blinker = lamp.AddComponent<Blinker>();
    int live = 0;
    auto ofComponent = scheduler.StartRoutine(blinker, Outer(log, live));
    auto ofObject = scheduler.StartRoutine(lamp, Waits(log, false));
    scheduler.StartRoutine(owner, Waits(log, false));
    // Drops what the routines logged while starting, so that just their later entries count.
    log.clear();
    lamp.Destroy();
    scene.FlushDestroys();
    StepSeconds(2.0);
    EXPECT_EQ(log, std::vector<std::string>{"end"}) << "only the routine of the live owner";
    EXPECT_FALSE(scheduler.IsRunning(ofComponent));
    EXPECT_FALSE(scheduler.IsRunning(ofObject));
    // The frames of the component's routines are destroyed as well, not merely left suspended.
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndItsOwnersOtherRoutines) {
    ek::RoutineHandle self;
    auto loop = [&]() -> Routine {
        for (int i = 0;; ++i) {
            log.push_back("step " + std::to_string(i));
            // The first pass runs inside StartRoutine, before its result is assigned to self. The
            // handle is therefore usable from the second pass on, at i equal to 1.
            if (i == 1) scheduler.StopRoutine(self);
            co_await NextFrame();
        }
    };
    self = scheduler.StartRoutine(owner, loop());
    Step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"step 0", "step 1"}));

    log.clear();
    scheduler.StartRoutine(owner, Waits(log, false));
    auto stopper = [&]() -> Routine {
        co_await NextFrame();
        scheduler.StopAllRoutines(owner);
        log.push_back("after stop");  // runs: a stop takes effect at the next wait
        co_await NextFrame();
        log.push_back("never");
    };
    scheduler.StartRoutine(owner, stopper());
    StepSeconds(2.0);
    // The waiting routine had logged "begin", but the stop reached it before its second was over,
    // so its "end" is missing.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "after stop"}));
    EXPECT_EQ(scheduler.RoutineCount(), 0u);
}

TEST_F(RoutineTest, ExceptionsAreLoggedAndCanBeCaughtByTheOuterRoutine) {
    LogCapture capture;
    auto failing = []() -> Routine {
        // The wait moves the throw into a later tick, so the exception comes up while the
        // scheduler resumes the routine and not inside StartRoutine.
        co_await WaitForSeconds(0.1f);
        throw std::runtime_error("cargo lost");
    };
    auto careful = [&]() -> Routine {
        try {
            // An exception that leaves the nested routine comes out of this co_await and can be
            // caught like one from a plain call.
            co_await failing();
        } catch (const std::runtime_error& e) {
            log.push_back(std::string("caught ") + e.what());
        }
    };
    auto careless = [&]() -> Routine {
        co_await failing();
        log.push_back("never");
    };
    scheduler.StartRoutine(owner, careful());
    auto handle = scheduler.StartRoutine(owner, careless());
    scheduler.StartRoutine(owner, Waits(log, false));
    StepSeconds(1.0);
    // The two failures come at 0.1 s and the last entry at 1.0 s: an exception nobody caught ends
    // its own routine, and the others carry on.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "caught cargo lost", "end"}));
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_TRUE(capture.Contains("cargo lost"));
}

TEST_F(RoutineTest, ABadRoutineIsRefusedWithALog) {
    LogCapture capture;
    // Default-made, with no coroutine behind it; the start call returns a handle that tests false.
    Routine empty;
    EXPECT_FALSE(scheduler.StartRoutine(owner, std::move(empty)));
    EXPECT_TRUE(capture.Contains("empty routine"));
}

}  // namespace
