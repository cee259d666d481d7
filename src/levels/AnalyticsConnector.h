#pragma once
// The connection to the main analytics service. The service must pass its check before it is
// used; until it does, events are held back (at most kMaxHeldBack, later ones dropped) and sent
// in the order they came once a check succeeds. On the desktop the check is that the sink can
// be written: a data folder is set. The state lives with the run's
// records (RunState), so a new run starts unconnected.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "levels/AnalyticsEvents.h"

namespace keel {

class AnalyticsConnector {
  public:
    static constexpr std::size_t kMaxHeldBack = 40;

    struct CallAnalytic {
        std::string eventName;
        Analytics::Parameters parameters;
    };
    // Runs a check and answers whether the service is available, with a status for the log.
    using Check = std::function<void(std::function<void(bool available, std::string status)>)>;

    // Starts the service, unless it is ready or a check is running.
    static void Initialize();
    // Sends the event, or holds it back while the service is not ready.
    static void CheckInitialiseAndSendEvent(const std::string& eventName,
                                            const Analytics::Parameters& parameters);

    static bool IsReady();
    static bool InitIsInProgress();
    static const std::vector<CallAnalytic>& HeldBack();
    // Replaces the desktop's check (tests: a check that answers later); empty: the desktop's.
    static void BindCheck(Check check);

  private:
    static void StartCheck(std::function<void(bool available)> done);
    static void SendHeldBack();
    static void HoldBack(const std::string& eventName, const Analytics::Parameters& parameters);
};

}  // namespace keel
