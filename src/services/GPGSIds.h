#pragma once
// The game service's names of the game's achievements and leaderboards.
namespace keel::GPGSIds {

inline constexpr const char* achievement_level_completion_young_sailor = "young_sailor";
inline constexpr const char* achievement_level_completion_sailor = "sailor";
inline constexpr const char* achievement_pirate_ship = "pirate_ship";
inline constexpr const char* achievement_brigantine = "brigantine";
inline constexpr const char* leaderboard_arcade_money = "arcade_money";
inline constexpr const char* leaderboard_sent_arcade_ships = "sent_arcade_ships";
inline constexpr const char* leaderboard_arcade_levels = "arcade_levels";
// Boards of an earlier version of the game: nothing posts to them.
inline constexpr const char* leaderboard_old1 = "old1";
inline constexpr const char* leaderboard_oid2 = "old2";

// In the order the screens show them.
inline constexpr const char* kAchievements[] = {achievement_level_completion_young_sailor,
                                                achievement_level_completion_sailor,
                                                achievement_pirate_ship, achievement_brigantine};
inline constexpr const char* kLeaderboards[] = {
    leaderboard_arcade_money, leaderboard_sent_arcade_ships, leaderboard_arcade_levels};

}  // namespace keel::GPGSIds
