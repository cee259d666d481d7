#pragma once
// The level manager of the logic levels (the two packs and the logic tutorial). It lives on
// the session controller's scene object for one play scene: it creates the level driver the
// current level record asks for, builds the level (fields configured, then filled from a saved
// snapshot or from the driver's table) and afterwards forwards the session's questions to the
// driver. It has no per-frame work.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levels/ILevel.h"
#include "persistence/LevelSerializer.h"
#include "platform/scene/Component.h"
#include "session/ILevelManager.h"

namespace keel {

class CurrentLevelInfo;

class LevelManagerLogic : public ek::Component, public ILevelManager {
  public:
    // Makes the driver for a level record; nullptr when there is none for it.
    using DriverFactory = std::function<std::unique_ptr<ILevel>(const CurrentLevelInfo& level)>;

    // The play-screen parts that logic levels do not use.
    static inline const char* const kHiddenScreenParts[] = {
        "Canvas/ProgressBar", "Canvas/ButtonChangeShip",
        "Canvas/PanelMoney",  "Canvas/PanelCount",
        "BonusClear",         "BonusPause"};

    // The driver for a level record: Level2Logic for pack 2, Level1Logic for any other pack;
    // for the logic tutorials the driver bound by BindTutorialDriver (nullptr while none is).
    static std::unique_ptr<ILevel> CreateDriver(const CurrentLevelInfo& level);
    // The maker of the logic tutorials' driver, which lives above this folder.
    static void BindTutorialDriver(DriverFactory factory);

    void Init(PoolCargos& poolCargos, GameManagerScript& gameManager) override;
    bool CheckNextStageNeeded(CustomField& ship) override;
    std::vector<OneFieldInfo> GetConfigLevel() override;
    void ConfigShipAccordingStage(CustomField& ship) override;
    void ConfigStorageAccordingStage(CustomField& storage, bool withAnimation) override;
    ek::IVec2 GetMaximumSizeStorage() override;

    ILevel* Level() const { return m_Level.get(); }

    // Set before Init to choose the driver otherwise (tests); empty: CreateDriver.
    DriverFactory m_DriverFactory;

  private:
    void HideUnusedScreenParts() const;
    // The snapshot to restore: none in tutorials, none without a piece, none whose pieces
    // cannot stand as recorded.
    std::optional<std::vector<OneFieldInfo>> RestorableSnapshot(PoolCargos& pool);
    // The moves of the restored snapshot that may be taken back; a step whose pieces cannot
    // stand drops the history (logged).
    std::vector<LevelSerializer::Fields> m_RestoredUndoSteps;
    void PlaceCurrentShip(CustomField& ship) const;

    GameManagerScript* m_gameManager = nullptr;
    std::unique_ptr<ILevel> m_Level;
};

}  // namespace keel
