#pragma once
// The play camera control. The touch handler (UserControlObject) drives it: one finger pans the
// camera over the ground, two fingers turn it about the ground point at the middle of the
// screen and zoom by pinching, and while a piece is dragged near the screen's edge the camera
// drifts that way. The camera's position stays within a movement box worked out from the
// corners of the playfield, and its distance to the ground within the zoom range; both come
// from the session controller's camera limits (GameManagerScript::m_CameraLimits).
//
// Beyond the fingers it frames the play: when a level or a stage starts, when the window
// changes shape and when the player asks (ResetView: Home, a double right-click) it puts the
// camera where the storage and the ship both show whole, at its starting turn; the zoom reaches
// out at least that far and never in so close that the camera would sink into the cargo; and
// KeepInView brings a carried piece and its shadow back in when they near the screen's edge.
//
// Its own update only watches the window's shape; the camera otherwise moves only when the
// touch handler calls Action(), MoveCameraWhenNearBorder() or KeepInView().
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Touch.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "session/GameManagerScript.h"

namespace ek {
class Camera;
class GameObject;
class RectTransform;
}  // namespace ek

namespace keel {

class HudOrientation;

class CameraRotate : public ek::Component {
  public:
    enum class EnumState : int32_t { mov = 0, rotate = 1, init = 2 };

    // The camera looks down at this angle while it turns, degrees.
    static constexpr float kTiltDegrees = 45.0f;
    // Pixels of pinch per scene unit of zoom.
    static constexpr float kPinchPixelsPerUnit = 50.0f;
    // The zoom range's least distance when the limits give none.
    static constexpr float kDefaultLeastDistance = 5.0f;
    // Where on the screen (as a fraction from each side) a dragged piece makes the camera
    // drift, and how fast, in scene units per second of real time (0.05 a frame at 60 Hz).
    static constexpr float kEdgeFraction = 0.15f;
    static constexpr float kEdgeDriftSpeed = 3.0f;
    // The camera stays this high above the highest cargo (scene units).
    static constexpr float kCargoClearance = 1.5f;
    // A framed view leaves room for the play screen's captions and buttons: the fraction of the
    // screen kept clear at the left, right, bottom and top.
    static constexpr float kFrameMargins[4] = {0.05f, 0.05f, 0.12f, 0.16f};
    // A carried piece is brought back once it is this close to the edge (fraction of the screen).
    static constexpr float kKeepInViewMargin = 0.06f;
    // How fast the camera closes that gap (share of it per second).
    static constexpr float kKeepInViewRate = 6.0f;
    // How fast it backs off for a piece the pointer carries out of view (share of the distance
    // per second).
    static constexpr float kBackOffRate = 1.5f;

    void Start() override;

    // One frame of the current camera gesture, from the fingers on the screen.
    void Action();
    // Ends the gesture: the next Action starts a new one.
    void StopAction();
    // One frame of edge drift while a piece is dragged by the first finger.
    void MoveCameraWhenNearBorder();
    // Works the movement box out again for the camera's present turn and distance.
    void CalcBordersAfterRotateFinish();
    // Puts the camera where the whole play area shows, at the turn it started with (the scene's
    // own view) or, with keepTurn, at the present one.
    void FrameFields(bool keepTurn = false);
    // Home, a double right-click: the framed view at the starting turn.
    void ResetView() { FrameFields(false); }
    // Moves the camera a frame's step towards showing every point inside the screen's margin.
    void KeepInView(const std::vector<ek::Vec3>& points);
    // While the pointer carries a piece: a frame's step back from the ground under the pointer
    // (which stays under it, and so does the piece's shadow) until every point shows, as far as
    // the zoom reaches.
    void BackOffAboutPointer(const std::vector<ek::Vec3>& points, ek::Vec2 pointer);
    void LateUpdate() override;

    // The limits read: the session controller's, or the control's own without one.
    const CameraLimits& Limits() const;
    // (least, greatest) distance along the view to the ground.
    ek::Vec2 ZoomRange() const;
    // The camera's distance along its view to the ground.
    float CurrentDistance() const { return -tmpVector3.z; }
    EnumState State() const { return state; }
    ek::Vec2 MovementLimitLow() const { return m_movementLimitLow; }
    ek::Vec2 MovementLimitHi() const { return m_movementLimitHi; }

    // ---- set in the scene ----
    ek::Handle<ek::Camera> m_Camera;  // the play camera (the camera on this object if unset)
    ek::Handle<GameManagerScript> m_GameManager;  // whose camera limits apply
    // Told the camera's turn about the vertical axis, degrees (the tilt icon of the HUD).
    std::function<void(float psiDegrees)> m_OnRotateCamera;
    // The HUD's parts that hang down into the view from the top of a tall window (the ship
    // icon and the balance gauge): KeepInView holds a carried piece below them there.
    std::vector<ek::Handle<ek::RectTransform>> m_HudHangingInTall;
    // Places those parts for the window's shape before a framed view measures them.
    ek::Handle<HudOrientation> m_HudOrientation;
    // The top of the crane's trolleys above the ground (0: no crane). A framed view in a window
    // taller than wide keeps the trolleys below that HUD wherever over the play they run, so the
    // piece on the crane never passes under the HUD on its ropes.
    float m_CraneTop = 0.0f;
    // More of the play that a framed view shows whole besides the fields (the bonus stands
    // beside the storage), as points in the world, asked at each framing.
    std::function<std::vector<ek::Vec3>()> m_AlsoFramed;
    // The two bonus labels, kept facing the camera's turn.
    ek::Handle<ek::GameObject> m_BonusText1;
    ek::Handle<ek::GameObject> m_BonusText2;

    // ---- state ----
    float distanceFingersForZoomBegin = 0.0f;
    float distanceFingersForZoomCur = 0.0f;
    ek::Vec3 tmpVector3{0.0f, 0.0f, -kDefaultLeastDistance};  // the camera's offset, own frame
    float cameraRotationYBeg = 0.0f;
    ek::Plane m_PlaneHorizon;  // the ground
    float distancePlaneCamera = 0.0f;
    ek::Vec3 pivotPointOnRotate{0.0f};
    ek::Vec3 clickedCell2{0.0f};
    ek::Vec2 m_movementLimitLow{-1000.0f};  // (x, z)
    ek::Vec2 m_movementLimitHi{1000.0f};
    EnumState state = EnumState::init;
    int32_t m_iFingerID1 = -1;
    int32_t m_iFingerID2 = -1;

  private:
    ek::Camera* ResolveCamera();
    // Where the ray through a screen point meets the ground.
    bool GroundPointUnder(ek::Camera& camera, ek::Vec2 screenPx, ek::Vec3& out) const;
    // The distance from the camera along its view to the ground, when the view meets it.
    bool ViewDistanceToGround(const ek::Camera& camera, float& out) const;
    // Recomputes the box when the playfield's corners changed since it was last worked out.
    void RefreshBoxIfLimitsChanged();
    void Pan(ek::Camera& camera, const ek::Touch& touch);
    void StartPan(ek::Camera& camera, const ek::Touch& touch);
    void TurnAndZoom(ek::Camera& camera, const ek::Touch& first, const ek::Touch& second);
    void OnStartRotation(ek::Camera& camera, const ek::Touch& first, const ek::Touch& second);
    float ZoomedDistance(float pinchPixels) const;
    // Leaves out the parts of a camera step that would take it further beyond the box.
    ek::Vec3 KeepInsideBox(const ek::Vec3& cameraPosition, ek::Vec3 step) const;
    void ShowTurn(float psiDegrees);

    // The corners of the play area at the floor and at the highest cargo, and in a tall window
    // at the crane's top too, and what else is framed with it.
    std::vector<ek::Vec3> PlayAreaPoints(bool withCrane) const;
    // The fraction of the screen a framed view keeps clear at its top: in a tall window, the
    // HUD's top band.
    float FrameTopMargin(ek::IVec2 screen);
    // Whether the HUD is laid out for a tall window (without a HUD: the window is taller than
    // wide), placed for the screen first.
    bool TallHud(ek::IVec2 screen);
    // How far (pixels, per axis) the farthest point lies beyond the screen's margin, or in a
    // tall window under the HUD hanging from the top; 0 inside.
    ek::Vec2 OutsideMargin(const ek::Camera& camera, const std::vector<ek::Vec3>& points);
    // The highest a point at screen column x may show (pixels from the bottom).
    float HighestShown(ek::Vec2 screen, ek::Vec2 margin, float x);
    // Moves the camera a share of the way back along its view when it stands closer than the
    // zoom range lets it (the cargo rose towards it).
    void BackOffAboveCargo(ek::Camera& camera, float share);
    // The highest point of cargo (resting or carried) the camera must keep above.
    float HighestCargo() const;
    // Where a camera turned so looks at to show the points within the margins, and how far.
    void FitView(const ek::Quat& rotation, const std::vector<ek::Vec3>& points, float topMargin,
                 ek::Vec3& lookAt, float& distance) const;

    CameraLimits m_ownLimits;       // used without a session controller
    float m_startTurn = 0.0f;       // the scene's own turn about y, degrees
    float m_frameDistance = 0.0f;   // the distance of the last framed view; 0 before any
    ek::IVec2 m_framedViewport{0};  // the window size the last framed view was made for
    std::array<ek::Vec3, 4> m_framedCorners{};  // the play area it was made for
    std::array<ek::Vec3, 4> m_boxCorners{};
    bool m_boxComputed = false;
};

}  // namespace keel
