#pragma once
// Three dots that fade out and in one after the other: "waiting". The fades run on game time,
// so the dots stand still while the game is frozen.
#include <array>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"

namespace ek {
class GameObject;
class Image;
}  // namespace ek

namespace keel {

class WaitingButtonNotUsed : public ek::Component {
  public:
    static constexpr float kFadeSeconds = 0.5f;
    // How long after the first dot the second and the third start.
    static constexpr std::array<float, 3> kOffsets{0.0f, 0.3333f, 0.6666f};

    // Builds the indicator (hidden) as the child "WaitingDots" of `parent`.
    static WaitingButtonNotUsed& Create(ek::GameObject& parent);

    // Shows the dots and plays their fades (made on first use).
    void StartWaiting();
    // Hides the dots and pauses the fades.
    void StopWaiting();

    std::array<ek::Handle<ek::Image>, 3> m_arrPoints;
    std::array<ek::TweenHandle, 3> m_arrAnimations;
};

}  // namespace keel
