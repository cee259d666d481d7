/*
 * Measures the phases of a frame and turns the samples into CSV rows and a closing summary. A
 * PhaseClock fills a FrameSample lap by lap, FrameTimingLog::Record stores it and writes its row,
 * and Summary regroups the stored samples into one series per phase for the percentiles.
 */
#include "platform/app/FrameTiming.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ek {

namespace {

// Indexed by FramePhase, so the order must match the enum; it also sets the order of the CSV
// columns.
constexpr std::array<const char*, kFramePhaseCount> kPhaseNames = {
    "input", "updates", "routines", "tweens", "physics", "submission", "present"};

double Milliseconds(PhaseClock::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

// Takes the values by copy because it sorts them. The rank is rounded to the nearest index: of 20
// values, 0.95 gives 18.05 and so index 18, while 0.5 of four values gives 1.5 and so index 2, the
// upper of the middle two.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double rank = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    return values[static_cast<std::size_t>(rank + 0.5)];
}

FrameSpread SpreadOf(const std::vector<double>& values) {
    return {Percentile(values, 0.5), Percentile(values, 0.95)};
}

const char* FramePhaseName(FramePhase phase) {
    return kPhaseNames[static_cast<std::size_t>(phase)];
}

FrameTimingLog::FrameTimingLog(const std::filesystem::path& file) {
    file_ = std::fopen(file.c_str(), "w");
    if (!file_) {
        spdlog::error("perf log: cannot write {} ({}); frame times are only summed up at exit",
                      file.string(), std::strerror(errno));
        return;
    }
    std::fprintf(file_, "frame,frame_ms");
    for (const char* name : kPhaseNames) std::fprintf(file_, ",%s_ms", name);
    std::fprintf(file_, ",draws,batches,triangles,components\n");
}

FrameTimingLog::~FrameTimingLog() {
    if (file_) std::fclose(file_);
}

void FrameTimingLog::Record(const FrameSample& sample) {
    // Stored before the file is tested, so the summary works without a file, and the size after
    // the push numbers the rows from 1.
    samples_.push_back(sample);
    if (!file_) return;
    std::fprintf(file_, "%zu,%.3f", samples_.size(), sample.frameMs);
    for (const double ms : sample.phaseMs) std::fprintf(file_, ",%.3f", ms);
    std::fprintf(file_, ",%zu,%zu,%zu,%zu\n", sample.counts.draws, sample.counts.batches,
                 sample.counts.triangles, sample.components);
}

std::string FrameTimingLog::Summary() const {
    const auto line = [](const char* name, const std::vector<double>& values) {
        const FrameSpread spread = SpreadOf(values);
        char text[96];
        std::snprintf(text, sizeof text, "  %-11s median %7.3f ms, p95 %7.3f ms\n", name,
                      spread.median, spread.p95);
        return std::string(text);
    };
    std::vector<double> values;
    values.reserve(samples_.size());
    for (const FrameSample& s : samples_) values.push_back(s.frameMs);
    std::string out = "frame timing over " + std::to_string(samples_.size()) + " frames\n";
    out += line("frame", values);
    for (std::size_t phase = 0; phase < kFramePhaseCount; ++phase) {
        values.clear();
        for (const FrameSample& s : samples_) values.push_back(s.phaseMs[phase]);
        out += line(kPhaseNames[phase], values);
    }
    return out;
}

void PhaseClock::Start() {
    start_ = last_ = Clock::now();
}

void PhaseClock::Lap(FrameSample& sample, FramePhase phase) {
    const Clock::time_point now = Clock::now();
    // Added, not assigned: the engine laps Updates three times in a frame and the parts must sum
    // up.
    sample.phaseMs[static_cast<std::size_t>(phase)] += Milliseconds(now - last_);
    last_ = now;
}

double PhaseClock::SinceStartMs() const {
    return Milliseconds(Clock::now() - start_);
}

}  // namespace ek
