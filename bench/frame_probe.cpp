// Frame-time probe for the window backend: N instanced lit cubes (first argument, default 500)
// over the sea, with 200 UI quads and a few texts, at 1280 x 720, vsync off. Prints the median
// and 95th-percentile frame times. Run it as the players' slowest machines would:
//     LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" ./frame_probe 500
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "FrameProbeScene.h"
#include "platform/app/FrameTiming.h"

namespace {

constexpr int kWarmUpFrames = 20;
constexpr int kMeasuredFrames = 300;

}  // namespace

int main(int argc, char** argv) {
    const int cubes = argc > 1 ? std::max(0, std::atoi(argv[1])) : 500;
    ek::WindowOptions options;
    options.vsync = false;
    options.frameRateCap = 0;
    options.keepPacing = true;
    auto backend = ek::SdlGlBackend::Create(options);
    if (!backend) {
        std::fprintf(stderr, "frame_probe: no window (is a display or xvfb-run there?)\n");
        return 1;
    }
    const std::vector<double> frameMs =
        probe::TimeFrames(*backend, cubes, kWarmUpFrames, kMeasuredFrames);
    const ek::IVec2 screen = backend->ScreenSize();
    std::printf("frame_probe: %d cubes + %d UI quads at %d x %d, %d frames\n", cubes,
                probe::kUiQuads, screen.x, screen.y, kMeasuredFrames);
    const ek::FrameSpread spread = ek::SpreadOf(frameMs);
    std::printf("  median %.2f ms, 95th percentile %.2f ms\n", spread.median, spread.p95);
    return 0;
}
