#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/time/TimeHold.h"

namespace ek {

// The frame clock. The engine calls BeginFrame once at the start of every frame with the real
// time that passed; everything else reads the values of the current frame from here.
//  - Unscaled time follows real time, except that one frame never counts for more than
//    MaxDeltaTime(), so a hitch (a debugger stop, a slow load) does not make the game jump.
//  - Game (scaled) time is unscaled time multiplied by the time scale. The game freezes it with
//    holds (TimeHold.h): the scale is 0 while any hold is live, else the clock's speed (1
//    unless a tool or test sets another).
//  - RealtimeSinceStartup() is the plain sum of the real frame times, without the clamp.
// A new time scale takes effect from the next frame, so every stage of a frame sees the same
// DeltaTime().
class Time {
  public:
    static constexpr float kDefaultMaxDeltaTime = 1.0f / 3.0f;
    // Above this the game would skip through animations in a single frame.
    static constexpr float kMaxTimeScale = 100.0f;

    Time() = default;
    explicit Time(float maxDeltaTime) { SetMaxDeltaTime(maxDeltaTime); }

    void BeginFrame(float realDelta);

    // 0 while a hold is live, else the speed.
    float TimeScale() const { return IsHeld() ? 0.0f : timeScale_; }
    // The speed of game time while nothing holds it. Negative speeds become 0; NaN is refused
    // and speeds above kMaxTimeScale are capped. The game itself never changes it.
    void SetTimeScale(float scale);

    // Freezes game time until the hold is released or dropped, or `owner` is deleted.
    [[nodiscard]] TimeHold Hold(const Object& owner);
    bool IsHeld() const { return holds_->LiveCount() > 0; }
    std::size_t HoldCount() const { return holds_->LiveCount(); }

    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double GameTime() const { return gameTime_; }
    double UnscaledTime() const { return unscaledTime_; }
    double RealtimeSinceStartup() const { return realtime_; }
    // Frames begun so far: 0 before the first frame, 1 during it.
    std::uint64_t FrameCount() const { return frameCount_; }

    float MaxDeltaTime() const { return maxDeltaTime_; }
    void SetMaxDeltaTime(float seconds);

  private:
    float timeScale_ = 1.0f;
    std::shared_ptr<TimeHolds> holds_ = std::make_shared<TimeHolds>();
    float maxDeltaTime_ = kDefaultMaxDeltaTime;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double gameTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtime_ = 0.0;
    std::uint64_t frameCount_ = 0;
};

}  // namespace ek
