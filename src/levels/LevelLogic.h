#pragma once
// The drivers of the two logic packs. A logic level is a fixed puzzle: the storage holds the
// level's pieces and the player must bring all of them onto the ship, laid down, with the ship
// level. A pack is played as one run of the play scene, one table level per ship. The drivers
// keep no stage counter of their own: the position in a pack is the pack's level index in the
// progress record, so it survives leaving the scene and restarting the game.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "levels/ILevel.h"
#include "levels/data/ILevelSettings.h"
#include "platform/scene/Handle.h"

namespace ek {
class LocalizedText;
}

namespace keel {

class ILevelFlow;

// What tells the drivers of the two packs apart.
struct LogicPackTexts {
    int32_t pack = 1;
    const char* captionPhrase = "";  // "{p1}": levels done, "{p2}": the pack size
    const char* finishPhrase = "";   // shown on the next-level panel after the last level
};

class LevelLogicBase : public ILevel {
  public:
    static constexpr const char* kCaptionPath = "Canvas/PanelLevel/TextLevel";
    // The banner's phrases: a level's number and goal, its end, what follows.
    static constexpr const char* kPhraseBannerStart = "LevelBanner.start";
    static constexpr const char* kPhraseBannerGoal = "LevelBanner.goal";
    static constexpr const char* kPhraseBannerSolved = "LevelBanner.solved";
    static constexpr const char* kPhraseBannerShipLeaves = "LevelBanner.shipLeaves";
    static constexpr const char* kPhraseBannerPackDone = "LevelBanner.packDone";
    static constexpr const char* kCaptionPanelPath = "Canvas/PanelLevel";
    static inline const ek::Vec2 kCaptionPanelSize{460.0f, 104.0f};
    static constexpr const char* kPrePoolTemplate = "objects/obj1";
    static constexpr int32_t kPrePoolCount = 4;
    // From the piece that completes the pack to the next-level panel, in game seconds.
    static constexpr float kPackFinishDelaySeconds = 2.0f;

    std::map<std::string, int32_t> GetPrePoolInfo() override;
    std::vector<OneFieldInfo> GetConfigLevel() override;
    bool CheckNextStageNeeded(CustomField& ship) override;
    void Init(GameManagerScript& gameManager) override;
    void ConfigShipAccordingStage(CustomField& ship) override;
    void ConfigStorageAccordingStage(CustomField& storage, bool withAnimation) override;
    void OnEverythingInitedNeedStart() override {}
    ek::IVec2 GetMaximumSizeStorage() override { return {0, 0}; }
    void AppendCargoWhenStorageIsEmpty() override {}
    void NotifyLevelStart(bool hasSave) override;

    int32_t Pack() const { return m_Texts.pack; }
    const LogicPackTexts& Texts() const { return m_Texts; }
    // The number of levels of the pack (0 when the pack has no entry).
    int32_t PackSize() const;
    // The pack's level index n: the level now played, the pack size once all are done.
    int32_t LevelIndex() const;

    const ILevelSettings* m_LevelSettings = nullptr;  // chosen in NotifyLevelStart
    GameManagerScript* m_gameManager = nullptr;
    ek::Handle<ek::LocalizedText> m_GameLevelView;  // the level caption

  protected:
    explicit LevelLogicBase(LogicPackTexts texts) : m_Texts(texts) {}
    // The pack's table, with whatever has to happen when it is chosen.
    virtual const ILevelSettings& ChooseTable() = 0;

  private:
    // The table's level n, or nullptr past the pack's end.
    const std::vector<OneFieldInfo>* TableLevel(int32_t n) const;
    // Brings a missing or out-of-range level index of the progress record into the pack.
    void RepairLevelIndex() const;
    void ShowCaption(int32_t levelsDone);
    // The banner naming level n (0-based) and its goal as it starts, or cheering it as solved.
    void AnnounceStart(int32_t n);
    void AnnounceSolved(int32_t n);
    void FinishPack();
    ILevelFlow* FindLevelFlow() const;

    LogicPackTexts m_Texts;
};

class Level1Logic final : public LevelLogicBase {
  public:
    Level1Logic();

  protected:
    // Runs the pack-1 experiment assignment first.
    const ILevelSettings& ChooseTable() override;
};

class Level2Logic final : public LevelLogicBase {
  public:
    Level2Logic();

  protected:
    const ILevelSettings& ChooseTable() override;
};

// The field record with this m_ID, or nullptr.
const OneFieldInfo* FindFieldRecord(const std::vector<OneFieldInfo>& records, int32_t id);

}  // namespace keel
