/*
 * Keeps running tweens in shared pointers and steps them once per frame. Adopt files a new tween
 * in tweens_, or in incoming_ while Tick is walking tweens_. Tick runs the game-time pass and then
 * the unscaled one, sweeps out what has ended or joined a sequence, and takes in what is left of
 * incoming_. The kill methods don't shrink either list, so a killed tween stays there until a Tick
 * sweeps it out.
 */
#include "platform/tween/TweenManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

#include "platform/tween/ValueTween.h"

namespace ek {

namespace {

// Equal when neither pointer orders before the other. This compares ownership and not the object,
// so it still tells targets apart after they have died, when lock() would give null for each.
bool SameOwner(const std::weak_ptr<char>& a, const std::weak_ptr<char>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// A tween inside a sequence may still be active, yet it counts as gone here, so the sweep drops it
// and the kill methods and the count pass over it.
bool Gone(const std::shared_ptr<Tween>& tween) {
    return !tween->IsActive() || tween->IsNested();
}

}  // namespace

TweenManager::~TweenManager() = default;

template <TweenValue T>
Tween& TweenManager::To(const Object& target, std::type_identity_t<std::function<T()>> getter,
                        std::type_identity_t<std::function<void(const T&)>> setter, T endValue,
                        float duration) {
    if (!getter || !setter) {
        spdlog::error("TweenManager: To without a getter or a setter; the tween does nothing");
        // Calling an empty std::function throws, so harmless ones take their place and the caller
        // still gets a tween to chain settings on.
        getter = [endValue] { return endValue; };
        setter = [](const T&) {};
    }
    return Adopt(std::make_shared<detail::ValueTween<T>>(
        *this, target.LifeToken(), std::move(getter), std::move(setter), endValue, duration));
}

template Tween& TweenManager::To<float>(const Object&, std::function<float()>,
                                        std::function<void(const float&)>, float, float);
template Tween& TweenManager::To<Vec2>(const Object&, std::function<Vec2()>,
                                       std::function<void(const Vec2&)>, Vec2, float);
template Tween& TweenManager::To<Vec3>(const Object&, std::function<Vec3()>,
                                       std::function<void(const Vec3&)>, Vec3, float);
template Tween& TweenManager::To<Vec4>(const Object&, std::function<Vec4()>,
                                       std::function<void(const Vec4&)>, Vec4, float);
template Tween& TweenManager::To<Quat>(const Object&, std::function<Quat()>,
                                       std::function<void(const Quat&)>, Quat, float);

Sequence& TweenManager::CreateSequence(const Object& owner) {
    return static_cast<Sequence&>(Adopt(std::make_shared<Sequence>(*this, owner.LifeToken())));
}

Tween& TweenManager::Adopt(std::shared_ptr<Tween> tween) {
    // Taken before the move empties the pointer. The tween itself is on the heap, so the reference
    // survives a list that grows.
    Tween& ref = *tween;
    (ticking_ ? incoming_ : tweens_).push_back(std::move(tween));
    return ref;
}

void TweenManager::Tick(float scaledDelta, float unscaledDelta) {
    ticking_ = true;
    StepAll(false, scaledDelta);
    StepAll(true, unscaledDelta);
    ticking_ = false;
    std::erase_if(tweens_, Gone);
    // A tween made and ended within the same Tick is filtered out here and never enters tweens_.
    for (auto& tween : incoming_)
        if (!Gone(tween)) tweens_.push_back(std::move(tween));
    incoming_.clear();
}

void TweenManager::StepAll(bool unscaled, float delta) {
    // Nothing is added to or removed from tweens_ while it is walked.
    for (const auto& tween : tweens_) {
        if (tween->IsUnscaled() != unscaled) continue;
        try {
            tween->Update(delta);
        } catch (const std::exception& e) {
            spdlog::error("TweenManager: a tween threw: {}; it is dropped", e.what());
            // The catch is inside the loop, so one throwing tween costs the others nothing.
            tween->KillSilently();
        } catch (...) {
            spdlog::error("TweenManager: a tween threw an unknown exception; it is dropped");
            tween->KillSilently();
        }
    }
}

std::vector<std::shared_ptr<Tween>> TweenManager::Snapshot() const {
    // The copies keep each tween alive and the caller's loop valid when a callback run by a kill
    // adds tweens.
    std::vector<std::shared_ptr<Tween>> all = tweens_;
    all.insert(all.end(), incoming_.begin(), incoming_.end());
    return all;
}

void TweenManager::KillAll(bool complete) {
    for (const auto& tween : Snapshot())
        if (!Gone(tween)) tween->Kill(complete);
}

int TweenManager::Kill(const Object& target, bool complete) {
    const auto token = target.LifeToken();
    int killed = 0;
    for (const auto& tween : Snapshot()) {
        // Checked at each turn and not once up front, since an earlier kill's callback may have
        // ended this tween; it is then not counted.
        if (Gone(tween) || !SameOwner(tween->target_, token)) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::ActiveCount() const {
    const auto alive = [](const std::shared_ptr<Tween>& t) { return !Gone(t); };
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), alive) +
                            std::count_if(incoming_.begin(), incoming_.end(), alive));
}

}  // namespace ek
