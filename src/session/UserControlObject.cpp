#include "session/UserControlObject.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Rounding.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UISystem.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/ShadowCell.h"
#include "session/CameraRotate.h"
#include "session/GameManagerScript.h"
#include "session/HeldTouches.h"
#include "session/ITouchBonus.h"
#include "session/PieceCues.h"
#include "session/PlayCover.h"

namespace keel {

namespace {

using Status = UserControlObject::EnCurrentStatus;

enum class Touched { nothing, cargo, shadow, bonus };

Touched KindOf(const std::string& tag) {
    if (tag == UserControlObject::kCargoTag) return Touched::cargo;
    if (tag == UserControlObject::kShadowTag) return Touched::shadow;
    if (tag == UserControlObject::kBonusTag) return Touched::bonus;
    return Touched::nothing;
}

// A collider answers to its own object's tag, else to its body's.
Touched KindOf(const ek::RaycastHit& hit) {
    const Touched own = hit.gameObject ? KindOf(hit.gameObject->Tag()) : Touched::nothing;
    if (own != Touched::nothing || !hit.body) return own;
    return KindOf(hit.body->Tag());
}

// Within [low, high]; with a box not yet worked out (low above high) the high side wins.
int32_t Within(int32_t value, int32_t low, int32_t high) {
    return std::min(std::max(value, low), high);
}

ek::Plane HorizontalPlaneAt(float y) {
    return ek::Plane::FromNormalAndPoint({0.0f, 1.0f, 0.0f}, {0.0f, y, 0.0f});
}

}  // namespace

void UserControlObject::Start() {
    if (!m_gameManager)
        spdlog::error("UserControlObject: no session controller; touches do nothing");
    Camera();
}

ek::Camera* UserControlObject::Camera() {
    if (!m_MainCamera)
        if (GameManagerScript* gm = m_gameManager.Get()) m_MainCamera = gm->m_MainCamera;
    if (!m_MainCamera) m_MainCamera = ek::Camera::Main(gameObject().GetScene());
    if (!m_MainCamera && !m_bLoggedNoCamera) {
        spdlog::error("UserControlObject: no camera to cast touches through");
        m_bLoggedNoCamera = true;
    }
    return m_MainCamera.Get();
}

bool UserControlObject::Held() const {
    const ek::Input& input = engine().input();
    return input.PointerDown() || HeldTouches(input).size() >= 2;
}

bool UserControlObject::IsPointerOverControl() const {
    ek::Engine& e = engine();
    return e.ui().IsOverControl(gameObject().GetScene(), e.input().PointerPosition(),
                                e.ScreenSize());
}

// ---- the frame ----

void UserControlObject::Update() {
    if (!m_gameManager || FollowScreens()) return;
    Step();
    KeepCarriedInView();
}

void UserControlObject::KeepCarriedInView() {
    CameraRotate* cameraControl = m_CameraRotateObject.Get();
    const CustomCargo* carried = m_gameManager->GetSelectedCargo();
    // The pointer's own drags and camera gestures steer the camera themselves.
    if (!cameraControl || !carried || carried->m_LayDown || curStatus == Status::MovingCamera ||
        curStatus == Status::MovingCargo)
        return;
    // Every cube (a tall piece reaches far up) and the shadow under it.
    std::vector<ek::Vec3> points{carried->gameObject().Position()};
    for (const ek::Vec3& cube : carried->CubeWorldCentres()) points.push_back(cube);
    if (const ek::GameObject* shadow = carried->m_shadowGrid.Get();
        shadow && shadow->ActiveInHierarchy())
        points.push_back(shadow->Position());
    cameraControl->KeepInView(points);
    m_gameManager->AlignPanelRotation();
}

void UserControlObject::Step() {
    switch (curStatus) {
        case Status::outsideBlocked:
            return;
        case Status::touchTimeoutAds:
            BonusDecision();
            return;
        case Status::touchTimeout:
            PieceDecision();
            return;
        default:
            break;
    }
    if (!Held()) {
        if (curStatus != Status::Init) {
            if (curStatus == Status::MovingCamera) TellRefusalIfTapped();
            StopCameraGesture();
            curStatus = Status::Init;
        }
        FollowHover();
        return;
    }
    if (PieceCues* cues = m_PieceCues.Get()) cues->HoverOver(nullptr);
    switch (curStatus) {
        case Status::MovingCamera:
            DriveCamera();
            break;
        case Status::MovingCargo:
            DragStep();
            break;
        case Status::Init:
            FirstTouch();
            break;
        default:
            break;  // touchedButFinished: wait for the release
    }
}

void UserControlObject::SetOutsideBlock(bool bBLock) {
    if (bBLock)
        curStatus = Status::outsideBlocked;
    else if (curStatus == Status::outsideBlocked)
        // A finger that went down while blocked must not act when the block lifts.
        curStatus = Held() ? Status::touchedButFinished : Status::Init;
    StopCameraGesture();
}

UserControlObject::EnCurrentStatus UserControlObject::Status() const {
    return IsCoveredByScreens() ? Status::outsideBlocked : curStatus;
}

bool UserControlObject::IsCoveredByScreens() const {
    if (!m_PlayCover) m_PlayCover = gameObject().GetScene().FindComponent<PlayCover>(true);
    const PlayCover* cover = m_PlayCover.Get();
    return cover && cover->BlocksPlayInput();
}

bool UserControlObject::FollowScreens() {
    const bool covered = IsCoveredByScreens();
    if (covered == m_bCoveredByScreens) return covered;
    m_bCoveredByScreens = covered;
    StopCameraGesture();
    // What the touch was doing ends under a screen; a finger still down when the screen goes
    // is spent first. A block of SetOutsideBlock's own stays as it is.
    if (curStatus != Status::outsideBlocked)
        curStatus = !covered && Held() ? Status::touchedButFinished : Status::Init;
    return covered;
}

// ---- the camera ----

void UserControlObject::DriveCamera() {
    const std::vector<ek::Touch> touches = HeldTouches(engine().input());
    if (!touches.empty()) m_refusalMoved += glm::length(touches.front().deltaPosition);
    if (CameraRotate* camera = m_CameraRotateObject.Get()) camera->Action();
    GameManagerScript& gm = *m_gameManager;
    if (gm.GetSelectedCargo()) gm.AlignPanelRotation();
}

void UserControlObject::StartCameraGesture() {
    curStatus = Status::MovingCamera;
    DriveCamera();
}

void UserControlObject::StopCameraGesture() {
    if (CameraRotate* camera = m_CameraRotateObject.Get()) camera->StopAction();
}

// ---- the first frame of a touch ----

bool UserControlObject::CastFromPointer(ek::RaycastHit& hit) {
    ek::Camera* camera = Camera();
    if (!camera) return false;
    ek::Engine& e = engine();
    return e.physics().ScreenRaycast(gameObject().GetScene(), *camera, e.input().PointerPosition(),
                                     std::numeric_limits<float>::infinity(), hit);
}

void UserControlObject::FirstTouch() {
    m_refusedCargo = nullptr;
    m_refusalPhrase = nullptr;
    m_refusalMoved = 0.0f;
    m_bAbsoluteDrag = false;
    m_draggedCargo = nullptr;
    const std::vector<ek::Touch> touches = HeldTouches(engine().input());
    // A right drag or the wheel turns and zooms wherever its made-up fingers stand (over the
    // rotation panel too); the mouse itself was not over a control.
    const bool mouseGesture =
        touches.size() >= 2 && std::all_of(touches.begin(), touches.end(), [](const ek::Touch& t) {
            return t.source == ek::TouchSource::MouseGesture;
        });
    if (mouseGesture) {
        StartCameraGesture();
        return;
    }
    if (IsPointerOverControl()) {
        curStatus = Status::touchedButFinished;  // the interface's touch
        return;
    }
    // Two fingers landing together are a camera gesture, wherever they land.
    if (touches.size() >= 2) {
        StartCameraGesture();
        return;
    }
    CustomCargo* piece = nullptr;
    float planeY = kCargoDragPlaneY;
    ek::RaycastHit hit;
    if (CastFromPointer(hit)) {
        switch (KindOf(hit)) {
            case Touched::cargo:
                piece = hit.gameObject->GetComponentInParent<CustomCargo>();
                break;
            case Touched::shadow:
                if (auto* shadow = hit.gameObject->GetComponentInParent<ShadowCellsScript>())
                    piece = shadow->m_ParentCargo.Get();
                planeY = kShadowDragPlaneY;
                break;
            case Touched::bonus:
                if (auto* bonus = hit.gameObject->GetComponentInParent<ITouchBonus>()) {
                    m_candidateBonus = dynamic_cast<ek::Component*>(bonus);
                    m_CurTapTimeout = 0.0f;
                    m_timeoutMovingMagnitudeSum = 0.0f;
                    curStatus = Status::touchTimeoutAds;
                    return;
                }
                break;
            case Touched::nothing:
                break;
        }
    }
    if (piece) {
        const CustomCargo* selected = m_gameManager->GetSelectedCargo();
        // A piece in the middle of a timed step: look again next frame.
        if (piece->m_isMooving || (selected && selected->m_isMooving)) return;
        m_gripOffset = GripOffset(*piece, hit);
        if (piece == selected) {
            if (!piece->m_LayDown) BeginDrag(*piece, planeY);
            return;
        }
        const char* refusal = RefusalOf(*piece);
        if (!refusal) {
            m_candidateSelectedCargo = piece;
            m_CurTapTimeout = 0.0f;
            m_timeoutMovingMagnitudeSum = 0.0f;
            curStatus = Status::touchTimeout;
            return;
        }
        NoteRefusal(*piece, refusal);
    }
    StartCameraGesture();
}

ek::IVec2 UserControlObject::GripOffset(const CustomCargo& piece, const ek::RaycastHit& hit) const {
    if (const auto* cell = hit.gameObject->GetComponentInParent<ShadowCell>())
        return {-cell->Cell().x, -cell->Cell().z};
    // A cube's collider is centred on it; the crane's frame counts in cells.
    const ek::GameObject* frame = m_gameManager->m_CraneGlobal.Get();
    const auto inFrame = [frame](const ek::Vec3& world) {
        return frame ? frame->InverseTransformPoint(world) : world;
    };
    const ek::Vec3 offset =
        inFrame(piece.gameObject().Position()) - inFrame(hit.gameObject->Position());
    return {ek::RoundHalfEven(offset.x), ek::RoundHalfEven(offset.z)};
}

void UserControlObject::NoteRefusal(CustomCargo& piece, const char* phrase) {
    m_refusedCargo = &piece;
    m_refusalPhrase = phrase;
    m_refusalMoved = 0.0f;
}

void UserControlObject::TellRefusalIfTapped() {
    CustomCargo* piece = m_refusedCargo.Get();
    PieceCues* cues = m_PieceCues.Get();
    // A touch that went on to move the camera was a camera gesture, not a try.
    if (piece && cues && m_refusalPhrase && m_refusalMoved <= m_MaxMagnitudeWhenSelectObject)
        cues->Refuse(*piece, m_refusalPhrase);
    m_refusedCargo = nullptr;
    m_refusalPhrase = nullptr;
}

void UserControlObject::FollowHover() {
    PieceCues* cues = m_PieceCues.Get();
    if (!cues) return;
    const std::optional<ek::Vec2> hover = engine().input().HoverPosition();
    ek::Camera* camera = Camera();
    CustomCargo* liftable = nullptr;
    ek::RaycastHit hit;
    ek::Engine& e = engine();
    // The ray first: it is cheap, and the walk of the HUD under the pointer is needed only
    // when the pointer is over a piece that could be lifted.
    if (hover && camera && curStatus == Status::Init &&
        e.physics().ScreenRaycast(gameObject().GetScene(), *camera, *hover,
                                  std::numeric_limits<float>::infinity(), hit) &&
        KindOf(hit) == Touched::cargo) {
        CustomCargo* piece = hit.gameObject->GetComponentInParent<CustomCargo>();
        if (piece && piece != m_gameManager->GetSelectedCargo() && IsLiftable(*piece) &&
            !e.ui().IsOverControl(gameObject().GetScene(), *hover, e.ScreenSize()))
            liftable = piece;
    }
    // The mouse moving takes the highlight back from the keyboard's focus.
    if (hover && hover != m_lastHover) cues->FocusOn(nullptr);
    m_lastHover = hover;
    if (hover) cues->HoverOver(liftable);
}

void UserControlObject::BeginDrag(CustomCargo& carried, float planeY) {
    ek::Camera* camera = Camera();
    if (!camera) return;
    m_planeUpCargo = HorizontalPlaneAt(planeY);
    const ek::Ray ray = camera->ScreenPointToRay(engine().input().PointerPosition());
    float t = 0.0f;
    if (!ek::IntersectRayPlane(ray, m_planeUpCargo, t)) return;  // looked at again next frame
    m_firstPointOfSelectedCargo = ray.PointAt(t);
    m_firstCoordOfSelectedCargo = {carried.m_currentPos.x, carried.m_currentPos.z};
    m_bAbsoluteDrag = engine().input().PointerIsMouse();
    m_draggedCargo = &carried;
    curStatus = Status::MovingCargo;
}

const char* UserControlObject::RefusalOf(const CustomCargo& touched) const {
    const CustomCargo* selected = m_gameManager->GetSelectedCargo();
    // A carried piece must be able to go down where it is, and not onto the touched one.
    if (selected && !selected->m_LayDownAvailable) return "LiftCarriedCannotGoDown";
    if (selected && touched.IsUnderCargo(*selected)) return "LiftUnderCarried";
    if (!selected && !touched.m_setAtUp.Empty()) return "LiftCovered";
    if (touched.m_bLocked) return "LiftLocked";
    const CustomField* leaving = m_gameManager->m_Ship2.Get();
    if (leaving && touched.m_ParentField.Get() == leaving) return "LiftShipLeaving";
    return nullptr;
}

bool UserControlObject::IsLiftable(const CustomCargo& piece) const {
    const CustomCargo* selected = m_gameManager->GetSelectedCargo();
    if (selected && selected->m_isMooving) return false;
    return !RefusalOf(piece) && CandidateFreeToLift(piece);
}

bool UserControlObject::CandidateFreeToLift(const CustomCargo& candidate) const {
    const CustomField* leaving = m_gameManager->m_Ship2.Get();
    // A piece already taken off its field (the clear bonus shrinks it away) is out of play.
    const CustomField* field = candidate.m_ParentField.Get();
    return field && field->HoldsCargo(candidate) && candidate.m_LayDown && !candidate.m_isMooving &&
           candidate.m_setAtUp.Empty() && !candidate.m_bLocked &&
           candidate.gameObject().ActiveInHierarchy() &&
           (!leaving || candidate.m_ParentField.Get() != leaving);
}

// ---- deciding between a tap and a gesture ----

bool UserControlObject::HeldPastTimeout(float frameTime, float moved) {
    m_CurTapTimeout += frameTime;
    if (m_CurTapTimeout > m_MaxTapTimeoutWhenSelectObject) return true;
    m_timeoutMovingMagnitudeSum += moved;
    if (m_timeoutMovingMagnitudeSum > m_MaxMagnitudeWhenSelectObject) StartCameraGesture();
    return false;
}

void UserControlObject::PieceDecision() {
    const std::vector<ek::Touch> touches = HeldTouches(engine().input());
    if (touches.size() >= 2) {
        StartCameraGesture();
        return;
    }
    if (touches.empty()) {
        SelectCargoAfterTimeout();  // the finger was lifted: a tap
        return;
    }
    const ek::Touch& touch = touches.front();
    if (touch.source == ek::TouchSource::MouseButton) {
        // The mouse does not pan from a piece that may be lifted: held or dragged, it lifts it.
        m_CurTapTimeout += touch.deltaTime;
        m_timeoutMovingMagnitudeSum += glm::length(touch.deltaPosition);
        if (m_CurTapTimeout > m_MaxTapTimeoutWhenSelectObject ||
            m_timeoutMovingMagnitudeSum > m_MaxMagnitudeWhenSelectObject)
            LiftAndCarry();
        return;
    }
    if (HeldPastTimeout(touch.deltaTime, glm::length(touch.deltaPosition)))
        SelectCargoAfterTimeout();
}

void UserControlObject::LiftAndCarry() {
    const ek::Handle<CustomCargo> candidate = m_candidateSelectedCargo;
    SelectCargoAfterTimeout();
    if (curStatus != Status::touchedButFinished || !candidate) return;  // refused: the camera
    m_bAbsoluteDrag = true;
    m_draggedCargo = candidate;
    curStatus = Status::MovingCargo;
}

void UserControlObject::BonusDecision() {
    const CustomCargo* selected = m_gameManager->GetSelectedCargo();
    if (selected && selected->m_isMooving) {
        curStatus = Status::Init;
        return;
    }
    const std::vector<ek::Touch> touches = HeldTouches(engine().input());
    if (touches.size() >= 2) {
        StartCameraGesture();
        return;
    }
    if (touches.empty()) {
        curStatus = Status::Init;
        UseCandidateBonus();
        return;
    }
    const ek::Touch& touch = touches.front();
    if (HeldPastTimeout(touch.deltaTime, glm::length(touch.deltaPosition))) {
        curStatus = Status::touchedButFinished;
        UseCandidateBonus();
    }
}

void UserControlObject::UseCandidateBonus() {
    if (auto* bonus = dynamic_cast<ITouchBonus*>(m_candidateBonus.Get())) bonus->OnClickBonus();
}

// ---- selecting ----

void UserControlObject::SelectCargoAfterTimeout() {
    curStatus = Status::touchedButFinished;
    GameManagerScript& gm = *m_gameManager;
    CustomCargo* selected = gm.GetSelectedCargo();
    CustomCargo* candidate = m_candidateSelectedCargo.Get();
    if ((selected && selected->m_isMooving) || !candidate || !CandidateFreeToLift(*candidate)) {
        StartCameraGesture();
        return;
    }
    if (selected && !selected->m_LayDown) {
        // The carried piece goes down first; the touched one is lifted once it has landed.
        const ek::Handle<UserControlObject> self(this);
        const ek::Handle<CustomCargo> next(candidate);
        selected->OnUnSelectCargo([self, next](bool) {
            if (UserControlObject* handler = self.Get()) handler->LiftAfterLanding(next);
        });
        return;
    }
    LiftCandidate(*candidate);
}

void UserControlObject::SelectByKey(CustomCargo& piece) {
    if (curStatus != Status::Init || !IsLiftable(piece)) return;
    m_candidateSelectedCargo = &piece;
    SelectCargoAfterTimeout();
    curStatus = Status::Init;  // no finger to wait for
}

void UserControlObject::LiftAfterLanding(const ek::Handle<CustomCargo>& next) {
    GameManagerScript* gm = m_gameManager.Get();
    if (!gm) return;
    CustomCargo* candidate = next.Get();
    // Things may have changed during the drop: a panel opened, the piece was covered or taken.
    if (curStatus != Status::outsideBlocked && candidate && CandidateFreeToLift(*candidate)) {
        LiftCandidate(*candidate);
        return;
    }
    const CustomCargo* landed = gm->GetSelectedCargo();
    if (landed && landed->m_LayDown) gm->SetSelectedCargo(nullptr);
}

void UserControlObject::LiftCandidate(CustomCargo& candidate) {
    GameManagerScript& gm = *m_gameManager;
    gm.SetSelectedCargo(&candidate);
    candidate.SelectObject(gm.GetMaxHeight());
    if (candidate.m_heightOfLoad >= kHighLoadLayer) {
        float& greatest = gm.m_CameraLimits.m_limitDistanceCamera.y;
        greatest = std::max(greatest,
                            kCameraDistancePerLayer * static_cast<float>(candidate.m_heightOfLoad));
    }
}

// ---- dragging the carried piece ----

void UserControlObject::DragStep() {
    GameManagerScript& gm = *m_gameManager;
    if (m_bAbsoluteDrag) {
        if (ek::Camera* camera = Camera()) AbsoluteDragStep(gm, *camera);
        return;
    }
    CustomCargo* carried = gm.GetSelectedCargo();
    if (!carried || carried->m_LayDown) {
        curStatus = Status::touchedButFinished;  // the piece was laid down or taken away
        return;
    }
    ek::Camera* camera = Camera();
    if (!camera) return;
    const ek::Ray ray = camera->ScreenPointToRay(engine().input().PointerPosition());
    float t = 0.0f;
    if (ek::IntersectRayPlane(ray, m_planeUpCargo, t)) {
        const ek::Vec3 delta = ray.PointAt(t) - m_firstPointOfSelectedCargo;
        // One cell of the grid is one scene unit on the drag plane.
        const ek::IVec3 target{Within(m_firstCoordOfSelectedCargo.x + ek::RoundHalfEven(delta.x),
                                      gm.m_LimitMovingMinimum.x, gm.m_LimitMovingMaximum.x),
                               carried->m_heightOfLoad,
                               Within(m_firstCoordOfSelectedCargo.y + ek::RoundHalfEven(delta.z),
                                      gm.m_LimitMovingMinimum.y, gm.m_LimitMovingMaximum.y)};
        if (target != carried->m_currentPos) gm.MoveSelectedCargo(target);
    }
    if (CameraRotate* cameraControl = m_CameraRotateObject.Get())
        cameraControl->MoveCameraWhenNearBorder();
}

void UserControlObject::AbsoluteDragStep(GameManagerScript& gm, ek::Camera& camera) {
    CustomCargo* dragged = m_draggedCargo.Get();
    CustomCargo* selected = gm.GetSelectedCargo();
    if (!dragged || !dragged->gameObject().ActiveInHierarchy()) {
        curStatus = Status::touchedButFinished;
        return;
    }
    // Waiting for the crane: the piece carried before is landing, or the dragged one rising.
    const bool landingOther = selected && selected != dragged && selected->m_isMooving;
    if (landingOther || (selected == dragged && dragged->m_isMooving)) return;
    if (selected != dragged || dragged->m_LayDown) {
        curStatus = Status::touchedButFinished;  // laid down, taken away or never lifted
        return;
    }
    ek::IVec2 column;
    if (gm.ColumnUnderScreenPoint(camera, engine().input().PointerPosition(), column)) {
        const ek::IVec3 target{
            Within(column.x + m_gripOffset.x, gm.m_LimitMovingMinimum.x, gm.m_LimitMovingMaximum.x),
            dragged->m_heightOfLoad,
            Within(column.y + m_gripOffset.y, gm.m_LimitMovingMinimum.y,
                   gm.m_LimitMovingMaximum.y)};
        if (target != dragged->m_currentPos) gm.MoveSelectedCargo(target);
    }
    if (CameraRotate* cameraControl = m_CameraRotateObject.Get()) {
        cameraControl->MoveCameraWhenNearBorder();
        // A tall or high piece carried towards the top: the view widens about the pointer.
        cameraControl->BackOffAboutPointer(dragged->CubeWorldCentres(),
                                           engine().input().PointerPosition());
    }
}

}  // namespace keel
