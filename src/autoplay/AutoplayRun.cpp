/*
 * Starts the autoplay bots on an engine whose scene is already loaded, and turns their reports
 * into printed lines and an exit code. Each run function prints a heading, lets its bot play with
 * a callback that writes one line per report, then counts the returned reports for the closing
 * lines. The formatters only build strings from report structs and print nothing. Level, money and
 * save folder come from the GameMoney singleton at the moment of printing, so the heading shows
 * the state before play and the closing money the state after it.
 */
#include "autoplay/AutoplayRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <system_error>

#include "persistence/GameMoney.h"
#include "persistence/MoneyFormat.h"

namespace keel {

namespace {

int32_t Count(const std::vector<LevelReport>& reports, LevelOutcome outcome) {
    return static_cast<int32_t>(
        std::count_if(reports.begin(), reports.end(),
                      [outcome](const LevelReport& r) { return r.outcome == outcome; }));
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays good.
const std::vector<std::string>& AutoplayPackNames() {
    static const std::vector<std::string> names{
        "logic1",          "logic2",         "arcade",          "quest",
        "tutorial-arcade", "tutorial-logic", "tutorial-bonuses"};
    return names;
}

// The name joins a steady clock stamp and a counter, and the folder is made here, not by the
// caller.
std::filesystem::path FreshAutoplayDataDir(const std::filesystem::path& cacheFolder) {
    std::error_code error;
    std::filesystem::path base = cacheFolder;
    if (base.empty()) base = std::filesystem::temp_directory_path(error);
    // Only temp_directory_path can have set the error by now; a given cache folder leaves it
    // clear. The working directory then stands in for the temp folder.
    if (error) base = ".";
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int i = 0;; ++i) {
        std::filesystem::path dir = base / fmt::format("evenkeel-autoplay-{}-{}", stamp, i);
        // create_directories answers true only when it made something. A name that is already
        // taken gives false without an error, so the loop goes on: when stamp 500 with 0 exists,
        // 500 with 1 is tried next.
        if (std::filesystem::create_directories(dir, error)) return dir;
        // Without this exit a place that cannot be written to would keep the loop going for ever.
        if (error) return base / "evenkeel-autoplay";
    }
}

std::string FormatLevelLine(const LevelReport& r) {
    std::string line = fmt::format(
        "logic{} level {}/{}: {} pieces, {} moves, game {:.1f} s, wall "
        "{:.2f} s: {}",
        r.pack, r.level, r.packSize, r.pieces, r.moves, r.gameSeconds, r.wallSeconds,
        OutcomeName(r.outcome));
    // An empty note adds nothing, so no empty brackets follow the outcome.
    if (!r.note.empty()) line += " (" + r.note + ")";
    return line;
}

// Counts by outcome, so a report with neither of these two outcomes would add to neither number.
std::string FormatSummary(const std::vector<LevelReport>& reports) {
    return fmt::format("{} passed, {} failed", Count(reports, LevelOutcome::passed),
                       Count(reports, LevelOutcome::failed));
}

std::string FormatShipLine(const ShipReport& r) {
    // A failed ship shows its note in place of the pieces, fill, balance and price, and its stage
    // without the number of ships.
    if (!r.passed)
        return fmt::format("arcade level {} ship {}: failed ({}), money {}", r.level, r.stage,
                           r.note, FormatMoney(r.money));
    // Full and level are told apart: a ship with full set and aligned clear reads "full, tilted".
    return fmt::format("arcade level {} ship {}/{}: {} pieces, {}, {}, price {}, money {}: passed",
                       r.level, r.stage, r.ships, r.pieces, r.full ? "full" : "not full",
                       r.aligned ? "level" : "tilted", FormatMoney(r.price), FormatMoney(r.money));
}

int RunArcadeAutoplay(ek::Engine& engine, std::FILE* out, int32_t ships) {
    // The ship's index is printed one higher than it is stored, so a stored 2 reads as ship 3; the
    // level is printed as stored.
    std::fprintf(
        out, "Autoplay of the arcade from level %d, ship %d, for %d ships (data folder %s)\n",
        GameMoney::GetInstance().levelArcade2, GameMoney::GetInstance().levelInsideLevelArcade2 + 1,
        ships, GameMoney::GetSaveFolder().string().c_str());
    const auto wallStart = std::chrono::steady_clock::now();
    ArcadeBot bot(engine);
    const std::vector<ShipReport> reports = bot.Play(ships, [out](const ShipReport& report) {
        std::fprintf(out, "%s\n", FormatShipLine(report).c_str());
        // Flushed after each ship, so that the lines so far can be read while the run goes on and
        // survive if it is cut short.
        std::fflush(out);
    });
    const auto passed =
        std::count_if(reports.begin(), reports.end(), [](const ShipReport& r) { return r.passed; });
    // The size is unsigned; the cast keeps the subtraction signed and the result fit for %td. Each
    // report that did not pass counts as failed.
    const auto failed = static_cast<std::ptrdiff_t>(reports.size()) - passed;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::fprintf(out, "arcade: %td ships sent, money %s, wall %.2f s\n", passed,
                 FormatMoney(GameMoney::GetInstance().moneyArcade2).c_str(), wall);
    std::fprintf(out, "%td passed, %td failed\n", passed, failed);
    std::fflush(out);
    return failed > 0 ? 1 : 0;
}

std::string FormatQuestLine(const QuestReport& r) {
    // The prefix of the text chooses the form: a repair has a price and shows the money, anything
    // else, such as a medal, shows neither.
    if (r.what.starts_with("repair"))
        return fmt::format("quest {} for {}, money {}, after {} arcade levels: {}", r.what,
                           FormatMoney(r.price), FormatMoney(r.money), r.arcadeLevels,
                           r.passed ? "passed" : "failed");
    return fmt::format("quest {}, after {} arcade levels: {}", r.what, r.arcadeLevels,
                       r.passed ? "passed" : "failed");
}

// Runs like the arcade, but one report stands for one repair or medal, not for a ship.
int RunQuestAutoplay(ek::Engine& engine, std::FILE* out, int32_t locomotives) {
    std::fprintf(
        out, "Autoplay of the quest for %d locomotive(s) from arcade level %d (data folder %s)\n",
        locomotives, GameMoney::GetInstance().levelArcade2,
        GameMoney::GetSaveFolder().string().c_str());
    const auto wallStart = std::chrono::steady_clock::now();
    QuestBot bot(engine);
    const std::vector<QuestReport> reports = bot.Play(locomotives, [out](const QuestReport& r) {
        std::fprintf(out, "%s\n", FormatQuestLine(r).c_str());
        std::fflush(out);
    });
    const auto passed = std::count_if(reports.begin(), reports.end(),
                                      [](const QuestReport& r) { return r.passed; });
    const auto failed = static_cast<std::ptrdiff_t>(reports.size()) - passed;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // The reports do not list the levels and ships played along the way as entries, so the totals
    // are asked from the bot, once Play has returned.
    std::fprintf(out, "quest: %d arcade levels, %d ships, money %s, wall %.2f s\n",
                 bot.ArcadeLevelsPlayed(), bot.ShipsSent(),
                 FormatMoney(GameMoney::GetInstance().moneyArcade2).c_str(), wall);
    std::fprintf(out, "%td passed, %td failed\n", passed, failed);
    std::fflush(out);
    return failed > 0 ? 1 : 0;
}

// The bot is made before the heading here, because pack, start and size come from it. The start is
// an index from 0, printed one higher.
int RunAutoplay(ek::Engine& engine, std::FILE* out) {
    LogicBot bot(engine);
    const int32_t pack = bot.Pack();
    const int32_t start = bot.LevelIndex();
    const int32_t size = bot.PackSize();
    std::fprintf(out, "Autoplay of logic pack %d from level %d of %d (data folder %s)\n", pack,
                 start + 1, size, GameMoney::GetSaveFolder().string().c_str());
    // A finished pack is not played: the reports stay empty, the summary counts 0 and 0, and the
    // exit code is 0.
    if (start >= size)
        std::fprintf(out, "logic%d: the pack is already finished in this data folder\n", pack);

    const auto wallStart = std::chrono::steady_clock::now();
    std::vector<LevelReport> reports;
    if (start < size)
        reports = bot.PlayPack([out](const LevelReport& report) {
            std::fprintf(out, "%s\n", FormatLevelLine(report).c_str());
            std::fflush(out);
        });
    // The index of the first level without a report. From start 2 in a pack of 15 with 4 reports
    // it is 6, so levels 7 to 15 are listed as not played. A level that failed has its report and
    // is not listed again; the max keeps a negative start from printing levels below 1.
    const int32_t played = start + static_cast<int32_t>(reports.size());
    for (int32_t n = std::max(played, 0); n < size; ++n)
        std::fprintf(out, "logic%d level %d/%d: not played (an earlier level did not pass)\n", pack,
                     n + 1, size);

    double game = 0.0;
    for (const LevelReport& r : reports) game += r.gameSeconds;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::fprintf(out, "logic%d: %zu levels played, game %.1f s, wall %.2f s\n", pack,
                 reports.size(), game, wall);
    std::fprintf(out, "%s\n", FormatSummary(reports).c_str());
    std::fflush(out);
    // Levels that were not played do not count as failed; the report of the level that stopped the
    // run decides the code.
    return Count(reports, LevelOutcome::failed) > 0 ? 1 : 0;
}

}  // namespace keel
