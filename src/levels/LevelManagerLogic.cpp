/*
 * Sets up a logic level for the play scene and passes the session's later questions to its driver.
 * Init picks the driver, looks for a usable snapshot, tells the driver whether there is one, and
 * then configures and fills the fields. Unlike in the arcade, field sizes come from the driver
 * even when a save is restored; the snapshot supplies just the pieces and the moves that can be
 * undone. If no driver exists, or a field is missing, the level stays unbuilt and the forwarding
 * methods give empty answers.
 */
#include "levels/LevelManagerLogic.h"

#include <spdlog/spdlog.h>

#include "levels/LevelLogic.h"
#include "levels/LevelModes.h"
#include "levels/SnapshotLayout.h"
#include "persistence/LevelSerializer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/PoolCargos.h"
#include "run/CurrentLevelInfo.h"
#include "session/GameManagerScript.h"

namespace keel {
namespace {

bool HoldsAnyCargo(const std::vector<OneFieldInfo>& fields) {
    for (const OneFieldInfo& field : fields)
        if (!field.listOfCargos.empty()) return true;
    return false;
}

// Constructed at the first call, so a driver can be bound at any point of the program's start. It
// stays empty until then.
LevelManagerLogic::DriverFactory& TutorialDriverFactory() {
    static LevelManagerLogic::DriverFactory factory;
    return factory;
}

}  // namespace

void LevelManagerLogic::BindTutorialDriver(DriverFactory factory) {
    TutorialDriverFactory() = std::move(factory);
}

std::unique_ptr<ILevel> LevelManagerLogic::CreateDriver(const CurrentLevelInfo& level) {
    if (LevelModes::For(level.m_GlobalAskTypeLevel).tutorial)
        return TutorialDriverFactory() ? TutorialDriverFactory()(level) : nullptr;
    if (level.LogicPack() == 2) return std::make_unique<Level2Logic>();
    return std::make_unique<Level1Logic>();
}

void LevelManagerLogic::HideUnusedScreenParts() const {
    ek::Scene& scene = gameObject().GetScene();
    // Parts the scene does not contain are skipped, so a scene without some of them still works.
    for (const char* path : kHiddenScreenParts)
        if (ek::GameObject* part = scene.Find(path)) part->SetActive(false);
}

std::optional<std::vector<OneFieldInfo>> LevelManagerLogic::RestorableSnapshot(PoolCargos& pool) {
    if (!LevelModes::Current().keepsSnapshot) return std::nullopt;
    std::optional<LevelSerializer::Serial> serial = LevelSerializer::UnSerialize();
    if (!serial) return std::nullopt;
    std::vector<OneFieldInfo> fields = serial->GetFullStageConfig();
    // A save without pieces is passed over silently, and the level is then filled from the
    // driver's table.
    if (!HoldsAnyCargo(fields)) return std::nullopt;
    // A logic level needs every one of its pieces: a snapshot that lost one, or whose pieces
    // cannot stand, would leave the level unwinnable.
    if (std::optional<std::string> problem =
            FindSnapshotLayoutProblem(fields, ShapesFromPool(pool))) {
        spdlog::error("The level snapshot {} is not restored, the level starts afresh: {}",
                      LevelSerializer::GetDestination().string(), *problem);
        return std::nullopt;
    }
    // Emptied first, so steps from an earlier call cannot mix with this snapshot's.
    m_RestoredUndoSteps.clear();
    // Each step is wrapped in a Serial to put it through the same layout check as the main
    // snapshot. One bad step discards them all: if the second of three fails, the first is dropped
    // too, while the restored pieces stay valid.
    for (const LevelSerializer::Fields& step : serial->m_UndoSteps) {
        LevelSerializer::Serial before;
        before.fieldInfo = step;
        if (std::optional<std::string> problem =
                FindSnapshotLayoutProblem(before.GetFullStageConfig(), ShapesFromPool(pool))) {
            spdlog::error("The moves to take back of {} are dropped: {}",
                          LevelSerializer::GetDestination().string(), *problem);
            m_RestoredUndoSteps.clear();
            break;
        }
        m_RestoredUndoSteps.push_back(step);
    }
    return fields;
}

void LevelManagerLogic::PlaceCurrentShip(CustomField& ship) const {
    // The ship keeps its height; it stands with its minimal point at the quay.
    ek::GameObject& object = ship.gameObject();
    const ek::IVec3& minimal = ship.m_PosOfMinimalPoint;
    object.SetLocalPosition(
        {static_cast<float>(minimal.x), object.LocalPosition().y, static_cast<float>(minimal.z)});
}

// The screen parts are hidden before the driver is sought, so they disappear even when no level
// can be built.
void LevelManagerLogic::Init(PoolCargos& poolCargos, GameManagerScript& gameManager) {
    HideUnusedScreenParts();
    m_gameManager = &gameManager;
    const CurrentLevelInfo& level = CurrentLevelInfo::Global();
    m_Level = m_DriverFactory ? m_DriverFactory(level) : CreateDriver(level);
    if (!m_Level) {
        spdlog::warn("No driver for logic level kind {} yet: the play scene has no level",
                     static_cast<int32_t>(level.m_GlobalAskTypeLevel));
        return;
    }
    CustomField* storage = gameManager.m_Storage.Get();
    CustomField* ship = gameManager.m_Ship.Get();
    if (!storage || !ship) {
        spdlog::error("The logic level cannot be built: the storage or the ship is missing");
        // Dropping the driver makes the forwarding methods answer as if there were no level.
        m_Level.reset();
        return;
    }

    m_Level->Init(gameManager);
    poolCargos.InitObjectPool(m_Level->GetPrePoolInfo());
    const std::optional<std::vector<OneFieldInfo>> snapshot = RestorableSnapshot(poolCargos);
    // Has to precede the configuring calls, because the pack drivers choose their level table in
    // it.
    m_Level->NotifyLevelStart(snapshot.has_value());
    m_Level->ConfigStorageAccordingStage(*storage, false);
    m_Level->ConfigShipAccordingStage(*ship);
    PlaceCurrentShip(*ship);
    gameManager.InitLimits();

    // A logic level cannot be lost: the game-over answer does not matter here.
    gameManager.AppendCargosToFieldsAndTrueIfGameover(
        snapshot ? *snapshot : m_Level->GetConfigLevel(), true);
    if (!ship->m_listCargos.empty()) ship->CalcTiltAndRotate(ship->m_listCargos.back(), true);
    ship->GlobalUpdateAfterInit();
    storage->GlobalUpdateAfterInit();
    // The history goes in after the fields hold the snapshot's pieces, which its steps refer to.
    // Moving the list hands it over, so it must not be read again here.
    if (snapshot) gameManager.m_MoveHistory.Restore(std::move(m_RestoredUndoSteps));
    gameManager.m_OnStageStartEvent.Invoke();
    m_Level->OnEverythingInitedNeedStart();
}

// The driver decides when a ship is done; without one the answer is no.
bool LevelManagerLogic::CheckNextStageNeeded(CustomField& ship) {
    return m_Level && m_Level->CheckNextStageNeeded(ship);
}

std::vector<OneFieldInfo> LevelManagerLogic::GetConfigLevel() {
    if (m_Level) return m_Level->GetConfigLevel();
    return {};
}

void LevelManagerLogic::ConfigShipAccordingStage(CustomField& ship) {
    if (m_Level) m_Level->ConfigShipAccordingStage(ship);
}

void LevelManagerLogic::ConfigStorageAccordingStage(CustomField& storage, bool withAnimation) {
    if (m_Level) m_Level->ConfigStorageAccordingStage(storage, withAnimation);
}

ek::IVec2 LevelManagerLogic::GetMaximumSizeStorage() {
    return m_Level ? m_Level->GetMaximumSizeStorage() : ek::IVec2(0);
}

}  // namespace keel
