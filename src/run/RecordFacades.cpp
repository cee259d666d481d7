// The static accessors of the records' own classes, over the run state that owns the records:
// the progress record and the level snapshot of the current level kind.
#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "persistence/SaveEnvelope.h"
#include "run/CurrentLevelInfo.h"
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

// ---- the level snapshot ----

std::string LevelSerializer::FileNameFor(const CurrentLevelInfo& level) {
    if (!level.IsLogic()) return kArcadeFileName;
    return kLogicFilePrefix + std::to_string(level.LogicPack()) + kFileSuffix;
}

std::filesystem::path LevelSerializer::GetDestination() {
    const std::filesystem::path& folder = RunState::Get().DataFolder();
    return folder.empty() ? folder : folder / FileNameFor(CurrentLevelInfo::Global());
}

bool LevelSerializer::Serialize(const CustomField* storage, const CustomField* ship) {
    if (CurrentLevelInfo::Global().IsTutorial()) return false;
    return WriteTo(GetDestination(), storage, ship);
}

std::optional<LevelSerializer::Serial> LevelSerializer::UnSerialize() {
    return ReadFrom(GetDestination());
}

bool LevelSerializer::IsExist() {
    const std::filesystem::path file = GetDestination();
    return !file.empty() && SaveEnvelope::Exists(file);
}

bool LevelSerializer::RemoveLevelSave() {
    const std::filesystem::path file = GetDestination();
    return file.empty() || SaveEnvelope::Remove(file);
}

}  // namespace keel
