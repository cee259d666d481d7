#pragma once
// Steps a Time and a TweenManager by fixed 1/60 s frames, as stage 5 of the engine's frame does.
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"

namespace ek::testing {

struct TweenFixture : ::testing::Test {
    static constexpr float kFrame = 1.0f / 60.0f;

    Scene scene{"test"};
    GameObject& object = scene.CreateObject("object");
    Time time;
    TweenManager tweens;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            time.BeginFrame(kFrame);
            tweens.Tick(time.DeltaTime(), time.UnscaledDeltaTime());
        }
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
};

}  // namespace ek::testing
