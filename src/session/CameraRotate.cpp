#include "session/CameraRotate.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "hud/HudOrientation.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "session/HeldTouches.h"

namespace keel {

namespace {

constexpr ek::Vec3 kUp{0.0f, 1.0f, 0.0f};
// How far beyond the outermost cells' centres a framed view reaches.
constexpr float kAreaBorder = 1.5f;
constexpr float kTrolleyHalfWidth = 0.7f;

float AtanDegrees(ek::Vec2 v) {
    return std::atan2(v.x, v.y) * ek::kRadToDeg;
}

// How far a step along one axis may go: never past the box's edge, and not at all further out
// once beyond it; a step back towards the box is kept whole.
float StepWithin(float position, float step, float low, float high) {
    if (step > 0.0f) return std::max(0.0f, std::min(step, high - position));
    if (step < 0.0f) return std::min(0.0f, std::max(step, low - position));
    return 0.0f;
}

}  // namespace

void CameraRotate::Start() {
    m_PlaneHorizon = ek::Plane::FromNormalAndPoint(kUp, ek::Vec3(0.0f));
    ek::Camera* camera = ResolveCamera();
    if (!camera) return;
    if (!ViewDistanceToGround(*camera, distancePlaneCamera)) {
        spdlog::error("CameraRotate: the camera does not look at the ground");
        distancePlaneCamera = ZoomRange().y;
    }
    tmpVector3 = {0.0f, 0.0f, -distancePlaneCamera};
    m_startTurn = camera->gameObject().EulerAngles().y;
    CalcBordersAfterRotateFinish();
    GameManagerScript* gm = m_GameManager.Get();
    if (!gm) return;
    // A new stage whose fields stand elsewhere, or are sized otherwise, is framed anew.
    gm->m_OnStageStartEvent.Subscribe(*this, [this] {
        if (Limits().m_limitRealWorld != m_framedCorners) FrameFields(true);
    });
    // The level was built before the camera started.
    if (gm->m_GlobalLevelManager) FrameFields(false);
}

void CameraRotate::LateUpdate() {
    ek::Camera* camera = ResolveCamera();
    // A window of another shape shows another part of the play: frame it again.
    if (camera && m_frameDistance > 0.0f && camera->ViewportSize() != m_framedViewport &&
        state == EnumState::init)
        FrameFields(true);
}

// ---- framing the play ----

std::vector<ek::Vec3> CameraRotate::PlayAreaPoints(bool withCrane) const {
    const auto& corners = Limits().m_limitRealWorld;
    ek::Vec2 low(corners[0].x, corners[0].z);
    ek::Vec2 high = low;
    for (const ek::Vec3& c : corners) {
        low = glm::min(low, ek::Vec2(c.x, c.z));
        high = glm::max(high, ek::Vec2(c.x, c.z));
    }
    std::vector<ek::Vec3> points;
    const auto addCorners = [&](float y, float border) {
        const ek::Vec2 a = low - ek::Vec2(border);
        const ek::Vec2 b = high + ek::Vec2(border);
        for (const ek::Vec2& c : {a, b, ek::Vec2(a.x, b.y), ek::Vec2(b.x, a.y)})
            points.emplace_back(c.x, y, c.y);
    };
    // The corners name the outermost cells; the ship's hull and the storage's fence stand a
    // little beyond their edges.
    addCorners(0.0f, kAreaBorder);
    addCorners(HighestCargo(), kAreaBorder);
    // A trolley runs over the middle of the piece it carries, so no further out than the
    // outermost cells by more than its own half width.
    if (withCrane && m_CraneTop > 0.0f) addCorners(m_CraneTop, kTrolleyHalfWidth);
    if (m_AlsoFramed)
        for (const ek::Vec3& p : m_AlsoFramed()) points.push_back(p);
    return points;
}

bool CameraRotate::TallHud(ek::IVec2 screen) {
    HudOrientation* hud = m_HudOrientation.Get();
    if (!hud) return screen.y > screen.x;
    hud->Follow(screen);
    return hud->IsTall();
}

float CameraRotate::FrameTopMargin(ek::IVec2 screen) {
    float margin = kFrameMargins[3];
    if (screen.y <= 0 || !TallHud(screen)) return margin;
    for (const ek::Handle<ek::RectTransform>& part : m_HudHangingInTall) {
        const ek::RectTransform* rect = part.Get();
        if (!rect || !rect->gameObject().ActiveInHierarchy()) continue;
        const float band = 1.0f - rect->ScreenRect(screen).y / static_cast<float>(screen.y);
        margin = std::max(margin, band + kKeepInViewMargin);
    }
    return margin;
}

float CameraRotate::HighestCargo() const {
    const GameManagerScript* gm = m_GameManager.Get();
    if (!gm) return 0.0f;
    int32_t top = 0;
    for (const CustomField* field : {gm->m_Storage.Get(), gm->m_Ship.Get()})
        if (field) top = std::max(top, field->m_iCurrentHeight);
    if (const CustomCargo* carried = gm->GetSelectedCargo(); carried && !carried->m_LayDown)
        top = std::max(top, carried->m_heightOfLoad + carried->m_iHighestLevel + 1);
    return static_cast<float>(top);
}

void CameraRotate::FitView(const ek::Quat& rotation, const std::vector<ek::Vec3>& points,
                           float topMargin, ek::Vec3& lookAt, float& distance) const {
    const ek::Camera* camera = m_Camera.Get();
    if (!camera || points.empty()) return;
    const float tanV = std::tan(0.5f * camera->FieldOfView() * ek::kDegToRad);
    const float tanH = tanV * camera->Aspect();
    const ek::Vec3 forward = rotation * ek::Vec3(0.0f, 0.0f, 1.0f);
    const ek::Vec3 right = rotation * ek::Vec3(1.0f, 0.0f, 0.0f);
    const ek::Vec3 up = rotation * ek::Vec3(0.0f, 1.0f, 0.0f);
    // Screen up, carried down onto the ground.
    ek::Vec3 away(forward.x, 0.0f, forward.z);
    away = glm::length(away) > 1e-4f ? glm::normalize(away) : ek::Vec3(0.0f, 0.0f, 1.0f);
    const float sinTilt = std::max(0.2f, -forward.y);
    // The clear part of the screen, from -1 to 1 on each axis.
    const ek::Vec2 allowLow(-1.0f + 2.0f * kFrameMargins[0], -1.0f + 2.0f * kFrameMargins[2]);
    const ek::Vec2 allowHigh(1.0f - 2.0f * kFrameMargins[1], 1.0f - 2.0f * topMargin);
    // Closing in on the fit step by step: scale the distance to the points' spread on the
    // screen, and shift the looked-at point to centre them in the clear part.
    for (int step = 0; step < 60; ++step) {
        const ek::Vec3 eye = lookAt - forward * distance;
        const auto [low, high] =
            ek::PerspectiveBounds(points, eye, forward, right, up, {tanH, tanV});
        const ek::Vec2 spread = (high - low) / (allowHigh - allowLow);
        const float grow = std::max(spread.x, spread.y);
        const ek::Vec2 off = 0.5f * (low + high) - 0.5f * (allowLow + allowHigh);
        lookAt += right * (0.5f * off.x * distance * tanH) +
                  away * (0.5f * off.y * distance * tanV / sinTilt);
        lookAt.y = 0.0f;
        distance = std::clamp(distance * (1.0f + 0.6f * (grow - 1.0f)), 1.0f, 500.0f);
    }
}

void CameraRotate::FrameFields(bool keepTurn) {
    ek::Camera* camera = ResolveCamera();
    if (!camera) return;
    ek::GameObject& object = camera->gameObject();
    const float turn = keepTurn ? object.EulerAngles().y : m_startTurn;
    const ek::Quat rotation = ek::QuatFromEulerDegrees({kTiltDegrees, turn, 0.0f});
    const ek::IVec2 screen = camera->ViewportSize();
    // A tall window has room to spare above the play for the crane; a near square one would
    // shrink the play to make it.
    const std::vector<ek::Vec3> points = PlayAreaPoints(screen.y > screen.x);
    ek::Vec3 lookAt(0.0f);
    for (const ek::Vec3& p : points) lookAt += ek::Vec3(p.x, 0.0f, p.z) / float(points.size());
    float distance = ZoomRange().y;
    FitView(rotation, points, FrameTopMargin(screen), lookAt, distance);
    // Never so close that the cargo fills the view.
    distance = std::max(distance, ZoomRange().x);
    m_frameDistance = distance;
    m_framedViewport = camera->ViewportSize();
    m_framedCorners = Limits().m_limitRealWorld;
    object.SetRotation(rotation);
    object.SetPosition(lookAt - (rotation * ek::Vec3(0.0f, 0.0f, 1.0f)) * distance);
    tmpVector3 = {0.0f, 0.0f, -distance};
    distancePlaneCamera = distance;
    state = EnumState::init;
    ShowTurn(turn);
    CalcBordersAfterRotateFinish();
}

void CameraRotate::BackOffAboveCargo(ek::Camera& camera, float share) {
    float distance = 0.0f;
    const float least = ZoomRange().x;
    if (!ViewDistanceToGround(camera, distance) || distance >= least) return;
    ek::GameObject& object = camera.gameObject();
    const float step = std::max((least - distance) * share, std::min(0.05f, least - distance));
    object.SetPosition(object.Position() - object.Forward() * step);
    tmpVector3.z = -(distance + step);
    distancePlaneCamera = distance + step;
}

void CameraRotate::KeepInView(const std::vector<ek::Vec3>& points) {
    ek::Camera* camera = ResolveCamera();
    if (!camera || points.empty() || state != EnumState::init) return;
    const float share = std::min(1.0f, kKeepInViewRate * engine().time().UnscaledDeltaTime());
    // A piece lifted higher than the camera stands: the camera rises away from it.
    BackOffAboveCargo(*camera, share);
    const ek::Vec2 need = OutsideMargin(*camera, points);
    if (need == ek::Vec2(0.0f)) return;
    const ek::Vec2 screen(glm::max(camera->ViewportSize(), ek::IVec2(1)));
    // The ground step that moves the middle of the screen by that many pixels.
    ek::Vec3 from;
    ek::Vec3 to;
    const ek::Vec2 middle = screen * 0.5f;
    if (!GroundPointUnder(*camera, middle, from) || !GroundPointUnder(*camera, middle + need, to))
        return;
    RefreshBoxIfLimitsChanged();
    ek::GameObject& object = camera->gameObject();
    const ek::Vec3 position = object.Position();
    object.SetPosition(position + KeepInsideBox(position, (to - from) * share));
}

ek::Vec2 CameraRotate::OutsideMargin(const ek::Camera& camera,
                                     const std::vector<ek::Vec3>& points) {
    const ek::Vec2 screen(glm::max(camera.ViewportSize(), ek::IVec2(1)));
    const ek::Vec2 margin = screen * kKeepInViewMargin;
    ek::Vec2 need(0.0f);
    for (const ek::Vec3& p : points) {
        const ek::Vec3 at = camera.WorldToScreenPoint(p);
        if (at.z <= 0.0f) continue;
        if (at.x < margin.x) need.x = std::min(need.x, at.x - margin.x);
        if (at.x > screen.x - margin.x) need.x = std::max(need.x, at.x - (screen.x - margin.x));
        if (at.y < margin.y) need.y = std::min(need.y, at.y - margin.y);
        const float highest = HighestShown(screen, margin, at.x);
        if (at.y > highest) need.y = std::max(need.y, at.y - highest);
    }
    return need;
}

float CameraRotate::HighestShown(ek::Vec2 screen, ek::Vec2 margin, float x) {
    float highest = screen.y - margin.y;
    if (!TallHud(ek::IVec2(screen))) return highest;
    for (const ek::Handle<ek::RectTransform>& part : m_HudHangingInTall) {
        const ek::RectTransform* rect = part.Get();
        if (!rect || !rect->gameObject().ActiveInHierarchy()) continue;
        const ek::Rect shown = rect->ScreenRect(ek::IVec2(screen));
        if (x > shown.x - margin.x && x < shown.Max().x + margin.x)
            highest = std::min(highest, shown.y - margin.y);
    }
    return highest;
}

void CameraRotate::BackOffAboutPointer(const std::vector<ek::Vec3>& points, ek::Vec2 pointer) {
    ek::Camera* camera = ResolveCamera();
    if (!camera || points.empty() || state != EnumState::init) return;
    if (OutsideMargin(*camera, points) == ek::Vec2(0.0f)) return;
    float distance = 0.0f;
    ek::Vec3 held;
    if (!ViewDistanceToGround(*camera, distance) || distance <= 0.0f ||
        !GroundPointUnder(*camera, pointer, held))
        return;
    const float farthest = ZoomRange().y;
    if (distance >= farthest) return;
    // Away from the ground point under the pointer, which stays under it.
    const float grow =
        std::min(1.0f + kBackOffRate * engine().time().UnscaledDeltaTime(), farthest / distance);
    ek::GameObject& object = camera->gameObject();
    object.SetPosition(held + (object.Position() - held) * grow);
    tmpVector3.z = -distance * grow;
    distancePlaneCamera = distance * grow;
}

ek::Camera* CameraRotate::ResolveCamera() {
    if (!m_Camera) m_Camera = gameObject().GetComponent<ek::Camera>();
    return m_Camera.Get();
}

const CameraLimits& CameraRotate::Limits() const {
    if (const GameManagerScript* gm = m_GameManager.Get()) return gm->m_CameraLimits;
    return m_ownLimits;
}

ek::Vec2 CameraRotate::ZoomRange() const {
    ek::Vec2 range = Limits().m_limitDistanceCamera;
    // Without a least distance the camera would sink into the ground, and it stays above the
    // highest cargo (the camera looks down at its tilt).
    if (range.x <= 0.0f) range.x = kDefaultLeastDistance;
    const float sinTilt = std::sin(kTiltDegrees * ek::kDegToRad);
    range.x = std::max(range.x, (HighestCargo() + kCargoClearance) / sinTilt);
    // Zoomed out all the way, the whole play shows.
    range.y = std::max({range.x, range.y, m_frameDistance});
    return range;
}

bool CameraRotate::GroundPointUnder(ek::Camera& camera, ek::Vec2 screenPx, ek::Vec3& out) const {
    const ek::Ray ray = camera.ScreenPointToRay(screenPx);
    float t = 0.0f;
    if (!ek::IntersectRayPlane(ray, m_PlaneHorizon, t)) return false;
    out = ray.PointAt(t);
    return true;
}

bool CameraRotate::ViewDistanceToGround(const ek::Camera& camera, float& out) const {
    const ek::GameObject& object = camera.gameObject();
    return ek::IntersectRayPlane({object.Position(), object.Forward()}, m_PlaneHorizon, out);
}

// ---- the movement box ----

void CameraRotate::CalcBordersAfterRotateFinish() {
    m_iFingerID1 = -1;
    m_iFingerID2 = -1;
    ek::Camera* camera = ResolveCamera();
    float t = 0.0f;
    if (!camera || !ViewDistanceToGround(*camera, t)) return;  // the box stays as it was
    const ek::Vec3 view = camera->gameObject().Forward();
    ek::Vec2 low(1000.0f);
    ek::Vec2 high(-1000.0f);
    const auto& corners = Limits().m_limitRealWorld;
    for (const ek::Vec3& corner : corners) {
        // Where the camera stands when it shows this corner at the middle of the screen.
        const ek::Vec3 at = corner - t * view;
        low = glm::min(low, ek::Vec2(at.x, at.z));
        high = glm::max(high, ek::Vec2(at.x, at.z));
    }
    m_movementLimitLow = low;
    m_movementLimitHi = high;
    m_boxCorners = corners;
    m_boxComputed = true;
}

void CameraRotate::RefreshBoxIfLimitsChanged() {
    if (!m_boxComputed || Limits().m_limitRealWorld != m_boxCorners) CalcBordersAfterRotateFinish();
}

ek::Vec3 CameraRotate::KeepInsideBox(const ek::Vec3& cameraPosition, ek::Vec3 step) const {
    step.x = StepWithin(cameraPosition.x, step.x, m_movementLimitLow.x, m_movementLimitHi.x);
    step.z = StepWithin(cameraPosition.z, step.z, m_movementLimitLow.y, m_movementLimitHi.y);
    step.y = 0.0f;
    return step;
}

// ---- gestures ----

void CameraRotate::StopAction() {
    // A turn or a zoom moved the camera: the box follows it.
    if (state == EnumState::rotate || m_iFingerID1 != -1) CalcBordersAfterRotateFinish();
    state = EnumState::init;
}

void CameraRotate::Action() {
    ek::Camera* camera = ResolveCamera();
    if (!camera) return;
    const std::vector<ek::Touch> touches = HeldTouches(engine().input());
    if (touches.empty()) return;

    if (touches.size() == 1) {
        const ek::Touch& touch = touches.front();
        if (touch.phase == ek::TouchPhase::Stationary) return;
        if (state == EnumState::mov)
            Pan(*camera, touch);
        else
            StartPan(*camera, touch);
        // The first pan after a turn: the camera may look another way now.
        if (m_iFingerID1 != -1) CalcBordersAfterRotateFinish();
        return;
    }

    const bool allStill = std::all_of(touches.begin(), touches.end(), [](const ek::Touch& t) {
        return t.phase == ek::TouchPhase::Stationary;
    });
    if (allStill) return;
    const ek::Touch& first = touches[0];
    const ek::Touch& second = touches[1];
    const bool sameFingers = first.fingerId == m_iFingerID1 && second.fingerId == m_iFingerID2;
    const bool justBegan =
        first.phase == ek::TouchPhase::Began || second.phase == ek::TouchPhase::Began;
    if (state == EnumState::rotate && sameFingers && !justBegan)
        TurnAndZoom(*camera, first, second);
    else
        OnStartRotation(*camera, first, second);
}

void CameraRotate::StartPan(ek::Camera& camera, const ek::Touch& touch) {
    ek::Vec3 point;
    if (!GroundPointUnder(camera, touch.position, point)) return;  // tried again next frame
    RefreshBoxIfLimitsChanged();
    clickedCell2 = point;
    state = EnumState::mov;
}

void CameraRotate::Pan(ek::Camera& camera, const ek::Touch& touch) {
    ek::Vec3 point;
    if (!GroundPointUnder(camera, touch.position, point)) return;
    ek::GameObject& object = camera.gameObject();
    // Moving by the difference keeps the first ground point under the finger.
    const ek::Vec3 position = object.Position();
    object.SetPosition(position + KeepInsideBox(position, clickedCell2 - point));
}

void CameraRotate::OnStartRotation(ek::Camera& camera, const ek::Touch& first,
                                   const ek::Touch& second) {
    const ek::Vec2 v = first.position - second.position;
    distanceFingersForZoomBegin = distanceFingersForZoomCur = glm::length(v);
    ek::GameObject& object = camera.gameObject();
    cameraRotationYBeg = object.EulerAngles().y + AtanDegrees(v);
    ek::Vec3 pivot;
    if (GroundPointUnder(camera, ek::Vec2(camera.ViewportSize()) * 0.5f, pivot)) {
        pivotPointOnRotate = pivot;
        // Measured from where the camera stands, so the first turn frame does not jump.
        tmpVector3.z = -glm::length(object.Position() - pivot);
    }
    distancePlaneCamera = CurrentDistance();
    state = EnumState::rotate;
    m_iFingerID1 = first.fingerId;
    m_iFingerID2 = second.fingerId;
}

void CameraRotate::TurnAndZoom(ek::Camera& camera, const ek::Touch& first,
                               const ek::Touch& second) {
    const ek::Vec2 v = first.position - second.position;
    distanceFingersForZoomCur = glm::length(v);
    const float psi = cameraRotationYBeg - AtanDegrees(v);
    const ek::Quat rotation = ek::QuatFromEulerDegrees({kTiltDegrees, psi, 0.0f});
    ShowTurn(psi);
    tmpVector3 = {0.0f, 0.0f,
                  -ZoomedDistance(distanceFingersForZoomCur - distanceFingersForZoomBegin)};
    ek::GameObject& object = camera.gameObject();
    object.SetRotation(rotation);
    object.SetPosition(pivotPointOnRotate + rotation * tmpVector3);
}

float CameraRotate::ZoomedDistance(float pinchPixels) const {
    const float wanted = distancePlaneCamera - pinchPixels / kPinchPixelsPerUnit;
    const float current = CurrentDistance();
    const ek::Vec2 range = ZoomRange();
    if (current >= range.x && current <= range.y) return std::clamp(wanted, range.x, range.y);
    // Outside the range (its greatest was lowered): only a zoom back towards it is taken, up to
    // the range's far side.
    if (current > range.y) return wanted < current ? std::max(wanted, range.x) : current;
    return wanted > current ? std::min(wanted, range.y) : current;
}

void CameraRotate::ShowTurn(float psiDegrees) {
    if (m_OnRotateCamera) m_OnRotateCamera(psiDegrees);
    for (const ek::Handle<ek::GameObject>& label : {m_BonusText1, m_BonusText2}) {
        ek::GameObject* object = label.Get();
        if (!object) continue;
        const ek::Vec3 euler = object->EulerAngles();
        object->SetEulerAngles({euler.x, psiDegrees, euler.z});
    }
}

void CameraRotate::MoveCameraWhenNearBorder() {
    ek::Camera* camera = ResolveCamera();
    if (!camera) return;
    ek::Engine& e = engine();
    const std::vector<ek::Touch> touches = HeldTouches(e.input());
    if (touches.empty()) return;
    const ek::Vec2 screen(glm::max(camera->ViewportSize(), ek::IVec2(1)));
    const ek::Vec2 at = touches.front().position / screen;
    ek::GameObject& object = camera->gameObject();
    const float psi = object.EulerAngles().y * ek::kDegToRad;
    const ek::Vec3 away(std::sin(psi), 0.0f, std::cos(psi));  // up the screen
    const ek::Vec3 right(std::cos(psi), 0.0f, -std::sin(psi));
    ek::Vec3 step(0.0f);
    if (at.y > 1.0f - kEdgeFraction) step += away;
    if (at.y < kEdgeFraction) step -= away;
    if (at.x > 1.0f - kEdgeFraction) step += right;
    if (at.x < kEdgeFraction) step -= right;
    if (step == ek::Vec3(0.0f)) return;
    step *= kEdgeDriftSpeed * e.time().UnscaledDeltaTime();
    RefreshBoxIfLimitsChanged();
    const ek::Vec3 position = object.Position();
    object.SetPosition(position + KeepInsideBox(position, step));
}

}  // namespace keel
