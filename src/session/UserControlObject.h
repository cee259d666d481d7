#pragma once
// The touch handler of the play scene (on the scene object "UserControlObject"). Stepped once a
// frame, it turns the fingers into actions:
//  - a tap on a piece (released before the hold time, moved less than the move limit) or a hold
//    on it selects it: the crane lifts it, and a piece already carried is laid down first;
//  - a drag that starts on the carried piece (or on its shadow) moves it cell by cell, and the
//    camera drifts when the finger nears the screen's edge;
//  - with the mouse, a press on a piece that may be lifted and a drag (or a hold) lift it and
//    carry it on with the pointer, and every mouse drag carries the piece so that its shadow
//    stays under the pointer (the cell the pointer shows on the storage or the ship);
//  - a tap on a piece that cannot be lifted says why (PieceCues), and the mouse resting over a
//    piece that can be lifted highlights it;
//  - a tap on a bonus uses the bonus;
//  - every other gesture goes to the camera (CameraRotate).
// A touch that starts on a screen control belongs to the interface and does nothing here until
// it is lifted. While an open screen of the scene's screen stack blocks play input the handler
// does nothing (and says outsideBlocked); SetOutsideBlock blocks it the same way from outside.
//
// Set in the scene: m_gameManager, m_CameraRotateObject, and m_MainCamera (else the session
// controller's camera, else the scene's main camera).
#include <cstdint>
#include <optional>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class Camera;
struct RaycastHit;
}  // namespace ek

namespace keel {

class CameraRotate;
class CustomCargo;
class GameManagerScript;
class PieceCues;
class PlayCover;

class UserControlObject : public ek::Component {
  public:
    enum class EnCurrentStatus : int32_t {
        Init = 0,                // idle
        touchedButFinished = 1,  // the touch is spent; wait for its release
        MovingCargo = 2,         // dragging the carried piece
        MovingCamera = 4,        // the touch drives the camera
        touchTimeout = 5,        // a piece was touched; tap or gesture?
        touchTimeoutAds = 6,     // a bonus was touched; tap or gesture?
        outsideBlocked = 7,      // a panel covers the play screen
    };

    static constexpr const char* kObjectName = "UserControlObject";
    static constexpr const char* kCargoTag = "Cargo";
    static constexpr const char* kShadowTag = "Shadow";
    static constexpr const char* kBonusTag = "Bonus";
    // Heights of the drag plane for a touch on the piece and on its shadow.
    static constexpr float kCargoDragPlaneY = 4.0f;
    static constexpr float kShadowDragPlaneY = 0.0f;
    // Selecting a piece carried this high or higher lets the camera back off further.
    static constexpr int32_t kHighLoadLayer = 8;
    static constexpr float kCameraDistancePerLayer = 2.8f;

    void Start() override;
    void Update() override;

    // true: every touch is ignored until unblocked; false: back to idle (a finger still down
    // is spent first). Either way the camera gesture stops.
    void SetOutsideBlock(bool bBLock);

    // outsideBlocked while a screen blocks play input, else the touch's own state.
    EnCurrentStatus Status() const;
    CustomCargo* CandidateCargo() const { return m_candidateSelectedCargo.Get(); }
    // Why a touch on `touched` cannot select it now, as a phrase name; nullptr when it can.
    const char* RefusalOf(const CustomCargo& touched) const;
    // The piece can be lifted right now: nothing refuses it and it is free to go.
    bool IsLiftable(const CustomCargo& piece) const;
    // Lifts the piece as a tap on it would (laying a carried piece down first); for the keys.
    void SelectByKey(CustomCargo& piece);

    // ---- set in the scene ----
    // Holding this long (seconds) turns a touch on a piece into a selection.
    float m_MaxTapTimeoutWhenSelectObject = 0.5f;
    // Moving this far (pixels, summed over frames) turns it into a camera gesture.
    float m_MaxMagnitudeWhenSelectObject = 30.0f;
    ek::Handle<ek::Camera> m_MainCamera;
    ek::Handle<GameManagerScript> m_gameManager;
    ek::Handle<CameraRotate> m_CameraRotateObject;
    ek::Handle<PieceCues> m_PieceCues;  // the hover highlight and the refusals; may be missing

    // ---- state ----
    float m_CurTapTimeout = 0.0f;
    float m_timeoutMovingMagnitudeSum = 0.0f;
    ek::Handle<CustomCargo> m_candidateSelectedCargo;
    ek::Handle<ek::Component> m_candidateBonus;  // an ITouchBonus
    EnCurrentStatus curStatus = EnCurrentStatus::Init;
    ek::Vec3 m_firstPointOfSelectedCargo{0.0f};
    ek::IVec2 m_firstCoordOfSelectedCargo{-1000, -1000};  // (x, z)
    ek::Plane m_planeUpCargo{{0.0f, 1.0f, 0.0f}, -kCargoDragPlaneY};
    // A mouse drag: the piece's origin column less the column of the cell held by the pointer.
    bool m_bAbsoluteDrag = false;
    ek::IVec2 m_gripOffset{0};
    ek::Handle<CustomCargo> m_draggedCargo;  // the piece a mouse drag carries (once lifted)

  private:
    ek::Camera* Camera();
    bool Held() const;
    void Step();
    // Brings a carried piece and its shadow back into view when they near the screen's edge.
    void KeepCarriedInView();
    void FirstTouch();
    void PieceDecision();
    void BonusDecision();
    void DragStep();
    void DriveCamera();
    void StartCameraGesture();
    void StopCameraGesture();
    // The piece (or the bonus) under the pointer; false when the ray meets nothing.
    bool CastFromPointer(ek::RaycastHit& hit);
    // Begins a drag of the carried piece from the pointer's point on the drag plane.
    void BeginDrag(CustomCargo& carried, float planeY);
    // The piece's origin column less the column of the cube (or shadow cell) hit.
    ek::IVec2 GripOffset(const CustomCargo& piece, const ek::RaycastHit& hit) const;
    // A mouse press and drag on a piece that may be lifted: lift it, then carry it.
    void LiftAndCarry();
    void AbsoluteDragStep(GameManagerScript& gm, ek::Camera& camera);
    // Remembers a refused touch; it is told when the touch ends as a tap.
    void NoteRefusal(CustomCargo& piece, const char* phrase);
    void TellRefusalIfTapped();
    void FollowHover();
    // The candidate can still be lifted now.
    bool CandidateFreeToLift(const CustomCargo& candidate) const;
    // One frame of a touch still deciding; true once it has been held past the hold time.
    // Moving past the move limit starts the camera gesture (and answers false).
    bool HeldPastTimeout(float frameTime, float moved);
    void SelectCargoAfterTimeout();
    void LiftCandidate(CustomCargo& candidate);
    void LiftAfterLanding(const ek::Handle<CustomCargo>& candidate);
    void UseCandidateBonus();
    bool IsPointerOverControl() const;
    bool IsCoveredByScreens() const;
    // Follows the screens opening over play and closing again; true while one blocks it.
    bool FollowScreens();

    ek::Handle<CustomCargo> m_refusedCargo;
    const char* m_refusalPhrase = nullptr;
    float m_refusalMoved = 0.0f;
    std::optional<ek::Vec2> m_lastHover;
    bool m_bLoggedNoCamera = false;
    bool m_bCoveredByScreens = false;
    // The scene's screens, found when first asked (a scene may make them after the handler).
    mutable ek::Handle<PlayCover> m_PlayCover;
};

}  // namespace keel
