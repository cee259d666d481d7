#pragma once
// A level driver: it decides what each stage of a level looks like and when a stage is done.
// The level manager that created it calls it in this order, which every driver may rely on:
//   Init -> GetPrePoolInfo -> NotifyLevelStart (logic manager only)
//   -> ConfigStorageAccordingStage(storage, false) -> ConfigShipAccordingStage(current ship)
//   -> GetConfigLevel (skipped when a snapshot is restored) -> OnEverythingInitedNeedStart;
// then for every later stage: CheckNextStageNeeded (true) -> the ship exchange, which calls
// ConfigShipAccordingStage(incoming ship) -> ConfigStorageAccordingStage(storage, true)
// -> GetConfigLevel.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "playfield/Records.h"

namespace keel {

class CustomField;
class GameManagerScript;

class ILevel {
  public:
    virtual ~ILevel() = default;

    // Template name -> count of pieces the cargo pool makes before the level starts.
    virtual std::map<std::string, int32_t> GetPrePoolInfo() = 0;
    // The field records of the current stage: storage (m_ID 0) and ship (m_ID 1).
    virtual std::vector<OneFieldInfo> GetConfigLevel() = 0;
    // True when the stage played on `ship` is complete; the driver has then already moved on
    // to the next stage, so that the Config... calls and GetConfigLevel describe it.
    virtual bool CheckNextStageNeeded(CustomField& ship) = 0;
    // Binds the driver to the session and sets up the level caption; called once, first.
    virtual void Init(GameManagerScript& gameManager) = 0;
    virtual void ConfigShipAccordingStage(CustomField& ship) = 0;
    // withAnimation is false at level start and true during a ship exchange.
    virtual void ConfigStorageAccordingStage(CustomField& storage, bool withAnimation) = 0;
    // Called once, last, when both fields are configured and filled.
    virtual void OnEverythingInitedNeedStart() = 0;
    // The largest storage (x: width, y: depth) of the level; (0, 0) when the driver sets sizes.
    virtual ek::IVec2 GetMaximumSizeStorage() = 0;
    // The player took the last piece out of the storage.
    virtual void AppendCargoWhenStorageIsEmpty() = 0;
    // Once, after Init and before any other stage call; hasSave: a snapshot will be restored.
    virtual void NotifyLevelStart(bool hasSave) = 0;
};

}  // namespace keel
