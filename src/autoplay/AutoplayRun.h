#pragma once
// `evenkeel --headless --autoplay logic1|logic2|arcade`: the autoplay bot plays the chosen logic
// pack from its saved level to the end, or the arcade from its saved level for a number of
// ships, and reports one line per level (per ship) and a closing summary.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "autoplay/ArcadeBot.h"
#include "autoplay/LogicBot.h"
#include "autoplay/QuestBot.h"

namespace ek {
class Engine;
}

namespace keel {

// The names --autoplay takes ("logic1", "logic2", "arcade", as the start choice spells them,
// and "quest", which starts in the arcade).
const std::vector<std::string>& AutoplayPackNames();

// A new, empty data folder for a bot run inside `cacheFolder` (the system temp folder when empty),
// so that the player's own progress is left alone.
std::filesystem::path FreshAutoplayDataDir(const std::filesystem::path& cacheFolder);

// "logic1 level 3/15: 5 pieces, 6 moves, game 41.2 s, wall 0.4 s: passed (next level built)".
std::string FormatLevelLine(const LevelReport& report);
// "arcade level 1 ship 2/4: 5 pieces, full, level, price $1,200, money $3,400: passed".
std::string FormatShipLine(const ShipReport& report);
// "N passed, M failed".
std::string FormatSummary(const std::vector<LevelReport>& reports);

// Plays the pack the play scene was opened for (the engine headless, the scene loaded) and
// writes the report to `out`. Answers the exit code: 0 when no level failed, 1 otherwise.
int RunAutoplay(ek::Engine& engine, std::FILE* out);

// The arcade bot sends `ships` ships from the arcade level the play scene was opened at and
// writes one line per ship and the summary to `out`. Answers 0 when no ship failed (a game
// over fails), 1 otherwise.
inline constexpr int32_t kDefaultArcadeShips = 15;
int RunArcadeAutoplay(ek::Engine& engine, std::FILE* out, int32_t ships);

// "quest repair Q2_Wheels of Quest2 for $2,000, money $1,200, after 1 arcade levels: passed".
std::string FormatQuestLine(const QuestReport& report);
// The quest bot plays arcade levels from the play scene it was opened in and repairs in the
// hangar until `locomotives` locomotives are complete with their medals in the book; one line
// per repair and medal and the summary to `out`. Answers 0 when nothing failed, 1 otherwise.
int RunQuestAutoplay(ek::Engine& engine, std::FILE* out, int32_t locomotives);

}  // namespace keel
