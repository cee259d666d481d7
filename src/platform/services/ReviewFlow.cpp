/*
 * Both calls bump their counter before running the callback, so a callback, which runs inside the
 * call, already sees the new count.
 */
#include "platform/services/ReviewFlow.h"

#include <spdlog/spdlog.h>

namespace ek {

void RecordingReviewFlow::RequestReviewFlow(std::function<void(bool ok)> done) {
    ++requests;
    if (done) done(!failRequests);
}

void RecordingReviewFlow::LaunchReviewFlow(std::function<void()> done) {
    ++launches;
    spdlog::info("Review: the review prompt would show now (no window)");
    if (done) done();
}

}  // namespace ek
