#pragma once
// The game's decoders of bytes that come from its data folder, each behind one plain entry point
// that takes any bytes: the libFuzzer targets of this folder call them, and a GoogleTest runs
// them over a corpus of valid, truncated and corrupted inputs. An entry point returns normally
// whatever the bytes; a fault is a crash, a hang, a sanitizer report, an exception other than
// the decoder's refusal (an allocation failure from a length field is one), or a failed check,
// which aborts.
//
// Not here: the translations, the pictures and the train catalogue (read from the game's own
// assets, not from the data folder).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "levels/SnapshotLayout.h"
#include "levels/SnapshotTestKit.h"
#include "levels/data/LogicLevels.h"
#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "persistence/SaveEnvelope.h"
#include "persistence/SaveRecord.h"
#include "platform/core/SettingsStore.h"
#include "playfield/Grid.h"
#include "quest/QuestTrainInfo.h"
#include "run/ConfigSingleton.h"
#include "run/RunState.h"
#include "scenes/CargoTemplates.h"
#include "services/AdSettings.h"

namespace keel::fuzz {

using Bytes = std::string_view;

[[noreturn]] inline void CheckFailed(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}

#define KEEL_FUZZ_CHECK(condition) \
    ((condition) ? (void)0 : ::keel::fuzz::CheckFailed(#condition, __FILE__, __LINE__))

// A folder of this process for the decoders that read files, emptied for every input. On a
// memory file system when there is one: the files are written thousands of times a second.
class ScratchFolder {
  public:
    static const std::filesystem::path& Fresh() {
        static ScratchFolder folder;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path_, ec))
            std::filesystem::remove_all(entry.path(), ec);
        return folder.path_;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

  private:
    ScratchFolder() {
        std::error_code ec;
        const bool memory = std::filesystem::is_directory("/dev/shm", ec);
        std::string pattern = std::string(memory ? "/dev/shm" : "/tmp") + "/evenkeel-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& file, Bytes bytes) {
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files in a folder.
inline std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    return files;
}

// The first byte of cereal's portable archive when the numbers are little-endian.
inline constexpr char kLittleEndianArchive = '\x01';

// ---- the progress record ("save.dat") ----

// A record to decode into: the decoding replaces every field.
inline GameMoney ProgressToFill() {
    return GameMoney::GetInstance();
}

// The payload: what it accepts is one whole record within the limits, and the record saved
// again is as long and decodes to itself (packs come back in order of their number, and in the
// game's own byte order).
inline void DecodeProgressRecord(Bytes bytes) {
    GameMoney record = ProgressToFill();
    try {
        DecodeRecord(bytes, record);
    } catch (const std::runtime_error&) {
        return;  // refused: cereal's and the record's own checks throw runtime errors
    }
    KEEL_FUZZ_CHECK(record.m_levelsInfo.size() <= GameMoney::kMaxSavedPacks);
    KEEL_FUZZ_CHECK(record.m_szVersionBeginLevel.size() <= GameMoney::kMaxVersionLength);
    const std::string again = EncodeRecord(record);
    KEEL_FUZZ_CHECK(again.size() == bytes.size());
    GameMoney reread = ProgressToFill();
    DecodeRecord(again, reread);
    KEEL_FUZZ_CHECK(EncodeRecord(reread) == again);
}

// A whole "save.dat" read as the game reads it, envelope and record: the file is used only when
// it is exactly one sound envelope around a progress record; otherwise it is moved aside, kept
// byte for byte, never left in place and never deleted.
inline void ReadProgressFile(Bytes bytes) {
    const std::filesystem::path& folder = ScratchFolder::Fresh();
    const std::filesystem::path file = folder / GameMoney::kFileName;
    WriteBytes(file, bytes);
    const GameMoney base = ProgressToFill();
    const SaveReadResult result =
        SaveEnvelope::Read(file, SaveKind::kProgress, GameMoney::kFormatVersion,
                           [&base](std::string_view payload, uint16_t) {
                               GameMoney record = base;
                               DecodeRecord(payload, record);
                               return true;
                           });
    switch (result.status) {
        case SaveReadResult::Status::kMissing:
            KEEL_FUZZ_CHECK(bytes.empty());
            break;
        case SaveReadResult::Status::kOk:
            KEEL_FUZZ_CHECK(!result.fromBackup);
            KEEL_FUZZ_CHECK(
                SaveEnvelope::Encode(SaveKind::kProgress, result.version, result.payload) == bytes);
            break;
        case SaveReadResult::Status::kDamaged: {
            KEEL_FUZZ_CHECK(!std::filesystem::exists(file));
            const std::vector<std::filesystem::path> kept = FilesIn(folder);
            KEEL_FUZZ_CHECK(kept.size() == 1 && ReadBytes(kept.front()) == bytes);
            break;
        }
    }
}

// ---- the level snapshot ("save_level_*.dat") ----

inline const std::vector<ek::Vec3>* TemplateShape(const std::string& name) {
    const CargoTemplateDef* def = FindCargoTemplateDef(name);
    return def ? &def->shape : nullptr;
}

// The payload: what it accepts is one whole snapshot within the limits that saves again to the
// same bytes; the level manager's layout check then judges it without fault.
inline void DecodeLevelSnapshot(Bytes bytes) {
    LevelSerializer::Serial serial;
    try {
        serial = LevelSerializer::Decode(bytes);
    } catch (const std::runtime_error&) {
        return;
    }
    KEEL_FUZZ_CHECK(serial.fieldInfo.size() <= LevelSerializer::kMaxFields);
    for (const LevelSerializer::FieldInfo& field : serial.fieldInfo) {
        KEEL_FUZZ_CHECK(field.m_listCargos.size() <= LevelSerializer::kMaxPiecesPerField);
        for (const LevelSerializer::CargoInfo& cargo : field.m_listCargos) {
            KEEL_FUZZ_CHECK(cargo.m_namePrefab.size() <= LevelSerializer::kMaxTextLength);
            KEEL_FUZZ_CHECK(cargo.m_szAdditionalSettings.size() <= LevelSerializer::kMaxTextLength);
        }
    }
    // The archive's first byte gives the byte order of the numbers; the game writes its own
    // (little-endian), and in that order saving again gives back the same bytes.
    const std::string again = LevelSerializer::Encode(serial);
    KEEL_FUZZ_CHECK(again.size() == bytes.size());
    if (bytes.front() == kLittleEndianArchive) KEEL_FUZZ_CHECK(again == bytes);
    KEEL_FUZZ_CHECK(LevelSerializer::Encode(LevelSerializer::Decode(again)) == again);
    (void)FindSnapshotLayoutProblem(serial.GetFullStageConfig(), TemplateShape);
}

// ---- the stored settings ("settings.json") ----

// A file that loads is saved and loads again; one that does not is moved out of the way.
inline void LoadSettingsFile(Bytes bytes) {
    const std::filesystem::path file = ScratchFolder::Fresh() / "settings.json";
    WriteBytes(file, bytes);
    ek::SettingsStore store(file);
    const ek::SettingsStore::LoadResult result = store.Load();
    KEEL_FUZZ_CHECK(result != ek::SettingsStore::LoadResult::kNoFile);
    if (result == ek::SettingsStore::LoadResult::kMovedAside) {
        KEEL_FUZZ_CHECK(!std::filesystem::exists(file));
        return;
    }
    KEEL_FUZZ_CHECK(store.Save());
    ek::SettingsStore again(file);
    KEEL_FUZZ_CHECK(again.Load() == ek::SettingsStore::LoadResult::kLoaded);
}

// ---- the advertising settings ("ads.json") ----

inline bool UsableSeconds(float seconds) {
    return std::isfinite(seconds) && seconds >= 0.0f;
}

// Whatever the file holds, both networks keep an identifier and usable delays.
inline void ReadAdSettingsFile(Bytes bytes) {
    const std::filesystem::path file = ScratchFolder::Fresh() / AdSettings::kFileName;
    WriteBytes(file, bytes);
    const AdSettings settings = ReadAdSettings(file);
    for (const AdNetworkSettings* network : {&settings.first, &settings.second}) {
        KEEL_FUZZ_CHECK(!network->identifier.empty());
        KEEL_FUZZ_CHECK(UsableSeconds(network->source.initDelay));
        KEEL_FUZZ_CHECK(UsableSeconds(network->source.loadDelay));
        KEEL_FUZZ_CHECK(UsableSeconds(network->source.clipSeconds));
    }
}

// ---- the remote parameters ("conf", read from "remote_config.json") ----

// Whatever the text, the parameter lists stay long enough for their users.
inline void UpdateRemoteParameters(Bytes bytes) {
    RunState::Get().Reset();
    ConfigSingleton& config = ConfigSingleton::GetInstance();
    config.UpdateByJSON(bytes);
    KEEL_FUZZ_CHECK(config.par14.size() >= ConfigSingleton::kMinPar14Count);
    KEEL_FUZZ_CHECK(config.par15.size() >= ConfigSingleton::kMinPar15Count);
    KEEL_FUZZ_CHECK(config.par18.size() >= ConfigSingleton::kMinPar18Count);
}

// ---- the quest progress ("quest_progress.dat") ----

// The payload: what it accepts is one whole progress within the limits that saves again as
// long (its groups in order of their names, as the game writes them), and that saving decodes
// to the same progress and saves to itself.
inline void DecodeQuestProgress(Bytes bytes) {
    QuestTrainInfo::QuestProgress progress;
    try {
        progress = QuestTrainInfo::DecodeProgress(bytes);
    } catch (const std::runtime_error&) {
        return;
    }
    const std::string again = QuestTrainInfo::EncodeProgress(progress);
    KEEL_FUZZ_CHECK(again.size() == bytes.size());
    const QuestTrainInfo::QuestProgress reread = QuestTrainInfo::DecodeProgress(again);
    KEEL_FUZZ_CHECK(reread == progress);
    KEEL_FUZZ_CHECK(QuestTrainInfo::EncodeProgress(reread) == again);
}

// Two locomotives, one with a free part, for the reading of a whole file.
inline constexpr std::string_view kFuzzCatalogue = R"({"Trains": [
  {"Name": "Quest2", "Medal": "Medals/Quest2", "parts": [
    {"Name": "Q2_Wheels", "Price": 0}, {"Name": "Q2_Frame", "Price": 500},
    {"Name": "Q2_Bell", "Price": 1000000}]},
  {"Name": "Quest3", "Medal": "Medals/Quest3", "parts": [
    {"Name": "Q3_Cab", "Price": 700}, {"Name": "Q3_Horn", "Price": 900}]}]})";

// A "quest_progress.dat" around any payload, read as the hangar reads it (the envelope has a
// target of its own): whatever the payload, both locomotives have their group in the live
// progress and in the level-start copy (so that a restart of the arcade level keeps them too),
// the current locomotive is one of them, the parts the money can repair stay within the three
// on offer, a refused file is kept aside byte for byte, and the progress saved again reads
// back as it was.
inline void ReadQuestProgressFile(Bytes bytes) {
    const std::filesystem::path& folder = ScratchFolder::Fresh();
    // The run's data folder and catalogue are the scratch folder's for this input only.
    struct Borrowed {
        std::filesystem::path dataFolder = RunState::Get().DataFolder();
        std::filesystem::path catalogue = QuestTrainInfo::s_CatalogueFile;
        ~Borrowed() {
            RunState::Get().Reset();
            RunState::Get().SetDataFolder(dataFolder);
            QuestTrainInfo::s_CatalogueFile = catalogue;
        }
    } borrowed;
    RunState::Get().Reset();
    RunState::Get().SetDataFolder(folder);
    WriteBytes(folder / "catalogue.json", kFuzzCatalogue);
    QuestTrainInfo::s_CatalogueFile = folder / "catalogue.json";
    const std::filesystem::path file = folder / QuestTrainInfo::kFileName;
    const std::string written =
        SaveEnvelope::Encode(SaveKind::kQuestProgress, QuestTrainInfo::kFormatVersion, bytes);
    WriteBytes(file, written);
    QuestTrainInfo::Deserialize();
    const QuestTrainInfo::State& state = QuestTrainInfo::Data();
    KEEL_FUZZ_CHECK(state.questProgress && state.questTrainsInfo->size() == 2);
    for (const QuestTrainInfo::Groups* groups :
         {&state.questProgress->currentProgress, &state.questProgress->prevProgress})
        for (const char* train : {QuestTrainInfo::kFirstTrain, QuestTrainInfo::kSecondTrain})
            KEEL_FUZZ_CHECK(groups->contains(train));
    const std::string current = QuestTrainInfo::GetCurrentNameOfTrain();
    KEEL_FUZZ_CHECK(current == QuestTrainInfo::kFirstTrain ||
                    current == QuestTrainInfo::kSecondTrain);
    QuestTrainInfo::updateMinMoneyValue();
    const int32_t repairable = QuestTrainInfo::CountDetailsCanBeRepaired();
    KEEL_FUZZ_CHECK(repairable >= 0 && repairable <= QuestTrainInfo::kOfferedAtOnce);
    if (!std::filesystem::exists(file)) {
        const std::vector<std::filesystem::path> kept = FilesIn(folder);
        KEEL_FUZZ_CHECK(std::ranges::any_of(
            kept, [&](const std::filesystem::path& f) { return ReadBytes(f) == written; }));
    }
    const QuestTrainInfo::QuestProgress loaded = *state.questProgress;
    KEEL_FUZZ_CHECK(QuestTrainInfo::Serialize());
    QuestTrainInfo::Deserialize();
    KEEL_FUZZ_CHECK(QuestTrainInfo::Data().questProgress->currentProgress ==
                    loaded.currentProgress);
}

// ---- valid inputs, the seeds of the corpus ----

// Every field away from its default, a long version label and extra packs.
inline GameMoney FullProgress() {
    GameMoney money = ProgressToFill();
    money.InitDefault();
    money.moneyArcade2 = -123456;
    money.cargoCountArcade2 = 77;
    money.shipCountArcade2 = 12;
    money.levelArcade2 = 4;
    money.levelInsideLevelArcade2 = 2;
    money.m_bTutorialArcadePassed = true;
    money.bonusCountCleanUp = 3;
    money.m_levelsInfo = {{kLogicPack1, 15}, {kLogicPack2, 7}, {3, -2}};
    money.m_iBonus5LevelCount = 1;
    money.m_szVersionBeginLevel = "4b-" + std::string(40, 'v');
    return money;
}

inline std::vector<std::string> ProgressPayloads() {
    GameMoney fresh = ProgressToFill();
    fresh.InitDefault();
    return {EncodeRecord(fresh), EncodeRecord(FullProgress())};
}

inline std::vector<std::string> ProgressFiles() {
    std::vector<std::string> files;
    for (const std::string& payload : ProgressPayloads())
        files.push_back(
            SaveEnvelope::Encode(SaveKind::kProgress, GameMoney::kFormatVersion, payload));
    // A snapshot where the progress belongs.
    files.push_back(SaveEnvelope::Encode(SaveKind::kLevelSnapshot, LevelSerializer::kFormatVersion,
                                         LevelSerializer::Encode({})));
    return files;
}

// A pack-2 level part played: two of its pieces moved to the ship, one of them turned.
inline std::vector<std::string> SnapshotPayloads() {
    std::vector<OneFieldInfo> fields = LogicLevelsOfPack(kLogicPack2).at(5);
    OneFieldInfo* storage = &fields[0];
    OneFieldInfo* ship = &fields[1];
    if (storage->m_ID != kStorageFieldId) std::swap(storage, ship);
    for (int moved = 0; moved < 2 && !storage->listOfCargos.empty(); ++moved) {
        infoOneCargo piece = storage->listOfCargos.back();
        storage->listOfCargos.pop_back();
        piece.currentPos = {moved * 2, 0, 1};
        if (moved == 1) piece.currentState = QuarterTurn(CargoDirection::Clockwise);
        ship->listOfCargos.push_back(piece);
    }
    // One piece of every template, in a row along the storage, so that the fuzzer knows every
    // name.
    OneFieldInfo everyTemplate = *storage;
    everyTemplate.listOfCargos.clear();
    int32_t z = 0;
    for (const CargoTemplateDef& def : CargoTemplateDefs())
        everyTemplate.listOfCargos.emplace_back(def.name, ek::IVec3{1, 0, z++}, ek::Mat4(1.0f), "",
                                                kTemplateValue, kTemplateProtection,
                                                kTemplateValue);
    return {LevelSerializer::Encode({}), LevelSerializer::Encode(leveltest::SerialOf(fields)),
            LevelSerializer::Encode(leveltest::SerialOf({everyTemplate, *ship}))};
}

inline std::vector<std::string> SettingsFiles() {
    return {R"({"version":1,"values":{"Music":0,"Sound":1,"Tut2Bon":1,"ex1":2}})",
            R"({"version":1,"values":{"big":2147483647,"neg":-2147483648,"bad":1.5,"x":[1]}})"};
}

inline std::vector<std::string> AdSettingsFiles() {
    return {R"({"firstNetwork":{"rewardedAdUnitId":"unit","loadDelay":2.5,"clipSeconds":5,)"
            R"("fill":true},"secondNetwork":{"gameId":"game","initDelay":1,"loadDelay":4}})",
            R"({"firstNetwork":{"rewardedAdUnitId":"","loadDelay":-1},"secondNetwork":[]})"};
}

inline std::vector<std::string> RemoteParameterTexts() {
    return {R"({"ver":"7","par3":5,"par4":12.5,"par14":[9,8,7,6,5,4],)"
            R"("par15":[1,2,3,4,5,6,7,8,9,10,11,12],"par18":[5,4,3,2],"s":"x"})",
            R"({"par3":"five","par14":[1],"par18":[1.5,2,3,4],"unknown":{}})"};
}

// A fresh quest, and one halfway: the first locomotive finished with its medal, a part of the
// second repaired twice, an old group of a locomotive the catalogue no longer has.
inline std::vector<std::string> QuestProgressPayloads() {
    QuestTrainInfo::QuestProgress fresh;
    for (const char* train : {QuestTrainInfo::kFirstTrain, QuestTrainInfo::kSecondTrain})
        fresh.currentProgress[train] = fresh.prevProgress[train] = {};
    QuestTrainInfo::QuestProgress halfway = fresh;
    halfway.currentProgress[QuestTrainInfo::kFirstTrain] = {{}, true, "Medals/Quest2"};
    halfway.currentProgress[QuestTrainInfo::kSecondTrain].listOfDetail = {"Q3_Cab", "Q3_Cab"};
    halfway.currentProgress["Quest1"].listOfDetail = {"Q1_Funnel"};
    halfway.prevProgress[QuestTrainInfo::kSecondTrain].listOfDetail = {"Q3_Cab"};
    return {QuestTrainInfo::EncodeProgress(fresh), QuestTrainInfo::EncodeProgress(halfway)};
}

// The payloads, and one from before the second locomotive (its group is missing).
inline std::vector<std::string> QuestProgressFilePayloads() {
    std::vector<std::string> payloads = QuestProgressPayloads();
    QuestTrainInfo::QuestProgress old;
    old.currentProgress[QuestTrainInfo::kFirstTrain].listOfDetail = {"Q2_Wheels"};
    old.prevProgress[QuestTrainInfo::kFirstTrain] = {};
    payloads.push_back(QuestTrainInfo::EncodeProgress(old));
    // Found by the fuzzer: a level-start copy without the second locomotive ("sQ3teu" for
    // "Quest3"), which an arcade restart put back as the live state.
    payloads.push_back(std::string(
        "\x01\x02\x00\x00\x00\x06\x00\x00\x00Quest2\x00\x00\x00\x00\x00\x00\x00\x00\x00\x06"
        "\x00\x00\x00Quest3\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00"
        "\x00\x00\x06\x00\x00\x00Quest2\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x06\x00\x00\x00sQ3teu\x00\x00\x00\x00\x00\x00\x00\x00\x00",
        85));
    return payloads;
}

// ---- the table of targets ----

struct DecoderTarget {
    const char* name;
    void (*run)(Bytes bytes);
    std::vector<std::string> (*seeds)();
};

inline const std::vector<DecoderTarget>& DecoderTargets() {
    static const std::vector<DecoderTarget> targets = {
        {"progress_record", DecodeProgressRecord, ProgressPayloads},
        {"progress_file", ReadProgressFile, ProgressFiles},
        {"level_snapshot", DecodeLevelSnapshot, SnapshotPayloads},
        {"settings_store", LoadSettingsFile, SettingsFiles},
        {"ad_settings", ReadAdSettingsFile, AdSettingsFiles},
        {"remote_parameters", UpdateRemoteParameters, RemoteParameterTexts},
        {"quest_progress", DecodeQuestProgress, QuestProgressPayloads},
        {"quest_progress_file", ReadQuestProgressFile, QuestProgressFilePayloads},
    };
    return targets;
}

inline const DecoderTarget* FindDecoderTarget(std::string_view name) {
    for (const DecoderTarget& target : DecoderTargets())
        if (name == target.name) return &target;
    return nullptr;
}

// The corpus of a target for the GoogleTest: each seed, every prefix of it, every one of its
// bytes replaced by 0xFF and the next seven too (which makes any length field huge), and
// `flips` copies with one to four random bits flipped.
inline std::vector<std::string> CorruptedCorpus(const std::vector<std::string>& seeds, int flips,
                                                uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::string> corpus;
    for (const std::string& valid : seeds) {
        for (std::size_t length = 0; length <= valid.size(); ++length)
            corpus.push_back(valid.substr(0, length));
        for (std::size_t at = 0; at < valid.size(); ++at) {
            std::string huge = valid;
            for (std::size_t i = at; i < std::min(valid.size(), at + 8); ++i) huge[i] = '\xFF';
            corpus.push_back(std::move(huge));
        }
        if (valid.empty()) continue;
        std::uniform_int_distribution<std::size_t> position(0, valid.size() * 8 - 1);
        for (int i = 0; i < flips; ++i) {
            std::string flipped = valid;
            const int count = 1 + i % 4;
            for (int bit = 0; bit < count; ++bit) {
                const std::size_t at = position(random);
                flipped[at / 8] = static_cast<char>(flipped[at / 8] ^ (1 << (at % 8)));
            }
            corpus.push_back(std::move(flipped));
        }
    }
    return corpus;
}

}  // namespace keel::fuzz
