#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace ek {

// The value types a tween can animate (Vec4 is also Color; Quat turns by the shortest arc).
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Vec4> || std::same_as<T, Quat>;

// Owns and steps every tween (stage 5 of the frame: game-time tweens, then real-time ones).
// Tweens made during Tick, from a callback for instance, take their first step in the next
// Tick. Callbacks may make, control or kill any tween, the running one included.
class TweenManager {
  public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Animates a value of `target` from its current value (read when the tween starts) to
    // `endValue` over `duration` seconds. The getter and setter are only called while the
    // target lives. The returned reference is for chaining settings at once; keep a
    // TweenHandle to refer to the tween later.
    //   tweens.To(image, [&] { return image.GetColor(); },
    //             [&](const Color& c) { image.SetColor(c); }, Color(1, 1, 1, 0), 0.5f);
    template <TweenValue T>
    Tween& To(const Object& target, std::type_identity_t<std::function<T()>> getter,
              std::type_identity_t<std::function<void(const T&)>> setter, T endValue,
              float duration);

    // An empty sequence owned by `owner`; build it at once.
    Sequence& CreateSequence(const Object& owner);

    void Tick(float scaledDelta, float unscaledDelta);

    // Kills every tween (complete: completes each first, running OnComplete).
    void KillAll(bool complete = false);
    // Kills the tweens and sequences whose target or owner is `target`; returns how many.
    // Tweens inside a sequence go with their sequence.
    int Kill(const Object& target, bool complete = false);
    // Tweens and sequences alive (those inside sequences are not counted).
    int ActiveCount() const;

  private:
    Tween& Adopt(std::shared_ptr<Tween> tween);
    void StepAll(bool unscaled, float delta);
    std::vector<std::shared_ptr<Tween>> Snapshot() const;

    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<Tween>> incoming_;  // made during Tick
    bool ticking_ = false;
};

}  // namespace ek
