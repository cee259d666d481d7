#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/time/Routine.h"

namespace ek {

class Time;
class Scheduler;

// Names one started routine; stays valid (and reads as not running) after the routine ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

namespace detail {

// The scheduler's bookkeeping of one started routine, shared by its nested routines.
struct RoutineState {
    Scheduler* scheduler = nullptr;
    std::coroutine_handle<> leaf;  // the innermost routine, suspended on `wait`
    Wait wait;
    bool waiting = false;
    double due = 0.0;                  // for timed waits, on the wait's clock
    std::uint64_t seq = 0;             // scheduling order
    std::uint64_t firstTick = 0;       // the first Tick that may resume it
    std::uint64_t suspendedFrame = 0;  // for NextFrame
};

}  // namespace detail

// Delayed calls and stepwise routines (stage 4 of the frame).
//
// Everything scheduled belongs to an owner (a scene object or component, held weakly). Once the
// owner is deleted its calls and routines are dropped silently, without running again.
// Delays count from the moment of scheduling on the chosen clock; a call or routine step
// scheduled while Tick runs never runs in that same Tick, even with zero delay.
// Order inside a Tick: timed items that are due (delayed calls and timed waits) from the most
// overdue to the least, ties in scheduling order; then routines waiting on a condition or on
// the next frame, in scheduling order.
// An exception escaping a call or a routine is logged; that call (a repeating one included) or
// that routine ends, and the game goes on.
class Scheduler {
  public:
    // The clock delays are measured on is the Time given to the latest Tick; binding it here
    // lets calls scheduled before the first Tick count from the right moment too.
    // The Time must outlive the scheduler.
    Scheduler() = default;
    explicit Scheduler(const Time& time) : time_(&time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // ---- delayed calls of a named operation ----
    void Invoke(const Object& owner, std::string name, float delay, std::function<void()> fn,
                Clock clock = Clock::Scaled);
    // First call after `delay`, then every `period` seconds (at most once per frame).
    void InvokeRepeating(const Object& owner, std::string name, float delay, float period,
                         std::function<void()> fn, Clock clock = Clock::Scaled);
    void CancelInvoke(const Object& owner, std::string_view name);
    void CancelInvoke(const Object& owner);  // every call of this owner
    bool IsInvoking(const Object& owner, std::string_view name) const;
    bool IsInvoking(const Object& owner) const;

    // ---- routines ----
    // Runs the routine at once up to its first wait. Returns an empty handle if it cannot start.
    RoutineHandle StartRoutine(const Object& owner, Routine routine);
    // Ends the routine without running it further; its locals are destroyed.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines(const Object& owner);
    bool IsRunning(RoutineHandle handle) const;

    // Runs due calls and resumes due routines. Called once per frame, after component updates.
    void Tick(const Time& time);

    // Calls and routines still pending (not cancelled, owner alive).
    std::size_t InvokeCount() const;
    std::size_t RoutineCount() const;

  private:
    friend void detail::Suspend(detail::RoutineState*, std::coroutine_handle<>, detail::Wait);

    struct InvokeEntry {
        std::weak_ptr<char> owner;
        std::string name;
        std::function<void()> fn;
        Clock clock = Clock::Scaled;
        double due = 0.0;
        float period = -1.0f;  // negative: a single call
        std::uint64_t seq = 0;
        std::uint64_t firstTick = 0;
        bool cancelled = false;
    };
    struct RoutineEntry {
        std::weak_ptr<char> owner;
        Routine routine;
        detail::RoutineState state;
        bool running = false;  // its code is on the stack right now
        bool stopped = false;
    };
    // A due item of this Tick: a delayed call (by index) or a routine (by id).
    struct DueItem {
        double lateness;
        std::uint64_t seq;
        bool isRoutine;
        std::uint64_t key;
    };

    double Now(Clock clock) const;
    void AddInvoke(const Object& owner, std::string name, float delay, float period,
                   std::function<void()> fn, Clock clock);
    void Suspend(detail::RoutineState& state, std::coroutine_handle<> leaf, detail::Wait wait);
    void DropRoutinesOfGoneOwners();
    std::vector<DueItem> CollectDueTimedItems() const;
    std::vector<std::uint64_t> CollectFrameWaiters() const;
    void RunInvoke(std::size_t index);
    void RunTimedRoutine(std::uint64_t id, std::uint64_t seq);
    void CheckFrameWaiter(std::uint64_t id);
    void Resume(std::uint64_t id);
    void EndRoutine(std::uint64_t id);
    void CompactInvokes();
    RoutineEntry* FindRoutine(std::uint64_t id) const;

    const Time* time_ = nullptr;
    std::vector<InvokeEntry> invokes_;
    std::map<std::uint64_t, std::unique_ptr<RoutineEntry>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::uint64_t seq_ = 0;
    std::uint64_t tick_ = 0;  // Ticks begun so far
};

}  // namespace ek
