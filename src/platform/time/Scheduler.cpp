/*
 * Runs delayed calls and coroutine routines, both tied to the lifetime of an owner, from one Tick
 * per frame. A routine that waits passes through Suspend, which records its innermost coroutine
 * and what it waits for; Tick later finds the wait fulfilled and Resume goes on from there. The
 * code that is run may call back into the scheduler, so Tick first collects indices and ids, then
 * looks each entry up again before using it. For the same reason cancelling a call only marks it,
 * and a routine that is running is only flagged as stopped.
 */
#include "platform/time/Scheduler.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/time/Time.h"

namespace ek {

namespace {

// Frame times are float sums; this keeps "1 s after" from missing its frame by rounding.
constexpr double kDueEpsilon = 1e-6;

// Compares the control blocks and not the objects, so it still works after an owner is gone.
bool SameOwner(const std::weak_ptr<char>& a, const std::weak_ptr<char>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// NaN has to be caught here: every comparison with it is false, so such an entry would never come
// due.
float SanitizedSeconds(float seconds, const char* what) {
    if (std::isnan(seconds) || seconds < 0.0f) {
        spdlog::error("Scheduler: {} {} is not a valid duration; 0 is used", what, seconds);
        return 0.0f;
    }
    return seconds;
}

std::string ExceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

// ---------------------------------------------------------------- Routine

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Frees the frame held so far, which would otherwise leak when the handle is overwritten.
        Reset();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

void Routine::Reset() {
    // The handle is cleared before the frame is destroyed, so destructors run by it already find
    // this routine empty.
    if (auto handle = std::exchange(handle_, {})) handle.destroy();
}

// True means no suspension: the outer routine goes straight on to await_resume. That covers an
// empty child, one already under way, which must not be entered twice, and one already finished,
// whose stored exception is still rethrown.
bool Routine::Awaiter::await_ready() const {
    if (!child) {
        spdlog::error("Routine: awaited an empty routine; going on at once");
        return true;
    }
    if (child.promise().state && !child.done()) {
        spdlog::error("Routine: awaited a routine that is already running; going on at once");
        return true;
    }
    return child.done();
}

// The child takes over the parent's state, so its waits are recorded in the same scheduler entry.
// Returning its handle starts it at once, and its FinalAwaiter later jumps back to `parent`.
std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) const noexcept {
    child.promise().parent = parent;
    child.promise().state = parent.promise().state;
    return child;
}

void Routine::Awaiter::await_resume() const {
    if (child && child.done() && child.promise().error)
        std::rethrow_exception(child.promise().error);
}

void detail::Suspend(RoutineState* state, std::coroutine_handle<> leaf, Wait wait) {
    // Only routines started by a scheduler ever run, so the state is always there.
    state->scheduler->Suspend(*state, leaf, std::move(wait));
}

// ---------------------------------------------------------------- Scheduler

Scheduler::~Scheduler() {
    // Frames are destroyed after the map is emptied: their locals' destructors may call back.
    auto routines = std::move(routines_);
    // A moved-from map is not guaranteed to be empty, and destructors that call back must find no
    // routines here.
    routines_.clear();
    routines.clear();
}

// Before the first Tick there is no Time to read, and both clocks stand at 0.
double Scheduler::Now(Clock clock) const {
    if (!time_) return 0.0;
    return clock == Clock::Scaled ? time_->GameTime() : time_->UnscaledTime();
}

// ---- delayed calls

void Scheduler::Invoke(const Object& owner, std::string name, float delay, std::function<void()> fn,
                       Clock clock) {
    // The negative period marks a single call. A repeating one cannot have it, since
    // SanitizedSeconds turns negative periods into 0.
    AddInvoke(owner, std::move(name), SanitizedSeconds(delay, "delay"), -1.0f, std::move(fn),
              clock);
}

void Scheduler::InvokeRepeating(const Object& owner, std::string name, float delay, float period,
                                std::function<void()> fn, Clock clock) {
    AddInvoke(owner, std::move(name), SanitizedSeconds(delay, "delay"),
              SanitizedSeconds(period, "repeat period"), std::move(fn), clock);
}

void Scheduler::AddInvoke(const Object& owner, std::string name, float delay, float period,
                          std::function<void()> fn, Clock clock) {
    if (!fn) {
        spdlog::error("Scheduler: delayed call '{}' has no function; ignored", name);
        return;
    }
    InvokeEntry entry;
    entry.owner = owner.LifeToken();
    entry.name = std::move(name);
    entry.fn = std::move(fn);
    entry.clock = clock;
    entry.due = Now(clock) + delay;
    entry.period = period;
    entry.seq = ++seq_;
    // The entry is not considered before the next Tick, even with delay 0, so a call that
    // schedules itself again cannot loop within one frame.
    entry.firstTick = tick_ + 1;
    invokes_.push_back(std::move(entry));
}

void Scheduler::CancelInvoke(const Object& owner, std::string_view name) {
    const auto token = owner.LifeToken();
    // Marks every match, as a name may be used more than once. Erasing here would shift the
    // indices that a Tick in progress still holds.
    for (auto& e : invokes_)
        if (e.name == name && SameOwner(e.owner, token)) e.cancelled = true;
}

void Scheduler::CancelInvoke(const Object& owner) {
    const auto token = owner.LifeToken();
    for (auto& e : invokes_)
        if (SameOwner(e.owner, token)) e.cancelled = true;
}

bool Scheduler::IsInvoking(const Object& owner, std::string_view name) const {
    const auto token = owner.LifeToken();
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return !e.cancelled && e.name == name && SameOwner(e.owner, token);
    });
}

bool Scheduler::IsInvoking(const Object& owner) const {
    const auto token = owner.LifeToken();
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return !e.cancelled && SameOwner(e.owner, token);
    });
}

std::size_t Scheduler::InvokeCount() const {
    return std::count_if(invokes_.begin(), invokes_.end(),
                         [](const InvokeEntry& e) { return !e.cancelled && !e.owner.expired(); });
}

// ---- routines

RoutineHandle Scheduler::StartRoutine(const Object& owner, Routine routine) {
    // Runs the routine up to its first wait before returning. If it ends within that step, the
    // returned handle already names nothing and IsRunning answers false for it.
    if (!routine.Valid()) {
        spdlog::error("Scheduler: StartRoutine got an empty routine; nothing started");
        return {};
    }
    if (routine.handle_.promise().state) {
        spdlog::error("Scheduler: StartRoutine got a routine that already ran; nothing started");
        return {};
    }
    const std::uint64_t id = nextRoutineId_++;
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = owner.LifeToken();
    entry->state.scheduler = this;
    entry->state.leaf = routine.handle_;
    // The state lives in the heap-allocated entry, so this pointer stays good while the map
    // changes. It also marks the routine as started, which the check above relies on.
    routine.handle_.promise().state = &entry->state;
    entry->routine = std::move(routine);
    routines_.emplace(id, std::move(entry));
    Resume(id);
    return RoutineHandle{id};
}

void Scheduler::StopRoutine(RoutineHandle handle) {
    RoutineEntry* entry = FindRoutine(handle.id);
    if (!entry) return;
    if (entry->running) {
        entry->stopped = true;  // its frame is on the stack: destroyed when it suspends
        return;
    }
    EndRoutine(handle.id);
}

void Scheduler::StopAllRoutines(const Object& owner) {
    const auto token = owner.LifeToken();
    // Ids are gathered first because ending a routine erases from the map being walked.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, entry] : routines_)
        if (SameOwner(entry->owner, token)) ids.push_back(id);
    for (std::uint64_t id : ids) StopRoutine(RoutineHandle{id});
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    const RoutineEntry* entry = FindRoutine(handle.id);
    return entry && !entry->stopped && !entry->owner.expired();
}

std::size_t Scheduler::RoutineCount() const {
    return std::count_if(routines_.begin(), routines_.end(), [](const auto& item) {
        return !item.second->stopped && !item.second->owner.expired();
    });
}

Scheduler::RoutineEntry* Scheduler::FindRoutine(std::uint64_t id) const {
    auto it = routines_.find(id);
    return it == routines_.end() ? nullptr : it->second.get();
}

// Turns the wait into a sequence number, a first Tick and, for seconds, a due time on the wait's
// own clock. `leaf` may be a nested routine deep inside the started one; resuming it directly
// saves walking down from the outermost.
void Scheduler::Suspend(detail::RoutineState& state, std::coroutine_handle<> leaf,
                        detail::Wait wait) {
    state.leaf = leaf;
    state.waiting = true;
    state.seq = ++seq_;
    state.firstTick = tick_ + 1;
    state.suspendedFrame = time_ ? time_->FrameCount() : 0;
    if (wait.kind == detail::Wait::Kind::Seconds) {
        wait.seconds = SanitizedSeconds(wait.seconds, "wait of");
        state.due = Now(wait.clock) + wait.seconds;
    }
    // Calling an empty std::function would throw, so the wait is changed into one that can end.
    if (wait.kind == detail::Wait::Kind::Condition && !wait.condition) {
        spdlog::error("Scheduler: a routine waits on an empty condition; it goes on next frame");
        wait.kind = detail::Wait::Kind::NextFrame;
    }
    state.wait = std::move(wait);
}

void Scheduler::Resume(std::uint64_t id) {
    // The pointer stays valid across resume(): the map owns entries through unique_ptr, and while
    // `running` is set StopRoutine only flags the entry.
    RoutineEntry* entry = FindRoutine(id);
    entry->state.waiting = false;
    entry->running = true;
    entry->state.leaf.resume();
    entry->running = false;
    // The outermost routine decides whether the entry is over; the leaf just resumed may have been
    // a nested step. An exception in a nested one is rethrown in its parent, so one still
    // unhandled ends up in this promise.
    const Routine::Handle root = entry->routine.handle_;
    if (root.done() && root.promise().error)
        spdlog::error("Scheduler: routine {} ended by an exception: {}", id,
                      ExceptionText(root.promise().error));
    if (root.done() || entry->stopped) EndRoutine(id);
}

void Scheduler::EndRoutine(std::uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    // Out of the map first: destroying the frame runs destructors that may call back here.
    std::unique_ptr<RoutineEntry> entry = std::move(it->second);
    routines_.erase(it);
    entry.reset();
}

// ---- the frame

void Scheduler::Tick(const Time& time) {
    // The pointer is kept after the Tick so that calls made between frames can read the clocks;
    // `time` must therefore outlive its use here.
    time_ = &time;
    ++tick_;
    DropRoutinesOfGoneOwners();
    // Works on a snapshot. What is scheduled while these items run has a firstTick of tick_ + 1
    // and waits for the next Tick, also in the pass over frame waiters below.
    for (const DueItem& item : CollectDueTimedItems()) {
        if (item.isRoutine)
            RunTimedRoutine(item.key, item.seq);
        else
            RunInvoke(static_cast<std::size_t>(item.key));
    }
    for (std::uint64_t id : CollectFrameWaiters()) CheckFrameWaiter(id);
    CompactInvokes();
}

void Scheduler::DropRoutinesOfGoneOwners() {
    std::vector<std::uint64_t> gone;
    // A running routine is left alone, because its frame is still on the stack.
    for (const auto& [id, entry] : routines_)
        if (entry->owner.expired() && !entry->running) gone.push_back(id);
    for (std::uint64_t id : gone) EndRoutine(id);
}

// Puts calls and routines into one list, the most overdue first. Lateness is measured on each
// item's own clock, which makes the two clocks comparable: at time 5.0, an item due at 4.2 runs
// before one due at 4.9. Equal lateness falls back to the order of scheduling.
std::vector<Scheduler::DueItem> Scheduler::CollectDueTimedItems() const {
    std::vector<DueItem> due;
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        const InvokeEntry& e = invokes_[i];
        const double now = Now(e.clock);
        if (!e.cancelled && e.firstTick <= tick_ && e.due <= now + kDueEpsilon)
            due.push_back({now - e.due, e.seq, false, i});
    }
    for (const auto& [id, entry] : routines_) {
        const detail::RoutineState& s = entry->state;
        if (!s.waiting || s.wait.kind != detail::Wait::Kind::Seconds || s.firstTick > tick_)
            continue;
        const double now = Now(s.wait.clock);
        if (s.due <= now + kDueEpsilon) due.push_back({now - s.due, s.seq, true, id});
    }
    std::sort(due.begin(), due.end(), [](const DueItem& a, const DueItem& b) {
        if (a.lateness != b.lateness) return a.lateness > b.lateness;
        return a.seq < b.seq;
    });
    return due;
}

// Sorted by sequence number, so routines are checked in the order in which they suspended and not
// in map order.
std::vector<std::uint64_t> Scheduler::CollectFrameWaiters() const {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> bySeq;
    for (const auto& [id, entry] : routines_) {
        const detail::RoutineState& s = entry->state;
        if (s.waiting && s.wait.kind != detail::Wait::Kind::Seconds && s.firstTick <= tick_)
            bySeq.emplace_back(s.seq, id);
    }
    std::sort(bySeq.begin(), bySeq.end());
    std::vector<std::uint64_t> ids;
    for (const auto& item : bySeq) ids.push_back(item.second);
    return ids;
}

void Scheduler::RunInvoke(std::size_t index) {
    // Entries are addressed by index: the call may schedule more and grow the vector.
    if (invokes_[index].cancelled) return;
    // An earlier item of the same Tick may have ended the owner.
    if (invokes_[index].owner.expired()) {
        invokes_[index].cancelled = true;
        return;
    }
    const bool repeating = invokes_[index].period >= 0.0f;
    // The function must not run from inside the vector, which may move its entries when the call
    // schedules more. A repeating call is copied because it is needed again.
    std::function<void()> fn = repeating ? invokes_[index].fn : std::move(invokes_[index].fn);
    // Marked before the call, so that inside it IsInvoking no longer counts this entry, while a
    // new Invoke under the same name stays untouched.
    if (!repeating) invokes_[index].cancelled = true;
    try {
        fn();
    } catch (...) {
        spdlog::error("Scheduler: delayed call '{}' threw: {}; it is dropped", invokes_[index].name,
                      ExceptionText(std::current_exception()));
        invokes_[index].cancelled = true;
    }
    // The entry is looked up anew, since references taken before the call may dangle, and the call
    // may have cancelled its own repetition.
    InvokeEntry& e = invokes_[index];
    if (!repeating || e.cancelled) return;
    // Keep the cadence, but never build up a backlog of missed repetitions.
    e.due = std::max(e.due + e.period, Now(e.clock));
    e.seq = ++seq_;
    e.firstTick = tick_ + 1;
}

void Scheduler::RunTimedRoutine(std::uint64_t id, std::uint64_t seq) {
    RoutineEntry* entry = FindRoutine(id);
    // Stopped, or ended by an earlier item of this Tick.
    if (!entry || entry->stopped || !entry->state.waiting || entry->state.seq != seq) return;
    if (entry->owner.expired()) {
        EndRoutine(id);
        return;
    }
    Resume(id);
}

void Scheduler::CheckFrameWaiter(std::uint64_t id) {
    RoutineEntry* entry = FindRoutine(id);
    if (!entry || entry->stopped || !entry->state.waiting) return;
    if (entry->owner.expired()) {
        EndRoutine(id);
        return;
    }
    if (entry->state.wait.kind == detail::Wait::Kind::NextFrame) {
        // Compares frame numbers and not Ticks: a routine suspended in frame 7 goes on once the
        // count reaches 8, even if Tick runs again within frame 7.
        if (time_->FrameCount() > entry->state.suspendedFrame) Resume(id);
        return;
    }
    // Marked running so that a condition stopping its own routine cannot free it mid-call.
    entry->running = true;
    bool result = false;
    bool failed = false;
    try {
        result = entry->state.wait.condition();
    } catch (...) {
        spdlog::error("Scheduler: the wait condition of routine {} threw: {}; it ends", id,
                      ExceptionText(std::current_exception()));
        failed = true;
    }
    entry->running = false;
    // A stop requested by the condition was only flagged, so it is carried out here, before the
    // result is looked at.
    if (failed || entry->stopped)
        EndRoutine(id);
    else if (result == entry->state.wait.resumeWhen)
        Resume(id);
}

void Scheduler::CompactInvokes() {
    // Runs last in Tick, when no collected index is in use any more.
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || e.owner.expired(); });
}

}  // namespace ek
