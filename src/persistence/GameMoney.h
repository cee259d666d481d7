#pragma once
// The player's progress: money, the arcade level and stage, ship statistics, the position in
// each logic pack, bonus stocks, tutorial marks and the per-level counters for analytics. One
// record for the whole run, loaded lazily from "save.dat" in the data folder; its users read and
// change the fields in place and call SaveFile() after important changes. The run state
// (run/RunState.h) owns the record: the static accessors below are its facades, defined with
// it (run/RecordFacades.cpp).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ek {
class SettingsStore;
}

namespace keel {

// The stored setting that keeps the pack-1 experiment group for good once written.
inline constexpr std::string_view kExperimentSettingKey = "ex1";

inline constexpr int32_t kLogicPack1 = 1;
inline constexpr int32_t kLogicPack2 = 2;

// Number of levels of each logic pack at start-up.
inline std::map<int32_t, int32_t> DefaultLogicPackSizes() {
    return {{kLogicPack1, 15}, {kLogicPack2, 20}};
}

class GameMoney {
  public:
    static constexpr const char* kFileName = "save.dat";
    static constexpr uint16_t kFormatVersion = 1;

    // The record of the run, loaded from the file on first use.
    static GameMoney& GetInstance();
    // Where "save.dat" lives: the game's data folder, set once at start-up.
    static void SetSaveFolder(const std::filesystem::path& folder);
    // The data folder of every save file; empty while none is set.
    static const std::filesystem::path& GetSaveFolder();
    // The path of "save.dat"; empty while no folder is set.
    static std::filesystem::path GetDestination();
    // Writes the whole record, replacing the file (the previous one is kept as a backup). False
    // (logged) when it could not be written; play goes on.
    static bool SaveFile();

    // The record in `file` ("save.dat" of a data folder; empty: none), or a new record when
    // there is none or it cannot be decoded. Nothing is written.
    static std::unique_ptr<GameMoney> LoadFrom(const std::filesystem::path& file);
    // Writes the record to `file`; false (logged) when it could not be written.
    bool SaveTo(const std::filesystem::path& file) const;
    // The pack-1 size for the stored experiment group "ex1" (0 when absent): 15 for groups 0-2.
    static void UpdateMaxLevelInfoExperiment(const ek::SettingsStore& settings);

    // Back to a new record, keeping the per-level bonus-use counters and the parameter version
    // of the level start. Used for a new record and for the full reset of the game.
    void InitDefault();

    // The level index of a logic pack (0-based; the pack size when finished), or -1 for a pack
    // without an entry.
    int32_t GetLevelNum(int32_t iLevelID) const;
    // Sets the level index of a pack that has an entry; other packs are left alone.
    void SetLevelNum(int32_t iLevelID, int32_t iLevelNum);

    void IncrementMoneyArcade(int32_t val);
    void IncrementCargoCountArcade(int32_t n);
    void IncrementShipCountArcade(bool bFullLoad, bool bAligned);

    int32_t GetMoneyArcade() const { return moneyArcade2; }
    int32_t GetShipCountArcade() const { return shipCountArcade2; }
    std::string GetLevelAsString() const;
    std::string GetMoneyArcadeAsFormated() const;

    // An arcade level was completed: the next one begins from the counters as they are now.
    void SaveMoneyOnBegArcadeLevelAndSaveFile();
    // An arcade level is restarted: money and ship statistics go back to the level start.
    void RestoreMoneyOnBegArcadeLevelAndSaveFile();
    // The two without saving: what a restart would go back to is remembered, and gone back to
    // (one restart more).
    void RememberArcadeLevelBegin();
    void GoBackToArcadeLevelBegin();
    // The per-level counters back to 0 and the level's parameter version to `parameterVersion`
    // (the `ver` of the tunable parameters in force).
    void ResetAnalyticThings(std::string_view parameterVersion);

    // What a restart would take back.
    int64_t GetDiffMoneyArcadeBegLevel() const;
    int64_t GetDiffShipArcadeBegLevel() const;

    // What a record read from a file may hold; anything beyond is damage, found before
    // anything is allocated for it. A longer version label is saved cut to the limit.
    static constexpr uint64_t kMaxSavedPacks = 16;
    static constexpr uint64_t kMaxVersionLength = 256;

    // The saved fields in the order below, in the layout of cereal's own containers.
    template <class Archive>
    void save(Archive& archive) const;
    template <class Archive>
    void load(Archive& archive);

    // Saved, in this order.
    int32_t cargoCountArcade2 = 0;  // pieces loaded on arcade ships, all levels together
    int32_t moneyArcade2 = 0;       // the player's money
    int32_t shipCountArcade2 = 0;   // arcade ships sent, all levels together
    int32_t shipCountArcadeFullLoad2 = 0;
    int32_t shipCountArcadeAligned2 = 0;
    int32_t shipCountArcadeAlignedAndLoad2 = 0;
    int32_t levelArcade2 = 1;  // the arcade level now played, from 1
    // The live counters as they were when the current arcade level began.
    int32_t moneyArcadeInBegLevel = 0;
    int32_t shipCountArcadeInBegLevel = 0;
    int32_t shipCountArcadeFullLoadInBegLevel = 0;
    int32_t shipCountArcadeAlignedInBegLevel = 0;
    int32_t shipCountArcadeAlignedAndLoadInBegLevel = 0;
    int32_t countRestartArcadeLevel = 0;
    int32_t levelInsideLevelArcade2 = 0;  // ships already sent in the current arcade level
    bool m_bTutorialArcadePassed = false;
    bool m_bTutorialLogicPassed = false;
    int32_t bonusSecondsPause = 0;  // stock of the pause bonus
    int32_t bonusCountCleanUp = 0;  // stock of the clear bonus
    int32_t bonusResqueCount = 0;
    std::map<int32_t, int32_t> m_levelsInfo = NewLevelsInfo();  // logic pack -> level index
    // Since the current level began, for analytics.
    int32_t m_iBonus5LevelCount = 0;
    int32_t m_iBonusPauseCount = 0;
    int32_t m_iBonusGameoverCount = 0;
    std::string m_szVersionBeginLevel = "-1";  // the parameter version when the level began

    // Number of levels of each logic pack.
    static inline std::map<int32_t, int32_t> m_MaxLevelsInfo = DefaultLogicPackSizes();

  private:
    GameMoney() = default;

    static std::map<int32_t, int32_t> NewLevelsInfo() {
        return {{kLogicPack1, 0}, {kLogicPack2, 0}};
    }

    void LoadFile(const std::filesystem::path& file);
};

}  // namespace keel
