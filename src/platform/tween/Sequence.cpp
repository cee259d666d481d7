/*
 * Lays tweens and callbacks on one timeline and plays stretches of it in either direction. While
 * building, each added item gets a start and an end in seconds, and Grow stretches the length to
 * cover it; once playing has begun, building calls are refused. Render eases two positions and
 * picks a direction. The span between them is cut at each callback, so the children already stand
 * at that moment when the callback runs. A false result from a child or an interrupting callback
 * travels up and ends the span early.
 */
#include "platform/tween/Sequence.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace ek {

namespace {

// Times closer than this are the same moment (frame times are float sums).
constexpr double kSameTime = 1e-6;

double SanitizedTime(float seconds, const char* what) {
    if (std::isnan(seconds) || seconds < 0.0f) {
        spdlog::error("Sequence: {} {} is not a valid time; 0 is used", what, seconds);
        return 0.0;
    }
    return seconds;
}

}  // namespace

Sequence::Sequence(TweenManager& manager, std::weak_ptr<char> owner)
    : Tween(manager, std::move(owner), 0.0) {
    // With Linear, Eased returns positions unchanged, so items play at the times they were given.
    ease_ = Ease::Linear;
}

// ---------------------------------------------------------------- building

bool Sequence::Editable(const char* operation) const {
    if (started_ || updated_) {
        spdlog::error("Sequence: {} after the sequence started; ignored", operation);
        return false;
    }
    if (!active_) {
        spdlog::error("Sequence: {} on a killed sequence; ignored", operation);
        return false;
    }
    return true;
}

Sequence& Sequence::Append(Tween& tween) {
    AddTween(length_, tween, "Append");
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    AddTween(lastStart_, tween, "Join");
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween& tween) {
    AddTween(SanitizedTime(atTime, "insert time"), tween, "Insert");
    return *this;
}

// The interval counts as the latest item: with length 2 and an interval of 1, a following Join
// starts at 2 and a following Append at 3.
Sequence& Sequence::AppendInterval(float seconds) {
    if (!Editable("AppendInterval")) return *this;
    lastStart_ = length_;
    Grow(length_ + SanitizedTime(seconds, "interval"));
    return *this;
}

// Moves everything already placed, so an item at 1..2 sits at 1.5..2.5 after an interval of 0.5. A
// following Join starts at 0, together with the interval.
Sequence& Sequence::PrependInterval(float seconds) {
    if (!Editable("PrependInterval")) return *this;
    const double shift = SanitizedTime(seconds, "interval");
    for (Item& item : items_) {
        item.start += shift;
        item.end += shift;
    }
    lastStart_ = 0.0;
    Grow(length_ + shift);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    AddCallback(length_, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    AddCallback(SanitizedTime(atTime, "callback time"), std::move(fn));
    return *this;
}

// Every check comes before the first change, so a refused tween stays as it was and can still be
// used elsewhere. An accepted one gives up its own delay and is placed in time by this sequence
// from then on.
void Sequence::AddTween(double atTime, Tween& tween, const char* operation) {
    if (!Editable(operation)) return;
    const char* problem = nullptr;
    if (tween.manager_ != manager_)
        problem = "belongs to another manager";
    else if (tween.parent_)
        problem = "is already in a sequence";
    else if (!tween.active_)
        problem = "was killed";
    else if (tween.updated_)
        problem = "is already running";
    // Tweens that have a parent are refused above, so this catches the sequence itself or its
    // outermost ancestor. Such a cycle would make TargetsAlive and KillChildren recurse without
    // end.
    for (const Tween* t = this; t && !problem; t = t->parent_)
        if (t == &tween) problem = "would contain itself";
    if (problem) {
        spdlog::error("Sequence: {}: the tween {}; ignored", operation, problem);
        return;
    }
    if (tween.loops_ < 0) {
        spdlog::error("Sequence: {}: endless loops inside a sequence; the tween plays once",
                      operation);
        tween.loops_ = 1;
    }
    Item item;
    // The delay becomes part of the start and is then zeroed so it cannot count twice. Appending
    // at 2 with a delay of 0.5 and a span of 1 gives 2.5..3.5, and a following Join lines up with
    // 2.5.
    item.start = atTime + tween.delay_;
    item.end = item.start + tween.FullSpan();
    item.tween = tween.shared_from_this();
    tween.delay_ = 0.0f;
    tween.delayLeft_ = 0.0;
    tween.delayDone_ = true;
    tween.playing_ = true;
    tween.parent_ = this;
    lastStart_ = item.start;
    Grow(item.end);
    items_.push_back(std::move(item));
}

void Sequence::AddCallback(double atTime, std::function<void()> fn) {
    if (!Editable("a callback")) return;
    if (!fn) {
        spdlog::error("Sequence: a callback without a function; ignored");
        return;
    }
    Item item;
    item.start = item.end = atTime;
    item.callback = std::move(fn);
    lastStart_ = atTime;
    Grow(atTime);
    items_.push_back(std::move(item));
}

// The length never shrinks: an item inserted to end at 1 in a sequence of length 3 leaves it at 3.
void Sequence::Grow(double end) {
    length_ = std::max(length_, end);
    SetDuration(length_);
}

// ---------------------------------------------------------------- playing

void Sequence::Startup() {
    // Playback relies on this order: forward passes walk it from the front, backward passes from
    // the back. The sort is stable, so items with equal starts keep the order in which they were
    // added.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
}

bool Sequence::TargetsAlive() const {
    if (!TargetAlive()) return false;
    return std::all_of(items_.begin(), items_.end(),
                       [](const Item& item) { return !item.tween || item.tween->TargetsAlive(); });
}

// Works depth first, so grandchildren get their onKill_ before their parent does. Flags are
// cleared and the function is moved out before it is called, so a nested pass skips this child and
// the callback cannot run twice.
void Sequence::KillChildren(bool silently) {
    for (const Item& item : items_) {
        if (!item.tween || !item.tween->active_) continue;
        Tween& child = *item.tween;
        child.active_ = false;
        child.playing_ = false;
        child.KillChildren(silently);
        auto fn = std::move(child.onKill_);
        if (fn && !silently) fn();
    }
}

// Warps the position over the whole length: with InQuad and length 4, position 2 becomes 0.25 * 4
// = 1. A zero length yields 0/0, a NaN that Evaluate turns into 0.
double Sequence::Eased(double q) const {
    if (ease_ == Ease::Linear) return q;
    return Evaluate(ease_, static_cast<float>(q / duration_)) * duration_;
}

void Sequence::Render(double q0, double q1, bool fireCallbacks) {
    const std::uint64_t stamp = RootStamp();
    const double from = Eased(q0);
    const double to = Eased(q1);
    // The direction is judged after easing, because an overshooting ease can move backward while
    // the plain position advances.
    if (to >= from)
        PlayForwardSpan(from, to, fireCallbacks, stamp);
    else
        PlayBackwardSpan(from, to, fireCallbacks, stamp);
}

bool Sequence::PlayForwardSpan(double from, double to, bool fireCallbacks, std::uint64_t stamp) {
    // A callback at time 0 fires only on the first forward span of a loop; otherwise a start equal
    // to from counts as already played.
    const bool fromStart = loopJustStarted_ && from <= 0.0;
    loopJustStarted_ = false;
    double cursor = from;
    if (fireCallbacks) {
        for (const Item& item : items_) {
            if (!item.callback || item.start > to) continue;
            // Forward spans exclude from and include to: going 1 to 2 and then 2 to 3 fires a
            // callback at 2 once.
            if (item.start < from || (item.start == from && !fromStart)) continue;
            if (!ShowTweensForward(cursor, item.start, true, stamp)) return false;
            cursor = item.start;
            item.callback();
            if (Interrupted(stamp)) return false;
        }
    }
    return ShowTweensForward(cursor, to, fireCallbacks, stamp);
}

bool Sequence::PlayBackwardSpan(double from, double to, bool fireCallbacks, std::uint64_t stamp) {
    double cursor = from;
    if (fireCallbacks) {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            // The mirror of the forward rule: going back from 2 to 1 fires a callback at 1 but not
            // one at 2.
            if (!it->callback || it->start >= from || it->start < to) continue;
            if (!ShowTweensBackward(cursor, it->start, true, stamp)) return false;
            cursor = it->start;
            it->callback();
            if (Interrupted(stamp)) return false;
        }
    }
    return ShowTweensBackward(cursor, to, fireCallbacks, stamp);
}

bool Sequence::ShowTweensForward(double from, double to, bool fireCallbacks, std::uint64_t stamp) {
    for (const Item& item : items_)
        if (item.tween && item.end >= from && item.start <= to)
            if (!ShowTween(item, to, fireCallbacks, stamp)) return false;
    return true;
}

bool Sequence::ShowTweensBackward(double from, double to, bool fireCallbacks, std::uint64_t stamp) {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->tween && it->start <= from && it->end >= to)
            if (!ShowTween(*it, to, fireCallbacks, stamp)) return false;
    return true;
}

bool Sequence::ShowTween(const Item& item, double time, bool fireCallbacks, std::uint64_t stamp) {
    Tween& child = *item.tween;
    // For an item at 2..3, time 5 gives 1 and time 1 gives 0. The snap below lets a sum that falls
    // just short of the end still count as complete.
    double local = std::clamp(time - item.start, 0.0, child.FullSpan());
    if (local >= child.FullSpan() - kSameTime) local = child.FullSpan();
    // Rounding must not re-show a tween that already stands there: a callback at the same
    // time may have changed the value since.
    if (child.started_ && std::abs(local - child.full_) < kSameTime) return true;
    const bool wasComplete = child.complete_;
    if (!child.MoveTo(local, fireCallbacks)) return false;
    // A jump back to the start re-arms the child's own callbacks at time 0.
    if (!fireCallbacks && local <= 0.0) child.loopJustStarted_ = true;
    if (fireCallbacks && child.onUpdate_) {
        child.onUpdate_();
        if (Interrupted(stamp)) return false;
    }
    // onComplete_ fires only on the change from incomplete to complete. Moving back off the end
    // clears the flag, so reaching it again fires once more.
    child.complete_ = child.AtEnd();
    if (child.complete_ && !wasComplete && fireCallbacks && child.onComplete_) {
        child.onComplete_();
        if (Interrupted(stamp)) return false;
    }
    return true;
}

}  // namespace ek
