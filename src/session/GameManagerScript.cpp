/*
 * Steers a play session: player commands act on one selected piece, and each step is passed on to
 * the fields, crane, rotation panel, sounds and undo history. A piece is lifted, moved over the
 * storage or the ship, judged at the new column, then laid down, and the hooks tell tutorials and
 * level drivers about it. The movement limits and the border set by InitLimits decide which field
 * a column belongs to, so they must be computed before pieces are moved. Undo and hints work on
 * records of both fields: undo empties and refills them, while a hint only reads them. Parts of
 * the scene may be missing, and most calls on them are guarded by a null check.
 */
#include "session/GameManagerScript.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "hud/BalanceMeter.h"
#include "hud/ButtonToHangar.h"
#include "hud/ProgressBar.h"
#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "platform/app/Engine.h"
#include "platform/core/Rounding.h"
#include "platform/core/SettingsStore.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "playfield/MovingLimits.h"
#include "playfield/NextMoveSource.h"
#include "run/SceneFlow.h"
#include "session/HintView.h"
#include "session/ILevelMode.h"
#include "session/ManagerShipIcon.h"
#include "session/PieceCues.h"
#include "session/PlayCues.h"
#include "session/WaveMovingScript.h"

namespace keel {

namespace {

constexpr float kMoveSeconds = 0.2f;
constexpr float kLeanSeconds = 0.5f;
constexpr int32_t kLiftClearance = 2;  // layers above the highest top
// The camera's greatest distance grows past this many columns.
constexpr int32_t kCameraNearExtent = 20;

// The slot is a function-local static, built on first use, so a maker bound during static
// initialisation already finds it constructed.
GameManagerScript::BonusTutorialAttach& BonusTutorial() {
    static GameManagerScript::BonusTutorialAttach attach;
    return attach;
}

}  // namespace

// The order matters: the ships and the undo setting are in place before the level manager is made,
// because the manager receives this controller, and the tutorial check comes later because it
// attaches a tutorial only when there is a manager.
void GameManagerScript::Start() {
    ek::Engine& e = engine();
    SceneFlow::s_szObjectName.clear();  // the hangar shows the locomotive being repaired
    e.physics().SetContactIgnoreTags({kShadowTag});
    // The storage belongs to the scene, so it learns of its controller here; the ships get the
    // same link in CreateShip.
    if (CustomField* storage = m_Storage.Get()) storage->m_GameManager = this;
    m_Ship = CreateShip(ek::Quat(1.0f, 0.0f, 0.0f, 0.0f), true);
    m_Ship2 = CreateShip(spawnRotShip, false);
    if (const ILevelMode* mode = ILevelMode::Current(); mode && !m_bWithoutLevel)
        m_MoveHistory.m_bEnabled = mode->TakesMovesBack();
    CreateLevelManager();
    CheckTutorials();
    if (m_buttonToHangar) m_buttonToHangar->NotifyChangeMoney();
}

void GameManagerScript::CreateLevelManager() {
    // A manager that was set beforehand is kept as it is, and Init is not called on it here.
    if (m_GlobalLevelManager || m_bWithoutLevel) return;  // set by whoever built the scene
    const ILevelMode* mode = ILevelMode::Current();
    if (!mode) return;
    m_GlobalLevelManager = mode->CreateManager(*this);
    // A kind makes its manager only when the scene has the pool it needs.
    PoolCargos* pool = m_PoolCargos.Get();
    if (m_GlobalLevelManager && pool) m_GlobalLevelManager->Init(*pool, *this);
}

// Both ships come from the same template and start at the same place; they differ in rotation and
// in `current`. The waiting ship is inactive and not ready for pieces. Returns null on failure, so
// users of m_Ship and m_Ship2 must allow for a missing ship.
CustomField* GameManagerScript::CreateShip(const ek::Quat& rotation, bool current) {
    ek::Scene& scene = gameObject().GetScene();
    ek::GameObject* object = engine().templates().Instantiate(scene, kShipTemplate);
    if (!object) return nullptr;  // logged by the registry; play goes on without that ship
    CustomField* ship = object->GetComponent<CustomField>();
    if (!ship) {
        spdlog::error("Template \"{}\" is not a field", kShipTemplate);
        // Without this the unusable instance would stay behind in the scene.
        object->Destroy();
        return nullptr;
    }
    ship->m_isShip = true;
    ship->m_GameManager = this;
    ship->m_ReadyAfterExchangeShip = current;
    object->SetLocalPosition(spawnPosShip);
    object->SetLocalRotation(rotation);
    // Activated last, when the role, the controller link and the position are already set.
    object->SetActive(current);
    return ship;
}

// The answer depends on the stored setting alone: it is true even when no tutorial was attached
// for want of a level or a bound maker. The setting is only read here, not marked.
bool GameManagerScript::CheckTutorials() {
    const bool due = engine().settings().GetInt(kBonusTutorialShownKey, 0) == 0;
    // A scene that stages its own fields plays no level: nothing to teach there.
    if (due && m_GlobalLevelManager && BonusTutorial()) BonusTutorial()(*this);
    return due;
}

// One slot serves the whole program: a later call replaces the earlier maker, and an empty
// function leaves nothing to attach.
void GameManagerScript::BindBonusTutorial(BonusTutorialAttach attach) {
    BonusTutorial() = std::move(attach);
}

void GameManagerScript::OnApplicationQuit() {
    // Without a level there is nothing of a level to keep; nor once the level was closed (won,
    // restarted or left), whose snapshot is already gone.
    const bool closed = m_MainCameraScript && m_MainCameraScript->IsSnapshotClosed();
    if (m_GlobalLevelManager && !closed)
        LevelSerializer::Serialize(m_Storage.Get(), m_Ship.Get(), m_MoveHistory.Steps());
    // Kept outside the condition, so progress is saved even when no level snapshot is written.
    GameMoney::SaveFile();
}

// ---- commands ----

CustomCargo* GameManagerScript::CargoFreeToAct() const {
    CustomCargo* cargo = m_SelectedCargo.Get();
    if (!cargo || cargo->m_LayDown || cargo->m_isMooving) return nullptr;
    return cargo;
}

void GameManagerScript::RotateSelected(CustomCargo::Direction direction) {
    CustomCargo* cargo = CargoFreeToAct();
    if (!cargo) return;
    // Set only after the check above, so a refused command cannot leave the panel waiting for a
    // turn that never starts.
    if (PanelRotation* panel = m_PanelRotation.Get()) panel->SetWaitingState(true);
    // The hook's turn counter follows the horizontal turns.
    if (direction != CustomCargo::Direction::UpsideDown)
        if (CraneElement* hook = m_CraneElement.Get())
            hook->NotifyChangeRotation(direction == CustomCargo::Direction::Clockwise);
    cargo->RotatePlus(direction);
}

void GameManagerScript::RotateSelectedCargoClockwise() {
    RotateSelected(CustomCargo::Direction::Clockwise);
}

void GameManagerScript::RotateSelectedCargoNotClockwise() {
    RotateSelected(CustomCargo::Direction::NotClockwise);
}

void GameManagerScript::RotateSelectedCargoUpsideDown() {
    RotateSelected(CustomCargo::Direction::UpsideDown);
}

void GameManagerScript::LayDownCargo() {
    CustomCargo* cargo = CargoFreeToAct();
    if (!cargo) return;
    // A move under way ends where it was going, and counts, before the piece goes down.
    m_moveTween.Complete();
    cargo->OnUnSelectCargo(nullptr);
}

// Clamps the column, hands the piece to the field found there, then slides it while the logical
// position changes at once. It does not go through CargoFreeToAct: a resting piece is refused, but
// m_isMooving is not looked at.
void GameManagerScript::MoveSelectedCargo(const ek::IVec3& newCoord) {
    CustomCargo* cargo = m_SelectedCargo.Get();
    if (!cargo || cargo->m_LayDown) return;
    // The limits keep z in their y member. With limits of 0 to 12, a request for column 15 ends at
    // 12. std::clamp needs minimum <= maximum; until InitLimits has run both are 0, so any request
    // ends at column (0, 0).
    const int32_t x = std::clamp(newCoord.x, m_LimitMovingMinimum.x, m_LimitMovingMaximum.x);
    const int32_t z = std::clamp(newCoord.z, m_LimitMovingMinimum.y, m_LimitMovingMaximum.y);
    CustomField* target = FieldAtColumn(x);
    if (!target) {
        spdlog::error("MoveSelectedCargo: no field to carry the piece over");
        return;
    }

    CustomField* current = cargo->m_ParentField.Get();
    // A carried piece stands in the list of the field it is over, and in that list only.
    // RebuildFields and ShowHint walk both lists, so a piece listed twice would be returned to the
    // pool or counted twice.
    if (current != target) {
        if (current) current->RemoveCargo(*cargo);
        target->m_listCargos.push_back(cargo);
        cargo->m_ParentField = target;
        if (ek::GameObject* shadow = cargo->m_shadowGrid.Get())
            if (GridObject* grid = target->m_GridPlane.Get()) {
                shadow->SetParent(&grid->gameObject());
                // With no rotation of its own the shadow lines up with the new grid plane, however
                // that field is turned.
                shadow->SetLocalRotation(ek::Quat(1.0f, 0.0f, 0.0f, 0.0f));
            }
    }

    // A move cut short by the next one still counts as made: the tutorials count moves.
    if (m_moveTween.IsActive()) {
        // Killed rather than completed, so the new slide starts from where the piece is now
        // instead of jumping to the old target first.
        m_moveTween.Kill();
        // Raised before m_currentPos changes below, so listeners still read the target of the move
        // that was cut short, although the parent field may already be the new one.
        OnCargoMovedExternalEvent();
    }
    const ek::Vec3 carried(static_cast<float>(x), static_cast<float>(cargo->m_heightOfLoad),
                           static_cast<float>(z));
    ek::TweenManager& tweens = engine().tweens();
    ek::Sequence& move = tweens.CreateSequence(*this);  // its callbacks go with the controller
    move.Append(ek::DOLocalMove(tweens, cargo->gameObject(), carried, kMoveSeconds));
    move.OnUpdate([this] { AlignPanelRotation(); });
    move.OnComplete([this] { OnCargoMovedExternalEvent(); });
    // Kept so that the next move, a lay-down or an undo can end this slide early.
    m_moveTween = move;

    // The destination counts from now on, while the object needs kMoveSeconds to get there. The y
    // given by the caller is stored unclamped; the height shown comes from m_heightOfLoad instead.
    cargo->m_currentPos = {x, newCoord.y, z};
    // Comes last, since the judgement must see the new field and the new position.
    JudgeLayDown(*cargo);
}

// ---- queries ----

int32_t GameManagerScript::GetMaxHeight() const {
    const CustomField* storage = m_Storage.Get();
    const CustomField* ship = m_Ship.Get();
    // A missing field counts as height 0. With tops of 3 and 5 the answer is 5 + 2 = 7; with no
    // fields at all it is 2.
    const int32_t top =
        std::max(storage ? storage->m_iCurrentHeight : 0, ship ? ship->m_iCurrentHeight : 0);
    return top + kLiftClearance;
}

namespace {

// Where a ray meets the horizontal plane at height y, in the grid plane's own frame.
bool GridPointAtHeight(const ek::Ray& ray, const ek::GameObject& grid, float y, ek::Vec3& out) {
    // The ray and the plane are in world space; only the point found is turned into the grid's
    // frame. When the ray misses the plane, `out` is left untouched.
    float t = 0.0f;
    const ek::Plane plane = ek::Plane::FromNormalAndPoint({0.0f, 1.0f, 0.0f}, {0.0f, y, 0.0f});
    if (!ek::IntersectRayPlane(ray, plane, t)) return false;
    out = grid.InverseTransformPoint(ray.PointAt(t));
    return true;
}

// Cells are centred on whole coordinates, so a local x of 2.4 falls in cell 2 and 2.6 in cell 3;
// truncating would shift the border between cells by half a cell.
ek::IVec2 CellOfGridPoint(const ek::Vec3& local) {
    return {ek::RoundHalfEven(local.x), ek::RoundHalfEven(local.z)};
}

// The field column the ray shows on the field's surface: first on its floor, then on the top of
// the column found there, so that a tall stack is met at its top.
bool FieldColumnUnder(const ek::Ray& ray, const CustomField& field, ek::IVec2& out) {
    const GridObject* grid = field.m_GridPlane.Get();
    if (!grid) return false;
    const ek::GameObject& plane = grid->gameObject();
    const float floorY = plane.Position().y;
    ek::Vec3 local;
    if (!GridPointAtHeight(ray, plane, floorY, local)) return false;
    ek::IVec2 column = CellOfGridPoint(local);
    // The point on the floor decides whether the field is met at all; the step below can only
    // change which column is meant. This check also keeps the height map from being read outside
    // the field.
    if (!field.ContainsColumn(column)) return false;
    // Heights are in layers of one unit: a floor at -0.5 with a column of height 3 puts the top at
    // 2.5.
    const float top = floorY + static_cast<float>(field.m_state.heightMap.At(column.x, column.y));
    // A single refinement: the column found at this height may have another height of its own,
    // which is not followed further. If the point leaves the field, the floor's column stands.
    if (GridPointAtHeight(ray, plane, top, local) && field.ContainsColumn(CellOfGridPoint(local)))
        column = CellOfGridPoint(local);
    out = column;
    return true;
}

}  // namespace

bool GameManagerScript::ColumnUnderScreenPoint(const ek::Camera& camera, ek::Vec2 screenPx,
                                               ek::IVec2& column) const {
    const ek::Ray ray = camera.ScreenPointToRay(screenPx);
    // The storage is tried first, so it wins when the ray would show a column on both fields.
    for (const CustomField* field : {m_Storage.Get(), m_Ship.Get()}) {
        ek::IVec2 fieldColumn;
        if (!field || !FieldColumnUnder(ray, *field, fieldColumn)) continue;
        // The column is counted from the field's own corner, and adding the minimal point gives
        // the play-grid column: (2, 3) on a field starting at x 10, z 1 becomes (12, 4).
        column =
            fieldColumn + ek::IVec2(field->m_PosOfMinimalPoint.x, field->m_PosOfMinimalPoint.z);
        return true;
    }
    return false;
}

CustomField* GameManagerScript::FieldAtColumn(int32_t x) const {
    // The border column itself belongs to the ship: with a border of 8, column 7 is the storage
    // and column 8 the ship. The result is null when that field is missing.
    return x < m_BorderBetweenFields ? m_Storage.Get() : m_Ship.Get();
}

bool GameManagerScript::ShowsShadowAt(const CustomCargo& cargo, const ek::IVec3& position) const {
    const CustomField* field = FieldAtColumn(position.x);
    if (!field) return false;
    // One cell over the field is enough. The whole shape is tested against the field chosen by
    // `position`, so a cell that reaches over the other field does not count for that one.
    return std::any_of(cargo.m_currentShape.begin(), cargo.m_currentShape.end(),
                       [&](const ek::IVec3& cell) {
                           return field->ContainsColumn(field->FieldColumn(position + cell));
                       });
}

// Derives the limits, the border and the camera's range from the places and sizes of both fields,
// so it has to run again when a field is moved or resized. If either is missing, the old values
// stay.
void GameManagerScript::InitLimits() {
    const CustomField* storage = m_Storage.Get();
    const CustomField* ship = m_Ship.Get();
    if (!storage || !ship) {
        spdlog::error("InitLimits: the storage or the ship is missing");
        return;
    }
    const ek::IVec3& s = storage->m_PosOfMinimalPoint;
    const ek::IVec3& p = ship->m_PosOfMinimalPoint;
    const ek::IVec3& sSize = storage->m_GridSize;
    const ek::IVec3& pSize = ship->m_GridSize;
    const MovingLimits limits = MovingLimits::Between(s, sSize, p, pSize);
    m_LimitMovingMinimum = limits.minimum;
    m_LimitMovingMaximum = limits.maximum;
    m_BorderBetweenFields = limits.border;

    const ek::IVec2 lo = m_LimitMovingMinimum;
    const ek::IVec2 hi = m_LimitMovingMaximum;
    // Each pair is (x, z), so the y of a corner is written to the z of the camera limit below.
    const ek::IVec2 corners[4] = {{hi.x, hi.y}, {hi.x, lo.y}, {lo.x, hi.y}, {lo.x, lo.y}};
    for (int i = 0; i < 4; ++i) {
        m_CameraLimits.m_limitRealWorld[i].x = static_cast<float>(corners[i].x);
        m_CameraLimits.m_limitRealWorld[i].z = static_cast<float>(corners[i].y);
    }
    const int32_t extent = std::max({pSize.z + p.z, sSize.z + s.z, sSize.x + p.x + pSize.x});
    // Past 20 columns only half of the excess is added, in whole numbers: an extent of 18 gives
    // 20, 23 gives 20 + 3 / 2 = 21, and 30 gives 25.
    m_CameraLimits.m_limitDistanceCamera.y = static_cast<float>(
        extent < kCameraNearExtent ? kCameraNearExtent
                                   : (extent - kCameraNearExtent) / 2 + kCameraNearExtent);
}

// ---- hooks ----

void GameManagerScript::RaiseCargoHook(const OnCargoExternalEvent& hook) {
    // Without a selected piece nothing is raised, so the selection has to be set before a hook is
    // raised and cleared only after it.
    if (CustomCargo* cargo = m_SelectedCargo.Get()) hook.Invoke(*cargo);
}

void GameManagerScript::OnSelectCargoExternalEvent() {
    RaiseCargoHook(m_OnSelectCargoExternalEvent);
}

void GameManagerScript::OnCargoMovedExternalEvent() {
    RaiseCargoHook(m_OnCargoMovedExternalEvent);
}

void GameManagerScript::OnCargoRotateExternalEvent() {
    RaiseCargoHook(m_OnCargoRotateExternalEvent);
}

void GameManagerScript::OnPutCargoExternalEvent(CustomCargo& cargo) {
    // Noted before the listeners run, so the history gets the fields as the put left them,
    // whatever a listener then changes.
    m_MoveHistory.NotePut(CurrentFields());
    // Its listeners include the review prompt, prepared when one piece is left in the storage
    // (MainCameraScript).
    m_OnPutCargoExternalEvent.Invoke(cargo);
}

// ---- what the pieces ask for ----

void GameManagerScript::ShowPlacementError(const std::string& phraseName) {
    if (PanelRotation* panel = m_PanelRotation.Get()) panel->SetErrorText(phraseName);
    // Heard once as the piece moves onto a place it cannot go down, not at every cell after.
    if (!phraseName.empty() && phraseName != m_shownPlacementError) RaisePlayCue(PlayCue::Refused);
    // Stored even when empty: a piece that goes from a fault to a free place and back to the same
    // fault is heard a second time.
    m_shownPlacementError = phraseName;
}

void GameManagerScript::ShowShipTilt(CustomField& ship, const ShipTilt& tilt) {
    if (WaveMovingScript* waves = ship.m_WaveSubobject.Get())
        waves->MakeWaveMoving(tilt.pitchState, tilt.force, false);
    if (ek::GameObject* body = ship.m_ShipBody.Get())
        ek::DOLocalRotate(engine().tweens(), *body, ek::QuatFromEulerDegrees(tilt.bodyEulerDegrees),
                          kLeanSeconds);
    RotateShipIcon(tilt.roll, tilt.pitch);
    ShowShipLoad(ship);
}

void GameManagerScript::ShowShipLoad(const CustomField& ship) {
    if (&ship != m_Ship.Get()) return;
    // The load is not capped: 30 of 40 gives 75 for the bar and 0.75 for the meter, while 50 of 40
    // gives 125 and 1.25. A capacity of 0 counts as no load, which avoids a division by zero.
    const float percent = ship.m_iMaxCapacity > 0
                              ? static_cast<float>(ship.m_iCurrentWeght) * 100.0f /
                                    static_cast<float>(ship.m_iMaxCapacity)
                              : 0.0f;
    if (BalanceMeter* meter = m_BalanceMeter.Get()) meter->ShowLoad(percent / 100.0f);
    if (ProgressBar* bar = m_ShipCapacity) bar->UpdateValues(percent, ship.GetCurrentPrice());
}

void GameManagerScript::ShowShipLevelAtOnce(CustomField& ship) {
    if (WaveMovingScript* waves = ship.m_WaveSubobject.Get())
        waves->MakeWaveMoving(EnumOnShipPosition::middle, EnumForcePosition::middleFrontToDown,
                              true);
}

bool GameManagerScript::OnCargoLiftStarted(CustomCargo& cargo, int32_t columnHeight) {
    // The fields as they were before the lift (the piece counts where it was taken from) may
    // be taken back to once it is laid.
    m_MoveHistory.NoteLift(CurrentFields());
    // Each lift starts with no known fault, so the first one is heard even if the previous piece
    // ended on the same phrase.
    m_shownPlacementError.clear();
    RaisePlayCue(PlayCue::Lift);
    m_CargoChoreography.Lift(cargo, columnHeight);
    return true;
}

bool GameManagerScript::OnCargoTurnStarted(CustomCargo& cargo, bool upsideDown,
                                           float turningCraneReach) {
    RaisePlayCue(PlayCue::Turn);
    m_CargoChoreography.Turn(cargo, upsideDown, turningCraneReach);
    return true;
}

// The undo history is not touched here; the put is noted in OnPutCargoExternalEvent.
bool GameManagerScript::OnCargoDropStarted(CustomCargo& cargo, const ek::Vec3& target) {
    RaisePlayCue(PlayCue::Lay);
    m_CargoChoreography.Drop(cargo, target);
    return true;
}

bool GameManagerScript::OnCargoLanded(CustomCargo& cargo) {
    RaisePlayCue(PlayCue::Landing);
    m_CargoChoreography.Land(cargo);
    return true;
}

void GameManagerScript::RotateShipIcon(float x, float y) {
    if (ManagerShipIcon* icon = m_ManagerShipIcon.Get()) icon->RotateShipIcon(x, y);
    if (BalanceMeter* meter = m_BalanceMeter.Get()) meter->ShowTilt(x, y);
}

// Only the handles change places, not the objects: from here on LiftingCrane answers the part that
// helped with the turn.
void GameManagerScript::SwapCraneParts() {
    std::swap(m_CraneElement, m_CraneRotation);
}

void GameManagerScript::JudgeLayDown(CustomCargo& cargo) {
    // Must come before the button is updated, because the judging renews the m_LayDownAvailable
    // that is read next.
    cargo.AlignShadowCells(false);
    if (PanelRotation* panel = m_PanelRotation.Get())
        panel->ActualLayDownButton(cargo.m_LayDownAvailable, true);
}

void GameManagerScript::JudgeCarriedPieceAgain() {
    if (CustomCargo* carried = GetSelectedCargo(); carried && !carried->m_LayDown)
        JudgeLayDown(*carried);
}

void GameManagerScript::AlignPanelRotation() {
    PanelRotation* panel = m_PanelRotation.Get();
    CustomCargo* cargo = m_SelectedCargo.Get();
    ek::Camera* camera = m_MainCamera.Get();
    if (!panel || !cargo || !camera) return;
    panel->FollowPiece(*camera, *cargo);
}

bool GameManagerScript::NotifyShipAligned(CustomField& ship) {
    // True means that the next stage was offered or begun, not that the ship has already left.
    // Without a level manager there are no stages, so the answer is false.
    if (!m_GlobalLevelManager || !m_GlobalLevelManager->CheckNextStageNeeded(ship)) return false;
    // The scene-flow controller offers the send-ship panel (which sends a logic ship at once);
    // without one the ship goes anyway.
    if (m_MainCameraScript)
        m_MainCameraScript->ShowPanelExchangeShip(true);
    else
        ForceShipExchange();
    return true;
}

// ---- taking moves back, and hints ----

MoveHistory::Fields GameManagerScript::CurrentFields() const {
    const CustomField* storage = m_Storage.Get();
    const CustomField* ship = m_Ship.Get();
    // Both fields or nothing: an empty result is returned rather than a record with one field
    // missing.
    if (!storage || !ship) return {};
    return LevelSerializer::MakeSerial(*storage, *ship).fieldInfo;
}

void GameManagerScript::Say(const char* phraseName) {
    if (PieceCues* cues = m_PieceCues.Get()) cues->Say(phraseName);
}

void GameManagerScript::DropCarriedPiece() {
    // Killed first, so the slide cannot go on moving a piece that is about to be returned to the
    // pool. Its moved hook is not raised either, as the move is being dropped.
    m_moveTween.Kill();
    m_SelectedCargo = nullptr;
    if (PanelRotation* panel = m_PanelRotation.Get()) panel->Show(false);
    // Both parts are reset because an upside-down turn may have exchanged their roles.
    for (CraneElement* crane : {m_CraneElement.Get(), m_CraneRotation.Get()})
        if (crane) crane->ResetCrane();
}

// Empties both fields completely and fills them again from the records. Pointers to pieces are
// stale afterwards, so callers must first let go of the selection, the highlights and the hint, as
// UndoLastPut does.
void GameManagerScript::RebuildFields(const MoveHistory::Fields& fields) {
    CustomField* storage = m_Storage.Get();
    CustomField* ship = m_Ship.Get();
    PoolCargos* pool = m_PoolCargos.Get();
    if (!storage || !ship || !pool) return;
    for (CustomField* field : {storage, ship}) {
        // A copy, because RemoveCargo changes the list that the loop would otherwise be walking.
        const std::vector<CustomCargo*> pieces = field->m_listCargos;
        for (CustomCargo* cargo : pieces) {
            field->RemoveCargo(*cargo);
            // The pool hands pieces out again, so these sets are emptied lest the next use start
            // with old entries.
            cargo->m_setAtUp.Clear();
            cargo->m_setAtDown.Clear();
        }
        pool->ReturnObjects(pieces);
    }
    std::vector<OneFieldInfo> records;
    for (const LevelSerializer::FieldInfo& field : fields)
        records.push_back(field.GetOneFieldInfo());
    // The game-over answer is not used: the position being restored was already in play.
    AppendCargosToFieldsAndTrueIfGameover(records, true);
    storage->GlobalUpdateAfterInit();
    ship->GlobalUpdateAfterInit();
    // The tilt depends on the refilled ship, so it follows the updates. An empty ship passes null,
    // since back() on an empty list is undefined.
    ship->CalcTiltAndRotate(ship->m_listCargos.empty() ? nullptr : ship->m_listCargos.back(), true);
}

bool GameManagerScript::UndoLastPut() {
    if (!m_MoveHistory.m_bEnabled) return false;
    const CustomCargo* carried = m_SelectedCargo.Get();
    // A rebuild now would take the piece away from a running step, or refill a ship that is still
    // sailing.
    if (m_bShipExchangeRunning || (carried && carried->m_isMooving)) return false;
    if (m_MoveHistory.Empty()) {
        Say("UndoNothing");
        return false;
    }
    // The hint belongs to the position that is about to disappear.
    if (HintView* hint = m_HintView.Get()) hint->Clear();
    // Every piece goes back to the pool: no highlight may stay on one.
    if (PieceCues* cues = m_PieceCues.Get()) {
        cues->FocusOn(nullptr);
        cues->HoverOver(nullptr);
    }
    // Has to precede the rebuild, which returns the carried piece to the pool along with the
    // others.
    DropCarriedPiece();
    RebuildFields(m_MoveHistory.TakeLast());
    return true;
}

bool GameManagerScript::ShowHint() {
    if (!m_MoveHistory.m_bEnabled || m_bShipExchangeRunning) return false;
    // The position with its pieces in the order the answer counts them: the storage's, then the
    // ship's; a piece in hand counts where it was lifted.
    std::vector<OneFieldInfo> position;
    std::vector<CustomCargo*> pieces;
    for (CustomField* field : {m_Storage.Get(), m_Ship.Get()}) {
        if (!field) return false;
        OneFieldInfo record;
        record.m_ID = field->m_isShip ? kShipFieldId : kStorageFieldId;
        record.fieldSize = field->m_GridSize;
        // Both lists are searched for each field, because a carried piece is listed where it
        // hovers: one lifted from the storage and held over the ship is in the ship's list but
        // counts for the storage.
        for (CustomField* holder : {m_Storage.Get(), m_Ship.Get()})
            for (CustomCargo* cargo : holder->m_listCargos) {
                const CustomField* home =
                    cargo->m_LayDown ? cargo->m_ParentField.Get() : cargo->m_startParentField.Get();
                if (home != field) continue;
                record.listOfCargos.push_back(cargo->GetCargoInfo());
                // Filled in step with the records, so the answer's index can be used on it
                // directly: with three storage pieces and two on the ship, index 3 is the first of
                // the ship's.
                pieces.push_back(cargo);
            }
        position.push_back(record);
    }
    const NextMoveAnswer answer = AskNextMove(position);
    if (answer.kind == NextMoveAnswer::Kind::deadEnd) {
        Say("HintDeadEnd");
        return false;
    }
    // The index is checked at both ends before it is used below; a negative one is ruled out
    // before the cast to size_t would turn it into a huge number.
    const bool known = answer.kind == NextMoveAnswer::Kind::move && answer.piece >= 0 &&
                       static_cast<size_t>(answer.piece) < pieces.size();
    HintView* view = m_HintView.Get();
    CustomField* target = answer.toShip ? m_Ship.Get() : m_Storage.Get();
    if (!known || !view || !target) {
        Say("HintNotFound");
        return false;
    }
    view->Show(*pieces[static_cast<size_t>(answer.piece)], *target, answer);
    return true;
}

}  // namespace keel
