#pragma once
// The crane: two crane parts that lift, lower and turn the pieces, and the slow swing of the
// crane in the wind. The crane only animates; its durations are those of a piece's timed steps.
//
// What the scene provides for a crane part: an object with this component and two children,
// "CraneElement" (the hook) and "Ropes" (the rope above it). The piece's steps move the part
// around the crane's frame (the session's m_CraneGlobal) and hang it under a carried piece.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

namespace ek {
class Sequence;
class Tween;
}  // namespace ek

namespace keel {

class CraneElement : public ek::Component {
  public:
    // How long the hook takes to let go of a landed piece and rise away.
    static constexpr float kRemoveSeconds = 0.5f;
    // How far above the load a crane part waits and rises to.
    static constexpr float kClearance = 4.0f;

    void Awake() override { FindParts(); }

    // Hangs the part in `frame` at a local position, unrotated and shown.
    void PlaceAt(ek::GameObject& frame, const ek::Vec3& localPosition);

    // Each returns its animation (owned by this part) so that a piece can chain it.
    // In secs: unrotated and moved to (0, posYInside + 0.5, 0) in the parent's frame.
    ek::Tween& AnimationUpAndAlign(float posYInside, float secs);
    // 0.5 s (in-sine) up to curHeight + 4, then reset.
    ek::Tween& AnimationSimpleRemoveCraneElement(float curHeight);
    // 0.25 s down to heightOfLoad + 0.5; then 0.25 s (linear) hook and rope to (-0.5, -0.5, 0)
    // with the hook turned by -90 degrees about z: the hook grips the side of the piece.
    ek::Tween& AnimationUpsideDownRotationStart(float heightOfLoad);
    // 0.5 s: the rope turns by -90 degrees about z; at the end the part takes the hook's pose,
    // hook and rope staying where they are on screen.
    ek::Tween& AnimationRopeRotationUpsideDownSecond();
    // The rope (0.5 s) or the hook (time) turns to the angle of the hook's turn counter.
    ek::Tween& AnimationRopeElementUpsideDownSecond();
    ek::Tween& AnimationCraneElementUpsideDownRemove(float time);
    // 0.25 s: hook and rope to the height 0.5, the hook turning as above; then 0.25 s up to
    // curHeight + 4; then reset.
    ek::Tween& AnimationRemoveCraneElement(float curHeight);

    // Hook, rope and part unrotated, hook and rope at 0, the counter at 0.
    void ResetCrane();
    // The hook's quarter-turn counter follows a horizontal turn of the piece.
    void NotifyChangeRotation(bool bClockWise);
    // The turn of the counter's angle: 1 -> +90 about x, 3 -> -90 about x, 2 -> +90 about z,
    // 0 -> -90 about z.
    ek::Quat CounterRotation() const;

    ek::Handle<ek::GameObject> m_CraneElement;  // the hook, child "CraneElement"
    ek::Handle<ek::GameObject> m_Rope;          // child "Ropes"
    int32_t m_curRotationState = 0;             // 0 .. 3

  private:
    void FindParts();
    ek::Sequence& NewAnimation();
    // Gives the part the hook's world pose, leaving hook and rope where they are on screen.
    void TakeHookPose();
};

// The crane's swing part: turns between -0.5 and +0.5 degrees about z and back, 5 s each way,
// without end, from the moment it starts.
class CraneWindSwing : public ek::Component {
  public:
    static constexpr float kAmplitudeDegrees = 0.5f;
    static constexpr float kSecondsEachWay = 5.0f;

    void Start() override;
};

}  // namespace keel
