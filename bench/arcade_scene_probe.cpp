// Frame-time probe of the busiest arcade play scene: the 8 x 8 storage filled to its layer limit,
// a full 9 x 12 ship, the crane carrying a piece, the HUD and the bonuses, at 1280 x 720 in a
// window with vsync off and no frame cap. Prints the median and 95th-percentile frame times and
// their split: game logic (the same scene stepped headless, where drawing costs nothing), and
// the rest of the window frame (draw submission and waiting for the rasteriser).
//     LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" ./arcade_scene_probe
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "BusiestArcadeLevel.h"
#include "autoplay/AutoplayRun.h"
#include "levels/LevelModes.h"
#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "persistence/SaveEnvelope.h"
#include "platform/app/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl_gl/SdlGlBackend.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "run/CurrentLevelInfo.h"
#include "run/RunState.h"
#include "scenes/GameScenes.h"
#include "scenes/StartChoice.h"
#include "services/AdManager.h"
#include "session/GameManagerScript.h"

namespace {

using namespace keel;

constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 300;

// The busiest arcade level, in the data folder `dir`.
void WriteBusiestLevel(const std::filesystem::path& dir) {
    GameMoney::SetSaveFolder(dir);
    bench::WriteBusiestArcadeLevel();
}

// Opens the level and lifts a piece off the top of the storage.
void OpenAndLift(ek::Engine& engine) {
    ApplyStartChoice({StartKind::Arcade, false});
    RegisterGameScenes(engine);
    engine.scenes().LoadNow(FirstSceneName());
    engine.RunFrames(3);
    GameManagerScript* session = engine.scene().FindComponent<GameManagerScript>();
    if (session && !session->m_Storage->m_listCargos.empty())
        session->m_Storage->m_listCargos.back()->SelectObject(session->GetMaxHeight());
    engine.RunFrames(kWarmUpFrames);
}

struct Times {
    double median = 0.0;
    double p95 = 0.0;
};

Times Measure(ek::Engine& engine) {
    std::vector<double> ms;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 95 / 100]};
}

Times Run(std::unique_ptr<ek::IBackend> backend) {
    const std::filesystem::path dir = FreshAutoplayDataDir({});
    WriteBusiestLevel(dir);
    ek::EngineConfig config{dir, EVENKEEL_ASSET_DIR, 1, "English"};
    Times times;
    {
        ek::Engine engine(std::move(config), std::move(backend));
        OpenAndLift(engine);
        times = Measure(engine);
        AdManager::DestroyInstance();
    }
    RunState::Get().Reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return times;
}

}  // namespace

int main() {
    const Times logic = Run(std::make_unique<ek::HeadlessBackend>());
    ek::WindowOptions window;
    window.vsync = false;
    window.frameRateCap = 0;
    window.keepPacing = true;
    std::unique_ptr<ek::SdlGlBackend> backend = ek::SdlGlBackend::Create(window);
    if (!backend) {
        std::fprintf(stderr, "arcade_scene_probe: no window (run it under xvfb-run)\n");
        return 1;
    }
    const Times frame = Run(std::move(backend));
    std::printf("busiest arcade scene, 1280 x 720, %d frames\n", kMeasuredFrames);
    std::printf("frame:              median %.2f ms, p95 %.2f ms\n", frame.median, frame.p95);
    std::printf("game logic:         median %.3f ms, p95 %.3f ms (headless step)\n", logic.median,
                logic.p95);
    std::printf("draw and GPU wait:  median %.2f ms (frame less logic)\n",
                frame.median - logic.median);
    return 0;
}
