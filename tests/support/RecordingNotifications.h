#pragma once
// A notification service that keeps what is scheduled, each with its delivery time on the
// test's clock, so no test reaches the desktop's scheduler.
#include <vector>

#include "platform/services/Notifications.h"

namespace keel::testsupport {

class RecordingNotifications : public ek::INotifications {
  public:
    struct Scheduled {
        ek::LocalNotification notification;
        long at = 0;
    };
    bool Initialize(const ek::NotificationChannel& channel) override {
        channel_ = channel;
        return true;
    }
    void CancelAll() override { scheduled.clear(); }
    bool Schedule(const ek::LocalNotification& notification) override {
        scheduled.push_back({notification, now + notification.delaySeconds});
        return true;
    }
    long now = 0;
    std::vector<Scheduled> scheduled;
    ek::NotificationChannel channel_;
};

}  // namespace keel::testsupport
