#pragma once
// The kinds of level, one record each: which level manager runs the kind, and every answer that
// the session, the snapshot, the level flow and the autoplay would otherwise work out from the
// kind. A new kind of level is a new record here, not a new branch elsewhere.
#include <array>
#include <cstdint>
#include <string>

#include "run/CodesOfLevels.h"
#include "session/ILevelMode.h"

namespace keel {

class CurrentLevelInfo;
class LevelMode;

// The family of analytics events a kind reports.
enum class LevelAnalytics { logicPack, logicTutorial, arcade, arcadeTutorial };

// Which snapshot file a kind reads, writes and deletes.
enum class SnapshotFile { arcade, logicPack };

// The answers of one kind, as plain data.
struct LevelModeRules {
    // Adds the kind's level manager to the session's object; nullptr (logged) when there is none.
    using ManagerMaker = ILevelManager* (*)(const LevelMode& mode, GameManagerScript& session);

    CodesOfLevels kind = CodesOfLevels::NotSelected;
    ManagerMaker makeManager = nullptr;
    SnapshotFile snapshotFile = SnapshotFile::arcade;
    // Written when the level is left unfinished and restored when it starts again.
    bool keepsSnapshot = false;
    bool shipLeavesWithoutPanel = false;
    // The pause screen's restart asks for a confirmation first.
    bool restartAsksFirst = false;
    // The pause screen offers a restart at all (where the tunable parameters allow one).
    bool restartOffered = false;
    // A restart gives back the money, ships and repairs of the attempt.
    bool restartTakesBackAttempt = false;
    LevelAnalytics analytics = LevelAnalytics::arcade;
};

class LevelMode final : public ILevelMode, public LevelModeRules {
  public:
    explicit LevelMode(const LevelModeRules& rules)
        : LevelModeRules(rules), logic(IsLogicKind(kind)), tutorial(IsTutorialKind(kind)) {}

    // What the kind is, as its code says (run/CodesOfLevels.h).
    const bool logic;  // runs under the logic manager
    const bool tutorial;

    // A logic pack of the game proper: what the autoplay bot plays and analytics counts.
    bool IsLogicPack() const { return analytics == LevelAnalytics::logicPack; }
    // The kind's snapshot file in the data folder, for the pack of the given record.
    std::string SnapshotFileName(const CurrentLevelInfo& level) const;

    ILevelManager* CreateManager(GameManagerScript& session) const override;
    bool ShipLeavesWithoutPanel() const override { return shipLeavesWithoutPanel; }
    void ReportStageShipped(ek::SettingsStore& settings) const override;
    bool TakesMovesBack() const override { return IsLogicPack(); }
};

class LevelModes {
  public:
    static constexpr size_t kCount = static_cast<size_t>(kLastCodeOfLevels) + 1;

    // Every kind's record, in the order of CodesOfLevels.
    static const std::array<LevelMode, kCount>& All();
    // The record of a kind; a value that names no kind gets NotSelected's (logged).
    static const LevelMode& For(CodesOfLevels kind);
    // The record of the current level record's kind.
    static const LevelMode& Current();
    // Lets the session and the snapshot ask about the kind in play without knowing the kinds.
    // Called once when the game starts (and by the tests' set-up).
    static void Bind();
};

}  // namespace keel
