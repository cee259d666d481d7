// Cost of one TweenManager::Tick with 10,000 running animations.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace {

// Measures how long a tick takes when many endless animations run at once, as plain floats, as
// object transforms and grouped in sequences. Each benchmark builds its animations before the
// timed loop, so only the ticks are measured.
constexpr int kAnimations = 10000;
// A fixed step, so the animations advance equally per tick however long the tick itself takes.
constexpr float kFrame = 1.0f / 60.0f;

// Plain floats owned by one object: the cost of the tween machinery itself.
void BM_TickFloatTweens(benchmark::State& state) {
    ek::Scene scene("bench");
    ek::GameObject& owner = scene.CreateObject("owner");
    ek::TweenManager tweens;
    // Full size from the start and never resized, so the elements being animated stay where they
    // are.
    std::vector<float> values(kAnimations, 0.0f);
    // Durations run from 1 s to 10.999 s, so the loops do not all turn round in the same frame.
    for (int i = 0; i < kAnimations; ++i)
        ek::DOFloat(tweens, owner, values[i], 1.0f, 1.0f + 0.001f * i)
            .SetEase(ek::Ease::InOutSine)
            .SetLoops(-1, ek::LoopType::Yoyo);
    for (auto _ : state) {
        tweens.Tick(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    // Read after the timed loop, so the report shows how many animations were still active.
    state.counters["animations"] = tweens.ActiveCount();
}
BENCHMARK(BM_TickFloatTweens)->Unit(benchmark::kMicrosecond);

// Scene objects moving and turning, as cargo pieces and panels do.
void BM_TickTransformTweens(benchmark::State& state) {
    // Declared before the tweens and so destroyed after them: the objects outlive the animations
    // that move them.
    ek::Scene scene("bench");
    ek::TweenManager tweens;
    for (int i = 0; i < kAnimations; ++i) {
        ek::GameObject& object = scene.CreateObject("piece");
        // Even pieces move and odd ones turn, 5,000 of each.
        if (i % 2 == 0)
            ek::DOLocalMove(tweens, object, ek::Vec3(1, 2, 3), 2.0f)
                .SetLoops(-1, ek::LoopType::Yoyo);
        else
            ek::DOLocalRotate(tweens, object, ek::Vec3(0, 90, 0), 2.0f)
                .SetLoops(-1, ek::LoopType::Yoyo);
    }
    for (auto _ : state) tweens.Tick(kFrame, kFrame);
    state.counters["animations"] = tweens.ActiveCount();
}
BENCHMARK(BM_TickTransformTweens)->Unit(benchmark::kMicrosecond);

// The same number of animations grouped in sequences of ten.
void BM_TickSequences(benchmark::State& state) {
    ek::Scene scene("bench");
    ek::GameObject& owner = scene.CreateObject("owner");
    ek::TweenManager tweens;
    std::vector<float> values(kAnimations, 0.0f);
    // 1,000 sequences share the values without overlap: sequence 3, tween 4 animates values[34].
    for (int s = 0; s < kAnimations / 10; ++s) {
        ek::Sequence& seq = tweens.CreateSequence(owner);
        for (int i = 0; i < 10; ++i)
            seq.Append(ek::DOFloat(tweens, owner, values[s * 10 + i], 1.0f, 0.5f));
        // The loop is set on the sequence, not on its tweens, so the group repeats as a whole.
        seq.SetLoops(-1, ek::LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.Tick(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_TickSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
