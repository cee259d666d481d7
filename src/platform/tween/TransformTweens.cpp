/*
 * Builds tweens over a scene object's position, rotation or scale by giving TweenManager::To a
 * getter, a setter, an end value and a duration. Each public function either makes that call
 * itself or forwards to a helper that does. Values go through the object's accessors at the moment
 * a lambda is called, so nothing is cached between steps. Single-axis tweens animate one float and
 * write it back into the full vector. Rotations travel as quaternions or as Euler angles,
 * depending on the function and its mode.
 */
#include "platform/tween/TransformTweens.h"

namespace ek {

namespace {

// The lambdas hold a raw pointer: a tween never calls them once its target is deleted.

Tween& MoveAxis(TweenManager& tweens, GameObject& object, int axis, float end, float duration) {
    GameObject* o = &object;
    return tweens.To<float>(
        object, [o, axis] { return o->Position()[axis]; },
        [o, axis](const float& v) {
            // The vector is read again on every write so that the other two axes keep whatever
            // they hold now. This lets an X tween and a Y tween run on one object together; a
            // vector captured at creation would undo the other tween's progress.
            Vec3 p = o->Position();
            p[axis] = v;
            o->SetPosition(p);
        },
        end, duration);
}

Tween& LocalMoveAxis(TweenManager& tweens, GameObject& object, int axis, float end,
                     float duration) {
    GameObject* o = &object;
    return tweens.To<float>(
        object, [o, axis] { return o->LocalPosition()[axis]; },
        [o, axis](const float& v) {
            // Getter and setter must use the same space: the start value comes from LocalPosition,
            // so writing it through SetPosition would make a parented object jump.
            Vec3 p = o->LocalPosition();
            p[axis] = v;
            o->SetLocalPosition(p);
        },
        end, duration);
}

Tween& ScaleAxis(TweenManager& tweens, GameObject& object, int axis, float end, float duration) {
    GameObject* o = &object;
    return tweens.To<float>(
        object, [o, axis] { return o->LocalScale()[axis]; },
        [o, axis](const float& v) {
            // Only the chosen component changes: with a scale of (1, 2, 3), axis 1 and v = 5, the
            // object gets (1, 5, 3).
            Vec3 s = o->LocalScale();
            s[axis] = v;
            o->SetLocalScale(s);
        },
        end, duration);
}

// Interpolates orientations rather than angles, so the end value says where to arrive but not how
// many turns to make.
Tween& WorldRotation(TweenManager& tweens, GameObject& object, const Quat& end, float duration) {
    GameObject* o = &object;
    return tweens.To<Quat>(
        object, [o] { return o->Rotation(); }, [o](const Quat& q) { o->SetRotation(q); }, end,
        duration);
}

Tween& LocalRotation(TweenManager& tweens, GameObject& object, const Quat& end, float duration) {
    GameObject* o = &object;
    return tweens.To<Quat>(
        object, [o] { return o->LocalRotation(); }, [o](const Quat& q) { o->SetLocalRotation(q); },
        end, duration);
}

}  // namespace

// Writes all three axes at each step, so it overwrites a DOMoveX, DOMoveY or DOMoveZ tween running
// on the same object, and they overwrite it.
Tween& DOMove(TweenManager& tweens, GameObject& object, const Vec3& end, float duration) {
    GameObject* o = &object;
    return tweens.To<Vec3>(
        object, [o] { return o->Position(); }, [o](const Vec3& p) { o->SetPosition(p); }, end,
        duration);
}

Tween& DOMoveX(TweenManager& tweens, GameObject& object, float end, float duration) {
    return MoveAxis(tweens, object, 0, end, duration);
}

Tween& DOMoveY(TweenManager& tweens, GameObject& object, float end, float duration) {
    return MoveAxis(tweens, object, 1, end, duration);
}

Tween& DOMoveZ(TweenManager& tweens, GameObject& object, float end, float duration) {
    return MoveAxis(tweens, object, 2, end, duration);
}

Tween& DOLocalMove(TweenManager& tweens, GameObject& object, const Vec3& end, float duration) {
    GameObject* o = &object;
    return tweens.To<Vec3>(
        object, [o] { return o->LocalPosition(); }, [o](const Vec3& p) { o->SetLocalPosition(p); },
        end, duration);
}

Tween& DOLocalMoveX(TweenManager& tweens, GameObject& object, float end, float duration) {
    return LocalMoveAxis(tweens, object, 0, end, duration);
}

Tween& DOLocalMoveY(TweenManager& tweens, GameObject& object, float end, float duration) {
    return LocalMoveAxis(tweens, object, 1, end, duration);
}

Tween& DOLocalMoveZ(TweenManager& tweens, GameObject& object, float end, float duration) {
    return LocalMoveAxis(tweens, object, 2, end, duration);
}

Tween& DORotate(TweenManager& tweens, GameObject& object, const Vec3& endDegrees, float duration,
                RotateMode mode) {
    // Converting to a quaternion drops full turns: (0, 360, 0) becomes the same orientation as (0,
    // 0, 0). The Vec3 tween below keeps the number, so from 0 to 360 a linear ease shows 180 at
    // half time.
    if (mode == RotateMode::Fast)
        return WorldRotation(tweens, object, QuatFromEulerDegrees(endDegrees), duration);
    GameObject* o = &object;
    return tweens.To<Vec3>(
        object, [o] { return o->EulerAngles(); },
        [o](const Vec3& degrees) { o->SetEulerAngles(degrees); }, endDegrees, duration);
}

// Takes no RotateMode, because a quaternion cannot tell a full turn from no turn.
Tween& DORotate(TweenManager& tweens, GameObject& object, const Quat& end, float duration) {
    return WorldRotation(tweens, object, end, duration);
}

Tween& DORotateQuaternion(TweenManager& tweens, GameObject& object, const Quat& end,
                          float duration) {
    return WorldRotation(tweens, object, end, duration);
}

Tween& DOLocalRotate(TweenManager& tweens, GameObject& object, const Vec3& endDegrees,
                     float duration, RotateMode mode) {
    // The same choice as in DORotate, made on the local rotation: orientation for Fast, plain
    // numbers per angle otherwise.
    if (mode == RotateMode::Fast)
        return LocalRotation(tweens, object, QuatFromEulerDegrees(endDegrees), duration);
    GameObject* o = &object;
    return tweens.To<Vec3>(
        object, [o] { return o->LocalEulerAngles(); },
        [o](const Vec3& degrees) { o->SetLocalEulerAngles(degrees); }, endDegrees, duration);
}

Tween& DOLocalRotate(TweenManager& tweens, GameObject& object, const Quat& end, float duration) {
    return LocalRotation(tweens, object, end, duration);
}

Tween& DOLocalRotateQuaternion(TweenManager& tweens, GameObject& object, const Quat& end,
                               float duration) {
    return LocalRotation(tweens, object, end, duration);
}

Tween& DOScale(TweenManager& tweens, GameObject& object, const Vec3& end, float duration) {
    GameObject* o = &object;
    return tweens.To<Vec3>(
        object, [o] { return o->LocalScale(); }, [o](const Vec3& s) { o->SetLocalScale(s); }, end,
        duration);
}

// Every axis ends at the same value but starts from its own, so an uneven scale evens out on the
// way: (1, 3, 2) to 2 grows X, shrinks Y and leaves Z as it is.
Tween& DOScale(TweenManager& tweens, GameObject& object, float uniformEnd, float duration) {
    return DOScale(tweens, object, Vec3(uniformEnd), duration);
}

Tween& DOScaleX(TweenManager& tweens, GameObject& object, float end, float duration) {
    return ScaleAxis(tweens, object, 0, end, duration);
}

Tween& DOScaleY(TweenManager& tweens, GameObject& object, float end, float duration) {
    return ScaleAxis(tweens, object, 1, end, duration);
}

Tween& DOScaleZ(TweenManager& tweens, GameObject& object, float end, float duration) {
    return ScaleAxis(tweens, object, 2, end, duration);
}

// The owner is passed on only as the tween's target; reads and writes go straight to the address
// of `value`. That address must stay put as well as alive, so an element of a vector that may
// reallocate is not suitable.
Tween& DOFloat(TweenManager& tweens, const Object& owner, float& value, float end, float duration) {
    float* v = &value;
    return tweens.To<float>(
        owner, [v] { return *v; }, [v](const float& x) { *v = x; }, end, duration);
}

}  // namespace ek
