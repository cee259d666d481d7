/*
 * Checks the percentile arithmetic on plain numbers, and then the timing log an engine keeps when
 * its config names a perfLog file. Such an engine records one sample per frame, readable in memory
 * through TimingLog() and afterwards as rows of a CSV file. Without a perfLog path TimingLog() is
 * null.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/app/Engine.h"
#include "platform/app/FrameTiming.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/TempDir.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {

TEST(FrameTiming, PercentilesAreNearestRankAndSafeOnEmptySeries) {
    EXPECT_EQ(ek::Percentile({}, 0.5), 0.0);
    EXPECT_EQ(ek::Percentile({7.0}, 0.95), 7.0);
    // Unsorted input; 20 values: the 95th percentile is the 19th smallest.
    std::vector<double> values;
    for (int i = 20; i >= 1; --i) values.push_back(i);
    const ek::FrameSpread spread = ek::SpreadOf(values);
    // The two middle values are 10 and 11; the upper one is expected, not their average of 10.5.
    EXPECT_EQ(spread.median, 11.0);
    EXPECT_EQ(spread.p95, 19.0);
}

// A component that makes its update take a noticeable time.
class SlowUpdate : public ek::Component {
  public:
    // sleep_for blocks for at least the time given, so the test can demand 2 ms or more but sets
    // no upper limit.
    void Update() override { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }
};

TEST(FrameTiming, TheEngineLogsOneRowPerFrameAndChargesTheUpdatesTheirTime) {
    ek::test::TempDir dir;
    const std::filesystem::path file = dir.Path() / "frames.csv";
    {
        // The engine lives in this inner block so that it is destroyed, and rows still buffered
        // are written out, before the file is read back.
        ek::EngineConfig config{dir.Path(), EVENKEEL_ASSET_DIR, 1, "English"};
        config.perfLog = file;
        ek::Engine engine(std::move(config), std::make_unique<ek::HeadlessBackend>());
        engine.scenes().Register(
            "s", [](ek::Scene& scene) { scene.CreateObject("slow").AddComponent<SlowUpdate>(); });
        engine.scenes().LoadNow("s");
        engine.RunFrames(5);
        const ek::FrameTimingLog* log = engine.TimingLog();
        ASSERT_NE(log, nullptr);
        ASSERT_EQ(log->Samples().size(), 5u);
        const ek::FrameSample& last = log->Samples().back();
        const double updates = last.phaseMs[size_t(ek::FramePhase::Updates)];
        EXPECT_GE(updates, 2.0);
        double phases = 0.0;
        for (double ms : last.phaseMs) phases += ms;
        // Phases are parts of the frame, so their sum may not exceed it; the small margin absorbs
        // rounding in the addition.
        EXPECT_LE(phases, last.frameMs + 1e-6);
        EXPECT_GE(last.components, 1u);
        EXPECT_NE(log->Summary().find("updates"), std::string::npos);
    }
    std::ifstream in(file);
    std::string line;
    int lines = 0;
    std::getline(in, line);
    // rfind with position 0 matches only at the start, so this is a prefix test and further
    // columns may follow.
    EXPECT_EQ(line.rfind("frame,frame_ms,input_ms", 0), 0u);
    while (std::getline(in, line)) ++lines;
    EXPECT_EQ(lines, 5);
}

TEST(FrameTiming, AnUnwritableLogStillTimesTheFrames) {
    ek::test::TempDir dir;
    // The parent folder does not exist, so the file cannot be opened; samples must still collect
    // in memory.
    ek::FrameTimingLog log(dir.Path() / "no-such-folder" / "frames.csv");
    EXPECT_FALSE(log.Writing());
    log.Record({});
    EXPECT_EQ(log.Samples().size(), 1u);
}

TEST(FrameTiming, WithoutALogTheEngineTimesNothing) {
    ek::test::TempDir dir;
    ek::Engine engine(ek::EngineConfig{dir.Path(), EVENKEEL_ASSET_DIR, 1, "English"},
                      std::make_unique<ek::HeadlessBackend>());
    engine.RunFrames(2);
    EXPECT_EQ(engine.TimingLog(), nullptr);
}

}  // namespace
