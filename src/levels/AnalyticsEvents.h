#pragma once
// The game's analytics reports, written by the desktop sink: one JSON object per line in
// "analytics.jsonl" in the data folder, {"time", "service", "name", "params"}, the parameters
// in their order with their types (integers as numbers, texts as strings). The game reports to
// a main and a secondary service; both go to the same file, told apart by "service".
// Analytics never blocks or changes play: a sink that cannot be written is logged and skipped.
// The file is never written through a symbolic link and is rotated (".1", ".2") at its cap.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "services/GameSettings.h"

namespace ek {
class SettingsStore;
}

namespace keel {

class Analytics {
  public:
    enum class Service { kMain, kSecondary };
    using Value = std::variant<int32_t, std::string>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    static constexpr const char* kFileName = "analytics.jsonl";
    // Stored setting: 0 writes no analytics at all; absent or 1: on.
    static constexpr std::string_view kSettingKey = settings::kAnalytics;
    // Stored settings read and written by the reports.
    static constexpr const char* kExperimentKey = "ex1";
    static constexpr const char* kPackFinishedPrefix = "finish_lev_log_";

    // Once per run, at the game's start: the services start and the remote parameters are
    // fetched from the data folder's local source (RemoteParameters), kept for the run.
    static void Init(ek::SettingsStore& settings);

    // A logic stage's ship was sent: "level_logic_<pack>" (secondary, then main), and at half
    // of the pack "half_level_logic_<pack>", at its end "finish_level_logic_<pack>" with how
    // often the pack has been finished (counted in the stored settings).
    static void FinishLevelLogic(ek::SettingsStore& settings);

    // The arcade's reports (main service; a finished level also to the secondary one), each
    // with the arcade parameter list of the moment: a ship sent ("arcade_ship"), a level
    // finished ("level_arcade"), a restart ("arc_restart") or a restart after game over
    // ("arc_gameover").
    static void FinishShipArcade();
    static void FinishLevelArcade();
    static void RestartLevelArcade(bool isGameover);
    // The level, stage, parameter version and bonus counts of the arcade level in play.
    static Parameters ArcadeParameters();

    // The bonus kinds a player asks an ad for.
    struct TypesOfBonuses {
        // A rescue after game over in the arcade.
        static constexpr const char* afterGameoverArcade = "arc_gameover";
    };
    // The player asked for an ad in return for a bonus ("quarl_on_bonus"); `iLevelNum` is
    // the arcade level.
    static void OnBonusClick(std::string_view szBonusName, int32_t iLevelNum);
    // The tutorials (main service): a start ("StartTutorialLogic", "StartTutorialArcade") also
    // counts one more under "TutorialLogic" / "TutorialArcade" in the stored settings; a
    // tutorial played to its end reports "FinishTutorialLogicFull" / "FinishTutorialArcadeFull".
    static constexpr const char* kTutorialLogicKey = "TutorialLogic";
    static constexpr const char* kTutorialArcadeKey = "TutorialArcade";
    static void StartTutorialLogic(ek::SettingsStore& settings);
    static void StartTutorialArcade(ek::SettingsStore& settings);
    static void FinishTutorialLogicFull();
    static void FinishTutorialArcadeFull();
    // The game service unlocked an achievement ("unlock_achievement", with the arcade level).
    static void UnlockAchievement(std::string_view szAchievementID);
    // The remote parameters put the player into an experiment ("quarl_start_exp").
    static void StartExperiment(std::string_view experimentName);

    // Reports one event; the main service's go through its connector (AnalyticsConnector),
    // which holds them back while the service is not ready.
    static void Send(Service service, std::string_view eventName, const Parameters& parameters);
    // Writes one event to the sink.
    static void Write(Service service, std::string_view eventName, const Parameters& parameters);
    // The sink file; empty while no data folder is set.
    static std::filesystem::path SinkFile();
};

}  // namespace keel
