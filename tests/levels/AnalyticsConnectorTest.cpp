// The main analytics service's connector: events wait while the service is not ready, at most
// forty of them, and go out in order once it is.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "levels/AnalyticsConnector.h"
#include "levels/AnalyticsEvents.h"
#include "platform/core/SettingsStore.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

// The fixture replaces the availability check with one that only parks its answer callback. A test
// therefore decides when the service replies and what it says, and can send events while a check
// is still open.
class AnalyticsConnectorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AnalyticsConnector::BindCheck([this](std::function<void(bool, std::string)> answer) {
            ++checks_;
            pending_ = std::move(answer);
        });
    }
    // The bound function captures this, so it is unbound before the fixture dies; a later check
    // would otherwise call into a destroyed object.
    void TearDown() override { AnalyticsConnector::BindCheck({}); }

    // pending_ is emptied before the callback runs, so a check started from inside the answer can
    // park its own callback without it being overwritten. Calling Answer with no check open throws
    // std::bad_function_call.
    void Answer(bool available) { std::exchange(pending_, {})(available, "test"); }
    static void SendNumbered(int from, int to) {
        for (int i = from; i <= to; ++i)
            Analytics::Send(Analytics::Service::kMain, "e" + std::to_string(i), {{"i", i}});
    }
    // The sink holds one JSON object per line. If the file does not exist the stream yields no
    // lines, so an empty list also covers "nothing was ever written".
    static std::vector<std::string> Written() {
        std::vector<std::string> names;
        std::ifstream in(Analytics::SinkFile());
        for (std::string line; std::getline(in, line);)
            names.push_back(nlohmann::json::parse(line)["name"].get<std::string>());
        return names;
    }
    static std::vector<std::string> Names(int from, int to) {
        std::vector<std::string> names;
        for (int i = from; i <= to; ++i) names.push_back("e" + std::to_string(i));
        return names;
    }

    testsupport::GameHarness harness_;
    std::function<void(bool, std::string)> pending_;
    int checks_ = 0;
};

TEST_F(AnalyticsConnectorTest, FortyEventsWhileStartingArriveInOrderAndTheFortyFirstIsLost) {
    AnalyticsConnector::Initialize();
    AnalyticsConnector::Initialize();
    EXPECT_EQ(checks_, 1) << "one check at a time";
    // One event more than the queue holds: e1 to e40 are kept and e41 is dropped, so the later
    // answer brings out exactly forty.
    SendNumbered(1, 41);
    EXPECT_TRUE(Written().empty());
    EXPECT_EQ(AnalyticsConnector::HeldBack().size(), 40u);

    Answer(true);
    EXPECT_EQ(Written(), Names(1, 40));
    SendNumbered(42, 42);
    EXPECT_EQ(Written().back(), "e42") << "ready: straight out";
    EXPECT_EQ(checks_, 1);
}

TEST_F(AnalyticsConnectorTest, AFailedCheckKeepsTheEventsForTheNextEventsCheck) {
    SendNumbered(1, 1);  // starts a check
    SendNumbered(2, 2);  // held while it runs
    Answer(false);
    EXPECT_FALSE(AnalyticsConnector::IsReady());
    EXPECT_EQ(AnalyticsConnector::HeldBack().size(), 2u);

    // After the failed answer no check is running, so e3 starts the second one. In the final order
    // e1, whose own check failed, stands behind e2, which was held while that check ran.
    SendNumbered(3, 3);
    EXPECT_EQ(checks_, 2);
    Answer(true);
    // The event that found the service ready first, then the held ones as they were held.
    EXPECT_EQ(Written(), (std::vector<std::string>{"e3", "e2", "e1"}));
}

TEST_F(AnalyticsConnectorTest, TheSecondaryServiceNeverWaits) {
    Analytics::Send(Analytics::Service::kSecondary, "s1", {});
    EXPECT_EQ(Written(), std::vector<std::string>{"s1"});
    EXPECT_EQ(checks_, 0);
}

TEST_F(AnalyticsConnectorTest, TutorialStartsAreCountedAndSendNothing) {
    ek::SettingsStore settings(harness_.Dir() / "settings.json");
    Analytics::StartTutorialLogic(settings);
    Analytics::StartTutorialLogic(settings);
    Analytics::StartTutorialArcade(settings);
    Analytics::FinishTutorialLogicFull();
    EXPECT_EQ(settings.GetInt(Analytics::kTutorialLogicKey, 0), 2);
    EXPECT_EQ(settings.GetInt(Analytics::kTutorialArcadeKey, 0), 1);
    EXPECT_TRUE(Written().empty());
}

TEST_F(AnalyticsConnectorTest, TheAnalyticsSettingOffWritesNothing) {
    ek::Engine& engine = harness_.StartEngine();
    engine.settings().SetInt(Analytics::kSettingKey, 0);
    Analytics::Send(Analytics::Service::kSecondary, "s1", {});
    // Write is used for the main service because a main event passed to Send would wait for the
    // check, and the empty sink would then prove nothing about the setting.
    Analytics::Write(Analytics::Service::kMain, "m1", {});
    EXPECT_TRUE(Written().empty());
    engine.settings().SetInt(Analytics::kSettingKey, 1);
    Analytics::Send(Analytics::Service::kSecondary, "s2", {});
    // Only s2 is there: s1 was dropped while the setting was off, not kept for later.
    EXPECT_EQ(Written(), std::vector<std::string>{"s2"});
}

}  // namespace
}  // namespace keel
