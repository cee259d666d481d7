// The autoplay bot plays every level of both logic packs in the headless game, one test per
// level (so that ctest -j runs them side by side), with scripted touches only: each level must
// end through the game's own completion rule, with the pack's level index advanced in the saved
// progress record and the level caption counting the level done. Levels still without pieces
// are skipped until they are designed. Each test prints its level line with the game time and
// the wall time it took.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/AutoplayRun.h"
#include "autoplay/LogicBot.h"
#include "levels/LevelLogic.h"
#include "levels/data/LogicLevels.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/TempDir.h"
#include "platform/scene/SceneManager.h"
#include "run/RunState.h"
#include "scenes/GameScenes.h"
#include "scenes/StartChoice.h"
#include "services/AdManager.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

struct LevelCase {
    int32_t pack = 1;
    int32_t index = 0;  // 0-based, as the progress record counts
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "logic" << c.pack << " level " << c.index + 1;
}

// The play scene of a logic pack opened at a level, as the game opens it from a saved record.
class PackAtLevel : public ::testing::Test {
  protected:
    void Open(int32_t pack, int32_t index) {
        GameMoney::GetInstance().SetLevelNum(pack, index);
        ASSERT_TRUE(GameMoney::SaveFile());
        ApplyStartChoice({pack == kLogicPack1 ? StartKind::Logic1 : StartKind::Logic2, false});
        engine = &harness.StartEngine(testsupport::EngineOptions::Game());
        ASSERT_TRUE(harness.LoadScene(FirstSceneName()));
    }

    // The pack's level index as the save file holds it, read by a fresh progress record.
    int32_t SavedLevelIndex(int32_t pack) {
        const ek::test::TempDir copy;
        std::filesystem::copy_file(dir / GameMoney::kFileName, copy / GameMoney::kFileName);
        RunState::Get().Reset(ResetScope::ReadSavesAgain);
        GameMoney::SetSaveFolder(copy.Path());
        const int32_t saved = GameMoney::GetInstance().GetLevelNum(pack);
        RunState::Get().Reset(ResetScope::ReadSavesAgain);
        GameMoney::SetSaveFolder(dir.Path());
        return saved;
    }

    testsupport::GameHarness harness{""};
    const ek::test::TempDir& dir = harness.Dir();
    ek::Engine* engine = nullptr;
};

class LogicLevelAutoplay : public PackAtLevel, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LogicLevelAutoplay, TheBotCompletesItThroughTheGamesOwnRule) {
    const LevelCase c = GetParam();
    const auto& levels = LogicLevelsOfPack(c.pack);
    ASSERT_LT(static_cast<size_t>(c.index), levels.size())
        << "the table of logic pack " << c.pack << " has no level " << c.index + 1;
    const OneFieldInfo* storage = FindFieldRecord(levels[c.index], kStorageFieldId);
    if (!storage || storage->listOfCargos.empty())
        GTEST_SKIP() << "logic" << c.pack << " level " << c.index + 1
                     << " has no pieces yet: it is still to be designed";

    Open(c.pack, c.index);
    LogicBot bot(*engine);
    const LevelReport report = bot.PlayLevel();
    std::printf("%s\n", FormatLevelLine(report).c_str());
    RecordProperty("game_seconds", std::to_string(report.gameSeconds));
    RecordProperty("wall_seconds", std::to_string(report.wallSeconds));

    ASSERT_EQ(report.outcome, LevelOutcome::passed) << report.note;
    EXPECT_EQ(report.pieces, static_cast<int32_t>(storage->listOfCargos.size()));
    EXPECT_GE(report.moves, report.pieces);
    EXPECT_EQ(report.levelIndexAfter, c.index + 1);
    EXPECT_EQ(report.captionPhrase, c.pack == kLogicPack1 ? "LevelViewLogic1" : "LevelViewLogic2");
    EXPECT_EQ(report.captionLevelsDone, std::to_string(c.index + 1));
    EXPECT_EQ(SavedLevelIndex(c.pack), c.index + 1);
}

std::vector<LevelCase> EveryLevel() {
    std::vector<LevelCase> cases;
    for (const auto& [pack, size] : DefaultLogicPackSizes())
        for (int32_t index = 0; index < size; ++index) cases.push_back({pack, index});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(BothPacks, LogicLevelAutoplay, ::testing::ValuesIn(EveryLevel()),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             const LevelCase& c = info.param;
                             return "Pack" + std::to_string(c.pack) + "Level" +
                                    (c.index + 1 < 10 ? "0" : "") + std::to_string(c.index + 1);
                         });

// What RunAutoplay prints, and its exit code.
struct AutoplayRun {
    int code = -1;
    std::string printed;
};

AutoplayRun RunAndCapture(ek::Engine& engine) {
    AutoplayRun run;
    char* text = nullptr;
    size_t length = 0;
    std::FILE* out = open_memstream(&text, &length);
    if (!out) return run;
    run.code = RunAutoplay(engine, out);
    std::fclose(out);
    run.printed.assign(text, length);
    std::free(text);
    return run;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The command-line run: from the saved level to the pack's end, one line per level, the
// summary last, exit code 0 when nothing failed.
TEST_F(PackAtLevel, AutoplayReportsEachLevelAndTheSummary) {
    const int32_t size = DefaultLogicPackSizes().at(kLogicPack1);
    Open(kLogicPack1, size - 1);
    const AutoplayRun run = RunAndCapture(*engine);
    EXPECT_EQ(run.code, 0) << run.printed;
    const std::string levelLine =
        "\nlogic1 level " + std::to_string(size) + "/" + std::to_string(size) + ": ";
    EXPECT_NE(run.printed.find(levelLine), std::string::npos) << run.printed;
    EXPECT_NE(run.printed.find(" moves, game "), std::string::npos) << run.printed;
    EXPECT_NE(run.printed.find(": passed ("), std::string::npos) << run.printed;
    EXPECT_TRUE(EndsWith(run.printed, "\n1 passed, 0 failed\n")) << run.printed;
}

TEST_F(PackAtLevel, AutoplayOfAFinishedPackPlaysNothingAndPasses) {
    Open(kLogicPack2, DefaultLogicPackSizes().at(kLogicPack2));
    const AutoplayRun run = RunAndCapture(*engine);
    EXPECT_EQ(run.code, 0) << run.printed;
    EXPECT_NE(run.printed.find("already finished"), std::string::npos) << run.printed;
    EXPECT_TRUE(EndsWith(run.printed, "\n0 passed, 0 failed\n")) << run.printed;
}

// Opened on something else than a logic pack, the bot refuses to play: a failed level and a
// non-zero exit code, never a hang.
TEST_F(PackAtLevel, AutoplayOutsideALogicPackFailsWithANonZeroCode) {
    Open(kLogicPack1, 0);
    ApplyStartChoice({StartKind::Arcade, false});
    ASSERT_TRUE(engine->scenes().LoadNow(FirstSceneName()));
    const AutoplayRun run = RunAndCapture(*engine);
    EXPECT_EQ(run.code, 1) << run.printed;
    EXPECT_NE(run.printed.find("failed (the play scene is not playing a logic pack)"),
              std::string::npos)
        << run.printed;
    EXPECT_TRUE(EndsWith(run.printed, "\n0 passed, 1 failed\n")) << run.printed;
}

}  // namespace
}  // namespace keel
