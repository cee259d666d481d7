#pragma once
// The story's data: the train catalogue (the locomotives, their parts in the order the hangar
// offers them, and the prices), read from the asset "questSettings/settings.json", and the
// quest progress (which parts of which locomotive are repaired), kept in "quest_progress.dat".
//
// The progress exists twice: the live state and a copy of it as it was when the arcade level
// in play began. Every save made while no level is in progress moves the copy along; a
// restart of the arcade level puts the live state back to the copy, so it takes back the
// repairs bought with the money that the restart takes back.
//
// Everything here is static and lives for the run (its state is kept by the run state, so the
// full reset and every test start it afresh). Nothing is loaded until Deserialize().
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ek {
class GameObject;
}

namespace keel {

class QuestTrainInfo {
  public:
    static constexpr const char* kFileName = "quest_progress.dat";
    static constexpr const char* kCatalogueResource = "questSettings/settings";
    static constexpr uint16_t kFormatVersion = 1;
    static constexpr const char* kFirstTrain = "Quest2";
    static constexpr const char* kSecondTrain = "Quest3";
    // A price above this marks a part that is repaired for free.
    static constexpr int32_t kFreePrice = 999999;
    // The hangar offers this many parts at once.
    static constexpr int kOfferedAtOnce = 3;

    struct TrainPart {
        std::string Name;  // "Q" + chapter digit + "_...": the model's child and the label phrase
        int32_t Price = 0;
        bool IsFree() const { return Price > kFreePrice; }
    };
    struct Train {
        std::string Name;  // the progress group, the model "questModels/" + Name
        std::string Medal;
        std::vector<TrainPart> parts;
        const TrainPart* FindPart(std::string_view name) const;
    };
    struct List_of_Trains {
        std::vector<Train> Trains;
    };

    struct oneGroupProgress {
        std::vector<std::string> listOfDetail;  // repaired parts in order (a name may repeat)
        bool isFinished = false;
        std::string mainMedal;
        oneGroupProgress Clone() const { return *this; }
        bool Has(std::string_view part) const;
        // The names in the list, each once.
        std::size_t CountDistinct() const;
        bool operator==(const oneGroupProgress&) const = default;
    };
    using Groups = std::map<std::string, oneGroupProgress>;
    struct QuestProgress {
        Groups currentProgress;
        Groups prevProgress;  // the copy taken while no level was in progress
        void SavePrevState() { prevProgress = currentProgress; }
        void RestorePrevState() { currentProgress = prevProgress; }
        bool HasChanges() const;
        bool operator==(const QuestProgress&) const = default;
    };

    // The run's quest data.
    struct State {
        std::optional<std::vector<Train>> questTrainsInfo;
        std::optional<QuestProgress> questProgress;
        std::vector<int32_t> s_iMinMoneyValue;  // prices of the current train's unrepaired parts
    };
    static State& Data();

    // The progress from its file and the catalogue from its asset, replacing what was loaded.
    // A damaged or foreign file is kept aside and the quest starts fresh; an unreadable
    // catalogue is logged and leaves the catalogue empty.
    static void Deserialize();
    // Writes the progress (moving the level-start copy along while no level is in progress).
    static bool Serialize();
    // Forgets progress and catalogue and deletes the file (the full reset of the game).
    static void InitDefault();
    // Back to the level-start copy, saved (an arcade level was restarted).
    static void RestoreFromDestination2();
    static std::string GetCurrentNameOfTrain();
    static void AppendDetailAndSerialize(const std::string& szTrainName,
                                         const std::string& szDetailname);
    static void updateMinMoneyValue();
    // How many of the next offered parts the player can repair now (0 to 3).
    static int32_t CountDetailsCanBeRepaired();
    // The next part of `curTrain` to offer: the first in catalogue order that is neither
    // repaired nor among `offered`; nullptr when none is left.
    static const TrainPart* GetNextDetailPart(const Train& curTrain,
                                              const std::vector<std::string>& offered);
    // Shows the repaired parts of the displayed locomotive (a child of `Angar`) as repaired.
    static void InitTrains(ek::GameObject& Angar);
    // Shows every part of a locomotive model as repaired.
    static void InitAllGoodTrain(ek::GameObject& train);

    // The catalogue train named `name`, if loaded.
    static const Train* FindTrain(std::string_view name);
    // The group of `name` in the live progress, if loaded.
    static oneGroupProgress* FindGroup(std::string_view name);
    static bool IsFinished(std::string_view train);

    // Where the progress is saved: the run's data folder.
    static std::filesystem::path destination_new();
    // Where the catalogue is read from (tests point it elsewhere; empty: the game's assets).
    static inline std::filesystem::path s_CatalogueFile;
    static std::filesystem::path CatalogueFile();
    // A catalogue from JSON text; nothing (with the reason logged) when it is not one.
    static std::optional<List_of_Trains> ParseCatalogue(std::string_view json);
    static std::string EncodeProgress(const QuestProgress& progress);
    // Throws when the payload is not one progress record.
    static QuestProgress DecodeProgress(std::string_view payload);

  private:
    static void SettleFinishedGroups();
    static void FinishGroup(oneGroupProgress& group, const Train& train);
    static bool WriteProgress();
};

}  // namespace keel
