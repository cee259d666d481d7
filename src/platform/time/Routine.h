#pragma once
// Stepwise routines written as C++20 coroutines, run by the Scheduler:
//
//   Routine Blink(GameObject& lamp) {
//       for (;;) {
//           lamp.SetActive(!lamp.ActiveSelf());
//           co_await WaitForSeconds(0.5f);
//       }
//   }
//   scheduler.StartRoutine(lamp, Blink(lamp));
//
// A routine body may co_await WaitForSeconds (game time), WaitForSecondsRealtime, WaitUntil,
// WaitWhile, NextFrame, or another Routine (which runs as a nested step; the outer routine goes
// on when it ends, and an exception escaping it is rethrown in the outer one). Every wait
// suspends at least until the scheduler's next check, so a loop of waits can never spin.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace ek {

// The clock a wait or a delayed call follows. Scaled is game time (stops at time scale 0);
// Unscaled is real time (with the per-frame clamp of Time) and keeps running at scale 0.
enum class Clock { Scaled, Unscaled };

namespace detail {

struct RoutineState;

// What a suspended routine waits for.
struct Wait {
    enum class Kind { Seconds, Condition, NextFrame };
    Kind kind = Kind::NextFrame;
    Clock clock = Clock::Scaled;
    float seconds = 0.0f;
    std::function<bool()> condition;
    bool resumeWhen = true;  // resume once condition() returns this
};

// Records `leaf` as suspended on `wait` with the scheduler that runs the routine.
void Suspend(RoutineState* state, std::coroutine_handle<> leaf, Wait wait);

}  // namespace detail

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Hands control back to the routine that awaited this one, if any.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) const noexcept {
            if (auto parent = h.promise().parent) return parent;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;  // set when the routine starts
        std::coroutine_handle<> parent;         // the routine awaiting this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // Nothing runs until the scheduler starts the routine or another routine awaits it.
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    // Runs the awaited routine as a nested step of the awaiting one.
    struct Awaiter {
        Handle child;
        bool await_ready() const;
        std::coroutine_handle<> await_suspend(Handle parent) const noexcept;
        void await_resume() const;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // Destroys the coroutine frame (and, through it, any nested routine it is waiting on).
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return handle_ && handle_.done(); }

    Awaiter operator co_await() const noexcept { return Awaiter{handle_}; }

  private:
    friend class Scheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset();

    Handle handle_;
};

namespace detail {

// Common body of the wait awaitables: always suspends and reports the wait to the scheduler.
class WaitAwaiter {
  public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { Suspend(h.promise().state, h, std::move(wait_)); }
    void await_resume() const noexcept {}

  protected:
    explicit WaitAwaiter(Wait wait) : wait_(std::move(wait)) {}

  private:
    Wait wait_;
};

}  // namespace detail

// Waits `seconds` of game time; the wait does not advance while the time scale is 0.
class WaitForSeconds : public detail::WaitAwaiter {
  public:
    explicit WaitForSeconds(float seconds)
        : WaitAwaiter({detail::Wait::Kind::Seconds, Clock::Scaled, seconds, {}, true}) {}
};

// Waits `seconds` of real time; runs on while the game is frozen.
class WaitForSecondsRealtime : public detail::WaitAwaiter {
  public:
    explicit WaitForSecondsRealtime(float seconds)
        : WaitAwaiter({detail::Wait::Kind::Seconds, Clock::Unscaled, seconds, {}, true}) {}
};

// Checks `condition` once per frame (from the next check on) and resumes when it is true.
class WaitUntil : public detail::WaitAwaiter {
  public:
    explicit WaitUntil(std::function<bool()> condition)
        : WaitAwaiter(
              {detail::Wait::Kind::Condition, Clock::Scaled, 0.0f, std::move(condition), true}) {}
};

// Checks `condition` once per frame (from the next check on) and resumes when it is false.
class WaitWhile : public detail::WaitAwaiter {
  public:
    explicit WaitWhile(std::function<bool()> condition)
        : WaitAwaiter(
              {detail::Wait::Kind::Condition, Clock::Scaled, 0.0f, std::move(condition), false}) {}
};

// Resumes in the next frame.
class NextFrame : public detail::WaitAwaiter {
  public:
    NextFrame() : WaitAwaiter({detail::Wait::Kind::NextFrame, Clock::Scaled, 0.0f, {}, true}) {}
};

}  // namespace ek
