// Frame-time probe of the real play scene: logic pack 2 at its largest level (18), opened as
// the game opens it from a saved record, waits for the level to be built, lifts a piece and
// times N frames of the whole engine frame (input, UI, updates, animations, physics, render
// list, backend). Prints mean, median and 95th percentile.
//     ./play_scene_probe [frames]                 headless (no GL), default 600 frames
//     LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" ./play_scene_probe --window [frames]
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include "autoplay/AutoplayRun.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl_gl/SdlGlBackend.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "run/SceneFlow.h"
#include "scenes/GameScenes.h"
#include "scenes/StartChoice.h"
#include "services/AdManager.h"
#include "session/GameManagerScript.h"

namespace {

using namespace keel;

constexpr int32_t kLevelIndex = 17;  // level 18, the largest of the pack
constexpr int kWarmUpFrames = 30;
// Applies to each RunUntil call on its own, so building the level and lifting the piece may each
// take this long.
constexpr double kWaitLimitSeconds = 60.0;

struct Options {
    bool window = false;
    int frames = 600;
};

// Whatever is not --window is read as the frame count, and the last one given wins. atoi yields 0
// for text that is no number, which the max raises to 1; at least one frame is therefore timed, as
// the mean and Percentile need.
Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0)
            options.window = true;
        else
            options.frames = std::max(1, std::atoi(argv[i]));
    }
    return options;
}

// May return null when the window cannot be created, so the caller checks the result before
// handing it to the engine.
std::unique_ptr<ek::IBackend> MakeBackend(bool window) {
    if (!window) return std::make_unique<ek::HeadlessBackend>();
    ek::WindowOptions options;
    options.vsync = false;
    options.frameRateCap = 0;
    options.keepPacing = true;
    return ek::SdlGlBackend::Create(options);
}

// Steps the engine until the condition holds, and returns false once the time limit has passed.
// The condition is tested before the first step, so one that already holds costs no frame. The
// clock is read only between steps, so a single long step can overrun the limit.
bool RunUntil(ek::Engine& engine, const std::function<bool()>& done) {
    const double limit = engine.time().RealtimeSinceStartup() + kWaitLimitSeconds;
    while (!done()) {
        if (engine.time().RealtimeSinceStartup() > limit) return false;
        engine.Step();
    }
    return true;
}

// Looked up afresh on each call rather than kept, because the answer depends on the scene that is
// current; it is null while that scene has no such component.
GameManagerScript* Session(ek::Engine& engine) {
    return engine.scene().FindComponent<GameManagerScript>();
}

// Every piece of the storage arrived, rests and stands still.
bool LevelBuilt(ek::Engine& engine) {
    GameManagerScript* session = Session(engine);
    if (!session || !session->m_Storage) return false;
    const auto& pieces = session->m_Storage->m_listCargos;
    // The empty test matters: all_of is true for an empty list, so a storage whose pieces have not
    // been created yet would otherwise count as built.
    return !pieces.empty() && std::all_of(pieces.begin(), pieces.end(), [](CustomCargo* c) {
        return c->m_LayDown && !c->m_isMooving;
    });
}

// Selects and lifts the first piece in list order whose m_setAtUp is empty, or returns null if
// there is none. It uses the session and its storage without a check, so it may run only after
// LevelBuilt has returned true.
CustomCargo* LiftFreePiece(ek::Engine& engine) {
    GameManagerScript* session = Session(engine);
    for (CustomCargo* cargo : session->m_Storage->m_listCargos) {
        if (!cargo->m_setAtUp.Empty()) continue;
        session->SetSelectedCargo(cargo);
        cargo->SelectObject(session->GetMaxHeight());
        return cargo;
    }
    return nullptr;
}

// Takes a copy, so sorting leaves the caller's frame order alone. The index is rounded to the
// nearest rank: for 600 values, 0.5 gives 0.5 x 599 + 0.5 = 300 and 0.95 gives 569.55, cut to 569.
// The list must not be empty, as size() - 1 would wrap around.
double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * double(values.size() - 1) + 0.5)];
}

// The warm-up frames run first and are left out of the result. Each sample spans one whole Step
// call, and samples stay in the order they were taken.
std::vector<double> TimeFrames(ek::Engine& engine, int frames) {
    engine.RunFrames(kWarmUpFrames);
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    return frameMs;
}

int Probe(const Options& options) {
    const std::filesystem::path dir = FreshAutoplayDataDir({});
    // The folder has to be set before the level number is stored and saved, so that the record
    // lands in the fresh directory that the engine is also given below.
    GameMoney::SetSaveFolder(dir);
    GameMoney::GetInstance().SetLevelNum(kLogicPack2, kLevelIndex);
    if (!GameMoney::SaveFile()) {
        std::fprintf(stderr, "play_scene_probe: cannot write the progress record in %s\n",
                     dir.c_str());
        return 1;
    }
    std::unique_ptr<ek::IBackend> backend = MakeBackend(options.window);
    if (!backend) {
        std::fprintf(stderr, "play_scene_probe: no window (is a display or xvfb-run there?)\n");
        return 1;
    }
    ApplyStartChoice({StartKind::Logic2, false});
    // The backend is moved into the engine here, so the local pointer is null from now on and its
    // check had to come earlier.
    ek::Engine engine(ek::EngineConfig{dir, EVENKEEL_ASSET_DIR, 7, "English"}, std::move(backend));
    RegisterGameScenes(engine);
    SceneFlow::SetHangarSceneName(StartSceneName());
    // Loading by name comes after RegisterGameScenes, which makes the names known to the engine.
    engine.scenes().LoadNow(FirstSceneName());

    if (!RunUntil(engine, [&] { return LevelBuilt(engine); })) {
        std::fprintf(stderr, "play_scene_probe: the level was not built in time\n");
        return 1;
    }
    CustomCargo* lifted = LiftFreePiece(engine);
    // The null test comes first and short-circuits, so the wait never follows a null piece. Timing
    // starts only once the lift has ended, which keeps its movement out of the samples.
    if (!lifted || !RunUntil(engine, [lifted] { return !lifted->m_isMooving; })) {
        std::fprintf(stderr, "play_scene_probe: no piece could be lifted\n");
        return 1;
    }
    const std::vector<double> frameMs = TimeFrames(engine, options.frames);
    const double mean =
        std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / double(frameMs.size());
    std::printf(
        "play_scene_probe: logic2 level %d, a piece lifted, %s, %zu components, %d frames\n",
        kLevelIndex + 1, options.window ? "window 1280 x 720" : "headless",
        engine.scene().ComponentSnapshot().size(), options.frames);
    std::printf("  mean %.3f ms, median %.3f ms, 95th percentile %.3f ms\n", mean,
                Percentile(frameMs, 0.5), Percentile(frameMs, 0.95));
    // The engine is a local of this function, so it is still alive here and is destroyed only on
    // return.
    AdManager::DestroyInstance();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    spdlog::set_level(spdlog::level::warn);
    return Probe(ParseOptions(argc, argv));
}
