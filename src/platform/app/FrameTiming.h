#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace ek {

// The phases of one frame, in the order the engine runs them.
enum class FramePhase : std::uint8_t {
    Input,       // backend events, input, UI pointer routing
    Updates,     // component starts, updates and late updates
    Routines,    // delayed calls and coroutines
    Tweens,      // animations
    Physics,     // collider poses and contacts
    Submission,  // the render list and the draw calls
    Present,     // the swap (waiting for the rasteriser) and any frame-cap wait
};
inline constexpr std::size_t kFramePhaseCount = 7;

// What the renderer did in one frame.
struct RenderStats {
    std::size_t draws = 0;    // mesh draws and UI items asked for
    std::size_t batches = 0;  // draw calls made
    std::size_t triangles = 0;
    double presentMs = 0.0;  // of the backend's render, the swap and any frame-cap wait
};

// One frame's measurements.
struct FrameSample {
    double frameMs = 0.0;  // the whole frame
    std::array<double, kFramePhaseCount> phaseMs{};
    RenderStats counts;
    std::size_t components = 0;  // components awake in the scene
};

// The median and 95th percentile of a series of frames.
struct FrameSpread {
    double median = 0.0;
    double p95 = 0.0;
};

// Nearest-rank percentile (`fraction` 0..1) of the values; 0 when there are none.
double Percentile(std::vector<double> values, double fraction);
FrameSpread SpreadOf(const std::vector<double>& values);

const char* FramePhaseName(FramePhase phase);

// Writes one CSV row per frame into a file and keeps the samples, so that a summary (median and
// 95th percentile of the frame and of each phase) can be printed at the end. A file that cannot
// be opened is logged and the samples are still kept.
class FrameTimingLog {
  public:
    explicit FrameTimingLog(const std::filesystem::path& file);
    ~FrameTimingLog();
    FrameTimingLog(const FrameTimingLog&) = delete;
    FrameTimingLog& operator=(const FrameTimingLog&) = delete;

    void Record(const FrameSample& sample);
    const std::vector<FrameSample>& Samples() const { return samples_; }
    bool Writing() const { return file_ != nullptr; }
    // "frame median 14.20 ms, p95 16.90 ms" and a line per phase.
    std::string Summary() const;

  private:
    std::FILE* file_ = nullptr;
    std::vector<FrameSample> samples_;
};

// Stopwatch for the phases of a frame: each Lap() charges the time since the previous lap to
// a phase.
class PhaseClock {
  public:
    using Clock = std::chrono::steady_clock;
    void Start();
    void Lap(FrameSample& sample, FramePhase phase);
    double SinceStartMs() const;

  private:
    Clock::time_point start_{};
    Clock::time_point last_{};
};

}  // namespace ek
