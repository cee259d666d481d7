#pragma once
// The game service's own two screens: the achievements (each locked, or unlocked with its
// date) and the leaderboards (per board the player's best result and the recent runs, newest
// first). Each is built on its canvas the first time and filled again at every opening.
namespace ek {
class GameObject;
}

namespace keel {

class Screen;

class GameServiceScreens {
  public:
    static constexpr const char* kAchievementsName = "AchievementsPanel";
    static constexpr const char* kLeaderboardsName = "LeaderboardsPanel";

    static Screen& ShowAchievements(ek::GameObject& canvasObject);
    static Screen& ShowLeaderboards(ek::GameObject& canvasObject);
};

}  // namespace keel
