/*
 * Checks the game's tunable parameters and the experiment group of logic pack 1. A JSON text
 * replaces parameters key by key: a bad value costs only its own key and logs one error, while a
 * text that is no object changes nothing. ExpectDefaultsApartFromVersion is the shared baseline,
 * called after an update to show that the other parameters stayed put. The group comes from the
 * stored setting or from the remote values, lives in s_ExperimentInfo, and is written to the
 * settings when a level starts; once stored, it wins over later remote values.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "persistence/GameMoney.h"
#include "persistence/PersistenceTestKit.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/TempDir.h"
#include "run/ConfigSingleton.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

using persistence_test::LogCapture;

class ConfigSingletonTest : public ::testing::Test {
  protected:
    static ConfigSingleton& Config() { return ConfigSingleton::GetInstance(); }

    testsupport::GameHarness harness{""};
    const ek::test::TempDir& dir = harness.Dir();
    LogCapture log;
};

// The version is left to the caller because the built-in remote config changes it from "-1" to "4"
// while every value listed here keeps its default.
void ExpectDefaultsApartFromVersion(const ConfigSingleton& c) {
    EXPECT_EQ(c.par3, 4);
    EXPECT_FLOAT_EQ(c.par4, 14);
    EXPECT_FLOAT_EQ(c.par5, 10);
    EXPECT_FLOAT_EQ(c.par7, 0.2f);
    EXPECT_FLOAT_EQ(c.par8, 0.5f);
    EXPECT_FLOAT_EQ(c.par9, 0.2f);
    EXPECT_FLOAT_EQ(c.par10, 4);
    EXPECT_FLOAT_EQ(c.par11, 8);
    EXPECT_FLOAT_EQ(c.par12, 2);
    EXPECT_FLOAT_EQ(c.par13, 0.4f);
    EXPECT_EQ(c.par14, (std::vector<float>{14, 13, 12, 11, 10}));
    EXPECT_EQ(c.par15, (std::vector<float>{2, 3, 1, 2, 0, 0, 0, 0, 1, 0, -1, -2}));
    EXPECT_EQ(c.par16, 50);
    EXPECT_FLOAT_EQ(c.par17, 1);
    EXPECT_EQ(c.par18, (std::vector<int32_t>{4, 3, 30, 1}));
    EXPECT_EQ(c.par19, 2);
    EXPECT_EQ(c.s, 0);
    EXPECT_EQ(c.par23, 1);
    EXPECT_EQ(c.par24, 4);
}

TEST_F(ConfigSingletonTest, StartsFromTheBuiltInDefaults) {
    EXPECT_EQ(Config().ver, "-1");
    ExpectDefaultsApartFromVersion(Config());
    EXPECT_EQ(ConfigSingleton::countWithoutRedAndYellow, 0);
}

TEST_F(ConfigSingletonTest, BuiltInRemoteConfigOnlySetsTheVersion) {
    Pack1Experiment::OnRemoteDefaultsRegistered();
    EXPECT_EQ(Config().ver, "4");
    ExpectDefaultsApartFromVersion(Config());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ConfigSingletonTest, NamedKeysReplaceTheirFieldsAndOthersAreIgnored) {
    // The counter is static state of the running game, not a parameter. It is set to 7 and the
    // text offers 0, so the 7 found afterwards shows that its name is not accepted as a key.
    ConfigSingleton::countWithoutRedAndYellow = 7;
    Config().UpdateByJSON(
        R"({"par14":[9],"par23":0,"par13":0.75,"par3":5.0,"par18":[1,2,3,4,5],"ver":"x",)"
        R"("unknown":[1],"countWithoutRedAndYellow":0,"par1":10})");
    EXPECT_EQ(Config().par14, std::vector<float>{9});
    EXPECT_EQ(Config().par23, 0);
    EXPECT_FLOAT_EQ(Config().par13, 0.75f);
    // 5.0 is accepted for an integer parameter because it is a whole number; the next test shows
    // 2.5 being refused. Lists may change length as well: par14 shrinks to one entry and par18
    // grows to five.
    EXPECT_EQ(Config().par3, 5);
    EXPECT_EQ(Config().par18, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Config().ver, "x");
    EXPECT_EQ(Config().par16, 50);
    EXPECT_EQ(Config().par15.size(), 12u);
    EXPECT_EQ(ConfigSingleton::countWithoutRedAndYellow, 7);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ConfigSingletonTest, ValueOfTheWrongTypeIsSkippedForThatKeyOnly) {
    // Ten of these eleven values are refused. Besides plain type mismatches, 2.5 is no whole
    // number, 3000000000 exceeds the int32 maximum of 2147483647, 1e300 does not fit a float, one
    // entry of par14 is text, and par15 is shorter than its twelve entries. par24 is valid and
    // must still get through.
    Config().UpdateByJSON(
        R"({"par3":"5","par4":true,"par16":2.5,"s":3000000000,"ver":4,"par14":[1,"a"],)"
        R"("par15":[1,2],"par18":{},"par17":1e300,"par19":null,"par24":9})");
    EXPECT_EQ(Config().par24, 9);
    // The one accepted value is put back so that the shared default check can cover all the
    // others.
    Config().par24 = 4;
    EXPECT_EQ(Config().ver, "-1");
    ExpectDefaultsApartFromVersion(Config());

    const auto errors = log.Errors();
    EXPECT_EQ(errors.size(), 10u);
    // The message for the short list has to name both the key and the required length, so that
    // whoever edits the remote values can find the entry.
    const bool namesTheShortList = std::any_of(errors.begin(), errors.end(), [](const auto& e) {
        return e.find("\"par15\"") != std::string::npos &&
               e.find("at least 12") != std::string::npos;
    });
    EXPECT_TRUE(namesTheShortList);
}

TEST_F(ConfigSingletonTest, TextThatIsNotAJsonObjectChangesNothing) {
    for (const char* text : {"not json", "{\"par3\": 7", "[1,2]", "", "\"par3\""}) {
        SCOPED_TRACE(text);
        // A fresh capture for each text, so that the count of one error belongs to this text
        // alone.
        LogCapture capture;
        Config().UpdateByJSON(text);
        EXPECT_EQ(Config().ver, "-1");
        ExpectDefaultsApartFromVersion(Config());
        EXPECT_EQ(capture.Errors().size(), 1u);
    }
}

class Pack1ExperimentTest : public ConfigSingletonTest {
  protected:
    // The stored setting as the next run of the game would find it.
    std::optional<int32_t> StoredGroup() const {
        // Reads the file through a second store. A group that was set only in memory and not saved
        // would come back as nullopt here.
        ek::SettingsStore reread(settings.File());
        reread.Load();
        if (!reread.HasKey("ex1")) return std::nullopt;
        return reread.GetInt("ex1");
    }

    ek::SettingsStore settings{dir / "settings.json"};
};

// An unknown group is stored as 0, and a known one is stored as it is while the pack is still at
// level 0. In the last case the player is already at level 3, so the known group 2 is replaced by
// 0.
TEST_F(Pack1ExperimentTest, FirstLevelStartStoresTheGroupForGood) {
    const struct {
        int32_t known;
        int32_t packLevel;
        int32_t stored;
    } cases[] = {{Pack1Experiment::kUnknown, 0, 0}, {2, 0, 2}, {1, 0, 1}, {2, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.known << " at level " << c.packLevel);
        // Without this the group stored by the previous case would win and decide the result of
        // this one.
        settings.DeleteAll();
        GameMoney::GetInstance().SetLevelNum(kLogicPack1, c.packLevel);
        // 12 is deliberately not the expected length, so the check for 15 shows that the call
        // itself sets it, whatever the group.
        GameMoney::m_MaxLevelsInfo[kLogicPack1] = 12;
        Pack1Experiment::s_ExperimentInfo = c.known;

        Pack1Experiment::AssignOnLevelStart(settings);
        EXPECT_EQ(StoredGroup(), c.stored);
        EXPECT_EQ(Pack1Experiment::s_ExperimentInfo, c.stored);
        EXPECT_EQ(GameMoney::m_MaxLevelsInfo[kLogicPack1], 15);
    }
}

TEST_F(Pack1ExperimentTest, StoredGroupWinsOverEverythingLater) {
    settings.SetInt("ex1", 1);
    Pack1Experiment::OnRemoteServiceStarted(settings);
    EXPECT_EQ(Pack1Experiment::s_ExperimentInfo, 1);

    // The remote side now offers group 2, but the stored 1 stays in force, and the level start
    // does not overwrite it.
    Pack1Experiment::OnRemoteValuesActivated(2, "{}");
    EXPECT_EQ(Pack1Experiment::s_ExperimentInfo, 1);
    Pack1Experiment::AssignOnLevelStart(settings);
    EXPECT_EQ(settings.GetInt("ex1"), 1);
}

TEST_F(Pack1ExperimentTest, RemoteValuesGiveTheGroupAndTheExperimentToReport) {
    Pack1Experiment::OnRemoteServiceStarted(settings);
    EXPECT_EQ(Pack1Experiment::s_ExperimentInfo, Pack1Experiment::kUnknown);

    // The returned text is the value of "s", the experiment to report. It is withheld when a ship
    // has already been sent in this arcade level, and also when "s" is 0.
    EXPECT_EQ(Pack1Experiment::OnRemoteValuesActivated(2, R"({"ver":"5","s":7})"), "7");
    EXPECT_EQ(Pack1Experiment::s_ExperimentInfo, 2);
    EXPECT_EQ(Config().ver, "5");

    GameMoney::GetInstance().levelInsideLevelArcade2 = 1;  // a ship has been sent
    EXPECT_EQ(Pack1Experiment::OnRemoteValuesActivated(0, R"({"s":7})"), std::nullopt);
    GameMoney::GetInstance().levelInsideLevelArcade2 = 0;
    EXPECT_EQ(Pack1Experiment::OnRemoteValuesActivated(0, R"({"s":0})"), std::nullopt);
}

}  // namespace
}  // namespace keel
