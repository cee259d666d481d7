/*
 * Turns a level kind into its rules, level manager, snapshot file and analytics family. The
 * constexpr records are wrapped as LevelMode objects in All(), and For() picks one by using the
 * kind's number as the array index. Current() does the same for the kind in the global level
 * record. Bind() has to run before the session or the serializer asks about the level in play,
 * because it hands them callbacks that do this lookup at the moment of the question.
 */
#include "levels/LevelModes.h"

#include <spdlog/spdlog.h>

#include "levels/AnalyticsEvents.h"
#include "levels/LevelManagerArcade.h"
#include "levels/LevelManagerLogic.h"
#include "persistence/LevelSerializer.h"
#include "platform/scene/GameObject.h"
#include "run/CurrentLevelInfo.h"
#include "session/GameManagerScript.h"

namespace keel {
namespace {

// The pool is checked before AddComponent, so a null result leaves the session's object without an
// unusable manager on it. LevelMode::CreateManager passes that null on to its caller.
ILevelManager* MakeLogicManager(const LevelMode&, GameManagerScript& session) {
    if (!session.m_PoolCargos) {
        spdlog::error("The logic level cannot be built: the play scene has no cargo pool");
        return nullptr;
    }
    return &session.gameObject().AddComponent<LevelManagerLogic>();
}

ILevelManager* MakeArcadeManager(const LevelMode&, GameManagerScript& session) {
    if (!session.m_PoolCargos) {
        spdlog::error("The arcade level cannot be built: the play scene has no cargo pool");
        return nullptr;
    }
    return &session.gameObject().AddComponent<LevelManagerArcade>();
}

constexpr LevelModeRules kArcade{
    .kind = CodesOfLevels::LevelArcade,
    .makeManager = MakeArcadeManager,
    .snapshotFile = SnapshotFile::arcade,
    .keepsSnapshot = true,
    .restartAsksFirst = true,
    .restartOffered = true,
    .restartTakesBackAttempt = true,
    .analytics = LevelAnalytics::arcade,
};

// Fields not named here keep the defaults of LevelModeRules: no snapshot is kept, and ToSettings
// hides the restart button because restartOffered stays false.
constexpr LevelModeRules kArcadeTutorial{
    .kind = CodesOfLevels::TutorialArcade,
    .makeManager = MakeArcadeManager,
    .snapshotFile = SnapshotFile::arcade,
    .restartAsksFirst = true,
    .analytics = LevelAnalytics::arcadeTutorial,
};

constexpr LevelModeRules kLogicPack{
    .kind = CodesOfLevels::LevelLogic,
    .makeManager = MakeLogicManager,
    .snapshotFile = SnapshotFile::logicPack,
    .keepsSnapshot = true,
    .shipLeavesWithoutPanel = true,
    .restartOffered = true,
    .analytics = LevelAnalytics::logicPack,
};

constexpr LevelModeRules kLogicTutorial{
    .kind = CodesOfLevels::TutorialLogic,
    .makeManager = MakeLogicManager,
    .snapshotFile = SnapshotFile::logicPack,
    .shipLeavesWithoutPanel = true,
    .analytics = LevelAnalytics::logicTutorial,
};

// The rules come in by value, so the shared record stays unchanged. The kind must be set before a
// LevelMode is built from them, since its constructor derives logic and tutorial from it.
LevelModeRules As(LevelModeRules rules, CodesOfLevels kind) {
    rules.kind = kind;
    return rules;
}

}  // namespace

std::string LevelMode::SnapshotFileName(const CurrentLevelInfo& level) const {
    if (snapshotFile == SnapshotFile::arcade) return LevelSerializer::kArcadeFileName;
    // Pack 3 gives the prefix, then 3, then the suffix, so different packs get different files.
    return LevelSerializer::kLogicFilePrefix + std::to_string(level.LogicPack()) +
           LevelSerializer::kFileSuffix;
}

ILevelManager* LevelMode::CreateManager(GameManagerScript& session) const {
    return makeManager(*this, session);
}

void LevelMode::ReportStageShipped(ek::SettingsStore& settings) const {
    if (IsLogicPack()) Analytics::FinishLevelLogic(settings);
}

const std::array<LevelMode, LevelModes::kCount>& LevelModes::All() {
    // Without a choice the play scene runs the ordinary arcade.
    static const std::array<LevelMode, kCount> modes{
        LevelMode(As(kArcade, CodesOfLevels::NotSelected)),
        LevelMode(kLogicTutorial),
        LevelMode(kArcadeTutorial),
        LevelMode(As(kLogicTutorial, CodesOfLevels::TutorialLogicAfterArcade)),
        LevelMode(As(kArcadeTutorial, CodesOfLevels::TutorialArcadeAfterLogic)),
        LevelMode(kArcade),
        LevelMode(kLogicPack),
    };
    return modes;
}

const LevelMode& LevelModes::For(CodesOfLevels kind) {
    const auto index = static_cast<int32_t>(kind);
    if (index < 0 || index > kLastCodeOfLevels) {
        spdlog::error("Level kind {} does not exist; it plays as no level kind selected", index);
        return All()[0];
    }
    // The number is the position: 2 gives the arcade tutorial and 6 the logic pack. Reordering
    // All() without the enum would give kinds the wrong rules with no error.
    return All()[static_cast<size_t>(index)];
}

const LevelMode& LevelModes::Current() {
    return For(CurrentLevelInfo::Global().m_GlobalAskTypeLevel);
}

void LevelModes::Bind() {
    ILevelMode::BindCurrent([]() -> const ILevelMode& { return Current(); });
    LevelSerializer::BindSnapshotSlot([] {
        const CurrentLevelInfo& level = CurrentLevelInfo::Global();
        const LevelMode& mode = For(level.m_GlobalAskTypeLevel);
        return LevelSerializer::SnapshotSlot{mode.SnapshotFileName(level), mode.keepsSnapshot};
    });
}

}  // namespace keel
