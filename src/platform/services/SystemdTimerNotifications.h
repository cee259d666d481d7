#pragma once
// The desktop's notifications: each one a transient systemd user timer that runs notify-send
// (a freedesktop notification) when it fires. Programs are started with argument vectors,
// never through a shell, so titles and texts reach them as they are. Without a user manager
// nothing is scheduled and the log says so.
#include <string>
#include <vector>

#include "platform/services/Notifications.h"

namespace ek {

class SystemdTimerNotifications : public INotifications {
  public:
    // `unitPrefix` names the game's timers ("<prefix>-reminder"), so CancelAll stops only them.
    explicit SystemdTimerNotifications(std::string unitPrefix);

    bool Initialize(const NotificationChannel& channel) override;
    void CancelAll() override;
    bool Schedule(const LocalNotification& notification) override;

    // The argument vector that schedules `notification` (shown by tests and the log).
    std::vector<std::string> ScheduleCommand(const LocalNotification& notification) const;
    // A user manager answers on this session.
    static bool HasUserManager();

  private:
    std::string UnitName() const;

    std::string unitPrefix_;
    bool usable_ = false;
};

// Runs `argv[0]` (looked up in PATH) with `argv`, waits for it and answers its exit status;
// -1 when it could not be started.
int RunProgram(const std::vector<std::string>& argv);

}  // namespace ek
