/*
 * Builds a glow from three tweens and plays it on demand. Init creates them paused and must run
 * before ShowAndHide, which sets the rays turning and restarts the growth. The growth tween acts
 * as the clock: when it completes, it pauses the rays.
 */
#include "bonuses/SublightRotation.h"

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace keel {
namespace {

ek::TweenHandle EndlessTurn(ek::TweenManager& tweens, ek::GameObject& rays, float seconds,
                            bool realTime) {
    // A full turn ends where it began, so the rotate mode must let it go past the shortest way,
    // and linear easing keeps the speed even where one loop meets the next.
    ek::Tween& turn = ek::DOLocalRotate(tweens, rays, ek::Vec3(0.0f, 0.0f, 360.0f), seconds,
                                        ek::RotateMode::FastBeyond360)
                          .SetEase(ek::Ease::Linear)
                          .SetLoops(-1)
                          .SetUnscaled(realTime);
    turn.Pause();
    return turn;
}

}  // namespace

void SublightRotation::Init(bool realTime) {
    ek::GameObject* slow = sublight_slow_rt.Get();
    ek::GameObject* fast = sublight_fast_rt.Get();
    ek::GameObject* glow = global_rt.Get();
    if (!slow || !fast || !glow) return;
    ek::TweenManager& tweens = engine().tweens();
    slow_rt = EndlessTurn(tweens, *slow, kSlowTurnSeconds, realTime);
    fast_rt = EndlessTurn(tweens, *fast, kFastTurnSeconds, realTime);
    glow->SetLocalScale(ek::Vec3(0.0f));
    const ek::Handle<SublightRotation> self(this);
    // Two yoyo loops of 2 s grow the glow from 0 to 1 and shrink it back, 4 s in all. Without
    // auto-kill off, the finished tween would be gone before the next Restart.
    ek::Tween& grow = ek::DOScale(tweens, *glow, 1.0f, kGrowSeconds)
                          .SetLoops(2, ek::LoopType::Yoyo)
                          .SetAutoKill(false)
                          .SetUnscaled(realTime)
                          .OnComplete([self] {
                              if (SublightRotation* live = self.Get()) {
                                  live->slow_rt.Pause();
                                  live->fast_rt.Pause();
                              }
                          });
    grow.Pause();
    show_and_hide = grow;
}

void SublightRotation::ShowAndHide() {
    slow_rt.Play();
    fast_rt.Play();
    show_and_hide.Restart();
}

}  // namespace keel
