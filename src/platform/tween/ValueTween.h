#pragma once
// The tween of one value read and written through a getter and a setter (made by
// TweenManager::To). Internal to the tween library.
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace ek::detail {

template <class T>
T Interpolate(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}

// Rotations take the shortest arc; eases that overshoot carry on along it.
template <>
inline Quat Interpolate(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, t));
}

template <class T>
T Offset(const T& start, const T& by) {
    return start + by;
}

// A relative rotation is turned further by `by`, in the frame of the start rotation.
template <>
inline Quat Offset(const Quat& start, const Quat& by) {
    return glm::normalize(start * by);
}

template <class T>
class ValueTween final : public Tween {
  public:
    ValueTween(TweenManager& manager, std::weak_ptr<char> target, std::function<T()> getter,
               std::function<void(const T&)> setter, T endValue, float duration)
        : Tween(manager, std::move(target), duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          endValue_(endValue) {}

  private:
    bool SupportsValueOptions() const override { return true; }
    bool TargetsAlive() const override { return TargetAlive(); }

    void Startup() override {
        const T current = getter_();
        const T given = relative_ ? Offset(current, endValue_) : endValue_;
        start_ = from_ ? given : current;
        end_ = from_ ? current : given;
    }

    void Render(double, double q1, bool) override {
        if (!TargetAlive()) {
            KillRootSilently();
            return;
        }
        const float progress = Evaluate(ease_, static_cast<float>(q1 / Duration()));
        setter_(Interpolate(start_, end_, progress));
    }

    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T endValue_;
    T start_{};
    T end_{};
};

}  // namespace ek::detail
