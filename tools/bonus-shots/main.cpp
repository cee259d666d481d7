// bonus-shots: pictures of the bonus tutorial as a player meets it, in a window: the first
// arcade level is played untouched (sped up) until the storage runs high, then each of the
// tutorial's five dialogs is shown with its spotlight, dismissed as a click would. Runs in a
// throwaway data folder.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" ./build/bonus-shots --lang Portuguese --out /tmp/shots
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/backend/sdl_gl/SdlGlBackend.h"
#include "platform/core/SettingsStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "quest/QuestManager.h"
#include "run/RunState.h"
#include "scenes/GameScenes.h"
#include "scenes/StartChoice.h"
#include "services/AdManager.h"
#include "tutorials/Tutorial2Bonuses.h"
#include "tutorials/TutorialPanel.h"

namespace {

using keel::Tutorial2Bonuses;

// The arrivals pile up this much faster than in play until the tutorial begins.
constexpr float kFastForward = 40.0f;
constexpr int kMostFrames = 20000;

struct Shots {
    ek::Engine& engine;
    std::filesystem::path out;
    std::string suffix;
    int taken = 0;

    Tutorial2Bonuses* Tutorial() { return engine.scene().FindComponent<Tutorial2Bonuses>(true); }
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < kMostFrames && !done(); ++i)
            if (!engine.Step()) return false;
        return done();
    }
    bool DialogReady() {
        Tutorial2Bonuses* tutorial = Tutorial();
        return tutorial && tutorial->Panel() && tutorial->Panel()->IsDialogShown() &&
               !tutorial->IsFlying();
    }
    void Take(const std::string& name) {
        engine.RunFrames(2);
        const std::filesystem::path file = out / (name + suffix + ".png");
        if (engine.backend().SaveScreenshot(file)) {
            std::printf("%s\n", file.string().c_str());
            ++taken;
        }
    }
};

void TakeAll(Shots& shots) {
    if (!shots.RunUntil([&] { return shots.Tutorial() != nullptr; })) return;
    shots.engine.time().SetTimeScale(kFastForward);
    const bool began = shots.RunUntil([&] { return shots.Tutorial()->IsRunning(); });
    shots.engine.time().SetTimeScale(1.0f);
    if (!began) return;
    for (int step = 1; step <= 5; ++step) {
        if (!shots.RunUntil([&] { return shots.DialogReady(); })) return;
        shots.Take("bonus-step" + std::to_string(step));
        shots.Tutorial()->Panel()->Dismiss();
    }
    shots.engine.RunFrames(2);
    shots.Take("bonus-after");
}

}  // namespace

int main(int argc, char** argv) {
    std::string language = "English";
    std::string out = ".";
    int width = 1280;
    int height = 720;
    CLI::App app{"Pictures of the bonus tutorial"};
    app.add_option("--lang", language, "Interface language");
    app.add_option("--out", out, "Folder for the pictures");
    app.add_option("--width", width);
    app.add_option("--height", height);
    CLI11_PARSE(app, argc, argv);

    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("bonus-shots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(out);
    ek::WindowOptions window;
    window.width = width;
    window.height = height;
    std::unique_ptr<ek::SdlGlBackend> backend = ek::SdlGlBackend::Create(window);
    if (!backend) {
        std::fprintf(stderr, "bonus-shots: no window (run it under xvfb-run)\n");
        return 1;
    }
    keel::RunState::Get().SetDataFolder(data);
    int taken = 0;
    {
        ek::Engine engine({data, EVENKEEL_ASSET_DIR, 7, language}, std::move(backend));
        engine.settings().SetInt(keel::QuestManager::kFirstLaunchKey, 1);
        keel::ApplyStartChoice({keel::StartKind::Arcade, false});
        keel::RegisterGameScenes(engine);
        engine.scenes().LoadNow(keel::FirstSceneName());
        Shots shots{engine, out,
                    "-" + language + "-" + std::to_string(width) + "x" + std::to_string(height)};
        TakeAll(shots);
        taken = shots.taken;
        keel::AdManager::DestroyInstance();
    }
    keel::RunState::Get().Reset();
    std::filesystem::remove_all(data);
    return taken == 6 ? 0 : 1;
}
