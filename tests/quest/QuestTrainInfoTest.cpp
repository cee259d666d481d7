// The quest progress and the train catalogue: loading and upgrading the progress file, the
// level-start copy that an arcade restart goes back to, finishing a locomotive, and what the
// hangar offers and the player can afford.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "persistence/PersistenceTestKit.h"
#include "persistence/SaveEnvelope.h"
#include "quest/QuestTrainInfo.h"
#include "run/CurrentLevelInfo.h"
#include "run/SceneFlow.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

using Q = QuestTrainInfo;

// Two short locomotives: "Quest2" with a free part among paid ones, "Quest3" of two parts.
constexpr const char* kCatalogue = R"({"Trains": [
  {"Name": "Quest2", "Medal": "Medals/Quest2", "parts": [
    {"Name": "Q2_A", "Price": 0}, {"Name": "Q2_B", "Price": 500},
    {"Name": "Q2_C", "Price": 1000000}, {"Name": "Q2_D", "Price": 0}]},
  {"Name": "Quest3", "Medal": "Medals/Quest3", "parts": [
    {"Name": "Q3_A", "Price": 700}, {"Name": "Q3_B", "Price": 900}]}]})";

// These tests work on the progress data alone and start no engine. The catalogue and the progress
// are loaded before each body, so the groups exist from the first line.
class QuestTrainInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseCatalogue(kCatalogue);
        Q::Deserialize();
    }
    void TearDown() override { Q::s_CatalogueFile.clear(); }

    // Only writes the file. The catalogue in memory stays as it was until the next Deserialize().
    void UseCatalogue(const std::string& text) {
        Q::s_CatalogueFile = run.Dir() / "settings.json";
        std::ofstream(Q::s_CatalogueFile) << text;
    }
    // Reads the file again, as the hangar does each time it shows.
    static void Reload() { Q::Deserialize(); }
    // The group must exist: the pointer is followed unchecked, which holds after a load because
    // loading creates both groups.
    static Q::oneGroupProgress& Group(const char* train) { return *Q::FindGroup(train); }
    // An arcade level is in progress: its snapshot exists.
    void LeaveArcadeLevelForHangar() {
        // The kind is set first, because IsExist() looks for the snapshot of the level that is
        // asked for. Its presence is all that counts here, so the content need not be a real
        // level. While it exists, new repairs no longer reach the level-start copy.
        CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelArcade;
        ASSERT_TRUE(SaveEnvelope::Write(run.DataDir() / LevelSerializer::kArcadeFileName,
                                        SaveKind::kLevelSnapshot, 1, "level"));
        ASSERT_TRUE(LevelSerializer::IsExist());
    }
    // Takes the parts from the catalogue, so the train has to be listed there. Recording the last
    // one finishes the locomotive.
    void RepairAll(const char* train) {
        for (const Q::TrainPart& part : Q::FindTrain(train)->parts)
            Q::AppendDetailAndSerialize(train, part.Name);
    }

    testsupport::GameHarness run;
};

TEST_F(QuestTrainInfoTest, AFirstStartHasBothEmptyGroupsAndOffersTheFirstLocomotive) {
    const Q::QuestProgress& progress = *Q::Data().questProgress;
    for (const Q::Groups* groups : {&progress.currentProgress, &progress.prevProgress}) {
        ASSERT_EQ(groups->size(), 2u);
        for (const auto& [name, group] : *groups) EXPECT_EQ(group, Q::oneGroupProgress{}) << name;
    }
    EXPECT_EQ(Q::GetCurrentNameOfTrain(), "Quest2");
    Q::updateMinMoneyValue();
    // The list keeps the catalogue's order and holds free parts with the price they are written
    // with, either 0 or 1000000.
    EXPECT_EQ(Q::Data().s_iMinMoneyValue, (std::vector<int32_t>{0, 500, 1000000, 0}));
}

TEST_F(QuestTrainInfoTest, TheProgressSurvivesAReloadAndAnOldFileGainsTheSecondLocomotive) {
    Q::AppendDetailAndSerialize("Quest2", "Q2_A");
    Reload();
    EXPECT_EQ(Group("Quest2").listOfDetail, std::vector<std::string>{"Q2_A"});

    Q::QuestProgress old;
    // Written without Quest3 in either state. After the load both states must have an empty group
    // for it, while the repair already recorded for Quest2 stays.
    old.currentProgress["Quest2"].listOfDetail = {"Q2_B"};
    old.prevProgress["Quest2"] = {};
    ASSERT_TRUE(SaveEnvelope::Write(Q::destination_new(), SaveKind::kQuestProgress,
                                    Q::kFormatVersion, Q::EncodeProgress(old)));
    Reload();
    const Q::QuestProgress& progress = *Q::Data().questProgress;
    EXPECT_EQ(progress.currentProgress.at("Quest2").listOfDetail, std::vector<std::string>{"Q2_B"});
    EXPECT_EQ(progress.currentProgress.at("Quest3"), Q::oneGroupProgress{});
    EXPECT_EQ(progress.prevProgress.at("Quest3"), Q::oneGroupProgress{});
}

// A file that lacks a locomotive's group in its live state or its level-start copy (not one
// the game writes): the group starts empty there, and an arcade restart, which puts the copy
// back, leaves both locomotives their groups and the repairs of the copy.
TEST_F(QuestTrainInfoTest, AGroupMissingFromEitherStateStartsEmptyAndSurvivesARestart) {
    struct Case {
        const char* what;
        std::vector<const char*> live;
        std::vector<const char*> copy;
    };
    const Case cases[] = {{"the copy lacks the second", {"Quest2", "Quest3"}, {"Quest2", "Q3x"}},
                          {"the copy lacks the first", {"Quest2", "Quest3"}, {"Quest3"}},
                          {"the live state lacks the first", {"Quest3"}, {"Quest2", "Quest3"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The live groups are all left empty and only the copy lists Q2_B, so finding that part
        // after the restart proves that it came from the copy.
        Q::QuestProgress odd;
        for (const char* train : c.live) odd.currentProgress[train] = {};
        for (const char* train : c.copy) odd.prevProgress[train].listOfDetail = {"Q2_B"};
        ASSERT_TRUE(SaveEnvelope::Write(Q::destination_new(), SaveKind::kQuestProgress,
                                        Q::kFormatVersion, Q::EncodeProgress(odd)));
        // The capture has to exist before the reload, whose complaint about the missing group it
        // is there to catch.
        persistence_test::LogCapture log;
        Reload();
        EXPECT_FALSE(log.Errors().empty());
        Q::RestoreFromDestination2();
        for (const char* train : {"Quest2", "Quest3"}) {
            ASSERT_NE(Q::FindGroup(train), nullptr) << train;
            EXPECT_EQ(Q::Data().questProgress->prevProgress.count(train), 1u) << train;
        }
        // Q2_B must be there exactly when the copy had a Quest2 group: in the first and third
        // case, but not in the second, where the group was created empty.
        EXPECT_EQ(Group("Quest2").Has("Q2_B"),
                  std::find(c.copy.begin(), c.copy.end(), std::string("Quest2")) != c.copy.end());
    }
}

TEST_F(QuestTrainInfoTest, ADamagedOrForeignFileIsKeptAsideAndTheQuestStartsAfresh) {
    // The money is saved in a file of its own, so that the end of the test can show that a bad
    // quest file does not take it along.
    GameMoney::GetInstance().moneyArcade2 = 1234;
    ASSERT_TRUE(GameMoney::SaveFile());
    // Two ways to fail: an envelope of the right kind whose content cannot be decoded, and an
    // intact envelope of another kind.
    for (const std::string& bytes :
         {SaveEnvelope::Encode(SaveKind::kQuestProgress, Q::kFormatVersion, "\x05garbage"),
          SaveEnvelope::Encode(SaveKind::kProgress, 1, "a progress record")}) {
        std::ofstream(Q::destination_new(), std::ios::binary) << bytes;
        persistence_test::LogCapture log;
        Reload();
        EXPECT_FALSE(log.Errors().empty());
        EXPECT_EQ(Group("Quest2"), Q::oneGroupProgress{});
        EXPECT_EQ(Q::Data().questProgress->currentProgress.size(), 2u);
    }
    RunState::Get().Reset(ResetScope::ReadSavesAgain);
    EXPECT_EQ(GameMoney::GetInstance().moneyArcade2, 1234) << "the money is untouched";
}

TEST_F(QuestTrainInfoTest, AnUnreadableCatalogueIsLoggedAndOffersNothing) {
    // The first text is not JSON at all. The second is valid JSON but its train has no parts, and
    // it must be refused just the same.
    for (const char* text : {"{not json", R"({"Trains": [{"Name": "Quest2"}]})"}) {
        UseCatalogue(text);
        persistence_test::LogCapture log;
        Reload();
        EXPECT_FALSE(log.Errors().empty()) << text;
        EXPECT_EQ(Q::FindTrain("Quest2"), nullptr);
        Q::updateMinMoneyValue();
        EXPECT_EQ(Q::CountDetailsCanBeRepaired(), 0);
        EXPECT_FALSE(Q::IsFinished("Quest2")) << "no train: the group is left as it is";
    }
}

TEST_F(QuestTrainInfoTest, ALocomotiveIsFinishedByItsDistinctPartsAndThenTakesNoMore) {
    // Four entries for a locomotive of four parts, but only three different ones. Counting entries
    // instead of parts would finish it here without Q2_D.
    for (const char* part : {"Q2_A", "Q2_A", "Q2_B", "Q2_C"})
        Q::AppendDetailAndSerialize("Quest2", part);
    EXPECT_FALSE(Q::IsFinished("Quest2")) << "a part recorded twice counts once";
    EXPECT_EQ(Q::GetCurrentNameOfTrain(), "Quest2");

    Q::AppendDetailAndSerialize("Quest2", "Q2_D");
    EXPECT_TRUE(Q::IsFinished("Quest2"));
    // Finishing empties the list and stores the medal, so an empty list alone does not tell a
    // finished locomotive from an untouched one.
    EXPECT_TRUE(Group("Quest2").listOfDetail.empty());
    EXPECT_EQ(Group("Quest2").mainMedal, "Medals/Quest2");
    EXPECT_EQ(Q::GetCurrentNameOfTrain(), "Quest3");
    Q::updateMinMoneyValue();
    EXPECT_EQ(Q::Data().s_iMinMoneyValue, (std::vector<int32_t>{700, 900}));

    Q::AppendDetailAndSerialize("Quest2", "Q2_A");
    Reload();
    EXPECT_TRUE(Group("Quest2").listOfDetail.empty()) << "a finished locomotive takes nothing";

    RepairAll("Quest3");
    // With both locomotives finished there is no next one, so the name stays at the last, and the
    // empty price list leaves nothing to count.
    EXPECT_EQ(Q::GetCurrentNameOfTrain(), "Quest3");
    Q::updateMinMoneyValue();
    EXPECT_TRUE(Q::Data().s_iMinMoneyValue.empty());
    EXPECT_EQ(Q::CountDetailsCanBeRepaired(), 0);
}

TEST_F(QuestTrainInfoTest, AnOldFileWithEveryPartIsSettledAsFinishedOnLoad) {
    Q::QuestProgress progress;
    // All four parts are listed, in reverse order, but the finished flag and the medal are not
    // set. Loading has to supply both.
    progress.currentProgress["Quest2"].listOfDetail = {"Q2_D", "Q2_C", "Q2_B", "Q2_A"};
    ASSERT_TRUE(SaveEnvelope::Write(Q::destination_new(), SaveKind::kQuestProgress,
                                    Q::kFormatVersion, Q::EncodeProgress(progress)));
    Reload();
    EXPECT_TRUE(Q::IsFinished("Quest2"));
    EXPECT_EQ(Group("Quest2").mainMedal, "Medals/Quest2");
}

TEST_F(QuestTrainInfoTest, CountingLooksAtTheFirstThreePricesAndTakesFreePartsAsAffordable) {
    struct Case {
        std::vector<int32_t> prices;
        int32_t money;
        int32_t count;
    };
    // Only the first three prices count. In the first row 0 and 1000000 are free, giving 2; with
    // 500 in hand the paid one joins them, giving 3. In the third row the price of 1 is fourth and
    // is ignored. In the fourth, 999999 is a real price that 999998 misses, while 1000000 is free.
    const std::vector<Case> cases = {
        {{0, 500, 1000000, 0}, 0, 2},
        {{0, 500, 1000000, 0}, 500, 3},
        {{600, 600, 600, 1}, 599, 0},
        {{999999, 1000000}, 999998, 1},
        {{}, 100000, 0},
    };
    for (const Case& c : cases) {
        // The price list is set directly, so the cases do not depend on the catalogue.
        Q::Data().s_iMinMoneyValue = c.prices;
        GameMoney::GetInstance().moneyArcade2 = c.money;
        EXPECT_EQ(Q::CountDetailsCanBeRepaired(), c.count) << "money " << c.money;
    }
}

TEST_F(QuestTrainInfoTest, TheNextPartSkipsRepairedAndOfferedOnesAndRunsOut) {
    const Q::Train& train = *Q::FindTrain("Quest2");
    EXPECT_EQ(Q::GetNextDetailPart(train, {})->Name, "Q2_A");
    Q::AppendDetailAndSerialize("Quest2", "Q2_A");
    // Q2_A is passed over because it is recorded as repaired, the other two because they are
    // already on offer. With Q2_D offered as well, nothing is left and the result is null.
    EXPECT_EQ(Q::GetNextDetailPart(train, {"Q2_B", "Q2_C"})->Name, "Q2_D");
    EXPECT_EQ(Q::GetNextDetailPart(train, {"Q2_B", "Q2_C", "Q2_D"}), nullptr);
}

TEST_F(QuestTrainInfoTest, AnArcadeRestartTakesBackOnlyTheRepairsMadeDuringTheLevel) {
    Q::AppendDetailAndSerialize("Quest2", "Q2_A");  // no level in progress: the copy follows
    // From here on the copy stands still, so the two repairs below exist only in the live state
    // and HasChanges() turns true.
    LeaveArcadeLevelForHangar();
    EXPECT_FALSE(Q::Data().questProgress->HasChanges());
    Q::AppendDetailAndSerialize("Quest2", "Q2_B");
    Q::AppendDetailAndSerialize("Quest2", "Q2_C");
    EXPECT_TRUE(Q::Data().questProgress->HasChanges());
    EXPECT_TRUE(SceneFlow::QuestHasChangesSinceLevelStart());

    // Memory is dropped between the repairs and the restart, so the copy must come from the file
    // and not from what the process still held.
    RunState::Get().Reset(ResetScope::ReadSavesAgain);  // the game started again in between
    // Restoring the money of the level's start also puts the quest's copy back. Q2_A, repaired
    // before the level, stays; Q2_B and Q2_C are taken back.
    GameMoney::GetInstance().RestoreMoneyOnBegArcadeLevelAndSaveFile();
    EXPECT_EQ(Group("Quest2").listOfDetail, std::vector<std::string>{"Q2_A"});
    EXPECT_EQ(SceneFlow::s_szObjectName, "Quest2");
    Reload();
    EXPECT_EQ(Group("Quest2").listOfDetail, std::vector<std::string>{"Q2_A"}) << "saved";
    EXPECT_FALSE(Q::Data().questProgress->HasChanges());
}

TEST_F(QuestTrainInfoTest, TheFullResetDeletesTheFileAndTheNextLoadStartsFresh) {
    Q::AppendDetailAndSerialize("Quest2", "Q2_A");
    ASSERT_TRUE(SaveEnvelope::Exists(Q::destination_new()));
    RunState::Get().Reset(ResetScope::PlayerProgress);
    EXPECT_FALSE(std::filesystem::exists(Q::destination_new()));
    // After the reset there is no progress at all, not an empty one, so it must be loaded again
    // before a group is looked up.
    EXPECT_FALSE(Q::Data().questProgress.has_value());
    Reload();
    EXPECT_EQ(Group("Quest2"), Q::oneGroupProgress{});
}

TEST(QuestProgressRecord, ChangesAreFoundByGroupsFlagsAndListLengths) {
    Q::QuestProgress base;
    base.currentProgress["Quest2"].listOfDetail = {"Q2_A"};
    // Copies the live state over the level-start one, which makes the two equal and gives each
    // change below a clean base.
    base.SavePrevState();
    EXPECT_FALSE(base.HasChanges());
    const std::vector<std::function<void(Q::QuestProgress&)>> changes = {
        [](Q::QuestProgress& p) { p.currentProgress["Quest2"].listOfDetail.push_back("Q2_B"); },
        [](Q::QuestProgress& p) { p.currentProgress["Quest2"].isFinished = true; },
        [](Q::QuestProgress& p) { p.currentProgress["Quest3"]; },
        [](Q::QuestProgress& p) {
            // Both states still hold one group each but under different names, so comparing their
            // sizes alone would miss this change.
            p.prevProgress.clear();
            p.prevProgress["Quest9"];
        },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Each change is applied to a fresh copy of the base, so none can hide behind an earlier
        // one. The same records also have to come back unchanged from encoding and decoding.
        Q::QuestProgress changed = base;
        changes[i](changed);
        EXPECT_TRUE(changed.HasChanges()) << "change " << i;
        EXPECT_EQ(Q::DecodeProgress(Q::EncodeProgress(changed)), changed);
    }
}

}  // namespace
}  // namespace keel
