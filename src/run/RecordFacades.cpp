// The static accessors of the records' own classes, over the run state that owns the records:
// the progress record and the level snapshot of the current level kind.
#include <spdlog/spdlog.h>

#include <optional>
#include <utility>

#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "persistence/SaveEnvelope.h"
#include "run/RunState.h"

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
    // Seam: the quest progress (quest/) will go back to its level-start copy and save it here.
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

bool LevelSerializer::Serialize(const CustomField* storage, const CustomField* ship) {
    if (!KeepsSnapshot()) return false;
    return WriteTo(GetDestination(), storage, ship);
}

std::optional<LevelSerializer::Serial> LevelSerializer::UnSerialize() {
    if (!KeepsSnapshot()) return std::nullopt;
    return ReadFrom(GetDestination());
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
