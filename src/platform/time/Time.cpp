/*
 * Turns one measured frame duration into running clocks: plain real time, clamped time, and
 * clamped time multiplied by the speed. BeginFrame works these out once and stores them, while the
 * setters only validate and keep the values it reads.
 */
#include "platform/time/Time.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/scene/Handle.h"

namespace ek {

void Time::BeginFrame(float realDelta) {
    // A single NaN or infinity added to the running sums would stay in them for good.
    if (!std::isfinite(realDelta) || realDelta < 0.0f) {
        spdlog::warn("Time: frame delta {} is not a valid duration; the frame counts as 0 s",
                     realDelta);
        realDelta = 0.0f;
    }
    ++frameCount_;
    realtime_ += realDelta;
    // At the default limit and speed 2, a 2 s hitch adds 2 s to realtime_, 1/3 s to unscaledTime_
    // and 2/3 s to gameTime_.
    unscaledDeltaTime_ = std::min(realDelta, maxDeltaTime_);
    deltaTime_ = unscaledDeltaTime_ * TimeScale();
    unscaledTime_ += unscaledDeltaTime_;
    gameTime_ += deltaTime_;
}

void Time::SetTimeScale(float scale) {
    if (std::isnan(scale)) {
        spdlog::error("Time: time scale NaN refused; it stays {}", timeScale_);
        return;
    }
    if (scale > kMaxTimeScale) {
        spdlog::warn("Time: time scale {} capped at {}", scale, kMaxTimeScale);
        scale = kMaxTimeScale;
    }
    timeScale_ = std::max(scale, 0.0f);
}

TimeHold Time::Hold(const Object& owner) {
    return TimeHold(holds_, holds_->Add(owner.LifeToken()));
}

void Time::SetMaxDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        spdlog::error("Time: maximum frame delta {} refused; it stays {}", seconds, maxDeltaTime_);
        return;
    }
    maxDeltaTime_ = seconds;
}

}  // namespace ek
