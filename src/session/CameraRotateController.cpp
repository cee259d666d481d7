/*
 * Holds an orbit view as three numbers, turn x, tilt y and distance, and derives the object's
 * rotation and position from them. On a frame, LateUpdate takes the numbers either from the held
 * fingers or from a timed glide to defaultPos, then PlaceCamera applies them. Start or Reframe
 * fills defaultPos, so one of them has to run before a glide begins. While blocked, or after a
 * glide has arrived, LateUpdate returns early and the camera does not follow a target that moves.
 */
#include "session/CameraRotateController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "session/HeldTouches.h"

namespace keel {

namespace {

// Degrees in [0, 360) as a signed angle in (-180, 180].
float Signed(float degrees) {
    // A tilt read as 350 becomes -10. Left at 350, the first drag would clamp it to yMaxLimit
    // instead of yMinLimit.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

bool Moved(const ek::Touch& touch) {
    return touch.phase == ek::TouchPhase::Moved;
}

}  // namespace

float CameraRotateController::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

ek::Vec3 CameraRotateController::Target() const {
    const ek::GameObject* centre = target.Get();
    return centre ? centre->Position() : ek::Vec3(0.0f);
}

void CameraRotateController::Start() {
    const ek::Vec3 euler = gameObject().EulerAngles();
    x = euler.y;
    y = Signed(euler.x);
    defaultPos = {x, y, distance};
    PlaceCamera();
}

void CameraRotateController::MoveToDefaultPosAndLock() {
    bMoveToDefaultPos = true;
    bAlreadyMovedToDefaultPos = false;
    startTime = engine().time().UnscaledTime();
    // Whole turns are dropped, keeping the way back to the starting turn the short one.
    x = std::fmod(x, 360.0f);
    // With x at 350 and a starting turn of 10 the gap is 340, so x becomes -10 and the glide
    // covers 20 degrees.
    if (x - defaultPos.x > 180.0f) x -= 360.0f;
    if (x - defaultPos.x < -180.0f) x += 360.0f;
    StartPos = {x, y, distance};
}

void CameraRotateController::UnlockMoveToDefaultPos() {
    bMoveToDefaultPos = false;
    bAlreadyMovedToDefaultPos = false;
}

void CameraRotateController::Reframe(float turn, float tilt, float newDistance) {
    defaultPos = {turn, tilt, newDistance};
    // A glide under way now has equal ends, so it stays on the new view; the lock flags are left
    // as they are.
    StartPos = defaultPos;
    x = turn;
    y = tilt;
    distance = newDistance;
    PlaceCamera();
}

void CameraRotateController::LateUpdate() {
    if (bBlock) return;
    if (bMoveToDefaultPos) {
        if (bAlreadyMovedToDefaultPos) return;
        GlideToDefault();
    } else {
        FollowFingers();
    }
    PlaceCamera();
}

void CameraRotateController::GlideToDefault() {
    const double elapsed = engine().time().UnscaledTime() - startTime;
    ek::Vec3 now = defaultPos;
    // Past moveTime, now is still exactly defaultPos, and LateUpdate places the camera once more
    // before the flag stops it.
    if (elapsed > moveTime) {
        bAlreadyMovedToDefaultPos = true;
    } else {
        const float h = std::clamp(static_cast<float>(elapsed) / moveTime, 0.0f, 1.0f);
        now = StartPos + (defaultPos - StartPos) * h;
    }
    x = now.x;
    y = now.y;
    distance = now.z;
}

void CameraRotateController::FollowFingers() {
    const std::vector<ek::Touch> touches = HeldTouches(engine().input());
    // A finger that pressed something stays ignored until every finger is lifted.
    if (touches.empty()) preventClick = false;
    ek::Vec2 turn(0.0f);
    if (touches.size() == 2 && (Moved(touches[0]) || Moved(touches[1]))) {
        const ek::Vec2 now = touches[0].position - touches[1].position;
        // Taking off this frame's movement gives the earlier gap: 300 pixels now and 250 before is
        // one unit closer.
        const ek::Vec2 before = now - (touches[0].deltaPosition - touches[1].deltaPosition);
        scrollPos = (glm::length(now) - glm::length(before)) / kPinchPixelsPerUnit;
    } else if (touches.size() == 1 && Moved(touches[0])) {
        turn = touches[0].deltaPosition;
        // Clears the last pinch, which would otherwise be subtracted from the distance again
        // below.
        scrollPos = 0.0f;
    } else {
        // A finger that merely rests also lands here, so its next moving frame is swallowed as a
        // possible tap.
        bClicked = false;
        return;
    }
    if (preventClick) return;
    if (touches.size() == 1 && !bClicked) {
        bClicked = true;  // a tap that slipped a little is still a tap
        return;
    }
    x += turn.x * xSpeedTouch * distance;
    y = ClampAngle(y - turn.y * ySpeedTouch, yMinLimit, yMaxLimit);
    distance = std::clamp(distance - scrollPos, distanceMin, distanceMax);
}

void CameraRotateController::PlaceCamera() {
    const ek::Quat rotation = ek::QuatFromEulerDegrees({y, x, 0.0f});
    const ek::Vec3 centre = Target();
    const ek::Vec3 back = rotation * ek::Vec3(0.0f, 0.0f, -1.0f);
    float shown = distance;
    ek::RaycastHit hit;
    // The ray starts at the target, so a hit's distance can serve directly as the orbit distance.
    if (distance > 0.0f &&
        engine().physics().Raycast(gameObject().GetScene(), {centre, back}, distance, hit))
        shown = hit.distance;  // in front of the scenery, the chosen distance kept for later
    ek::GameObject& object = gameObject();
    object.SetRotation(rotation);
    object.SetPosition(centre + back * shown);
}

}  // namespace keel
