// The remote parameters as the game fetches them at start from the data folder's local source.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "levels/AnalyticsEvents.h"
#include "levels/RemoteParameters.h"
#include "persistence/GameMoney.h"
#include "persistence/PersistenceTestKit.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/TempDir.h"
#include "run/ConfigSingleton.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

using persistence_test::LogCapture;

// Member order matters: settings takes its path from the harness folder, so harness has to be
// constructed before it.
class RemoteParametersTest : public ::testing::Test {
  protected:
    static ConfigSingleton& Config() { return ConfigSingleton::GetInstance(); }

    // The source is written before Init, which reads it. A test may call this again: the file is
    // replaced while the stored settings stay.
    void StartWithLocalFile(const std::string& text) {
        harness.Dir().Write(RemoteParameters::kLocalFileName, text);
        Analytics::Init(settings);
    }

    // The sink holds one JSON object per line. Names come back in file order, and a missing file
    // gives an empty list.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        std::ifstream in(Analytics::SinkFile());
        for (std::string line; std::getline(in, line);)
            names.push_back(nlohmann::json::parse(line)["name"]);
        return names;
    }

    testsupport::GameHarness harness{""};
    ek::SettingsStore settings{harness.Dir() / "settings.json"};
    LogCapture log;
};

TEST_F(RemoteParametersTest, WithoutALocalSourceTheBuiltInValuesGiveVersionFour) {
    Analytics::Init(settings);
    EXPECT_EQ(Config().ver, "4");
    EXPECT_EQ(Config().par14, (std::vector<float>{14, 13, 12, 11, 10}));
    EXPECT_EQ(Pack1Experiment::s_ExperimentInfo, Pack1Experiment::kUnknown);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(RemoteParametersTest, FetchedValuesGiveTheGroupTheParametersAndTheExperiment) {
    // A one-element par14 is accepted, unlike the empty list in the next test.
    StartWithLocalFile(R"({"ex1":2,"conf":{"par14":[9],"s":5}})");
    EXPECT_EQ(Pack1Experiment::s_ExperimentInfo, 2);
    EXPECT_EQ(Config().par14, std::vector<float>{9});
    EXPECT_EQ(Config().ver, "4");  // the built-in set's, not touched by the fetched one
    EXPECT_EQ(EventNames(), std::vector<std::string>{"quarl_start_exp"});

    // "conf" may come as its JSON text too; a group stored earlier wins over the fetched one.
    settings.SetInt("ex1", 1);
    // The group is static and still holds 2 from the first start. Clearing it means the 1 expected
    // below has to come from the settings.
    Pack1Experiment::s_ExperimentInfo = Pack1Experiment::kUnknown;
    StartWithLocalFile(R"({"ex1":2,"conf":"{\"par23\":0}"})");
    EXPECT_EQ(Pack1Experiment::s_ExperimentInfo, 1);
    EXPECT_EQ(Config().par23, 0);
}

TEST_F(RemoteParametersTest, ArcadeListsTooShortOrOfTheWrongTypeAreRefusedKeyByKey) {
    // Three keys are refused with one error line apiece: par14 is empty, par15 has 3 numbers where
    // the built-in list has 12, and par18 is a string. The numbers for par3 and par17 in the same
    // object still take effect.
    StartWithLocalFile(
        R"({"conf":{"par14":[],"par15":[1,2,3],"par18":"4,3,30,1","par3":6,"par17":0.5}})");
    EXPECT_EQ(Config().par14, (std::vector<float>{14, 13, 12, 11, 10}));
    EXPECT_EQ(Config().par15.size(), 12u);
    EXPECT_EQ(Config().par18, (std::vector<int32_t>{4, 3, 30, 1}));
    EXPECT_EQ(Config().par3, 6);
    EXPECT_FLOAT_EQ(Config().par17, 0.5f);
    EXPECT_EQ(log.Errors().size(), 3u);
}

TEST_F(RemoteParametersTest, AnUnusableSourceKeepsTheBuiltInValuesWithALogLine) {
    // The texts fail at different depths: no JSON at all, an array instead of an object, values of
    // the wrong type, and 5000000000, which is above the int32_t maximum of 2147483647.
    for (const char* text :
         {"not json", "[1]", R"({"ex1":"two","conf":7})", R"({"ex1":5000000000})"}) {
        SCOPED_TRACE(text);
        // A capture per text, so that errors logged for an earlier text cannot satisfy the check
        // at the end of the loop.
        LogCapture capture;
        Pack1Experiment::s_ExperimentInfo = Pack1Experiment::kUnknown;
        StartWithLocalFile(text);
        EXPECT_EQ(Config().ver, "4");
        EXPECT_EQ(Config().par14, (std::vector<float>{14, 13, 12, 11, 10}));
        EXPECT_EQ(Pack1Experiment::s_ExperimentInfo, Pack1Experiment::kUnknown);
        EXPECT_FALSE(capture.Errors().empty());
    }
}

}  // namespace
}  // namespace keel
