/*
 * Each PollEvents call stands for one frame: it hands over the queued application events, then
 * moves the music clock and the input script on by the same fixed step.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <spdlog/spdlog.h>

namespace ek {

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : options_(std::move(options)) {}

void HeadlessBackend::PollEvents(Input& input, AppEvents& events) {
    events = queued_;
    // Emptied so that queued events are reported for one frame only.
    queued_ = {};
    audio_.Advance(options_.frameStep);
    script_.Feed(input, options_.frameStep);
}

void HeadlessBackend::Render(const RenderList& list) {
    (void)list;
    ++framesRendered_;
}

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path& file) {
    spdlog::error("Cannot write screenshot {}: running without a window", file.string());
    return false;
}

}  // namespace ek
