#pragma once
// An in-app review service as a game sees it: a review flow is first requested (prepared),
// then launched; each step reports its end through a callback on the game thread. The end of
// a launch says nothing of what the player chose.
//
// RecordingReviewFlow serves a run without a window: it shows nothing, answers at once and
// counts what it was asked.
#include <functional>

namespace ek {

class IReviewFlow {
  public:
    virtual ~IReviewFlow() = default;
    // Prepares a flow; `done(false)` when none can be shown.
    virtual void RequestReviewFlow(std::function<void(bool ok)> done) = 0;
    // Shows the prepared flow; `done` once it has ended.
    virtual void LaunchReviewFlow(std::function<void()> done) = 0;
};

class RecordingReviewFlow : public IReviewFlow {
  public:
    void RequestReviewFlow(std::function<void(bool ok)> done) override;
    void LaunchReviewFlow(std::function<void()> done) override;

    int requests = 0;
    int launches = 0;
    // Requests fail (a service that cannot show a prompt now).
    bool failRequests = false;
};

}  // namespace ek
