/*
 * Checks what each kind of reset of the run's state clears, keeps or reads back from the save. The
 * records are global, so the fixture resets them and points them at a temporary folder before each
 * test, and undoes both afterwards. A test first moves the records away from their start values
 * with PlayABit, then resets and compares: a start value means the record was cleared, a PlayABit
 * value means it was left alone. The money is the exception, since it can also come back from the
 * folder.
 */
#include <gtest/gtest.h>

#include "persistence/GameMoney.h"
#include "platform/core/TempDir.h"
#include "playfield/CustomCargo.h"
#include "run/RunState.h"
#include "run/SceneFlow.h"

namespace keel {
namespace {

class RunStateTest : public ::testing::Test {
  protected:
    RunStateTest() {
        RunState::Get().Reset();
        RunState::Get().SetDataFolder(dir.Path());
    }
    // Reset keeps the data folder, so it has to be emptied separately. Otherwise the global state
    // would go on holding the path of this test's folder.
    ~RunStateTest() override {
        RunState::Get().Reset();
        RunState::Get().SetDataFolder({});
    }

    // Changes every record of the run away from its start value.
    static void PlayABit() {
        // Each value must differ from the start value of its record, or the tests could not tell a
        // cleared record from an untouched one.
        GameMoney::GetInstance().moneyArcade2 = 700;
        GameMoney::GetInstance().m_iBonus5LevelCount = 3;
        GameMoney::m_MaxLevelsInfo[kLogicPack1] = 9;
        ConfigSingleton::GetInstance().ver = "4";
        ConfigSingleton::countWithoutRedAndYellow = 12;
        Pack1Experiment::s_ExperimentInfo = 2;
        CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelArcade;
        CurrentLevelInfo::Global().m_iGlobalNumLevel = 2;
        RunState::Get().Start() = {StartKind::Arcade, true};
        SceneFlow::SetHangarSceneName("Elsewhere");
        SceneFlow::s_bShowMainMenu = false;
        CustomCargo::s_iCountRedCargo = 1;
        CustomCargo::s_iCountYellowCargo = 2;
    }

    ek::test::TempDir dir;
};

TEST_F(RunStateTest, AWholeResetPutsEveryRecordBackAsANewRunFindsIt) {
    PlayABit();
    // Writes the 700 to the folder, so that the reset can drop it from memory and still find it on
    // the next read. The second test skips this step and reads 0.
    ASSERT_TRUE(GameMoney::SaveFile());
    RunState::Get().Reset();

    EXPECT_EQ(GameMoney::GetInstance().moneyArcade2, 700) << "read again from the data folder";
    // Back at the default although it was 9 when the file was saved, so unlike the money it does
    // not return with the save.
    EXPECT_EQ(GameMoney::m_MaxLevelsInfo, DefaultLogicPackSizes());
    EXPECT_EQ(ConfigSingleton::GetInstance().ver, "-1");
    EXPECT_EQ(ConfigSingleton::countWithoutRedAndYellow, 0);
    EXPECT_EQ(Pack1Experiment::s_ExperimentInfo, Pack1Experiment::kUnknown);
    EXPECT_EQ(CurrentLevelInfo::Global().m_GlobalAskTypeLevel, CodesOfLevels::NotSelected);
    EXPECT_EQ(CurrentLevelInfo::Global().m_iGlobalNumLevel, CurrentLevelInfo::kNoPack);
    EXPECT_EQ(RunState::Get().Start().kind, StartChoice().kind);
    EXPECT_FALSE(RunState::Get().Start().demo);
    EXPECT_EQ(SceneFlow::HangarSceneName(), SceneFlow::kDefaultHangarScene);
    EXPECT_TRUE(SceneFlow::s_bShowMainMenu) << "the main menu first";
    EXPECT_EQ(CustomCargo::s_iCountRedCargo + CustomCargo::s_iCountYellowCargo, 0);
    EXPECT_EQ(RunState::Get().DataFolder(), dir.Path()) << "where the run saves stays";
}

TEST_F(RunStateTest, ReadingTheSavesAgainForgetsOnlyWhatIsInMemoryOfThem) {
    PlayABit();
    RunState::Get().Reset(ResetScope::ReadSavesAgain);

    EXPECT_EQ(GameMoney::GetInstance().moneyArcade2, 0) << "nothing was saved";
    EXPECT_EQ(GameMoney::m_MaxLevelsInfo, DefaultLogicPackSizes());
    // This and the two checks below cover records outside the saved progress, which this scope
    // must leave as PlayABit set them.
    EXPECT_EQ(ConfigSingleton::GetInstance().ver, "4");
    EXPECT_EQ(CurrentLevelInfo::Global().m_GlobalAskTypeLevel, CodesOfLevels::LevelArcade);
    EXPECT_EQ(SceneFlow::HangarSceneName(), "Elsewhere");
}

TEST_F(RunStateTest, ThePlayersResetSavesANewProgressAndKeepsTheRunsSetUp) {
    PlayABit();
    RunState::Get().Reset(ResetScope::PlayerProgress);

    EXPECT_EQ(GameMoney::GetInstance().moneyArcade2, 0);
    EXPECT_EQ(GameMoney::GetInstance().m_iBonus5LevelCount, 3) << "kept for the level's analytics";
    // Drops the copy in memory, so the next check reads the progress from the folder and not what
    // the previous reset left behind.
    RunState::Get().Reset(ResetScope::ReadSavesAgain);
    EXPECT_EQ(GameMoney::GetInstance().moneyArcade2, 0) << "the new record was saved";
    EXPECT_EQ(ConfigSingleton::GetInstance().ver, "4");
    EXPECT_EQ(CurrentLevelInfo::Global().m_GlobalAskTypeLevel, CodesOfLevels::LevelArcade);
    EXPECT_EQ(Pack1Experiment::s_ExperimentInfo, 2);
}

}  // namespace
}  // namespace keel
