#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/tween/Tween.h"

namespace ek {

// A timeline of tweens, intervals and callbacks that plays as one tween: it has its own ease
// (over the whole, linear by default), delay, loops (yoyo included), direction and callbacks,
// and with auto-kill off it can be replayed.
//
// Build it right after creating it, before it first plays; added tweens are taken over by the
// sequence (they are no longer ticked on their own and their own delay becomes an offset in
// the timeline). Callbacks placed in the timeline fire whenever the play head passes them, in
// either direction, after the tweens have been shown up to that time.
class Sequence final : public Tween {
  public:
    // Made by TweenManager::CreateSequence.
    Sequence(TweenManager& manager, std::weak_ptr<char> owner);

    // After everything so far.
    Sequence& Append(Tween& tween);
    // At the start time of the item added last.
    Sequence& Join(Tween& tween);
    Sequence& Insert(float atTime, Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);

    // The settings of Tween, returning the sequence for further chaining.
    Sequence& SetEase(Ease ease) { return Chain(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Chain(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Chain(Tween::SetLoops(loops, type));
    }
    Sequence& SetUnscaled(bool unscaled = true) { return Chain(Tween::SetUnscaled(unscaled)); }
    Sequence& SetAutoKill(bool autoKill) { return Chain(Tween::SetAutoKill(autoKill)); }
    Sequence& OnComplete(std::function<void()> fn) {
        return Chain(Tween::OnComplete(std::move(fn)));
    }
    Sequence& OnUpdate(std::function<void()> fn) { return Chain(Tween::OnUpdate(std::move(fn))); }
    Sequence& OnStepComplete(std::function<void()> fn) {
        return Chain(Tween::OnStepComplete(std::move(fn)));
    }
    Sequence& OnKill(std::function<void()> fn) { return Chain(Tween::OnKill(std::move(fn))); }

  private:
    // A tween or a callback placed in the timeline.
    struct Item {
        double start = 0.0;
        double end = 0.0;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
    };

    Sequence& Chain(Tween&) { return *this; }
    bool Editable(const char* operation) const;
    void AddTween(double atTime, Tween& tween, const char* operation);
    void AddCallback(double atTime, std::function<void()> fn);
    void Grow(double end);

    void Startup() override;
    void Render(double q0, double q1, bool fireCallbacks) override;
    bool TargetsAlive() const override;
    void KillChildren(bool silently) override;

    bool PlayForwardSpan(double from, double to, bool fireCallbacks, std::uint64_t stamp);
    bool PlayBackwardSpan(double from, double to, bool fireCallbacks, std::uint64_t stamp);
    bool ShowTweensForward(double from, double to, bool fireCallbacks, std::uint64_t stamp);
    bool ShowTweensBackward(double from, double to, bool fireCallbacks, std::uint64_t stamp);
    bool ShowTween(const Item& item, double time, bool fireCallbacks, std::uint64_t stamp);
    double Eased(double q) const;

    std::vector<Item> items_;  // in time order once started
    double length_ = 0.0;      // end of the last item or interval
    double lastStart_ = 0.0;   // where Join puts the next tween
};

}  // namespace ek
