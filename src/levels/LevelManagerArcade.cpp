/*
 * Builds one arcade level inside the play scene and then feeds pieces into its storage. Init
 * repairs the saved stage, obtains a driver, sizes both fields either from an accepted snapshot or
 * from the driver, and fills them; the order matters, because pieces need fields that already have
 * their size, position and limits. Afterwards a put-down event that finds the storage empty makes
 * the driver supply more cargo, and AppendNewCargo scans for a place from a cursor kept between
 * calls. The session's other questions go to the driver, with empty answers while there is none,
 * except the test for a finished ship, which is decided here.
 */
#include "levels/LevelManagerArcade.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "levels/Level2Arcade.h"
#include "levels/LevelLogic.h"
#include "levels/LevelModes.h"
#include "levels/SnapshotLayout.h"
#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "platform/app/Engine.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/PoolCargos.h"
#include "run/ConfigSingleton.h"
#include "run/CurrentLevelInfo.h"
#include "session/GameManagerScript.h"
#include "session/ILevelFlow.h"

namespace keel {
namespace {

// What a saved arcade field may be: the storage never outgrows its maximum, and a ship never
// outgrows what the generator makes.
constexpr int32_t kMaxShipWidth = 9;
constexpr int32_t kMaxShipDepth = 12;
// Compared with the squared length of the Euler angles, so a turn shorter than 0.00001 degrees
// counts as none.
constexpr float kNoRotation = 1e-10f;

// Both ends are included, and a range whose max lies below its min contains nothing.
bool InRange(int32_t value, int32_t min, int32_t max) {
    return value >= min && value <= max;
}

// What is wrong with the saved fields themselves (sizes and limits), or nothing.
std::optional<std::string> FieldRecordProblem(const std::vector<OneFieldInfo>& fields) {
    const OneFieldInfo* storage = FindFieldRecord(fields, kStorageFieldId);
    const OneFieldInfo* ship = FindFieldRecord(fields, kShipFieldId);
    if (!storage || !ship) return "it lacks the storage or the ship";
    const ek::IVec3& s = storage->fieldSize;
    if (!InRange(s.x, 1, Level2Arcade::kStorageSize.x) ||
        !InRange(s.z, 1, Level2Arcade::kStorageSize.z) || s.y < 1)
        return fmt::format("its storage of {} x {} does not fit the arcade", s.x, s.z);
    const ek::IVec3& p = ship->fieldSize;
    if (!InRange(p.x, 1, kMaxShipWidth) || !InRange(p.z, 1, kMaxShipDepth) || p.y < 1)
        return fmt::format("its ship of {} x {} does not fit the arcade", p.x, p.z);
    // A height limit of 0 is accepted for both fields; for the storage, ConfigFieldsFromSnapshot
    // replaces it with the configured value. A ship 5 high may have a limit of 0 to 5.
    if (ship->m_iMaxCapacity < kDefaultCapacity || ship->m_iMaxHeight < 0 ||
        storage->m_iMaxHeight < 0 || ship->m_iMaxHeight > p.y)
        return "its ship or storage has a negative or impossible limit";
    return std::nullopt;
}

// Moves a snapshot that breaks the rules out of the way, so that it is neither restored nor
// lost.
void KeepSnapshotAside() {
    const std::filesystem::path file = LevelSerializer::GetDestination();
    if (file.empty()) return;
    std::filesystem::path aside = file;
    aside += ".rejected";
    // With an error code, rename reports failure here instead of throwing, so a file that cannot
    // be moved does not stop the level from starting.
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error)
        spdlog::error("The snapshot {} could not be moved aside: {}", file.string(),
                      error.message());
}

// The stage of the progress record brought into the level: a stage beyond the level's ships
// plays as its last ship.
bool RepairStage() {
    // Returns true when the stage was already valid and false when it had to be changed, which
    // Init uses to distrust the snapshot. With 3 ships the valid stages are 0 to 2, so a stored 5
    // becomes 2 and the result is false.
    GameMoney& money = GameMoney::GetInstance();
    const int32_t ships = Level2Arcade::MaxShips(money.levelArcade2);
    const int32_t stage = money.levelInsideLevelArcade2;
    if (InRange(stage, 0, ships - 1)) return true;
    spdlog::error("Arcade level {} has {} ships; stage {} of the progress record plays as {}",
                  money.levelArcade2, ships, stage, std::clamp(stage, 0, ships - 1));
    money.levelInsideLevelArcade2 = std::clamp(stage, 0, ships - 1);
    return false;
}

// The angles must be multiples of 90 degrees. At 45 degrees the entries of about 0.707 would round
// to 1 and the result would no longer be a rotation.
ek::Mat4 RotationFromEuler(const ek::Vec3& degrees) {
    ek::Mat4 rotation = glm::mat4_cast(ek::QuatFromEulerDegrees(degrees));
    // Quarter turns: the matrix holds only 0 and +-1, free of rounding noise.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) rotation[c][r] = std::round(rotation[c][r]);
    return rotation;
}

// Being local to the function, the factory is constructed at the first call, so binding works even
// while other static objects are still being set up.
LevelManagerArcade::DriverFactory& TutorialDriverFactory() {
    static LevelManagerArcade::DriverFactory factory;
    return factory;
}

}  // namespace

void LevelManagerArcade::BindTutorialDriver(DriverFactory factory) {
    TutorialDriverFactory() = std::move(factory);
}

std::unique_ptr<ILevel> LevelManagerArcade::CreateDriver(const CurrentLevelInfo& level) {
    // The factory is tested before the call because calling an empty std::function throws. A null
    // result is a normal answer that Init handles.
    if (LevelModes::For(level.m_GlobalAskTypeLevel).tutorial)
        return TutorialDriverFactory() ? TutorialDriverFactory()(level) : nullptr;
    auto driver = std::make_unique<Level2Arcade>();
    driver->InitConstructor(*this);
    return driver;
}

// Having no save and having a bad save both give nothing, but a bad one is also logged and
// renamed. The field records are checked first, so the layout check runs on fields that exist and
// have sensible sizes.
std::optional<std::vector<OneFieldInfo>> LevelManagerArcade::RestorableSnapshot(
    PoolCargos& pool) const {
    if (!LevelModes::Current().keepsSnapshot) return std::nullopt;
    std::optional<LevelSerializer::Serial> serial = LevelSerializer::UnSerialize();
    if (!serial) return std::nullopt;
    std::vector<OneFieldInfo> fields = serial->GetFullStageConfig();
    std::optional<std::string> problem = FieldRecordProblem(fields);
    if (!problem) problem = FindSnapshotLayoutProblem(fields, ShapesFromPool(pool));
    if (!problem) return fields;
    spdlog::error("The arcade snapshot {} is kept aside, the level starts afresh: {}",
                  LevelSerializer::GetDestination().string(), *problem);
    KeepSnapshotAside();
    return std::nullopt;
}

// The snapshot must have passed RestorableSnapshot: both records are dereferenced here without a
// test.
void LevelManagerArcade::ConfigFieldsFromSnapshot(const std::vector<OneFieldInfo>& snapshot) const {
    CustomField& storage = *m_gameManager->m_Storage;
    CustomField& ship = *m_gameManager->m_Ship;
    const OneFieldInfo& savedStorage = *FindFieldRecord(snapshot, kStorageFieldId);
    const OneFieldInfo& savedShip = *FindFieldRecord(snapshot, kShipFieldId);
    // The storage ends just before x = 0. A saved width of 6 gives minX -6 and the columns -6 to
    // -1.
    const int32_t minX = -savedStorage.fieldSize.x;
    const int32_t height = savedStorage.m_iMaxHeight == 0 ? ConfigSingleton::GetInstance().par3
                                                          : savedStorage.m_iMaxHeight;
    storage.Init2(savedStorage.fieldSize, minX, 0, savedStorage.m_iMaxCapacity, height);
    ek::GameObject& root = storage.gameObject();
    root.SetLocalPosition({static_cast<float>(minX), root.LocalPosition().y, 0.0f});
    ship.Init(savedShip.fieldSize, savedShip.m_iMaxCapacity, savedShip.m_iMaxHeight);
    ship.m_iPrice = savedShip.m_iPrice;
}

// Takes x and z from the ship's minimal point and keeps the object's own height, so the ship must
// have been configured first.
void LevelManagerArcade::PlaceCurrentShip(CustomField& ship) const {
    ek::GameObject& object = ship.gameObject();
    const ek::IVec3& minimal = ship.m_PosOfMinimalPoint;
    object.SetLocalPosition(
        {static_cast<float>(minimal.x), object.LocalPosition().y, static_cast<float>(minimal.z)});
}

void LevelManagerArcade::Init(PoolCargos& poolCargos, GameManagerScript& gameManager) {
    m_gameManager = &gameManager;
    m_pool = &poolCargos;
    const CurrentLevelInfo& level = CurrentLevelInfo::Global();
    const bool tutorial = LevelModes::For(level.m_GlobalAskTypeLevel).tutorial;
    CustomField* storage = gameManager.m_Storage.Get();
    CustomField* ship = gameManager.m_Ship.Get();
    if (!storage || !ship) {
        spdlog::error("The arcade level cannot be built: the storage or the ship is missing");
        return;
    }
    // The stage is repaired before the driver is made, so whatever reads it from here on finds a
    // stage the level has. Tutorials do not use this stage and skip the repair.
    const bool stageKnown = tutorial || RepairStage();
    m_curLevel = m_DriverFactory ? m_DriverFactory(level) : CreateDriver(level);
    if (!m_curLevel) {
        spdlog::warn("No driver for arcade level kind {} yet: the play scene has no level",
                     static_cast<int32_t>(level.m_GlobalAskTypeLevel));
        return;
    }

    m_curLevel->Init(gameManager);
    // The pool has to be set up before the snapshot is examined, since that check takes the piece
    // shapes from it.
    poolCargos.InitObjectPool(m_curLevel->GetPrePoolInfo());
    std::optional<std::vector<OneFieldInfo>> snapshot;
    if (!tutorial) snapshot = RestorableSnapshot(poolCargos);
    // The snapshot may be sound in itself and still not fit: RepairStage has just changed the
    // stage, so these fields were saved for another one.
    if (snapshot && !stageKnown) {
        spdlog::error(
            "The arcade snapshot belongs to a stage the level does not have; it is "
            "kept aside");
        KeepSnapshotAside();
        snapshot.reset();
    }
    if (snapshot) {
        ConfigFieldsFromSnapshot(*snapshot);
    } else {
        m_curLevel->ConfigStorageAccordingStage(*storage, false);
        m_curLevel->ConfigShipAccordingStage(*ship);
    }
    PlaceCurrentShip(*ship);
    gameManager.InitLimits();

    const bool over = gameManager.AppendCargosToFieldsAndTrueIfGameover(
        snapshot ? *snapshot : m_curLevel->GetConfigLevel(), true);
    // The answer counts only for a restored snapshot, which may have been saved with the game
    // already lost. For a fresh level it is ignored.
    if (over && snapshot) OpenGameOver(true);
    // An empty ship shows 0 % and its own price; the send button follows the ship by itself.
    if (ship->m_listCargos.empty())
        gameManager.ShowShipLoad(*ship);
    else
        ship->CalcTiltAndRotate(ship->m_listCargos.back(), true);
    ship->GlobalUpdateAfterInit();
    storage->GlobalUpdateAfterInit();
    gameManager.m_OnStageStartEvent.Invoke();
    if (!tutorial)
        gameManager.m_OnPutCargoExternalEvent.Subscribe(*this,
                                                        [this](CustomCargo&) { OnCargoPut(); });
    m_curLevel->OnEverythingInitedNeedStart();
}

// Runs after each put-down but acts only once the storage is empty. The cursor is reset before the
// driver is asked, so pieces it adds through AppendNewCargo are scanned from the corner nearest
// the ship.
void LevelManagerArcade::OnCargoPut() {
    const CustomField* storage = m_gameManager->m_Storage.Get();
    if (!storage || !storage->m_listCargos.empty() || !m_curLevel) return;
    m_curPosAppendNewCargo = kCursorAfterEmpty;
    m_curLevel->AppendCargoWhenStorageIsEmpty();
}

// The weight must match exactly: with a limit of 20, both 19 and 21 leave the ship unfinished. The
// driver is not consulted.
bool LevelManagerArcade::CheckNextStageNeeded(CustomField& ship) {
    return ship.m_bIsAligned && ship.m_iCurrentWeght == ship.m_iMaxCapacity;
}

std::vector<OneFieldInfo> LevelManagerArcade::GetConfigLevel() {
    return m_curLevel ? m_curLevel->GetConfigLevel() : std::vector<OneFieldInfo>{};
}

void LevelManagerArcade::ConfigShipAccordingStage(CustomField& ship) {
    if (m_curLevel) m_curLevel->ConfigShipAccordingStage(ship);
}

void LevelManagerArcade::ConfigStorageAccordingStage(CustomField& storage, bool withAnimation) {
    if (m_curLevel) m_curLevel->ConfigStorageAccordingStage(storage, withAnimation);
}

ek::IVec2 LevelManagerArcade::GetMaximumSizeStorage() {
    return m_curLevel ? m_curLevel->GetMaximumSizeStorage() : ek::IVec2(0);
}

// Uses the polar method: a random point inside the unit circle is turned into a normal value, of
// which one of the two possible results is used. For bounds 0 and 6 the middle is 3 and the
// deviation 1; u = 0.5 and v = 0 give s = 0.25, a factor of about 3.33 and a result near 4.67.
float LevelManagerArcade::RandomGaussian(float minValue, float maxValue, ek::Random& random) {
    float u = 0.0f;
    float s = 0.0f;
    // s = 0 has no direction to scale: it is drawn again, as any point outside the circle.
    do {
        u = 2.0f * random.Value01() - 1.0f;
        const float v = 2.0f * random.Value01() - 1.0f;
        s = u * u + v * v;
    } while (s >= 1.0f || s == 0.0f);
    const float middle = (minValue + maxValue) / 2.0f;
    const float r = middle + ((maxValue - middle) / 3.0f) * u * std::sqrt(-2.0f * std::log(s) / s);
    // The bounds may come in either order, but std::clamp needs the lower one first, hence the min
    // and max.
    return std::clamp(r, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void LevelManagerArcade::ClampCursor(const CustomField& storage) {
    const ek::IVec3& minimal = storage.m_PosOfMinimalPoint;
    const ek::IVec3& size = storage.m_GridSize;
    ek::IVec3& cursor = m_curPosAppendNewCargo;
    // The height of the cursor plays no part. For a storage 6 wide and 4 deep with its minimal
    // point at (-6, 0, 0), x must be -6 to -1 and z 0 to 3; a cursor at x = -10000 moves to (-1,
    // 0, 0).
    const bool inside = InRange(cursor.x, minimal.x, minimal.x + size.x - 1) &&
                        InRange(cursor.z, minimal.z, minimal.z + size.z - 1);
    if (!inside) cursor = {minimal.x + size.x - 1, 0, minimal.z};
}

void LevelManagerArcade::AdvanceCursor(const CustomField& storage) {
    // Along the depth first, then one column away from the ship, wrapping at the far side.
    const ek::IVec3& minimal = storage.m_PosOfMinimalPoint;
    const ek::IVec3& size = storage.m_GridSize;
    ek::IVec3& cursor = m_curPosAppendNewCargo;
    // In a storage of columns -6 to -1 and rows 0 to 3, the path runs (-1, 0), (-1, 1) up to (-1,
    // 3), then (-2, 0), and from (-6, 3) back to (-1, 0). It passes each of the 24 cells once per
    // round, which is what ends the scan in AppendNewCargo.
    if (cursor.z < minimal.z + size.z - 1) {
        ++cursor.z;
        return;
    }
    cursor.z = minimal.z;
    cursor.x = cursor.x == minimal.x ? minimal.x + size.x - 1 : cursor.x - 1;
}

bool LevelManagerArcade::AppendNewCargo(const std::string& szObjectName, const ek::Vec3& rotation) {
    CustomField* storage = m_gameManager ? m_gameManager->m_Storage.Get() : nullptr;
    if (!storage || !m_pool || storage->m_GridSize.x <= 0 || storage->m_GridSize.z <= 0)
        return false;
    // Must come before the start cell is noted: from a cursor outside the storage the scan would
    // not come back to its start, and the loop would not end.
    ClampCursor(*storage);
    CustomCargo* cargo = m_pool->GetObject(szObjectName);
    if (!cargo) return false;  // logged by the pool
    // The default record goes on before the price, parent field and rotation, so it cannot
    // overwrite them. A piece of 4 cubes is then priced at 400.
    cargo->ApplyRecordValues(infoOneCargo{});
    cargo->m_iPrice = s_basePriceOfOneCube * static_cast<int32_t>(cargo->CubeCount());
    cargo->m_ParentField = storage;
    if (glm::dot(rotation, rotation) >= kNoRotation)
        cargo->m_CurrentState = RotationFromEuler(rotation);
    cargo->ImplementRotationState(false, true);

    using Placement = CustomCargo::TypeOfPlacement;
    // The first cell of each lesser grade is remembered during the scan and used only if the whole
    // round finds no good one.
    std::optional<ek::IVec3> firstYellow, firstRed, firstOver;
    m_StartPosAppendNewCargo = m_curPosAppendNewCargo;
    do {
        const ek::IVec3 cell = m_curPosAppendNewCargo;
        switch (cargo->IsCurrentCargoAvailableToPut(*storage, cell)) {
            case Placement::good:
                FactAppendCargo(*cargo, cell, false);
                // Moving on makes the next piece start its scan at the following cell. After a
                // full round without a good cell the cursor is back at its start instead and stays
                // there.
                AdvanceCursor(*storage);
                return true;
            case Placement::yellow:
                if (!firstYellow) firstYellow = cell;
                break;
            case Placement::red:
                if (!firstRed) firstRed = cell;
                break;
            case Placement::gameover:
                if (!firstOver) firstOver = cell;
                break;
            case Placement::notPossible:
                break;
        }
        AdvanceCursor(*storage);
    } while (m_curPosAppendNewCargo != m_StartPosAppendNewCargo);

    // A yellow cell wins over a red one even when the red one came earlier in the scan.
    if (firstYellow || firstRed) {
        FactAppendCargo(*cargo, firstYellow ? *firstYellow : *firstRed, false);
        return true;
    }
    // Still returns true, because the piece is placed; the lost game is reported later, when the
    // piece has finished growing.
    if (firstOver) {
        FactAppendCargo(*cargo, *firstOver, true);
        return true;
    }
    m_pool->ReturnObject(cargo);
    return false;
}

void LevelManagerArcade::FactAppendCargo(CustomCargo& cargo, const ek::IVec3& cell, bool gameover) {
    CustomField& storage = *m_gameManager->m_Storage;
    const ek::IVec3& minimal = storage.m_PosOfMinimalPoint;
    // The position is set first because the storage and the height calculation are handed only the
    // piece, not the cell.
    cargo.m_currentPos = cell;
    storage.AppendCargoWithoutCheck(cargo);
    const int32_t height = m_gameManager->GetVerticalPos(cargo);
    // FirstInit gets the cell relative to the storage's corner: cell (-1, 0, 2) with the minimal
    // point at (-6, 0, 0) becomes x 5 and z 2, with the computed height as y.
    cargo.FirstInit(m_gameManager, {cell.x - minimal.x, height, cell.z - minimal.z},
                    cargo.m_CurrentState, cargo.m_szAdditionalSettings, kTemplateValue);
    storage.UpdateAfterAppendCargo(cargo);
    m_gameManager->JudgeCarriedPieceAgain();
    cargo.AlignMaterialsOnLayDownAndTrueIfGameover();
    if (ek::GameObject* shadow = cargo.m_shadowGrid.Get()) shadow->SetLocalScale(ek::Vec3(1.0f));

    ek::GameObject& object = cargo.gameObject();
    // Real time: a piece arriving as a panel opens still grows in.
    ek::Tween& growth = ek::DOScale(engine().tweens(), object, 1.0f, kGrowSeconds).SetUnscaled();
    if (gameover) {
        // The scene may be left before the growth ends, so the callback holds a handle instead of
        // a bare pointer and does nothing if this manager is gone.
        const ek::Handle<LevelManagerArcade> self(this);
        growth.OnComplete([self] {
            if (const LevelManagerArcade* live = self.Get()) live->OpenGameOver(false);
        });
    }
}

// The flag tells the flow controller which case it is: true for a restored snapshot that was
// already lost, false for a piece that has just overfilled the storage. Without a controller the
// call only logs a warning.
void LevelManagerArcade::OpenGameOver(bool afterRestart) const {
    ek::GameObject* camera = gameObject().GetScene().Find(ILevelFlow::kMainCameraPath);
    ILevelFlow* flow = camera ? camera->GetComponent<ILevelFlow>() : nullptr;
    if (!flow) {
        spdlog::warn("The arcade game is over, but the play scene has no scene-flow controller");
        return;
    }
    flow->ToGameOver(afterRestart);
}

}  // namespace keel
