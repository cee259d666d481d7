#pragma once
// The tunable parameters of the game's balance, with built-in defaults that the remote
// configuration may overwrite at run time, and the experiment group of logic pack 1.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ek {
class SettingsStore;
}

namespace keel {

class CustomField;

// The values registered with the remote configuration before any fetch.
inline constexpr std::string_view kRemoteExperimentKey = "ex1";
inline constexpr std::string_view kRemoteConfigKey = "conf";
inline constexpr int32_t kBuiltInRemoteExperiment = 0;
// "par1" and "par2" name no parameter (any more) and are ignored.
inline constexpr std::string_view kBuiltInRemoteConfig =
    R"({"ver":"4","par1":10,"par2":2,"par3":4,"par4":14,"par5":10,"par7":0.2,"par8":0.5,)"
    R"("par9":0.2,"par10":4,"par11":8,"par12":2})";

class ConfigSingleton {
  public:
    // The parameters of the run (owned by the run state), with the defaults until overwritten;
    // never saved.
    static ConfigSingleton& GetInstance();

    // Overwrites the parameters from a JSON object whose keys are field names. A key that
    // names a field replaces it (a list as a whole); other keys are ignored; a value of the wrong
    // type, or a list too short for its users, is skipped with a log line. Text that is not a
    // JSON object changes nothing.
    void UpdateByJSON(std::string_view jsonString);

    // The arcade's wait before the next arrival, in seconds of game time, for the storage as it
    // is now; each call moves the calm counter. Never below kMinTimeBetweenAppears.
    float getTimeBetweenAppears(const CustomField& storage);
    float getTimeBetweenAppears(std::size_t piecesInStorage);

    std::string ver = "-1";  // version label of the parameter set (analytics, level start)
    int32_t par3 = 4;        // layer limit of the arcade storage
    float par4 = 14;
    float par5 = 10;
    float par7 = 0.2f;  // lower bound of a generated arcade ship's price factor
    float par8 = 0.5f;  // upper bound of that factor
    float par9 = 0.2f;  // growth of that factor over the stages of a level
    float par10 = 4;
    float par11 = 8;
    float par12 = 2;
    float par13 = 0.4f;  // chance of offering the rescue by a rewarded ad at game over
    // Base arrival interval in seconds by arcade level; the last entry serves all later levels.
    std::vector<float> par14 = {14, 13, 12, 11, 10};
    // Arrival interval corrections in seconds by spawn type t (1-4): [2t - 2] with a yellow
    // piece in the storage, [2t - 1] with a red one, [t + 7] always.
    std::vector<float> par15 = {2, 3, 1, 2, 0, 0, 0, 0, 1, 0, -1, -2};
    int32_t par16 = 50;  // calm interval computations before the interval shortens
    float par17 = 1;     // that shortening, in seconds
    // Bonus amounts: [1] clear bonuses per grant, [2] pause-bonus seconds per grant, [3] the
    // pause panel offers a restart only when above 0.
    std::vector<int32_t> par18 = {4, 3, 30, 1};
    int32_t par19 = 2;
    int32_t s = 0;      // experiment id of the parameter set, reported when above 0
    int32_t par23 = 1;  // 1: every arcade arrival takes the helpful choice
    int32_t par24 = 4;  // progress needed before the review prompt is prepared

    // Consecutive arrival-interval computations without a yellow or red piece.
    static inline int32_t countWithoutRedAndYellow = 0;

    // The shortest lists their users index into.
    static constexpr std::size_t kMinPar14Count = 1;
    static constexpr std::size_t kMinPar15Count = 12;
    static constexpr std::size_t kMinPar18Count = 4;
    // A shorter wait, from remote parameters, would bury the storage in a few seconds.
    static constexpr float kMinTimeBetweenAppears = 1.0f;

  private:
    friend class RunState;
    ConfigSingleton() = default;
};

// The experiment group of logic pack 1 and the steps of the remote parameters. All groups
// defined so far (0, 1, 2) play the default pack-1 table.
class Pack1Experiment {
  public:
    static constexpr int32_t kUnknown = -1;
    // The group of this run; kUnknown until the stored setting or the remote value gives it.
    static inline int32_t s_ExperimentInfo = kUnknown;

    // When the remote service starts: a group stored earlier is taken at once.
    static void OnRemoteServiceStarted(const ek::SettingsStore& settings);
    // Once the built-in remote defaults are registered: the built-in "conf" is applied.
    static void OnRemoteDefaultsRegistered();
    // When fetched values have been activated: takes the remote group if none is known yet and
    // applies the remote "conf". Returns the experiment id (decimal text) whose start is to be
    // reported to analytics: the parameter set's `s` when above 0 and the player has not sent
    // an arcade ship yet.
    static std::optional<std::string> OnRemoteValuesActivated(int32_t remoteExperiment,
                                                              std::string_view remoteConfig);
    // At every start of a pack-1 level: stores the group the first time (group 0 for a player
    // who has already progressed in pack 1) and sets the pack size.
    static void AssignOnLevelStart(ek::SettingsStore& settings);
};

}  // namespace keel
