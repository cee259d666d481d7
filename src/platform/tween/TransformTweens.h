#pragma once
// Shortcuts that animate a scene object's transform (and plain floats owned by an object).
// Each returns the new tween for chaining settings at once, like TweenManager::To.
// "Scale" is always the local scale.
#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace ek {

// How an Euler-angle rotation travels.
enum class RotateMode {
    Fast,           // the shortest way to the end orientation (a 360° turn does nothing)
    FastBeyond360,  // every angle goes numerically from its start to its end value, so 360° is
                    // a full turn; the start angles are read back from the rotation
};

Tween& DOMove(TweenManager& tweens, GameObject& object, const Vec3& end, float duration);
Tween& DOMoveX(TweenManager& tweens, GameObject& object, float end, float duration);
Tween& DOMoveY(TweenManager& tweens, GameObject& object, float end, float duration);
Tween& DOMoveZ(TweenManager& tweens, GameObject& object, float end, float duration);
Tween& DOLocalMove(TweenManager& tweens, GameObject& object, const Vec3& end, float duration);
Tween& DOLocalMoveX(TweenManager& tweens, GameObject& object, float end, float duration);
Tween& DOLocalMoveY(TweenManager& tweens, GameObject& object, float end, float duration);
Tween& DOLocalMoveZ(TweenManager& tweens, GameObject& object, float end, float duration);

// World rotation to Euler angles in degrees (Z, then X, then Y, as GameObject uses them).
Tween& DORotate(TweenManager& tweens, GameObject& object, const Vec3& endDegrees, float duration,
                RotateMode mode = RotateMode::Fast);
Tween& DORotate(TweenManager& tweens, GameObject& object, const Quat& end, float duration);
Tween& DORotateQuaternion(TweenManager& tweens, GameObject& object, const Quat& end,
                          float duration);
Tween& DOLocalRotate(TweenManager& tweens, GameObject& object, const Vec3& endDegrees,
                     float duration, RotateMode mode = RotateMode::Fast);
Tween& DOLocalRotate(TweenManager& tweens, GameObject& object, const Quat& end, float duration);
Tween& DOLocalRotateQuaternion(TweenManager& tweens, GameObject& object, const Quat& end,
                               float duration);

Tween& DOScale(TweenManager& tweens, GameObject& object, const Vec3& end, float duration);
Tween& DOScale(TweenManager& tweens, GameObject& object, float uniformEnd, float duration);
Tween& DOScaleX(TweenManager& tweens, GameObject& object, float end, float duration);
Tween& DOScaleY(TweenManager& tweens, GameObject& object, float end, float duration);
Tween& DOScaleZ(TweenManager& tweens, GameObject& object, float end, float duration);

// Animates a float that `owner` owns (a member of a component, say): `value` must live as long
// as the owner; the tween dies with it.
Tween& DOFloat(TweenManager& tweens, const Object& owner, float& value, float end, float duration);

}  // namespace ek
