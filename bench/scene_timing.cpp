// Frame times of the game's named scenes in a window, each beside the frame probe drawing the
// same number of cubes, with the split of a frame into game logic, draw submission and waiting
// for the rasteriser (the swap). Every scene runs in a fresh engine and data folder, `--runs`
// times; the figures are the medians over the runs, with their range.
//     LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1920x1080x24" ./scene_timing [--frames N]
//         [--runs N] [--size 1280x720] [--scene NAME]... [--screenshots DIR]
// Scenes: title (a first launch: the arcade tutorial opens), hangar-menu (the hangar's main
// menu, as every later launch opens), logic1-1 (pack 1 level 1), logic2-18 (pack 2 level 18
// with a piece carried), arcade-busiest (the 8 x 8 storage at its layer limit, a full 9 x 12
// ship, a piece on the crane, the HUD and the bonuses).
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BusiestArcadeLevel.h"
#include "FrameProbeScene.h"
#include "autoplay/AutoplayRun.h"
#include "levels/LevelModes.h"
#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "persistence/SaveEnvelope.h"
#include "platform/app/Engine.h"
#include "platform/app/FrameTiming.h"
#include "platform/backend/sdl_gl/SdlGlBackend.h"
#include "platform/core/SettingsStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "quest/QuestManager.h"
#include "run/CurrentLevelInfo.h"
#include "run/RunState.h"
#include "run/SceneFlow.h"
#include "scenes/GameScenes.h"
#include "scenes/StartChoice.h"
#include "services/AdManager.h"
#include "session/GameManagerScript.h"

namespace {

using namespace keel;
namespace fs = std::filesystem;

// Each chosen scene goes through RunScene a number of times: it writes the saves, starts an engine
// in a window, opens the scene, lets it settle and measures a stretch of frames, then times the
// frame probe in a second window with the cube count just found. Summarise reduces the samples of
// one run to medians, and OverRuns reduces the runs to one printed figure. The save folder, the
// start choice and the run state are shared by the whole process, so every run sets the first two
// again before its engine starts and resets the last when it ends.
constexpr int kWarmUpFrames = 30;
// The deadline of RunUntil, in real seconds, so a level that never settles fails its run instead
// of hanging the bench.
constexpr double kWaitLimitSeconds = 60.0;

struct Options {
    int frames = 300;
    int runs = 5;
    ek::IVec2 size{1280, 720};
    std::vector<std::string> scenes;
    fs::path screenshots;  // a PNG of each scene's first run goes here
};

// ---- the scenes ------------------------------------------------------------------------------

GameManagerScript* Session(ek::Engine& engine) {
    // Null while the loaded scene has no session, so callers that may come early have to check.
    return engine.scene().FindComponent<GameManagerScript>();
}

// The condition is tested before the first step, so one that already holds costs no frame. The
// limit is looked at only between steps.
bool RunUntil(ek::Engine& engine, const std::function<bool()>& done) {
    const double limit = engine.time().RealtimeSinceStartup() + kWaitLimitSeconds;
    while (!done()) {
        if (engine.time().RealtimeSinceStartup() > limit) return false;
        engine.Step();
    }
    return true;
}

// Every piece of the storage arrived, rests and stands still.
bool LevelBuilt(ek::Engine& engine) {
    GameManagerScript* session = Session(engine);
    if (!session || !session->m_Storage) return false;
    const auto& pieces = session->m_Storage->m_listCargos;
    // The test for an empty list matters: all_of is true for no pieces at all, and a level that
    // has not been filled yet would count as built.
    return !pieces.empty() && std::all_of(pieces.begin(), pieces.end(), [](CustomCargo* c) {
        return c->m_LayDown && !c->m_isMooving;
    });
}

// Lifts the first piece nothing rests on and waits until it hangs on the crane.
bool LiftFreePiece(ek::Engine& engine) {
    // No null check here: the caller must have seen LevelBuilt return true first.
    GameManagerScript* session = Session(engine);
    for (CustomCargo* cargo : session->m_Storage->m_listCargos) {
        if (!cargo->m_setAtUp.Empty()) continue;
        session->SetSelectedCargo(cargo);
        cargo->SelectObject(session->GetMaxHeight());
        // Only the first free piece is tried. If it is still moving at the time limit, the lift
        // fails and no other piece is taken.
        return RunUntil(engine, [cargo] { return !cargo->m_isMooving; });
    }
    return false;
}

// The level index counts from 0: level 1 is written as 0 and level 18 as 17. GameMoney must
// already point at the run's folder, which RunScene sees to.
bool WriteLogicRecord(int32_t pack, int32_t levelIndex) {
    GameMoney::GetInstance().SetLevelNum(pack, levelIndex);
    return GameMoney::SaveFile();
}

// One row of the scene table. RunScene calls writeSaves and then open, and false from either one
// fails the run.
struct BenchScene {
    const char* name;
    StartKind start;
    std::function<bool()> writeSaves;       // before the engine starts
    std::function<bool(ek::Engine&)> open;  // after the first scene is loaded
    // Settings switched on before the first scene loads: the first launch and the bonus
    // tutorial are over, so the scene shows itself and not a tutorial.
    std::vector<const char*> seenBefore;
};

const std::vector<BenchScene>& Scenes() {
    // Built on the first call and kept, so references into it stay valid. Scenes are measured in
    // this order, and the names here are the ones --scene accepts.
    static const std::vector<BenchScene> scenes = {
        {"title", StartKind::Title, [] { return true; }, [](ek::Engine&) { return true; }, {}},
        {"hangar-menu",
         StartKind::Title,
         [] { return true; },
         [](ek::Engine&) { return true; },
         {QuestManager::kFirstLaunchKey}},
        {"logic1-1",
         StartKind::Logic1,
         [] { return WriteLogicRecord(kLogicPack1, 0); },
         [](ek::Engine& e) { return RunUntil(e, [&] { return LevelBuilt(e); }); },
         {}},
        {"logic2-18",
         StartKind::Logic2,
         [] { return WriteLogicRecord(kLogicPack2, 17); },
         [](ek::Engine& e) {
             // The order is needed: && lifts a piece only once the level is built, and
             // LiftFreePiece relies on the session and storage being there.
             return RunUntil(e, [&] { return LevelBuilt(e); }) && LiftFreePiece(e);
         },
         {}},
        {"arcade-busiest",
         StartKind::Arcade,
         bench::WriteBusiestArcadeLevel,
         [](ek::Engine& e) {
             GameManagerScript* session = Session(e);
             // Nothing waits here: the pieces must already be there after the few frames RunScene
             // runs before open. The check also keeps back() off an empty list.
             if (!session || session->m_Storage->m_listCargos.empty()) return false;
             // The lift is only started. The warm-up frames that follow run while the piece moves.
             session->m_Storage->m_listCargos.back()->SelectObject(session->GetMaxHeight());
             return true;
         },
         {GameManagerScript::kBonusTutorialShownKey}},
    };
    return scenes;
}

// ---- measuring -------------------------------------------------------------------------------

std::unique_ptr<ek::SdlGlBackend> MakeWindow(ek::IVec2 size) {
    ek::WindowOptions options;
    options.width = size.x;
    options.height = size.y;
    // With vsync or a cap, the frame time would include waiting for the display: at 60 Hz a 5 ms
    // frame would show as about 16.7 ms. Pacing is kept so that the frame-rate setting cannot
    // bring a cap back.
    options.vsync = false;
    options.frameRateCap = 0;
    options.keepPacing = true;
    return ek::SdlGlBackend::Create(options);
}

size_t CubesInScene(const ek::Scene& scene) {
    size_t cubes = 0;
    // A piece counts as many cubes as its base shape has entries. The sum becomes the probe's cube
    // count.
    for (const CustomCargo* cargo : scene.FindComponents<CustomCargo>())
        cubes += cargo->m_BaseShape.size();
    return cubes;
}

// One run's figures: frame times and their parts, in ms.
struct RunFigures {
    ek::FrameSpread frame;
    // The median of each frame's sum, which need not equal the sum of the phase medians. With
    // input 1, 5, 1 and updates 5, 1, 1 the sums are 6, 6, 2: the median is 6, while the two
    // medians add up to 2.
    double logic = 0.0;  // medians of the parts
    // Indexed by the numeric value of FramePhase.
    std::array<double, ek::kFramePhaseCount> phases{};
    double submission = 0.0;
    double present = 0.0;
    // This and cubes are filled in by RunScene; Summarise leaves them at their defaults.
    ek::FrameSpread probe;
    size_t cubes = 0;
    size_t triangles = 0;
};

// Takes its own copy, so the caller's vector keeps its order. OverRuns depends on that.
double Median(std::vector<double> values) {
    return ek::Percentile(std::move(values), 0.5);
}

// Submission and Present are left out, since they are reported on their own. Report lists the same
// five phases, so the two lists have to change together.
double LogicMs(const ek::FrameSample& s) {
    double ms = 0.0;
    for (const ek::FramePhase phase :
         {ek::FramePhase::Input, ek::FramePhase::Updates, ek::FramePhase::Routines,
          ek::FramePhase::Tweens, ek::FramePhase::Physics})
        ms += s.phaseMs[static_cast<size_t>(phase)];
    return ms;
}

RunFigures Summarise(const std::vector<ek::FrameSample>& samples, size_t from) {
    std::vector<double> frame, logic, submission, present;
    std::array<std::vector<double>, ek::kFramePhaseCount> phases;
    RunFigures figures;
    // Samples before this index belong to loading, opening and warming up.
    for (size_t i = from; i < samples.size(); ++i) {
        const ek::FrameSample& s = samples[i];
        frame.push_back(s.frameMs);
        for (size_t phase = 0; phase < ek::kFramePhaseCount; ++phase)
            phases[phase].push_back(s.phaseMs[phase]);
        logic.push_back(LogicMs(s));
        submission.push_back(s.phaseMs[static_cast<size_t>(ek::FramePhase::Submission)]);
        present.push_back(s.phaseMs[static_cast<size_t>(ek::FramePhase::Present)]);
        // Overwritten on each pass, so the count of the last measured frame stays.
        figures.triangles = s.counts.triangles;
    }
    figures.frame = ek::SpreadOf(frame);
    figures.logic = Median(logic);
    for (size_t phase = 0; phase < ek::kFramePhaseCount; ++phase)
        figures.phases[phase] = Median(phases[phase]);
    figures.submission = Median(submission);
    figures.present = Median(present);
    return figures;
}

bool RunScene(const BenchScene& scene, const Options& options, bool screenshot, RunFigures& out) {
    const fs::path dir = FreshAutoplayDataDir({});
    // Has to come before writeSaves, which saves through GameMoney, and the saves have to exist
    // before the engine reads them.
    GameMoney::SetSaveFolder(dir);
    bool ok = scene.writeSaves();
    if (ok) {
        std::unique_ptr<ek::SdlGlBackend> window = MakeWindow(options.size);
        if (!window) {
            std::fprintf(stderr, "scene_timing: no window (run it under xvfb-run)\n");
            return false;
        }
        // Set before StartSceneName and FirstSceneName are asked for below.
        ApplyStartChoice({scene.start, false});
        // The same seed and language every time keep the runs comparable.
        ek::EngineConfig config{dir, EVENKEEL_ASSET_DIR, 7, "English"};
        // Asks the engine for the timing log that is read below. The file lies in the run's folder
        // and is deleted with it.
        config.perfLog = dir / "frames.csv";
        ek::Engine engine(std::move(config), std::move(window));
        RegisterGameScenes(engine);
        for (const char* key : scene.seenBefore) engine.settings().SetInt(key, 1);
        SceneFlow::SetHangarSceneName(StartSceneName());
        engine.scenes().LoadNow(FirstSceneName());
        engine.RunFrames(3);
        ok = scene.open(engine);
        if (ok) {
            engine.RunFrames(kWarmUpFrames);
            // Remembers where the log stands after the warm-up, so only the frames run next are
            // summarised.
            const size_t from = engine.TimingLog()->Samples().size();
            engine.RunFrames(options.frames);
            out = Summarise(engine.TimingLog()->Samples(), from);
            // Counted while the engine and its scene still exist; the probe needs the number after
            // both are gone.
            out.cubes = CubesInScene(engine.scene());
            // Taken after the measured frames, so writing the PNG adds nothing to them.
            if (screenshot)
                engine.backend().SaveScreenshot(options.screenshots /
                                                (std::string(scene.name) + ".png"));
        }
        // It holds callbacks of scene objects, so it has to go before the engine, which is
        // destroyed at the end of this block.
        AdManager::DestroyInstance();
    }
    // The run state outlives the engine, and without the reset the next run would start with what
    // this one left.
    RunState::Get().Reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    if (!ok) {
        std::fprintf(stderr, "scene_timing: %s could not be opened\n", scene.name);
        return false;
    }
    // The engine's window is gone by now. The probe gets a new one of the same size, with the same
    // warm-up and number of frames, so the two figures can be compared.
    std::unique_ptr<ek::SdlGlBackend> window = MakeWindow(options.size);
    if (!window) return false;
    out.probe = ek::SpreadOf(
        probe::TimeFrames(*window, static_cast<int>(out.cubes), kWarmUpFrames, options.frames));
    return true;
}

// "12.34 (11.90-13.02)": the median over the runs and their range.
std::string OverRuns(const std::vector<RunFigures>& runs,
                     const std::function<double(const RunFigures&)>& figure) {
    std::vector<double> values;
    for (const RunFigures& r : runs) values.push_back(figure(r));
    // Needs at least one run, since both iterators are dereferenced below. They stay valid because
    // Median works on a copy.
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.2f (%.2f-%.2f)", Median(values), *low, *high);
    return text;
}

void Report(const BenchScene& scene, const std::vector<RunFigures>& runs) {
    // The cube and triangle counts come from the first run that succeeded, and the number of runs
    // leaves out failed ones.
    std::printf("%s: %zu cubes, %zu triangles, %zu runs; ms, median over runs (range)\n",
                scene.name, runs.front().cubes, runs.front().triangles, runs.size());
    std::printf("  frame median      %s   p95 %s\n",
                OverRuns(runs, [](const RunFigures& r) { return r.frame.median; }).c_str(),
                OverRuns(runs, [](const RunFigures& r) { return r.frame.p95; }).c_str());
    std::printf("  frame probe       %s   p95 %s\n",
                OverRuns(runs, [](const RunFigures& r) { return r.probe.median; }).c_str(),
                OverRuns(runs, [](const RunFigures& r) { return r.probe.p95; }).c_str());
    std::printf("  ratio to probe    %s\n",
                OverRuns(runs, [](const RunFigures& r) {
                    // The ratio is formed within each run, and the median is taken afterwards.
                    // Frames of 10, 12, 20 against probes of 5, 4, 5 give 2, 3, 4 and so 3, where
                    // the ratio of the medians would be 12 / 5 = 2.4. A probe median of 0 gives 0
                    // instead of a division by zero.
                    return r.probe.median > 0.0 ? r.frame.median / r.probe.median : 0.0;
                }).c_str());
    std::printf("  game logic        %s\n",
                OverRuns(runs, [](const RunFigures& r) { return r.logic; }).c_str());
    std::printf("   of which");
    for (const ek::FramePhase phase :
         {ek::FramePhase::Input, ek::FramePhase::Updates, ek::FramePhase::Routines,
          ek::FramePhase::Tweens, ek::FramePhase::Physics}) {
        const size_t index = static_cast<size_t>(phase);
        std::printf(
            " %s %s", ek::FramePhaseName(phase),
            OverRuns(runs, [index](const RunFigures& r) { return r.phases[index]; }).c_str());
    }
    std::printf("\n");
    std::printf("  draw submission   %s\n",
                OverRuns(runs, [](const RunFigures& r) { return r.submission; }).c_str());
    std::printf("  rasteriser wait   %s\n",
                OverRuns(runs, [](const RunFigures& r) { return r.present; }).c_str());
    // Shows each scene's figures as soon as they are ready, even when the output goes to a pipe or
    // a file.
    std::fflush(stdout);
}

// ---- the command line --------------------------------------------------------------------

bool KnownScene(const std::string& name) {
    return std::any_of(Scenes().begin(), Scenes().end(),
                       [&](const BenchScene& s) { return name == s.name; });
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Every flag takes a value, so a flag standing last is refused.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value) {
            std::fprintf(stderr, "scene_timing: %s needs a value\n", flag.c_str());
            return false;
        }
        ++i;
        if (flag == "--frames") {
            // atoi gives 0 for text that is not a number, and the lower bound turns that into 1.
            options.frames = std::max(1, std::atoi(value));
        } else if (flag == "--runs") {
            options.runs = std::max(1, std::atoi(value));
        } else if (flag == "--size") {
            // Both numbers must be read: 1280x720 gives 2, while 1280 alone gives 1 and is
            // refused.
            if (std::sscanf(value, "%dx%d", &options.size.x, &options.size.y) != 2 ||
                options.size.x < 1 || options.size.y < 1) {
                std::fprintf(stderr, "scene_timing: --size wants WIDTHxHEIGHT, not %s\n", value);
                return false;
            }
        } else if (flag == "--screenshots") {
            options.screenshots = value;
        } else if (flag == "--scene" && KnownScene(value)) {
            options.scenes.push_back(value);
        } else {
            // A scene name that is not in the table ends up here too, so the message prints the
            // flag and its value.
            std::fprintf(stderr, "scene_timing: unknown %s %s\n", flag.c_str(), value);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Keeps the engine's info messages out of the figures, as spdlog writes to stdout by default.
    spdlog::set_level(spdlog::level::warn);
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    std::printf("scene_timing: %d x %d, %d frames a run, LP_NUM_THREADS=%s\n", options.size.x,
                options.size.y, options.frames,
                std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "(unset)");
    int failed = 0;
    for (const BenchScene& scene : Scenes()) {
        // With no --scene every scene runs. Otherwise the table's order holds, and a name given
        // twice still runs once.
        if (!options.scenes.empty() && std::find(options.scenes.begin(), options.scenes.end(),
                                                 scene.name) == options.scenes.end())
            continue;
        std::vector<RunFigures> runs;
        for (int run = 0; run < options.runs; ++run) {
            RunFigures figures;
            const bool screenshot = run == 0 && !options.screenshots.empty();
            if (RunScene(scene, options, screenshot, figures)) runs.push_back(figures);
        }
        // A scene counts as failed only when none of its runs succeeded; one good run is enough
        // for a report.
        if (runs.empty()) {
            ++failed;
            continue;
        }
        Report(scene, runs);
    }
    return failed == 0 ? 0 : 1;
}
