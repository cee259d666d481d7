/*
 * Keeps the story's repair progress and the train catalogue in memory, and turns repairs into
 * saved state, a list of prices and the look of the locomotive model. Deserialize() fills the
 * shared state that Data() hands out; until then FindTrain() and FindGroup() return nullptr and
 * Serialize() writes nothing. A repair goes through AppendDetailAndSerialize(), which adds the
 * part, may finish the group and then saves. The price list is derived data that only
 * updateMinMoneyValue() fills, so that method has to run after a change of progress and before
 * CountDetailsCanBeRepaired() is asked.
 */
#include "quest/QuestTrainInfo.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "persistence/RecordFields.h"
#include "persistence/SaveRecord.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "run/RunState.h"
#include "run/SceneFlow.h"
#include "services/GooglePlayManager.h"

namespace keel {

namespace {

using Length = uint32_t;
// Upper limits handed to the load helpers with each count or text length; the parts limit goes in
// before listOfDetail is resized to the count read.
constexpr uint64_t kMaxGroups = 16;
constexpr uint64_t kMaxPartsPerGroup = 4096;
constexpr uint64_t kMaxNameLength = 256;

// The progress record as it lies in the file: the two dictionaries, each a count of groups
// followed by (name, list of part names, finished flag, medal) per group.
struct ProgressRecord {
    QuestTrainInfo::QuestProgress progress;

    template <class Archive>
    static void SaveGroups(Archive& archive, const QuestTrainInfo::Groups& groups) {
        // The order of the writes is the file format: LoadGroups() reads the same fields in the
        // same order, so a change here needs the same change there and a thought for files already
        // saved.
        SaveLength<Length>(archive, groups.size());
        for (const auto& [name, group] : groups) {
            SaveText<Length>(archive, name, kMaxNameLength);
            SaveLength<Length>(archive, group.listOfDetail.size());
            for (const std::string& part : group.listOfDetail)
                SaveText<Length>(archive, part, kMaxNameLength);
            SaveFlag(archive, group.isFinished);
            SaveText<Length>(archive, group.mainMedal, kMaxNameLength);
        }
    }

    template <class Archive>
    static void LoadGroups(Archive& archive, QuestTrainInfo::Groups& groups) {
        groups.clear();
        const uint64_t count = LoadLength<Length>(archive, kMaxGroups, "progress groups");
        for (uint64_t i = 0; i < count; ++i) {
            std::string name;
            LoadText<Length>(archive, name, kMaxNameLength, "bytes of a train name");
            QuestTrainInfo::oneGroupProgress group;
            const uint64_t parts = LoadLength<Length>(archive, kMaxPartsPerGroup, "repaired parts");
            // The list gets its full length first, and each text is then read into its place,
            // which keeps the order of the repairs.
            group.listOfDetail.resize(static_cast<std::size_t>(parts));
            for (std::string& part : group.listOfDetail)
                LoadText<Length>(archive, part, kMaxNameLength, "bytes of a part name");
            group.isFinished = LoadFlag(archive);
            LoadText<Length>(archive, group.mainMedal, kMaxNameLength, "bytes of a medal name");
            // emplace() refuses a name that is already in the map, so a record with two groups of
            // one name is rejected instead of one group silently winning.
            if (!groups.emplace(std::move(name), std::move(group)).second)
                RejectRecord("a progress group named twice");
        }
    }

    template <class Archive>
    void save(Archive& archive) const {
        SaveGroups(archive, progress.currentProgress);
        SaveGroups(archive, progress.prevProgress);
    }
    template <class Archive>
    void load(Archive& archive) {
        LoadGroups(archive, progress.currentProgress);
        LoadGroups(archive, progress.prevProgress);
    }
};

// Both locomotives get an empty group in both dictionaries, so HasChanges() is false at the start
// and a restart of a level has a group to put back.
QuestTrainInfo::QuestProgress FreshProgress() {
    QuestTrainInfo::QuestProgress progress;
    for (const char* train : {QuestTrainInfo::kFirstTrain, QuestTrainInfo::kSecondTrain}) {
        progress.currentProgress[train] = {};
        progress.prevProgress[train] = {};
    }
    return progress;
}

// The game never writes a progress without both locomotives in the live state and in the
// level-start copy; a group missing from either starts empty, so that a restart of the arcade
// level (which puts the copy back) leaves every locomotive its group.
void AddMissingGroups(QuestTrainInfo::QuestProgress& progress, const std::filesystem::path& file) {
    // try_emplace() leaves an existing group alone and reports true only when it had to insert
    // one, so the error is logged once for each group that was absent.
    for (QuestTrainInfo::Groups* groups : {&progress.currentProgress, &progress.prevProgress})
        for (const char* train : {QuestTrainInfo::kFirstTrain, QuestTrainInfo::kSecondTrain})
            if (groups->try_emplace(train).second)
                spdlog::error("The quest progress {} has no {} in {}; it starts empty there",
                              file.string(), train,
                              groups == &progress.currentProgress ? "the live state"
                                                                  : "the level-start copy");
}

QuestTrainInfo::QuestProgress ReadProgress(const std::filesystem::path& file) {
    if (file.empty()) {
        spdlog::error("No data folder is set: the quest starts from its defaults");
        return FreshProgress();
    }
    ProgressRecord record;
    const SaveReadResult::Status status =
        ReadRecordFile(file, SaveKind::kQuestProgress, QuestTrainInfo::kFormatVersion, record);
    // A missing file is the normal first start and is not logged, unlike a damaged one.
    if (status == SaveReadResult::Status::kMissing) return FreshProgress();
    if (status == SaveReadResult::Status::kDamaged) {
        spdlog::error("The quest progress {} could not be read; the quest starts afresh",
                      file.string());
        return FreshProgress();
    }
    // Files from before the second locomotive know only the first.
    if (!record.progress.currentProgress.contains(QuestTrainInfo::kSecondTrain)) {
        // This runs before AddMissingGroups(), so that such an older file is completed without
        // being logged as an error. The copy gets the same empty group as the live state, which
        // leaves no difference between them for the second locomotive.
        record.progress.currentProgress[QuestTrainInfo::kSecondTrain] = {};
        record.progress.prevProgress[QuestTrainInfo::kSecondTrain] = {};
    }
    AddMissingGroups(record.progress, file);
    // The move is spelled out because a member of a local object is not moved from automatically
    // on return.
    return std::move(record.progress);
}

// Gives nothing when the file cannot be opened or parsed. An empty path from CatalogueFile() ends
// in the first case, since no stream opens on it.
std::optional<std::vector<QuestTrainInfo::Train>> ReadCatalogue(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        spdlog::error("The train catalogue {} could not be opened", file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<QuestTrainInfo::List_of_Trains> list = QuestTrainInfo::ParseCatalogue(text.str());
    if (!list) return std::nullopt;
    return std::move(list->Trains);
}

}  // namespace

// The result points into `parts`, so it is good only as long as that vector is neither changed nor
// destroyed.
const QuestTrainInfo::TrainPart* QuestTrainInfo::Train::FindPart(std::string_view name) const {
    const auto found = std::ranges::find(parts, name, &TrainPart::Name);
    return found == parts.end() ? nullptr : &*found;
}

bool QuestTrainInfo::oneGroupProgress::Has(std::string_view part) const {
    return std::ranges::find(listOfDetail, part) != listOfDetail.end();
}

std::size_t QuestTrainInfo::oneGroupProgress::CountDistinct() const {
    // Repeated names fall together in the set: the list A, B, A counts as 2. This number, not the
    // list's length, decides whether a locomotive is finished.
    return std::set<std::string>(listOfDetail.begin(), listOfDetail.end()).size();
}

bool QuestTrainInfo::QuestProgress::HasChanges() const {
    if (currentProgress.size() != prevProgress.size()) return true;
    for (const auto& [name, group] : currentProgress) {
        const auto previous = prevProgress.find(name);
        if (previous == prevProgress.end()) return true;
        // Comparing lengths and flags is enough to see a repair: it either makes the list longer
        // or finishes the group, which sets the flag. Names and medals are not compared.
        if (group.isFinished != previous->second.isFinished ||
            group.listOfDetail.size() != previous->second.listOfDetail.size())
            return true;
    }
    return false;
}

QuestTrainInfo::State& QuestTrainInfo::Data() {
    RunState& run = RunState::Get();
    if (State* state = run.Find<State>()) return *state;
    // The first call in a run creates the state with both optionals unset, which is how the other
    // methods tell "not loaded" from "loaded but empty".
    return run.Keep(std::make_unique<State>());
}

std::filesystem::path QuestTrainInfo::destination_new() {
    const std::filesystem::path& folder = RunState::Get().DataFolder();
    // An empty folder is passed on as an empty path; adding the file name would give a relative
    // path and hide from the callers that no data folder is set.
    return folder.empty() ? folder : folder / kFileName;
}

std::filesystem::path QuestTrainInfo::CatalogueFile() {
    if (!s_CatalogueFile.empty()) return s_CatalogueFile;
    const ek::Engine* engine = ek::Engine::TryGet();
    if (!engine) return {};
    return engine->Config().assetDir / (std::string(kCatalogueResource) + ".json");
}

std::optional<QuestTrainInfo::List_of_Trains> QuestTrainInfo::ParseCatalogue(
    std::string_view json) {
    // at() and get() throw on a missing key or a wrong type, so a single bad entry drops the whole
    // catalogue rather than leaving a locomotive with too few parts, which would finish too early.
    try {
        const nlohmann::json root = nlohmann::json::parse(json);
        List_of_Trains list;
        for (const nlohmann::json& entry : root.at("Trains")) {
            Train train;
            train.Name = entry.at("Name").get<std::string>();
            train.Medal = entry.at("Medal").get<std::string>();
            for (const nlohmann::json& partEntry : entry.at("parts")) {
                TrainPart part;
                part.Name = partEntry.at("Name").get<std::string>();
                part.Price = partEntry.at("Price").get<int32_t>();
                if (part.Price < 0) {
                    spdlog::error("The train catalogue prices {} at {}; it is taken as free",
                                  part.Name, part.Price);
                    // IsFree() asks for a price strictly above kFreePrice, hence the + 1: a price
                    // of -5 becomes 1000000.
                    part.Price = kFreePrice + 1;
                }
                train.parts.push_back(std::move(part));
            }
            list.Trains.push_back(std::move(train));
        }
        return list;
    } catch (const nlohmann::json::exception& error) {
        spdlog::error("The train catalogue is not usable: {}", error.what());
        return std::nullopt;
    }
}

std::string QuestTrainInfo::EncodeProgress(const QuestProgress& progress) {
    return EncodeRecord(ProgressRecord{progress});
}

QuestTrainInfo::QuestProgress QuestTrainInfo::DecodeProgress(std::string_view payload) {
    ProgressRecord record;
    DecodeRecord(payload, record);
    return std::move(record.progress);
}

// The progress and the catalogue must both be in place before SettleFinishedGroups(), which reads
// the progress without a check and looks up each train's parts. The emplace() turns an unreadable
// catalogue into an empty one, in which no train is found and no group gets finished.
void QuestTrainInfo::Deserialize() {
    State& state = Data();
    state.questProgress = ReadProgress(destination_new());
    const std::filesystem::path catalogue = CatalogueFile();
    state.questTrainsInfo = ReadCatalogue(catalogue);
    if (!state.questTrainsInfo) state.questTrainsInfo.emplace();
    SettleFinishedGroups();
}

// Finishes groups that already hold as many different parts as the catalogue lists, for example
// when the last part was saved while the catalogue could not be read. Only the live state in
// memory changes; the file follows with the next save, and no achievement is posted here.
void QuestTrainInfo::SettleFinishedGroups() {
    for (auto& [name, group] : Data().questProgress->currentProgress) {
        if (group.isFinished) continue;
        const Train* train = FindTrain(name);
        if (train && group.CountDistinct() >= train->parts.size()) FinishGroup(group, *train);
    }
}

void QuestTrainInfo::FinishGroup(oneGroupProgress& group, const Train& train) {
    // From here on the flag stands for all the parts. Has() is false for each part of a finished
    // group, so code that asks which parts are repaired must look at isFinished first.
    group.listOfDetail.clear();
    group.isFinished = true;
    group.mainMedal = train.Medal;
}

// Writes both dictionaries as they are, without moving the level-start copy; Serialize() is the
// way in that moves it.
bool QuestTrainInfo::WriteProgress() {
    const State& state = Data();
    if (!state.questProgress) return false;
    const std::filesystem::path file = destination_new();
    if (file.empty()) {
        spdlog::error("No data folder is set: the quest progress could not be saved");
        return false;
    }
    return SaveEnvelope::Write(file, SaveKind::kQuestProgress, kFormatVersion,
                               EncodeProgress(*state.questProgress));
}

bool QuestTrainInfo::Serialize() {
    State& state = Data();
    if (!state.questProgress) return false;
    // The copy moves before the write, so that the file holds both in step. With a level in
    // progress it stays: after two repairs before the level and one during it, the live list has 3
    // parts and the copy 2.
    if (!LevelSerializer::IsExist()) state.questProgress->SavePrevState();
    return WriteProgress();
}

void QuestTrainInfo::InitDefault() {
    State& state = Data();
    // With the progress unset, a later Serialize() returns false, so the deleted file is not
    // written again until Deserialize() has run.
    state.questProgress.reset();
    state.questTrainsInfo.reset();
    state.s_iMinMoneyValue.clear();
    const std::filesystem::path file = destination_new();
    if (!file.empty()) SaveEnvelope::Remove(file);
}

void QuestTrainInfo::RestoreFromDestination2() {
    State& state = Data();
    // A restart may come before anything was loaded; the copy then comes from the file.
    if (!state.questProgress) Deserialize();
    state.questProgress->RestorePrevState();
    // The name is worked out after the restore because it depends on the live state: if the first
    // locomotive was finished during the level, the restart leads from "Quest3" back to "Quest2".
    // The prices below depend on the restored state in the same way.
    SceneFlow::s_szObjectName = GetCurrentNameOfTrain();
    WriteProgress();
    updateMinMoneyValue();
}

bool QuestTrainInfo::IsFinished(std::string_view train) {
    const oneGroupProgress* group = FindGroup(train);
    return group && group->isFinished;
}

std::string QuestTrainInfo::GetCurrentNameOfTrain() {
    // The second locomotive stays the current one even when it is finished too. Before loading,
    // the answer is the first.
    return IsFinished(kFirstTrain) ? kSecondTrain : kFirstTrain;
}

void QuestTrainInfo::AppendDetailAndSerialize(const std::string& szTrainName,
                                              const std::string& szDetailname) {
    oneGroupProgress* group = FindGroup(szTrainName);
    if (!group) {
        spdlog::error("The quest progress has no locomotive '{}'; the repair of {} is not kept",
                      szTrainName, szDetailname);
        return;
    }
    // A finished group has an empty list, and adding a part to it would make it look partly
    // repaired.
    if (group->isFinished) return;
    group->listOfDetail.push_back(szDetailname);
    const Train* train = FindTrain(szTrainName);
    // With a catalogue of A, B and C, the repairs A, B, A give 2 different names and leave the
    // group open; C makes it 3 and finishes it. Without a catalogue the part is still kept, and
    // SettleFinishedGroups() can finish the group at a later load.
    if (train && group->CountDistinct() >= train->parts.size()) {
        FinishGroup(*group, *train);
        GooglePlayManager::PostAchievements(szTrainName);
    }
    // Saving comes last, so that the file gets the finished flag and the medal together with the
    // last repair.
    Serialize();
}

void QuestTrainInfo::updateMinMoneyValue() {
    State& state = Data();
    state.s_iMinMoneyValue.clear();
    const std::string current = GetCurrentNameOfTrain();
    const oneGroupProgress* group = FindGroup(current);
    const Train* train = FindTrain(current);
    if (!group || !train || group->isFinished) return;
    // Catalogue order matters here: GetNextDetailPart() walks the parts in the same order, so the
    // first prices in this list belong to the parts offered next.
    for (const TrainPart& part : train->parts)
        if (!group->Has(part.Name)) state.s_iMinMoneyValue.push_back(part.Price);
}

int32_t QuestTrainInfo::CountDetailsCanBeRepaired() {
    const std::vector<int32_t>& prices = Data().s_iMinMoneyValue;
    const int32_t money = GameMoney::GetInstance().moneyArcade2;
    // Only the first three prices count. With 200 money and the prices 100, 500, 1000000, 50 the
    // result is 2: the first is affordable, the third is free, and the fourth is not looked at.
    const std::size_t looked = std::min<std::size_t>(prices.size(), kOfferedAtOnce);
    return static_cast<int32_t>(
        std::count_if(prices.begin(), prices.begin() + looked,
                      [money](int32_t price) { return price <= money || price > kFreePrice; }));
}

// To fill several places the caller adds each result's name to `offered` and asks again: for
// unrepaired parts A, B, C an empty list gives A, and a list with A gives B. The result points
// into `curTrain`.
const QuestTrainInfo::TrainPart* QuestTrainInfo::GetNextDetailPart(
    const Train& curTrain, const std::vector<std::string>& offered) {
    const oneGroupProgress* group = FindGroup(curTrain.Name);
    for (const TrainPart& part : curTrain.parts) {
        if (group && group->Has(part.Name)) continue;
        if (std::ranges::find(offered, part.Name) != offered.end()) continue;
        return &part;
    }
    return nullptr;
}

void QuestTrainInfo::InitTrains(ek::GameObject& Angar) {
    const oneGroupProgress* group = FindGroup(SceneFlow::s_szObjectName);
    if (!group) return;
    for (const std::string& part : group->listOfDetail) {
        ek::GameObject* object = Angar.Find(SceneFlow::s_szObjectName + "/" + part);
        if (!object) {
            spdlog::error("The locomotive {} has no part {} to show repaired",
                          SceneFlow::s_szObjectName, part);
            continue;
        }
        // A part with an "Add" child is only switched on, and its other children stay as they are;
        // other parts swap "bad" for "good".
        if (ek::GameObject* add = object->Find("Add")) {
            add->SetActive(true);
            continue;
        }
        if (ek::GameObject* good = object->Find("good")) good->SetActive(true);
        if (ek::GameObject* bad = object->Find("bad")) bad->SetActive(false);
    }
}

void QuestTrainInfo::InitAllGoodTrain(ek::GameObject& train) {
    // Looks exactly two levels down, at the children of each part, and needs neither progress nor
    // catalogue.
    for (ek::GameObject* part : train.Children()) {
        for (ek::GameObject* look : part->Children()) {
            if (look->Name() == "Add" || look->Name() == "good") look->SetActive(true);
            if (look->Name() == "bad") look->SetActive(false);
        }
    }
}

const QuestTrainInfo::Train* QuestTrainInfo::FindTrain(std::string_view name) {
    const State& state = Data();
    if (!state.questTrainsInfo) return nullptr;
    const auto found = std::ranges::find(*state.questTrainsInfo, name, &Train::Name);
    // The pointer leads into the loaded catalogue and must not be kept across Deserialize() or
    // InitDefault(), which replace or drop it.
    return found == state.questTrainsInfo->end() ? nullptr : &*found;
}

QuestTrainInfo::oneGroupProgress* QuestTrainInfo::FindGroup(std::string_view name) {
    State& state = Data();
    if (!state.questProgress) return nullptr;
    // The map's default ordering compares std::string keys only, so the view has to be copied for
    // the lookup. Do not keep the result across a load, reset or restore.
    const auto found = state.questProgress->currentProgress.find(std::string(name));
    return found == state.questProgress->currentProgress.end() ? nullptr : &found->second;
}

}  // namespace keel
