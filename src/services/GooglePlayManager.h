#pragma once
// The front of the game service: signing in, the four achievements, the three arcade
// leaderboards and their screens. On the desktop the service is the local profile of
// ek::LocalGameService; what the player earned is kept in the data folder ("gameservice.sav",
// in the save envelope). A damaged file is kept aside and the service starts empty.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ek {
class LocalGameService;
}

namespace keel {

enum class StatusOfAuthentification {
    notAuthentificated = 0,
    inProgressOfSign = 1,
    Authentificated = 2,
};

class GooglePlayManager {
  public:
    static constexpr const char* kFileName = "gameservice.sav";
    // Stored setting: 1 when the last sign-in succeeded, else 0.
    static constexpr const char* kAuthKey = "AuthG";

    // A sign-in is running.
    static inline bool inProgress = false;
    // The finished locomotives have been posted in this run.
    static inline bool bAchievementSyncronized = false;

    // What the front asks of the game above it, bound by the scenes.
    struct Seams {
        std::function<void()> showAchievements;
        std::function<void()> showLeaderboards;
        // The names of the finished locomotives of the quest progress.
        std::function<std::vector<std::string>()> finishedLocomotives;
        // The analytics report of an unlocked achievement.
        std::function<void(std::string_view id)> reportUnlock;
    };
    static void Bind(Seams seams);

    // Starts the service, then signs in.
    static void FirstInit();
    static void Auth();
    static StatusOfAuthentification GetStatus();
    // The service's screens, only while signed in.
    static void ShowAchievements();
    static void ShowLeaderboard();
    // Unlocks the achievement of "LogicLevel1", "LogicLevel2", "Quest2" or "Quest3" (a
    // finished locomotive is also reported to analytics); other names and a signed-out player
    // post nothing.
    static void PostAchievements(std::string_view parovozNum);
    // The end of an arcade level: the money, the ships sent and the level reached.
    static void PostLevelScoreArcade(int32_t moneyArcade, int32_t shipsCountArcade,
                                     int32_t levelNum);
    // Posts the achievements of every finished locomotive, once per run while signed in.
    static void SyncronizeAchievements();

    // The service of this run, kept with the run's records (RunState): made on first use over
    // the run's data folder, and made again after the run's reset, signed out.
    static ek::LocalGameService& Service();
    // Serves from `service` instead (tests: their own clocks), as a new run; nullptr: the next
    // use makes one.
    static void UseService(std::unique_ptr<ek::LocalGameService> service);
    static std::filesystem::path StoreFile();

  private:
    static void Keep();
};

}  // namespace keel
