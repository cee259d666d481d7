// The daily reminder: always exactly one, a day after the latest start, and only when the
// player switched it on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SettingsStore.h"
#include "platform/i18n/Localization.h"
#include "platform/services/Notifications.h"
#include "platform/services/SystemdTimerNotifications.h"
#include "services/DailyReminder.h"
#include "services/GameSettings.h"
#include "support/GameHarness.h"
#include "support/RecordingNotifications.h"

namespace keel {
namespace {

using testsupport::RecordingNotifications;

// Runs the reminder against a recorder with a clock that the test sets, so planned times can be
// checked exactly and nothing reaches the desktop.
class DailyReminderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = &harness_.StartEngine();
        DailyReminder::UseNotifications(recorder_);
    }
    // Removes the recorder, so that later tests do not schedule into this one.
    void TearDown() override { DailyReminder::UseNotifications(nullptr); }
    // Plays one launch of the game as far as the reminder is concerned. The engine is not
    // restarted, so settings made before the call hold for it.
    void Start(bool firstLaunch = false) {
        DailyReminder::OnStart(engine_->settings(), engine_->i18n(), firstLaunch);
    }

    testsupport::GameHarness harness_;
    ek::Engine* engine_ = nullptr;
    std::shared_ptr<RecordingNotifications> recorder_ = std::make_shared<RecordingNotifications>();
};

TEST_F(DailyReminderTest, ThreeStartsInADayLeaveOneReminderADayAfterTheThird) {
    engine_->settings().SetInt(std::string(settings::kReminder), 1);
    // The reminder is planned for 86400, then 90000, then 106400. Each start has to cancel the one
    // before it, so just the last is left.
    for (long at : {0L, 3600L, 20000L}) {
        recorder_->now = at;
        Start();
    }
    ASSERT_EQ(recorder_->scheduled.size(), 1u);
    EXPECT_EQ(recorder_->scheduled[0].at, 20000L + DailyReminder::kOneDaySeconds);
    EXPECT_EQ(recorder_->channel_.id, "default");
    const ek::LocalNotification& reminder = recorder_->scheduled[0].notification;
    EXPECT_EQ(reminder.title, engine_->i18n().Translate("TitleNotification"));
    // Comparing with the translation is not enough: two empty texts would be equal too.
    EXPECT_FALSE(reminder.title.empty());
    EXPECT_TRUE(reminder.autoCancel);
}

TEST_F(DailyReminderTest, TheFirstLaunchHasItsOwnWordsAndOffSchedulesNothing) {
    Start();
    EXPECT_TRUE(recorder_->scheduled.empty()) << "off by default";

    engine_->settings().SetInt(std::string(settings::kReminder), 1);
    // The same start with the first-launch mark must pick the other text. The recorder is still
    // empty from the start above, so the one reminder found is this one.
    Start(/*firstLaunch=*/true);
    ASSERT_EQ(recorder_->scheduled.size(), 1u);
    EXPECT_EQ(recorder_->scheduled[0].notification.text,
              engine_->i18n().Translate("TextNotificationFirstLaunch"));
}

TEST_F(DailyReminderTest, SwitchingItOnSchedulesAtOnceAndOffCancelsTheScheduledOne) {
    recorder_->now = 500;
    // The switch schedules by itself, without waiting for the next start. It counts from the
    // moment of switching, here 500.
    DailyReminder::OnSwitch(true, engine_->i18n());
    DailyReminder::OnSwitch(true, engine_->i18n());
    ASSERT_EQ(recorder_->scheduled.size(), 1u) << "switching on again replaces it";
    EXPECT_EQ(recorder_->scheduled[0].at, 500L + DailyReminder::kOneDaySeconds);
    DailyReminder::OnSwitch(false, engine_->i18n());
    EXPECT_TRUE(recorder_->scheduled.empty());
}

TEST(SystemdTimerNotificationsTest, TextsReachTheTimerAsTheyAreWithoutAShell) {
    ek::SystemdTimerNotifications desktop("evenkeel");
    desktop.Initialize({"default", "Default", "Default"});
    ek::LocalNotification reminder;
    // Quotes, a semicolon and a command substitution would all be acted on by a shell. As one
    // element of an argument list they are plain characters and must come out unchanged.
    reminder.title = "It's \"time\"; $(rm -rf ~)";
    // Starts with dashes so that it would be taken for an option if it were not placed behind the
    // "--" separator.
    reminder.text = "-- --help";
    reminder.delaySeconds = DailyReminder::kOneDaySeconds;
    const std::vector<std::string> argv = desktop.ScheduleCommand(reminder);
    // An assert, since the positions below are counted back from the end; with fewer than three
    // elements the unsigned subtraction would wrap around.
    ASSERT_GE(argv.size(), 3u);
    EXPECT_EQ(argv[0], "systemd-run");
    EXPECT_NE(std::find(argv.begin(), argv.end(), "--on-active=86400"), argv.end());
    EXPECT_NE(std::find(argv.begin(), argv.end(), "--unit=evenkeel-reminder"), argv.end());
    EXPECT_EQ(argv[argv.size() - 3], "--") << "nothing after it is read as an option";
    // Title and text are one argument each and are the last two, with spaces and quotes kept
    // inside them.
    EXPECT_EQ(argv[argv.size() - 2], reminder.title);
    EXPECT_EQ(argv.back(), reminder.text);
}

}  // namespace
}  // namespace keel
