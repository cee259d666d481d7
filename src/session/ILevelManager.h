#pragma once
// A level manager: builds the level of the play scene through its driver and answers the
// session's questions about the stages. The session talks only to the manager.
#include <vector>

#include "platform/core/Math.h"
#include "playfield/Records.h"

namespace keel {

class CustomField;
class GameManagerScript;
class PoolCargos;

class ILevelManager {
  public:
    virtual ~ILevelManager() = default;

    // Builds the whole level; called once, right after the session created the manager.
    virtual void Init(PoolCargos& poolCargos, GameManagerScript& gameManager) = 0;
    // Asked after a piece was lifted off or landed on a level ship: is the stage complete?
    virtual bool CheckNextStageNeeded(CustomField& ship) = 0;
    virtual std::vector<OneFieldInfo> GetConfigLevel() = 0;
    virtual void ConfigShipAccordingStage(CustomField& ship) = 0;
    virtual void ConfigStorageAccordingStage(CustomField& storage, bool withAnimation) = 0;
    virtual ek::IVec2 GetMaximumSizeStorage() = 0;
};

}  // namespace keel
