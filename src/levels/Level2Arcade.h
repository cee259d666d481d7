#pragma once
// The arcade level driver: a level is a row of ships (stages), each from the fixed ship table or
// the generator; pieces keep arriving in the storage at timed intervals, chosen from the pieces
// in play (Level2ArcadeCargoSpawn) or drawn at random. The level and the stage live in the
// progress record; every ship sent is booked there, and after the level's last ship the next
// level follows in a fresh play scene.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "levels/ILevel.h"
#include "levels/Level2ArcadeSpawnConfig.h"
#include "platform/core/Event.h"
#include "platform/random/WeightedPicker.h"
#include "platform/scene/Handle.h"
#include "platform/time/Scheduler.h"

namespace ek {
class LocalizedText;
class Random;
}  // namespace ek

namespace keel {

class LevelManagerArcade;

class Level2Arcade final : public ILevel {
  public:
    using TypeOfSpawn = Level2ArcadeSpawnConfig::TypeOfSpawn;

    // Ships per arcade level; levels without an entry have s_DefaultmaxLevelInfo.
    static const std::map<int32_t, int32_t> s_MaxLevelsInfo;
    static constexpr int32_t s_DefaultmaxLevelInfo = 12;
    // A second orientation (Euler degrees) to try for templates that fit badly as they come.
    static const std::map<std::string, ek::Vec3> s_PossibleRotation;

    static constexpr const char* kCaptionPhrase = "LevelViewArcade";  // {p1} level, {p2} ships
    static constexpr const char* kFinishPhrase = "LevelArcade.finish";
    static inline const ek::Vec2 kCaptionPanelSize{500.0f, 104.0f};
    static inline const ek::IVec3 kStorageSize{8, 7, 8};
    // From the level's last ship leaving to the next-level panel, in game seconds.
    static constexpr float kNextLevelDelaySeconds = 2.0f;

    // The number of ships M(L) of an arcade level.
    static int32_t MaxShips(int32_t level);

    // ---- ILevel ----
    std::map<std::string, int32_t> GetPrePoolInfo() override;
    std::vector<OneFieldInfo> GetConfigLevel() override;
    bool CheckNextStageNeeded(CustomField&) override { return false; }
    void Init(GameManagerScript& gameManager) override;
    void ConfigShipAccordingStage(CustomField& ship) override;
    void ConfigStorageAccordingStage(CustomField& storage, bool withAnimation) override;
    void OnEverythingInitedNeedStart() override;
    ek::IVec2 GetMaximumSizeStorage() override { return {kStorageSize.x, kStorageSize.z}; }
    void AppendCargoWhenStorageIsEmpty() override { NeedAppendCargo(true); }
    void NotifyLevelStart(bool) override {}

    // Remembers the manager and fills the arrival picker; right after creation, before Init.
    void InitConstructor(LevelManagerArcade& parent);
    // Brings one piece into the storage if any template fits (every caller passes true).
    void NeedAppendCargo(bool bAnyWay);
    // Refills the arrival picker with the templates of the current level.
    void InitRandomizer();
    // Records an arrival; only the last two are kept.
    void appendLastAppears(const std::string& name);
    // The arrival loop: waits the arrival interval in game time and brings a piece, until the
    // scene ends. Started once per scene.
    ek::Routine MainLoopAppendCargo();
    // The session is about to send the current ship: book it and count the stage.
    void OnShipSent();

    ek::WeightedPicker<std::string> randomiser;
    LevelManagerArcade* m_Parent = nullptr;
    std::deque<std::string> m_listLastAppears;  // oldest first
    GameManagerScript* m_gameManager = nullptr;
    ek::Handle<ek::LocalizedText> m_GameLevelView;  // the level caption

  private:
    ek::Random& Random() const;
    // The template as it comes, then in its second orientation; true once it was placed.
    bool TryAppend(const std::string& name);
    void AppendDrawnCargo(TypeOfSpawn type);
    void GenerateShip(CustomField& ship);
    void ShowCaption();
    void FinishLevel();

    ek::Subscription m_ShipSentSubscription;
    ek::RoutineHandle m_ArrivalLoop;
};

}  // namespace keel
