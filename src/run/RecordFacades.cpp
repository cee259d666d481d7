// The static accessors of the records' own classes, over the run state that owns the records:
// the progress record and the level snapshot of the current level kind.
#include <spdlog/spdlog.h>

#include <optional>
#include <utility>

#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "persistence/SaveEnvelope.h"
#include "platform/core/AtomicFile.h"
#include "run/CurrentLevelInfo.h"
#include "run/RunState.h"
#include "run/SceneFlow.h"

namespace keel {

// ---- the progress record ----

GameMoney& GameMoney::GetInstance() {
    return RunState::Get().Progress();
}

void GameMoney::SetSaveFolder(const std::filesystem::path& folder) {
    RunState::Get().SetDataFolder(folder);
}

const std::filesystem::path& GameMoney::GetSaveFolder() {
    return RunState::Get().DataFolder();
}

std::filesystem::path GameMoney::GetDestination() {
    const std::filesystem::path& folder = GetSaveFolder();
    return folder.empty() ? folder : folder / kFileName;
}

bool GameMoney::SaveFile() {
    return GetInstance().SaveTo(GetDestination());
}

void GameMoney::SaveMoneyOnBegArcadeLevelAndSaveFile() {
    RememberArcadeLevelBegin();
    SaveFile();
}

void GameMoney::RestoreMoneyOnBegArcadeLevelAndSaveFile() {
    GoBackToArcadeLevelBegin();
    SaveFile();
    SceneFlow::RestoreQuestToLevelStart();
}

// ---- the level snapshot ----

namespace {

LevelSerializer::SnapshotSlotSource& BoundSlotSource() {
    static LevelSerializer::SnapshotSlotSource source;
    return source;
}

// The slot of the level in play; nothing (logged) while no source is bound.
std::optional<LevelSerializer::SnapshotSlot> CurrentSlot() {
    const LevelSerializer::SnapshotSlotSource& source = BoundSlotSource();
    if (!source) {
        spdlog::error("No level kinds are bound: no level snapshot file is known");
        return std::nullopt;
    }
    return source();
}

// The level in play keeps a snapshot. A level that keeps none (a tutorial) never reads, writes
// or deletes one: the file its slot names may hold another level's unfinished play.
bool KeepsSnapshot() {
    const std::optional<LevelSerializer::SnapshotSlot> slot = CurrentSlot();
    return slot && slot->saved;
}

// The level in play, as a snapshot records it.
LevelSerializer::SnapshotOrigin CurrentOrigin() {
    const CurrentLevelInfo& level = CurrentLevelInfo::Global();
    const GameMoney& progress = GameMoney::GetInstance();
    const bool arcade = level.m_GlobalAskTypeLevel == CodesOfLevels::LevelArcade;
    return {static_cast<int32_t>(level.m_GlobalAskTypeLevel), level.m_iGlobalNumLevel,
            arcade ? progress.levelArcade2 : progress.GetLevelNum(level.m_iGlobalNumLevel)};
}

// A snapshot taken on another level (the progress went back, another pack's file) would put
// its pieces on fields they do not fit: it is kept aside, never played or overwritten.
bool FitsTheLevelInPlay(const LevelSerializer::Serial& serial, const std::filesystem::path& file) {
    if (!serial.m_Origin) return true;  // written before snapshots recorded their level
    const LevelSerializer::SnapshotOrigin& taken = *serial.m_Origin;
    const LevelSerializer::SnapshotOrigin now = CurrentOrigin();
    if (taken == now) return true;
    const std::filesystem::path aside = ek::MoveAside(file, "other-level");
    spdlog::error(
        "The level snapshot {} was taken on level {} of kind {} pack {}, not on the level in "
        "play (level {} of kind {} pack {}); {}",
        file.string(), taken.m_Level, taken.m_LevelKind, taken.m_Pack, now.m_Level, now.m_LevelKind,
        now.m_Pack, aside.empty() ? "it is left as it is" : "it was kept as " + aside.string());
    return false;
}

}  // namespace

void LevelSerializer::BindSnapshotSlot(SnapshotSlotSource source) {
    BoundSlotSource() = std::move(source);
}

std::filesystem::path LevelSerializer::GetDestination() {
    const std::filesystem::path& folder = RunState::Get().DataFolder();
    if (folder.empty()) return folder;
    const std::optional<SnapshotSlot> slot = CurrentSlot();
    return slot ? folder / slot->fileName : std::filesystem::path();
}

bool LevelSerializer::Serialize(const CustomField* storage, const CustomField* ship,
                                const std::vector<Fields>& undoSteps) {
    if (!KeepsSnapshot()) return false;
    return WriteTo(GetDestination(), storage, ship, CurrentOrigin(), undoSteps);
}

std::optional<LevelSerializer::Serial> LevelSerializer::UnSerialize() {
    if (!KeepsSnapshot()) return std::nullopt;
    const std::filesystem::path file = GetDestination();
    std::optional<Serial> serial = ReadFrom(file);
    if (serial && !FitsTheLevelInPlay(*serial, file)) return std::nullopt;
    return serial;
}

bool LevelSerializer::IsExist() {
    if (!KeepsSnapshot()) return false;
    const std::filesystem::path file = GetDestination();
    return !file.empty() && SaveEnvelope::Exists(file);
}

bool LevelSerializer::RemoveLevelSave() {
    if (!KeepsSnapshot()) return true;
    const std::filesystem::path file = GetDestination();
    return file.empty() || SaveEnvelope::Remove(file);
}

}  // namespace keel
