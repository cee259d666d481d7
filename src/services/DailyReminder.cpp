/*
 * Keeps at most one reminder waiting by cancelling everything before it schedules. OnStart and
 * OnSwitch both go through Replace, which sets up the channel, cancels, and schedules what Build
 * returns. The notification service is the one bound by UseNotifications, or else a systemd timer
 * one made for the call.
 */
#include "services/DailyReminder.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "platform/i18n/Localization.h"
#include "platform/services/Notifications.h"
#include "platform/services/SystemdTimerNotifications.h"
#include "services/GameSettings.h"

namespace keel {
namespace {

std::shared_ptr<ek::INotifications>& Bound() {
    // Created on the first call and handed out by reference, so UseNotifications can replace what
    // later calls see.
    static std::shared_ptr<ek::INotifications> notifications;
    return notifications;
}

const ek::NotificationChannel kChannel{"default", "Default", "Default"};

std::shared_ptr<ek::INotifications> Notifications() {
    if (std::shared_ptr<ek::INotifications> bound = Bound()) return bound;
    // Not stored: with nothing bound, each call makes a new object that lives as long as its
    // caller holds it.
    return std::make_shared<ek::SystemdTimerNotifications>("evenkeel");
}

}  // namespace

ek::LocalNotification DailyReminder::Build(const ek::Localization& localization, bool firstLaunch) {
    ek::LocalNotification notification;
    notification.title =
        localization.Translate(firstLaunch ? "TitleNotificationFirstLaunch" : "TitleNotification");
    notification.text =
        localization.Translate(firstLaunch ? "TextNotificationFirstLaunch" : "TextNotification");
    notification.largeIcon = "icon_notification_large";
    notification.smallIcon = "icon_notification_small";
    notification.delaySeconds = kOneDaySeconds;
    notification.autoCancel = true;
    return notification;
}

void DailyReminder::Replace(ek::INotifications& notifications, const ek::Localization& localization,
                            bool firstLaunch) {
    // If the set-up fails, nothing is cancelled either, so a reminder scheduled earlier is left
    // alone.
    if (!notifications.Initialize(kChannel)) return;
    // Must come before Schedule, or it would remove the new reminder too.
    notifications.CancelAll();
    notifications.Schedule(Build(localization, firstLaunch));
}

void DailyReminder::OnStart(const ek::SettingsStore& settings, const ek::Localization& localization,
                            bool firstLaunch) {
    // Off only skips scheduling here; cancelling is done by OnSwitch.
    if (!settings::ReminderOn(settings)) {
        spdlog::info("Daily reminder: off in the settings; nothing scheduled");
        return;
    }
    // The temporary pointer lives until the end of the whole statement, so the service outlasts
    // the call to Replace.
    Replace(*Notifications(), localization, firstLaunch);
}

void DailyReminder::OnSwitch(bool on, const ek::Localization& localization) {
    const std::shared_ptr<ek::INotifications> notifications = Notifications();
    if (on) {
        // A player who reaches the switch gets the ordinary words, not those of the first launch.
        Replace(*notifications, localization, false);
        return;
    }
    if (!notifications->Initialize(kChannel)) return;
    notifications->CancelAll();
    spdlog::info("Daily reminder: switched off; the scheduled reminder is cancelled");
}

void DailyReminder::UseNotifications(std::shared_ptr<ek::INotifications> notifications) {
    Bound() = std::move(notifications);
}

}  // namespace keel
