/*
 * Finds or builds the achievements and leaderboards screens, then writes the local game service's
 * current records into their lines. A Show call looks for the screen by name under the canvas,
 * builds it with a close button if it is absent, refills it and opens it. Building and filling
 * meet only through line names made of a prefix and an id, such as "State." plus the achievement's
 * id, so a prefix changed in one must change in the other. No state is kept here: the canvas holds
 * the built screens.
 */
#include "screens/GameServiceScreens.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>
#include <string>

#include "persistence/MoneyFormat.h"
#include "platform/scene/GameObject.h"
#include "platform/services/LocalGameService.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "screens/Screen.h"
#include "services/GPGSIds.h"
#include "services/GooglePlayManager.h"
#include "style/Palette.h"

namespace keel {
namespace {

constexpr float kNameHeight = 50.0f;
constexpr float kLineHeight = 44.0f;
const ek::Color kLocked{0.56f, 0.62f, 0.70f, 1.0f};

// A day as the screens write it, in the player's time zone: 2026-12-24.
std::string DayOf(int64_t secondsSince1970) {
    const std::time_t time = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    // The local calendar decides the day, so the same moment can read differently: 0 gives
    // 1970-01-01 in UTC but 1969-12-31 in a zone west of it.
    localtime_r(&time, &local);
    return fmt::format("{:%Y-%m-%d}", local);
}

// The name must belong to a line already built on this screen, because neither lookup is checked
// for null.
ek::LocalizedText& LineOf(Screen& screen, const std::string& name) {
    return *screen.Window().Find(name)->GetComponent<ek::LocalizedText>();
}

// The screen of this canvas, built by `build` the first time.
template <typename Build>
Screen& Find(ek::GameObject& canvasObject, const char* name, Build build) {
    // An object of this name counts as built only if it carries a Screen; otherwise the build
    // runs.
    if (ek::GameObject* built = canvasObject.Find(name))
        if (Screen* screen = built->GetComponent<Screen>()) return *screen;
    Screen& screen = build();
    // The close action holds a handle, so a press that comes after the screen is gone does
    // nothing.
    ek::Handle<Screen> handle(&screen);
    screen.AddButton("ButtonClose", "GameService.close", palette::kGreen, [handle] {
        if (Screen* shown = handle.Get()) shown->Close();
    });
    return screen;
}

Screen& BuildAchievements(ek::GameObject& canvasObject) {
    Screen& screen = Screen::Create(canvasObject, GameServiceScreens::kAchievementsName,
                                    "Achievements.title", {1200, 900});
    for (const char* id : GPGSIds::kAchievements) {
        screen.AddPhrase(std::string("Name.") + id, std::string("Achievement.") + id, kNameHeight,
                         40.0f);
        // This is only a starting text; the fill replaces it before the screen opens.
        screen.AddPhrase(std::string("State.") + id, "Achievements.locked", kLineHeight, 32.0f);
    }
    return screen;
}

void FillAchievements(Screen& screen) {
    const ek::LocalGameService& service = GooglePlayManager::Service();
    for (const char* id : GPGSIds::kAchievements) {
        ek::LocalizedText& state = LineOf(screen, std::string("State.") + id);
        const auto unlocked = service.UnlockedAt(id);
        if (unlocked)
            state.Set("Achievements.unlocked", DayOf(*unlocked));
        else
            state.Set("Achievements.locked");
        // The colour is set in both cases because the screen is reused and may still carry the
        // colour of an earlier opening.
        state.gameObject().GetComponent<ek::Text>()->SetColor(unlocked ? palette::kAccent
                                                                       : kLocked);
    }
}

Screen& BuildLeaderboards(ek::GameObject& canvasObject) {
    Screen& screen = Screen::Create(canvasObject, GameServiceScreens::kLeaderboardsName,
                                    "Leaderboards.title", {1200, 1000});
    for (const char* id : GPGSIds::kLeaderboards) {
        screen.AddPhrase(std::string("Name.") + id, std::string("Leaderboard.") + id, kNameHeight,
                         40.0f);
        screen.AddPhrase(std::string("Best.") + id, "Leaderboards.none", kLineHeight, 32.0f);
        screen.AddPhrase(std::string("Recent.") + id, "", kLineHeight, 28.0f);
    }
    return screen;
}

// The money board's results read as money, the others as counts.
std::string ValueText(const char* board, int64_t value) {
    // Wrapping the id in a string compares the characters; two bare pointers would compare
    // addresses.
    return board == std::string(GPGSIds::leaderboard_arcade_money) ? FormatMoney(value)
                                                                   : std::to_string(value);
}

std::string RecentRuns(const char* board, const ek::LeaderboardRecord& record) {
    std::string runs;
    // The separator goes before a value only when text already exists, so 30 and 12 on a count
    // board give "30  ·  12" and an empty record gives an empty string. The record's order is
    // kept.
    for (const ek::PostedScore& score : record.recent)
        runs += (runs.empty() ? "" : "  ·  ") + ValueText(board, score.value);
    return runs;
}

void FillLeaderboards(Screen& screen) {
    for (const char* id : GPGSIds::kLeaderboards) {
        const ek::LeaderboardRecord record = GooglePlayManager::Service().Board(id);
        ek::LocalizedText& best = LineOf(screen, std::string("Best.") + id);
        ek::LocalizedText& recent = LineOf(screen, std::string("Recent.") + id);
        // Without a best result both lines are reset, as they may hold text from an earlier
        // opening, and the reads of record.best below are skipped.
        if (!record.best) {
            best.Set("Leaderboards.none");
            recent.Set("");
            continue;
        }
        best.Set("Leaderboards.best", ValueText(id, record.best->value),
                 DayOf(record.best->postedAt));
        recent.Set("Leaderboards.recent", RecentRuns(id, record));
    }
}

}  // namespace

Screen& GameServiceScreens::ShowAchievements(ek::GameObject& canvasObject) {
    // The lambda names its return type because deduction would drop the reference and try to
    // return a Screen by value.
    Screen& screen = Find(canvasObject, kAchievementsName,
                          [&canvasObject]() -> Screen& { return BuildAchievements(canvasObject); });
    // Filling comes before opening, so the player does not see the previous opening's values.
    FillAchievements(screen);
    screen.Open();
    return screen;
}

Screen& GameServiceScreens::ShowLeaderboards(ek::GameObject& canvasObject) {
    Screen& screen = Find(canvasObject, kLeaderboardsName,
                          [&canvasObject]() -> Screen& { return BuildLeaderboards(canvasObject); });
    FillLeaderboards(screen);
    screen.Open();
    return screen;
}

}  // namespace keel
