#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace ek {

class Sequence;
class TweenManager;

enum class LoopType {
    Restart,  // every loop runs from the start again
    Yoyo,     // every second loop runs backwards
};

// One running animation: a value animation made by TweenManager::To (and the shortcuts of
// TransformTweens.h) or a Sequence of them.
//
// The manager owns every tween. A Tween& is handed out only for chaining settings right where
// the tween is made (`tweens.To(...).SetEase(Ease::OutQuad).OnComplete(...)`); never store it.
// Keep a TweenHandle instead: it reads as inactive once the tween is killed, including the
// automatic kill after completion.
//
// Timeline: an optional delay (once, before the first start), then loops of Duration() each.
// A value animation reads its start value when it first starts (after the delay), so chained
// animations start where the previous one ended. An animation dies with its target: once the
// target object is deleted it is dropped without touching the target again and without any
// of its callbacks (they may point into the deleted object).
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- settings; set loops and delay before adding the tween to a sequence ----
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: how many times to play; -1 plays without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on real time: keeps running while the time scale is 0. Ignored inside a sequence.
    Tween& SetUnscaled(bool unscaled = true);
    // On by default. Off keeps a finished tween (or sequence) for Restart or PlayBackwards.
    Tween& SetAutoKill(bool autoKill);
    // Value tweens: the end value is an offset from the start value (for rotations, a turn
    // applied after the start rotation).
    Tween& SetRelative(bool relative = true);
    // Value tweens: plays from the given end value to the current one, and shows the given
    // value at once (before the delay). Must come before the tween starts.
    Tween& From(bool relative = false);
    Tween& OnComplete(std::function<void()> fn);      // reached the end (not endless loops)
    Tween& OnUpdate(std::function<void()> fn);        // after every step that moved it
    Tween& OnStepComplete(std::function<void()> fn);  // end of every loop
    Tween& OnKill(std::function<void()> fn);          // killed, by hand or after completion

    // ---- control (on a tween inside a sequence these do nothing: control the sequence) ----
    void Play();
    void Pause();
    void PlayForward();
    // Runs back towards the start; stops (paused, not complete) when it gets there.
    void PlayBackwards();
    // Back to the start and playing; the delay runs again with includeDelay.
    void Restart(bool includeDelay = true);
    // Back to the start and paused.
    void Rewind();
    // Jumps to the end, runs OnComplete, and is killed unless auto-kill is off. A tween with
    // endless loops jumps to the end of the loop under way. Callbacks placed inside a
    // sequence are skipped.
    void Complete();
    void Kill(bool complete = false);
    // Jumps to `seconds` into the timeline (loops included, delay excluded) without firing
    // callbacks, then plays or stays paused; jumping to the end completes it.
    void Goto(float seconds, bool andPlay = false);

    // ---- state ----
    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && playing_; }
    bool IsComplete() const { return complete_; }
    bool IsBackwards() const { return backwards_; }
    bool IsNested() const { return parent_ != nullptr; }
    bool IsUnscaled() const { return unscaled_; }
    // Time played, after the delay: of all loops, or of the loop under way.
    float Elapsed(bool includeLoops = true) const;
    float Duration() const { return static_cast<float>(duration_); }  // one loop
    // All loops; infinity for endless loops.
    float FullDuration() const { return static_cast<float>(FullSpan()); }
    int Loops() const { return loops_; }
    int CompletedLoops() const;
    float Delay() const { return delay_; }

  protected:
    Tween(TweenManager& manager, std::weak_ptr<char> target, double duration);

    // Reads start values (value tweens) or fixes the layout (sequences). Called once.
    virtual void Startup() = 0;
    // Shows loop position q1 (0..Duration(), yoyo already mirrored, not eased), coming from q0.
    virtual void Render(double q0, double q1, bool fireCallbacks) = 0;
    virtual bool TargetsAlive() const = 0;
    virtual bool SupportsValueOptions() const { return false; }
    virtual void KillChildren(bool silently) { (void)silently; }

    bool TargetAlive() const { return !target_.expired(); }
    Tween& Root();
    std::uint64_t RootStamp() { return Root().stamp_; }
    // True when a callback took control of the root (paused, killed, restarted, ...).
    bool Interrupted(std::uint64_t stamp) { return Root().stamp_ != stamp; }
    // Drops this tween without touching targets or running callbacks.
    void KillSilently();
    // The same for the whole animation this tween is part of.
    void KillRootSilently() { Root().KillSilently(); }
    void SetDuration(double seconds);

    Ease ease_ = Ease::OutQuad;
    bool relative_ = false;
    bool from_ = false;
    // Callbacks placed at time 0 fire when a forward pass begins at the start.
    bool loopJustStarted_ = false;

  private:
    friend class Sequence;
    friend class TweenManager;

    double FullSpan() const;
    double LoopPosition() const { return full_ - loop_ * duration_; }
    double Mirrored(double local) const;
    int LoopIndexAt(double position) const;
    bool Controllable(const char* operation) const;

    void Start();
    void Update(float delta);  // a root tween's step, from the manager
    // Moves along the timeline to `target`, crossing loops; false when interrupted.
    bool MoveTo(double target, bool fireCallbacks);
    bool MoveForward(double target, bool fireCallbacks, std::uint64_t stamp);
    bool MoveBackward(double target, bool fireCallbacks, std::uint64_t stamp);
    bool RenderSpanTo(double target, bool fireCallbacks, std::uint64_t stamp);
    // Shows `target` directly, without callbacks; false when interrupted.
    bool JumpTo(double target);
    bool AtEnd() const { return loops_ >= 0 && full_ >= FullSpan(); }
    void Finish();

    TweenManager* manager_;
    std::weak_ptr<char> target_;
    Sequence* parent_ = nullptr;
    double duration_ = 0.0;
    float delay_ = 0.0f;
    double delayLeft_ = 0.0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool autoKill_ = true;

    bool active_ = true;
    bool playing_ = true;
    bool complete_ = false;
    bool backwards_ = false;
    bool started_ = false;
    bool delayDone_ = true;
    bool updated_ = false;     // the manager has stepped it (too late to add it to a sequence)
    int loop_ = 0;             // loop under way
    double full_ = 0.0;        // position on the whole timeline
    std::uint64_t stamp_ = 0;  // bumped by every control call, to stop a step in progress

    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
    std::function<void()> onStepComplete_;
    std::function<void()> onKill_;
};

// A weak reference to a tween or sequence. Every call on a dead handle does nothing and every
// question answers "inactive".
class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(Tween& tween) : tween_(tween.weak_from_this()) {}  // NOLINT: implicit on purpose

    // The tween while it is active, else nullptr. For immediate use only; never store it.
    Tween* Get() const;
    bool IsActive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    void Reset() { tween_.reset(); }

    void Play() const;
    void Pause() const;
    void PlayForward() const;
    void PlayBackwards() const;
    void Restart(bool includeDelay = true) const;
    void Rewind() const;
    void Complete() const;
    void Kill(bool complete = false) const;
    void Goto(float seconds, bool andPlay = false) const;

    bool IsPlaying() const;
    bool IsComplete() const;
    float Elapsed(bool includeLoops = true) const;
    float Duration() const;
    float FullDuration() const;

  private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace ek
