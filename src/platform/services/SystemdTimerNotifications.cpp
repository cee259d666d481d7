/*
 * Schedules a desktop reminder by running systemd-run, which sets up a user timer that later
 * starts notify-send. Initialize must come first: it sets usable_, and until that is true
 * CancelAll does nothing and Schedule answers false. Scheduling and cancelling meet in UnitName,
 * since the timer is stopped by the name it was created with. Both go through RunProgram, which
 * blocks the calling thread until the program has ended.
 */
#include "platform/services/SystemdTimerNotifications.h"

#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

extern char** environ;

namespace ek {

// The argument pointers point into the strings of `argv`, which outlive the call, and the list
// ends with the null that posix_spawnp requires.
int RunProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // A program killed by a signal has no exit status and gives -1, the same as one that was not
    // started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Answers false, as SystemdTimerNotifications does in a session without a user manager.
bool NoNotifications::Initialize(const NotificationChannel& channel) {
    spdlog::info("Notifications: a run without a window schedules nothing on channel '{}'",
                 channel.id);
    return false;
}

SystemdTimerNotifications::SystemdTimerNotifications(std::string unitPrefix)
    : unitPrefix_(std::move(unitPrefix)) {}

// Looks for the manager's socket path under the runtime directory without connecting to it. An
// unset or empty variable gives false, and the error_code overload keeps a failing lookup from
// throwing.
bool SystemdTimerNotifications::HasUserManager() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    return runtime && *runtime &&
           std::filesystem::exists(std::filesystem::path(runtime) / "systemd" / "private", error);
}

std::string SystemdTimerNotifications::UnitName() const {
    return unitPrefix_ + "-reminder";
}

bool SystemdTimerNotifications::Initialize(const NotificationChannel& channel) {
    usable_ = HasUserManager();
    if (!usable_)
        spdlog::info(
            "Notifications: this session has no systemd user manager; nothing is "
            "scheduled on channel '{}'",
            channel.id);
    return usable_;
}

void SystemdTimerNotifications::CancelAll() {
    if (!usable_) return;
    // A timer that is not there is not an error: the answer is not needed.
    RunProgram({"systemctl", "--user", "stop", UnitName() + ".timer"});
}

std::vector<std::string> SystemdTimerNotifications::ScheduleCommand(
    const LocalNotification& notification) const {
    // --collect unloads the unit even after a failed run, which frees its fixed name for the next
    // reminder. A bare number for --on-active means seconds, so a delay of 3600 fires in an hour,
    // give or take the one minute of AccuracySec.
    std::vector<std::string> argv = {"systemd-run",
                                     "--user",
                                     "--quiet",
                                     "--collect",
                                     "--unit=" + UnitName(),
                                     "--on-active=" + std::to_string(notification.delaySeconds),
                                     "--timer-property=AccuracySec=1min",
                                     "notify-send",
                                     "--app-name=" + unitPrefix_};
    // Auto-cancel: a transient notification leaves the tray once seen.
    if (notification.autoCancel) argv.push_back("--transient");
    // Ends the options of notify-send, so a title such as "-5 lives" is read as text.
    argv.push_back("--");
    argv.push_back(notification.title);
    argv.push_back(notification.text);
    return argv;
}

bool SystemdTimerNotifications::Schedule(const LocalNotification& notification) {
    if (!usable_) return false;
    const int status = RunProgram(ScheduleCommand(notification));
    if (status != 0) {
        spdlog::error("Notifications: systemd-run could not schedule the reminder (status {})",
                      status);
        return false;
    }
    spdlog::info("Notifications: reminder scheduled in {} s", notification.delaySeconds);
    return true;
}

}  // namespace ek
