#pragma once
// The daily reminder: at the first hangar start of a run every reminder of the game is
// cancelled and one is scheduled a day later, so the reminder is always one day after the
// latest start. On the desktop it is off unless the player switched it on ("Reminder").
#include <memory>

namespace ek {
class INotifications;
class Localization;
class SettingsStore;
struct LocalNotification;
}  // namespace ek

namespace keel {

class DailyReminder {
  public:
    static constexpr long kOneDaySeconds = 24L * 60 * 60;

    // The reminder of this start, in the current language (the first launch has its own words).
    static ek::LocalNotification Build(const ek::Localization& localization, bool firstLaunch);
    // Cancels every reminder and schedules the new one on `notifications`.
    static void Replace(ek::INotifications& notifications, const ek::Localization& localization,
                        bool firstLaunch);
    // The start of a run: when the setting is on, Replace on the desktop's notifications (or
    // those given by UseNotifications); when off, nothing is scheduled.
    static void OnStart(const ek::SettingsStore& settings, const ek::Localization& localization,
                        bool firstLaunch);
    // The player switched the reminder: on schedules it a day from now at once (replacing any
    // other), off cancels the one already scheduled.
    static void OnSwitch(bool on, const ek::Localization& localization);
    // Schedules through `notifications` instead (tests); nullptr: the desktop's.
    static void UseNotifications(std::shared_ptr<ek::INotifications> notifications);
};

}  // namespace keel
