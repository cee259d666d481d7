#pragma once
// The level manager of the arcade. It lives on the session controller's scene object for one
// play scene: it creates the arcade driver, builds the level (fields configured from the
// driver, or from a saved snapshot together with its pieces), places the pieces that arrive in
// the storage, and forwards the session's questions to the driver. It has no per-frame work.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levels/ILevel.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "session/ILevelManager.h"

namespace ek {
class Random;
}

namespace keel {

class CurrentLevelInfo;
class CustomCargo;

class LevelManagerArcade : public ek::Component, public ILevelManager {
  public:
    // Makes the driver for a level record; nullptr when there is none for it.
    using DriverFactory = std::function<std::unique_ptr<ILevel>(const CurrentLevelInfo& level)>;

    static constexpr int32_t s_basePriceOfOneCube = 100;
    // How long an arrived piece takes to grow to its size, in real seconds.
    static constexpr float kGrowSeconds = 0.5f;
    // The cursor before the first placement, and after the storage ran empty: either way the
    // next scan starts at the storage's corner nearest the ship.
    static inline const ek::IVec3 kCursorBeforeFirst{-10000, 0, 0};
    static inline const ek::IVec3 kCursorAfterEmpty{-100, 0, 0};

    // The arcade driver (Level2Arcade, already given this manager), or for the arcade
    // tutorials the driver bound by BindTutorialDriver (nullptr while none is bound).
    std::unique_ptr<ILevel> CreateDriver(const CurrentLevelInfo& level);
    // The maker of the arcade tutorials' driver, which lives above this folder.
    static void BindTutorialDriver(DriverFactory factory);

    void Init(PoolCargos& poolCargos, GameManagerScript& gameManager) override;
    // A ship is complete when it is level and loaded exactly to its weight limit.
    bool CheckNextStageNeeded(CustomField& ship) override;
    std::vector<OneFieldInfo> GetConfigLevel() override;
    void ConfigShipAccordingStage(CustomField& ship) override;
    void ConfigStorageAccordingStage(CustomField& storage, bool withAnimation) override;
    ek::IVec2 GetMaximumSizeStorage() override;

    // Places a new piece of the template in the storage, turned by `rotation` (Euler degrees;
    // zero: as it comes): at the first free place from the cursor on, else at the first place
    // near the layer limit, else at the first place over it (the game is then over). False when
    // it fits nowhere; the piece goes back to the pool.
    bool AppendNewCargo(const std::string& szObjectName, const ek::Vec3& rotation);
    // A normal draw centred between the bounds, three standard deviations to each, cut there.
    static float RandomGaussian(float minValue, float maxValue, ek::Random& random);

    ILevel* Level() const { return m_curLevel.get(); }

    // Set before Init to choose the driver otherwise (tests); empty: CreateDriver.
    DriverFactory m_DriverFactory;
    ek::IVec3 m_curPosAppendNewCargo = kCursorBeforeFirst;  // storage play-grid cell, y 0
    ek::IVec3 m_StartPosAppendNewCargo{0};

  private:
    // The snapshot to restore, or nothing: none in tutorials, none that breaks the rules.
    std::optional<std::vector<OneFieldInfo>> RestorableSnapshot(PoolCargos& pool) const;
    void ConfigFieldsFromSnapshot(const std::vector<OneFieldInfo>& snapshot) const;
    void PlaceCurrentShip(CustomField& ship) const;
    // The storage-empty rule, after every piece put down.
    void OnCargoPut();
    // Moves the cursor to the storage corner nearest the ship when it lies outside the storage.
    void ClampCursor(const CustomField& storage);
    void AdvanceCursor(const CustomField& storage);
    void FactAppendCargo(CustomCargo& cargo, const ek::IVec3& cell, bool gameover);
    void OpenGameOver(bool afterRestart) const;

    GameManagerScript* m_gameManager = nullptr;
    PoolCargos* m_pool = nullptr;
    std::unique_ptr<ILevel> m_curLevel;
    ek::Subscription m_PutCargoSubscription;
};

}  // namespace keel
