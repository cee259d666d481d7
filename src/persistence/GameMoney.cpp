/*
 * Holds the arcade and logic-pack progress as one record and moves it to and from a versioned
 * binary file. Loading runs through LoadFrom and LoadFile, and a read that does not succeed ends
 * in InitDefault, so a caller gets a usable record either way. The live arcade counters have
 * copies taken at the level start: one method fills them, a restart copies them back, and the two
 * difference getters subtract them. The archive stores no field names, so save() and load() depend
 * on naming the same fields in the same order.
 */
#include "persistence/GameMoney.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cereal/archives/portable_binary.hpp>
#include <limits>
#include <memory>

#include "persistence/MoneyFormat.h"
#include "persistence/RecordFields.h"
#include "persistence/SaveRecord.h"
#include "platform/core/SettingsStore.h"

namespace keel {
namespace {

// Counters stop at the ends of their range instead of wrapping around.
int32_t SaturatingAdd(int32_t value, int64_t amount) {
    // The sum is taken in 64 bits so that it can leave the 32-bit range before it is cut:
    // 2147483647 plus 1 gives 2147483648, which is stored as 2147483647.
    const int64_t sum = static_cast<int64_t>(value) + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Texts and maps are laid out as cereal's own string and map: a size tag, then the bytes or the
// key-value pairs.
using SizeTag = cereal::size_type;

template <class Archive>
void SaveLevels(Archive& archive, const std::map<int32_t, int32_t>& levels) {
    // The map iterates in key order, so equal progress gives the same pairs in the same order.
    SaveLength<SizeTag>(archive, levels.size());
    for (const auto& [pack, index] : levels) archive(pack, index);
}

template <class Archive>
void LoadLevels(Archive& archive, std::map<int32_t, int32_t>& levels) {
    const uint64_t count = LoadLength<SizeTag>(archive, GameMoney::kMaxSavedPacks, "logic packs");
    // A new record already has packs 1 and 2 at index 0. Without this, the first saved pair for
    // pack 1 would count as a duplicate below.
    levels.clear();
    for (uint64_t i = 0; i < count; ++i) {
        int32_t pack = 0;
        int32_t index = 0;
        archive(pack, index);
        // emplace keeps the existing entry and reports false, which is how a repeated pack is
        // noticed.
        if (!levels.emplace(pack, index).second)
            RejectRecord(fmt::format("logic pack {} twice", pack));
    }
}

}  // namespace

template <class Archive>
void GameMoney::save(Archive& archive) const {
    // The position in this list is the file layout: adding, moving or resizing a field changes
    // what older files mean, so it needs a new kFormatVersion and a matching change in load().
    archive(cargoCountArcade2, moneyArcade2, shipCountArcade2, shipCountArcadeFullLoad2,
            shipCountArcadeAligned2, shipCountArcadeAlignedAndLoad2, levelArcade2,
            moneyArcadeInBegLevel, shipCountArcadeInBegLevel, shipCountArcadeFullLoadInBegLevel,
            shipCountArcadeAlignedInBegLevel, shipCountArcadeAlignedAndLoadInBegLevel,
            countRestartArcadeLevel, levelInsideLevelArcade2, m_bTutorialArcadePassed,
            m_bTutorialLogicPassed, bonusSecondsPause, bonusCountCleanUp, bonusResqueCount);
    SaveLevels(archive, m_levelsInfo);
    archive(m_iBonus5LevelCount, m_iBonusPauseCount, m_iBonusGameoverCount);
    SaveText<SizeTag>(archive, m_szVersionBeginLevel, kMaxVersionLength);
}

template <class Archive>
void GameMoney::load(Archive& archive) {
    archive(cargoCountArcade2, moneyArcade2, shipCountArcade2, shipCountArcadeFullLoad2,
            shipCountArcadeAligned2, shipCountArcadeAlignedAndLoad2, levelArcade2,
            moneyArcadeInBegLevel, shipCountArcadeInBegLevel, shipCountArcadeFullLoadInBegLevel,
            shipCountArcadeAlignedInBegLevel, shipCountArcadeAlignedAndLoadInBegLevel,
            countRestartArcadeLevel, levelInsideLevelArcade2);
    // The two marks go through LoadFlag instead of the archive call, which splits the field list
    // here but leaves the order of save() intact.
    m_bTutorialArcadePassed = LoadFlag(archive);
    m_bTutorialLogicPassed = LoadFlag(archive);
    archive(bonusSecondsPause, bonusCountCleanUp, bonusResqueCount);
    LoadLevels(archive, m_levelsInfo);
    archive(m_iBonus5LevelCount, m_iBonusPauseCount, m_iBonusGameoverCount);
    LoadText<SizeTag>(archive, m_szVersionBeginLevel, kMaxVersionLength, "bytes of version label");
}

// The template bodies live in this source file, so other sources can link only to the archive
// types instantiated here. Another archive type needs its own pair of lines.
template void GameMoney::save(cereal::PortableBinaryOutputArchive&) const;
template void GameMoney::load(cereal::PortableBinaryInputArchive&);

std::unique_ptr<GameMoney> GameMoney::LoadFrom(const std::filesystem::path& file) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GameMoney> record(new GameMoney());
    record->LoadFile(file);
    // Arcade levels count from 1, so a stored 0 becomes 1. Other values stay as read.
    if (record->levelArcade2 == 0) record->levelArcade2 = 1;
    return record;
}

void GameMoney::LoadFile(const std::filesystem::path& file) {
    if (file.empty()) {
        spdlog::error("No data folder is set: the progress starts from its defaults");
    } else if (ReadRecordFile(file, SaveKind::kProgress, kFormatVersion, *this) ==
               SaveReadResult::Status::kOk) {
        // Only kOk keeps what was read; an empty path and each other status fall through to the
        // defaults.
        return;
    }
    InitDefault();
}

bool GameMoney::SaveTo(const std::filesystem::path& file) const {
    if (file.empty()) {
        spdlog::error("No data folder is set: the progress could not be saved");
        return false;
    }
    return WriteRecordFile(file, SaveKind::kProgress, kFormatVersion, *this);
}

void GameMoney::UpdateMaxLevelInfoExperiment(const ek::SettingsStore& settings) {
    const int32_t group = settings.GetInt(kExperimentSettingKey, 0);
    // The sizes are static, so this changes them for the whole program and not for one record. A
    // missing setting gives group 0 and therefore 15, while group 3 leaves the entry as it was.
    if (group >= 0 && group <= 2) m_MaxLevelsInfo[kLogicPack1] = 15;
}

void GameMoney::InitDefault() {
    // Starting from the in-class initialisers means a newly added field is reset without a change
    // here; a field that must survive has to be copied into `fresh` before the final assignment.
    GameMoney fresh;
    fresh.m_iBonus5LevelCount = m_iBonus5LevelCount;
    fresh.m_iBonusPauseCount = m_iBonusPauseCount;
    fresh.m_iBonusGameoverCount = m_iBonusGameoverCount;
    fresh.m_szVersionBeginLevel = std::move(m_szVersionBeginLevel);
    *this = std::move(fresh);
}

int32_t GameMoney::GetLevelNum(int32_t iLevelID) const {
    const auto found = m_levelsInfo.find(iLevelID);
    // -1 keeps a pack without an entry apart from one that stands at its first level, index 0.
    return found == m_levelsInfo.end() ? -1 : found->second;
}

void GameMoney::SetLevelNum(int32_t iLevelID, int32_t iLevelNum) {
    // find is used because operator[] would insert the unknown pack, which would then be saved
    // too.
    if (const auto found = m_levelsInfo.find(iLevelID); found != m_levelsInfo.end()) {
        found->second = iLevelNum;
    }
}

void GameMoney::IncrementMoneyArcade(int32_t val) {
    // A negative val takes money away, and the only limits are those of int32_t: 5 with -8 becomes
    // -3.
    moneyArcade2 = SaturatingAdd(moneyArcade2, val);
}

void GameMoney::IncrementCargoCountArcade(int32_t n) {
    cargoCountArcade2 = SaturatingAdd(cargoCountArcade2, n);
}

void GameMoney::IncrementShipCountArcade(bool bFullLoad, bool bAligned) {
    shipCountArcade2 = SaturatingAdd(shipCountArcade2, 1);
    if (bFullLoad) shipCountArcadeFullLoad2 = SaturatingAdd(shipCountArcadeFullLoad2, 1);
    if (bAligned) shipCountArcadeAligned2 = SaturatingAdd(shipCountArcadeAligned2, 1);
    // The groups overlap. One ship both full and aligned, then one only full, add 2 to all ships,
    // 2 to full, 1 to aligned and 1 to both.
    if (bFullLoad && bAligned) {
        shipCountArcadeAlignedAndLoad2 = SaturatingAdd(shipCountArcadeAlignedAndLoad2, 1);
    }
}

std::string GameMoney::GetLevelAsString() const {
    return std::to_string(levelArcade2);
}

std::string GameMoney::GetMoneyArcadeAsFormated() const {
    return FormatMoney(moneyArcade2);
}

void GameMoney::RememberArcadeLevelBegin() {
    // These five copies must match the five in GoBackToArcadeLevelBegin. cargoCountArcade2 has no
    // copy, so a restart leaves it as it is.
    moneyArcadeInBegLevel = moneyArcade2;
    shipCountArcadeInBegLevel = shipCountArcade2;
    shipCountArcadeFullLoadInBegLevel = shipCountArcadeFullLoad2;
    shipCountArcadeAlignedInBegLevel = shipCountArcadeAligned2;
    shipCountArcadeAlignedAndLoadInBegLevel = shipCountArcadeAlignedAndLoad2;
    countRestartArcadeLevel = 0;
}

void GameMoney::GoBackToArcadeLevelBegin() {
    // The copies themselves stay unchanged, so repeated restarts return to the same point: a level
    // begun with 100 money goes back to 100 each time, while the restart count climbs 1, 2, 3.
    moneyArcade2 = moneyArcadeInBegLevel;
    shipCountArcade2 = shipCountArcadeInBegLevel;
    shipCountArcadeFullLoad2 = shipCountArcadeFullLoadInBegLevel;
    shipCountArcadeAligned2 = shipCountArcadeAlignedInBegLevel;
    shipCountArcadeAlignedAndLoad2 = shipCountArcadeAlignedAndLoadInBegLevel;
    countRestartArcadeLevel = SaturatingAdd(countRestartArcadeLevel, 1);
    levelInsideLevelArcade2 = 0;
}

void GameMoney::ResetAnalyticThings(std::string_view parameterVersion) {
    m_iBonus5LevelCount = 0;
    m_iBonusPauseCount = 0;
    m_iBonusGameoverCount = 0;
    m_szVersionBeginLevel = parameterVersion;
}

int64_t GameMoney::GetDiffMoneyArcadeBegLevel() const {
    // Widening one operand first makes the subtraction 64-bit, so counters at opposite ends of
    // their range cannot overflow it. The result is negative when money fell during the level.
    return static_cast<int64_t>(moneyArcade2) - moneyArcadeInBegLevel;
}

int64_t GameMoney::GetDiffShipArcadeBegLevel() const {
    return static_cast<int64_t>(shipCountArcade2) - shipCountArcadeInBegLevel;
}

}  // namespace keel
