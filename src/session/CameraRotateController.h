#pragma once
// The orbit camera of the hangar: one finger turns the camera about its target (sideways) and
// tilts it (up and down, within limits), two fingers zoom by pinching (within limits). It can
// glide back to the view it started with and stay there, and the hangar's dialogs block it.
// The camera never goes behind scenery between it and the target.
//
// It lives on the camera's object and moves it after every frame's updates.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class GameObject;
}

namespace keel {

class CameraRotateController : public ek::Component {
  public:
    // Pixels of pinch per scene unit of zoom.
    static constexpr float kPinchPixelsPerUnit = 50.0f;

    void Start() override;
    void LateUpdate() override;

    void Block() { bBlock = true; }
    void Unblock() { bBlock = false; }
    // Glides back to the starting view in moveTime seconds of real time and stays there until
    // UnlockMoveToDefaultPos().
    void MoveToDefaultPosAndLock();
    void UnlockMoveToDefaultPos();
    // Makes this the starting view and shows it at once (the window has changed its shape).
    void Reframe(float turn, float tilt, float newDistance);
    // The finger on the screen now is not a camera gesture (it pressed something): the camera
    // ignores it until every finger is lifted.
    void PreventClick() { preventClick = true; }

    // An angle brought into (-360, 360) and clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);

    // ---- set in the scene ----
    ek::Handle<ek::GameObject> target;  // the orbit centre
    float distance = 10.0f;
    float xSpeedTouch = 0.01f;  // degrees of turn per pixel and unit of distance
    float ySpeedTouch = 0.2f;   // degrees of tilt per pixel
    float yMinLimit = 5.0f;
    float yMaxLimit = 80.0f;
    float distanceMin = 4.0f;
    float distanceMax = 20.0f;

    // ---- state ----
    float x = 0.0f;             // turn about the vertical axis, degrees
    float y = 0.0f;             // tilt, degrees
    ek::Vec3 defaultPos{0.0f};  // turn, tilt and distance at the start
    bool bClicked = false;      // a one-finger move has begun
    bool preventClick = false;
    double startTime = 0.0;  // real time when the glide back began
    float moveTime = 1.0f;
    bool bMoveToDefaultPos = false;
    bool bAlreadyMovedToDefaultPos = false;
    ek::Vec3 StartPos{0.0f};  // turn, tilt and distance when the glide began
    bool bBlock = false;
    float scrollPos = 0.0f;

  private:
    ek::Vec3 Target() const;
    void GlideToDefault();
    void FollowFingers();
    // Puts the camera at the target's distance along the present turn and tilt, in front of
    // any scenery between the two.
    void PlaceCamera();
};

}  // namespace keel
