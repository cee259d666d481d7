#pragma once
// Local notifications a game schedules for later: one channel, then notifications with a title,
// a text and a delay. The desktop's (SystemdTimerNotifications) reaches a player whose game is
// closed through the session's scheduler.
#include <string>

namespace ek {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string largeIcon;  // names of the game's icons; a platform may show neither
    std::string smallIcon;
    long delaySeconds = 0;   // from now
    bool autoCancel = true;  // removed when tapped
};

class INotifications {
  public:
    virtual ~INotifications() = default;
    // False when the platform cannot show notifications at all (logged).
    virtual bool Initialize(const NotificationChannel& channel) = 0;
    // Cancels every notification this game has scheduled.
    virtual void CancelAll() = 0;
    // False (logged) when it could not be scheduled.
    virtual bool Schedule(const LocalNotification& notification) = 0;
};

// A run without a window (the bots, the monkey) reaches no player: it schedules nothing.
class NoNotifications : public INotifications {
  public:
    bool Initialize(const NotificationChannel& channel) override;
    void CancelAll() override {}
    bool Schedule(const LocalNotification&) override { return false; }
};

}  // namespace ek
