/*
 * Moves a tween along its timeline and handles the control calls that steer it. Update uses up the
 * delay, starts the tween once, then MoveTo advances `full_` loop by loop, handing each stretch to
 * the virtual Render; Finish runs when the end is reached. Jumps (Restart, Goto, Complete) go
 * through JumpTo, which shows the new position in one Render without callbacks. User callbacks may
 * control the tween in the middle of a step, so control calls bump `stamp_` and running code stops
 * once the root's stamp differs from the one it noted. TweenHandle forwards calls to a tween that
 * is still active.
 */
#include "platform/tween/Tween.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/tween/Sequence.h"

namespace ek {

namespace {

// Frame times are float sums; positions this close to a loop's end count as the end.
constexpr double kEndEpsilon = 1e-6;
// Shorter tweens last this long, so that every tween has a start and an end in time.
constexpr double kMinDuration = 1e-4;
// Endless loops shorter than this would spin through thousands of loops per frame.
constexpr double kMinEndlessLoop = 1e-3;

double SanitizedSeconds(float seconds, const char* what) {
    // NaN needs its own test because every comparison with it is false, so `seconds < 0.0f` alone
    // would let it through.
    if (std::isnan(seconds) || seconds < 0.0f) {
        spdlog::error("Tween: {} {} is not a valid duration; 0 is used", what, seconds);
        return 0.0;
    }
    return seconds;
}

}  // namespace

Tween::Tween(TweenManager& manager, std::weak_ptr<char> target, double duration)
    : manager_(&manager), target_(std::move(target)) {
    SetDuration(duration);
}

Tween::~Tween() = default;

void Tween::SetDuration(double seconds) {
    if (std::isnan(seconds) || seconds < 0.0) {
        spdlog::error("Tween: duration {} is not a valid duration; 0 is used", seconds);
        seconds = 0.0;
    }
    // The lower bound keeps `duration_` above zero, which LoopIndexAt relies on when it divides by
    // it.
    duration_ = std::max(seconds, kMinDuration);
}

// ---------------------------------------------------------------- settings

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (parent_) {
        spdlog::error("Tween: SetDelay on a tween already in a sequence; ignored");
        return *this;
    }
    delay_ = static_cast<float>(SanitizedSeconds(seconds, "delay"));
    // Until the first real step the countdown follows the new delay. Later only `delay_` changes,
    // which takes effect when Restart or Rewind loads the countdown again.
    if (!updated_) {
        delayLeft_ = delay_;
        delayDone_ = delay_ <= 0.0f;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (parent_) {
        spdlog::error("Tween: SetLoops on a tween already in a sequence; ignored");
        return *this;
    }
    if (loops < -1) {
        spdlog::error("Tween: {} loops is not a loop count; endless loops are used", loops);
        loops = -1;
    }
    // Zero loops would make the full span 0 and the last loop index -1, so it counts as one loop.
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (!SupportsValueOptions())
        spdlog::error("Tween: SetRelative applies to value tweens only; ignored");
    else if (started_)
        spdlog::error("Tween: SetRelative after the tween started; ignored");
    else
        relative_ = relative;
    return *this;
}

Tween& Tween::From(bool relative) {
    if (!SupportsValueOptions()) {
        spdlog::error("Tween: From applies to value tweens only; ignored");
        return *this;
    }
    if (started_) {
        spdlog::error("Tween: From after the tween started; ignored");
        return *this;
    }
    // Both flags must be set before Start, which runs Startup. Starting here also means the
    // current value is read now and not after the delay.
    from_ = true;
    relative_ = relative;
    Start();
    // Start kills the tween if its target is gone, hence the check. The render shows position 0
    // without moving the play head or setting `updated_`, so a SetDelay chained after From still
    // sets the countdown.
    if (active_) Render(0.0, 0.0, false);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    onStepComplete_ = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    onKill_ = std::move(fn);
    return *this;
}

// ---------------------------------------------------------------- control

bool Tween::Controllable(const char* operation) const {
    if (parent_) {
        spdlog::warn("Tween: {} on a tween inside a sequence does nothing; control the sequence",
                     operation);
        return false;
    }
    return active_;
}

void Tween::Play() {
    if (!Controllable("Play")) return;
    // A tween finished in the forward direction has nowhere left to go; Restart or PlayBackwards
    // gets it moving again.
    if (complete_ && !backwards_) return;
    playing_ = true;
}

void Tween::Pause() {
    if (!Controllable("Pause")) return;
    playing_ = false;
    // Stops a step in progress: a Pause from OnStepComplete leaves the tween on that loop boundary
    // and drops the rest of the frame's movement.
    ++stamp_;
}

void Tween::PlayForward() {
    if (!Controllable("PlayForward")) return;
    // Only a real change of direction interrupts a running step; repeating the current direction
    // from a callback does not cut it short.
    if (backwards_) ++stamp_;
    backwards_ = false;
    if (!complete_) playing_ = true;
}

void Tween::PlayBackwards() {
    if (!Controllable("PlayBackwards")) return;
    if (!backwards_) ++stamp_;
    backwards_ = true;
    if (!started_ || full_ <= 0.0) return;  // nothing to play back
    complete_ = false;
    playing_ = true;
}

void Tween::Restart(bool includeDelay) {
    if (!Controllable("Restart")) return;
    ++stamp_;
    complete_ = false;
    backwards_ = false;
    playing_ = true;
    if (includeDelay) {
        delayLeft_ = delay_;
        delayDone_ = delay_ <= 0.0f;
    }
    // Before the start nothing has been shown, so there is no position to go back to.
    if (started_) JumpTo(0.0);
}

void Tween::Rewind() {
    if (!Controllable("Rewind")) return;
    ++stamp_;
    complete_ = false;
    backwards_ = false;
    playing_ = false;
    delayLeft_ = delay_;
    delayDone_ = delay_ <= 0.0f;
    if (started_) JumpTo(0.0);
}

void Tween::Complete() {
    if (!Controllable("Complete") || complete_) return;
    if (!TargetsAlive()) {
        KillSilently();
        return;
    }
    ++stamp_;
    // Noted after the bump, so that this call does not take itself for an interruption.
    const std::uint64_t stamp = stamp_;
    delayDone_ = true;
    if (!started_) Start();
    if (Interrupted(stamp)) return;
    // An endless tween has no final end, so the current loop's end is used: with `loop_` = 2 and
    // loops of 0.5 s, that is 1.5 s. OnComplete then runs for it too, which normal play never
    // brings about.
    const double end = loops_ < 0 ? (loop_ + 1) * duration_ : FullSpan();
    if (!JumpTo(end)) return;
    Finish();
}

void Tween::Kill(bool complete) {
    if (!Controllable("Kill")) return;
    if (complete && !complete_) {
        Complete();
        if (!active_) return;  // auto-killed on completion
    }
    // Cleared before any callback runs, so a control call made from OnKill is refused by
    // Controllable and cannot kill twice.
    active_ = false;
    playing_ = false;
    ++stamp_;
    KillChildren(false);
    // Moved into a local so that the function outlives its own call even if it sets a new OnKill.
    if (auto fn = std::move(onKill_)) fn();
}

void Tween::Goto(float seconds, bool andPlay) {
    if (!Controllable("Goto")) return;
    const double target =
        std::clamp<double>(SanitizedSeconds(seconds, "position"), 0.0, FullSpan());
    // Reaching the end counts as completion whatever `andPlay` says: with 3 loops of 0.5 s,
    // Goto(1.5) runs OnComplete and may kill the tween.
    if (loops_ >= 0 && target >= FullSpan() - kEndEpsilon) {
        Complete();
        return;
    }
    if (!TargetsAlive()) {
        KillSilently();
        return;
    }
    ++stamp_;
    const std::uint64_t stamp = stamp_;
    delayDone_ = true;
    if (!started_) Start();
    if (Interrupted(stamp) || !JumpTo(target)) return;
    complete_ = false;
    playing_ = andPlay;
}

// Skips the Controllable check, so it also works from inside a step. OnKill is dropped before the
// children are dealt with and never runs.
void Tween::KillSilently() {
    active_ = false;
    playing_ = false;
    ++stamp_;
    onKill_ = nullptr;
    KillChildren(true);
}

// ---------------------------------------------------------------- state

float Tween::Elapsed(bool includeLoops) const {
    // The loop position is time played and is not mirrored: 1.25 s into yoyo loops of 1 s gives
    // 0.25, although the value shown is the one at 0.75.
    return static_cast<float>(includeLoops ? full_ : LoopPosition());
}

int Tween::CompletedLoops() const {
    // `loop_` stays on the last index at the end, so after 3 loops it is 2 and the full count has
    // to come from `loops_`.
    return AtEnd() ? loops_ : loop_;
}

Tween& Tween::Root() {
    Tween* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

double Tween::FullSpan() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return duration_ * loops_;
}

double Tween::Mirrored(double local) const {
    // Loops count from 0, so the odd ones are the way back: in loop 1 of 2 s, local 0.5 is shown
    // as 1.5.
    const bool reversedLoop = loopType_ == LoopType::Yoyo && loop_ % 2 == 1;
    return reversedLoop ? duration_ - local : local;
}

int Tween::LoopIndexAt(double position) const {
    if (position <= 0.0) return 0;
    // A position on a loop boundary is the end of the earlier loop.
    int index = static_cast<int>(std::ceil(position / duration_ - kEndEpsilon)) - 1;
    // With 2 s loops, position 4 gives index 1 and 4.5 gives 2. A position just above 0, such as
    // 1e-7, works out as -1 and is lifted to 0 here.
    index = std::max(index, 0);
    if (loops_ >= 0) index = std::min(index, loops_ - 1);
    return index;
}

// ---------------------------------------------------------------- timeline

void Tween::Start() {
    // One dead target drops the whole animation, sequence included. Start returns nothing, so
    // callers must check Interrupted or `active_` before going on.
    if (!TargetsAlive()) {
        Root().KillSilently();
        return;
    }
    started_ = true;
    loopJustStarted_ = true;
    Startup();
    // Checked after Startup because a sequence fixes its layout there, and its duration with it.
    if (loops_ < 0 && duration_ < kMinEndlessLoop) {
        spdlog::error("Tween: endless loops of {} s would spin; it plays once", duration_);
        loops_ = 1;
    }
}

void Tween::Update(float delta) {
    if (!active_ || !playing_ || parent_) return;
    // Comes before the delta test so that a tween with a deleted target is dropped even on a
    // frozen frame.
    if (!TargetsAlive()) {
        KillSilently();
        return;
    }
    if (!(delta > 0.0f)) return;  // a frozen frame changes nothing
    updated_ = true;
    const std::uint64_t stamp = stamp_;
    double step = delta;
    if (!delayDone_) {
        // The delay does not run down backwards; the tween waits until it is turned forward again.
        if (backwards_) return;
        delayLeft_ -= step;
        if (delayLeft_ > 0.0) return;
        // Time left over from the delay goes into the animation: with 0.01 s of delay left and a
        // 0.016 s frame, it advances 0.006 s at once.
        step = -delayLeft_;
        delayLeft_ = 0.0;
        delayDone_ = true;
    }
    if (!started_) {
        Start();
        if (Interrupted(stamp)) return;
    }
    if (!MoveTo(backwards_ ? full_ - step : full_ + step, true)) return;
    if (onUpdate_) {
        onUpdate_();
        if (Interrupted(stamp)) return;
    }
    // AtEnd compares without tolerance. It works because MoveForward puts `full_` exactly on the
    // loop end once the target is within kEndEpsilon of it.
    if (!backwards_ && AtEnd())
        Finish();
    else if (backwards_ && full_ <= 0.0)
        playing_ = false;  // played back to the start
}

void Tween::Finish() {
    // Set before OnComplete runs, so that a Restart from the callback can clear it. The stamp
    // check below then keeps the restarted tween from being killed.
    complete_ = true;
    playing_ = false;
    const std::uint64_t stamp = stamp_;
    if (onComplete_) {
        onComplete_();
        if (Interrupted(stamp)) return;
    }
    if (autoKill_ && active_) Kill();
}

bool Tween::MoveTo(double target, bool fireCallbacks) {
    // The root's stamp is used because control calls on a nested tween are refused; only the root
    // can be steered.
    const std::uint64_t stamp = RootStamp();
    if (!started_) {
        Start();
        if (Interrupted(stamp)) return false;
    }
    target = std::clamp(target, 0.0, FullSpan());
    if (target == full_) return true;
    return target > full_ ? MoveForward(target, fireCallbacks, stamp)
                          : MoveBackward(target, fireCallbacks, stamp);
}

// Walks one loop per pass. With 1 s Restart loops, going from 0.8 to 1.2 renders 0.8 to 1.0, runs
// OnStepComplete, wraps to the start and renders 0 to 0.2.
bool Tween::MoveForward(double target, bool fireCallbacks, std::uint64_t stamp) {
    for (;;) {
        const double loopEnd = (loop_ + 1) * duration_;
        const bool lastLoop = loops_ >= 0 && loop_ >= loops_ - 1;
        if (target < loopEnd - kEndEpsilon) return RenderSpanTo(target, fireCallbacks, stamp);
        // The play head may already be on this boundary, after a jump or after turning round
        // there; its end is then not reported by this move.
        const bool alreadyAtEnd = full_ >= loopEnd - kEndEpsilon;
        if (!RenderSpanTo(loopEnd, fireCallbacks, stamp)) return false;
        if (fireCallbacks && !alreadyAtEnd && onStepComplete_) {
            onStepComplete_();
            if (Interrupted(stamp)) return false;
        }
        if (lastLoop) return true;
        ++loop_;
        // A Restart loop must snap the value back to the start, without callbacks. A yoyo loop
        // needs no snap, since the next loop begins where this one ended.
        if (loopType_ == LoopType::Restart) {
            Render(duration_, 0.0, false);
            if (Interrupted(stamp)) return false;
            loopJustStarted_ = true;
        }
        // The target may lie a hair before the boundary just rendered; another pass would move the
        // play head back below the new loop's start.
        if (target <= full_) return true;
    }
}

bool Tween::MoveBackward(double target, bool fireCallbacks, std::uint64_t stamp) {
    for (;;) {
        const double loopStart = loop_ * duration_;
        // The first loop has no loop before it, so the walk ends here. Positions under kEndEpsilon
        // become exactly 0, which Update tests for to stop; OnStepComplete does not run at this
        // start.
        if (target > loopStart + kEndEpsilon || loop_ == 0)
            return RenderSpanTo(target < kEndEpsilon ? 0.0 : target, fireCallbacks, stamp);
        const bool alreadyAtStart = full_ <= loopStart + kEndEpsilon;
        if (!RenderSpanTo(loopStart, fireCallbacks, stamp)) return false;
        if (fireCallbacks && !alreadyAtStart && onStepComplete_) {
            onStepComplete_();
            if (Interrupted(stamp)) return false;
        }
        --loop_;
        if (loopType_ == LoopType::Restart) {
            // The wrap in reverse: the earlier loop is entered at its end.
            Render(0.0, duration_, false);
            if (Interrupted(stamp)) return false;
        }
        if (target >= full_) return true;
    }
}

bool Tween::RenderSpanTo(double target, bool fireCallbacks, std::uint64_t stamp) {
    // Read before `full_` changes. `loop_` must stay the same across both readings, or the two
    // ends would belong to different loops. In a reversed yoyo loop, forward play gives Render a
    // falling range.
    const double from = Mirrored(LoopPosition());
    full_ = target;
    Render(from, Mirrored(LoopPosition()), fireCallbacks);
    return !Interrupted(stamp);
}

bool Tween::JumpTo(double target) {
    const std::uint64_t stamp = RootStamp();
    // Taken under the old loop index, as both LoopPosition and Mirrored depend on it. Render gets
    // positions within a loop, so it cannot tell how many loops were jumped.
    const double from = Mirrored(LoopPosition());
    loop_ = LoopIndexAt(target);
    full_ = target;
    Render(from, Mirrored(LoopPosition()), false);
    if (Interrupted(stamp)) return false;
    // Back at the start, callbacks placed at time 0 are due again on the next forward pass.
    if (target <= 0.0) loopJustStarted_ = true;
    return true;
}

// ---------------------------------------------------------------- TweenHandle

Tween* TweenHandle::Get() const {
    auto tween = tween_.lock();
    // The manager keeps owning it, so the raw pointer stays valid for immediate use.
    return tween && tween->IsActive() ? tween.get() : nullptr;
}

void TweenHandle::Play() const {
    if (Tween* t = Get()) t->Play();
}
void TweenHandle::Pause() const {
    if (Tween* t = Get()) t->Pause();
}
void TweenHandle::PlayForward() const {
    if (Tween* t = Get()) t->PlayForward();
}
void TweenHandle::PlayBackwards() const {
    if (Tween* t = Get()) t->PlayBackwards();
}
void TweenHandle::Restart(bool includeDelay) const {
    if (Tween* t = Get()) t->Restart(includeDelay);
}
void TweenHandle::Rewind() const {
    if (Tween* t = Get()) t->Rewind();
}
void TweenHandle::Complete() const {
    if (Tween* t = Get()) t->Complete();
}
void TweenHandle::Kill(bool complete) const {
    if (Tween* t = Get()) t->Kill(complete);
}
void TweenHandle::Goto(float seconds, bool andPlay) const {
    if (Tween* t = Get()) t->Goto(seconds, andPlay);
}
bool TweenHandle::IsPlaying() const {
    const Tween* t = Get();
    return t && t->IsPlaying();
}
// Reads false once the automatic kill has followed completion, because Get then returns null. To
// poll for a finished tween, turn auto-kill off.
bool TweenHandle::IsComplete() const {
    const Tween* t = Get();
    return t && t->IsComplete();
}
float TweenHandle::Elapsed(bool includeLoops) const {
    const Tween* t = Get();
    return t ? t->Elapsed(includeLoops) : 0.0f;
}
float TweenHandle::Duration() const {
    const Tween* t = Get();
    return t ? t->Duration() : 0.0f;
}
// A dead handle gives 0, while a live endless tween gives infinity.
float TweenHandle::FullDuration() const {
    const Tween* t = Get();
    return t ? t->FullDuration() : 0.0f;
}

}  // namespace ek
