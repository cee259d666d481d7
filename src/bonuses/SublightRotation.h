#pragma once
// The glow behind a bonus button: two sets of rays turning at their own speeds, and the whole
// glow growing in and fading back out once each time it is shown. Its animations run in game
// time, or on real time where it shows over a frozen game.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"

namespace ek {
class GameObject;
class Image;
}  // namespace ek

namespace keel {

class SublightRotation : public ek::Component {
  public:
    static constexpr float kSlowTurnSeconds = 7.0f;
    static constexpr float kFastTurnSeconds = 10.0f;
    static constexpr float kGrowSeconds = 2.0f;

    // Builds the three animations, paused.
    void Init(bool realTime = false);
    // Turns the rays and grows the glow in and out again from the start.
    void ShowAndHide();

    ek::Handle<ek::Image> sublight_fast_img;
    ek::Handle<ek::GameObject> sublight_slow_rt;
    ek::Handle<ek::GameObject> sublight_fast_rt;
    ek::Handle<ek::GameObject> global_rt;
    ek::TweenHandle slow_rt;
    ek::TweenHandle fast_rt;
    ek::TweenHandle show_and_hide;
};

}  // namespace keel
