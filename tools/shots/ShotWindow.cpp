/*
 * Runs the game engine in a window and saves screenshots for tools that supply the steps as a
 * callback. RunShots reads the options, prepares the folders and the backend, builds the engine
 * and passes the callback a ShotWindow. The callback drives the engine and calls Take, whose count
 * of saved files then decides the exit code.
 */
#include "ShotWindow.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "platform/app/Engine.h"
#include "platform/backend/sdl_gl/SdlGlBackend.h"
#include "platform/core/SettingsStore.h"
#include "quest/QuestManager.h"
#include "run/RunState.h"
#include "scenes/GameScenes.h"
#include "services/AdManager.h"

namespace pictures {

void ShotWindow::Take(const std::string& name) {
    engine.RunFrames(2);
    const std::filesystem::path file = out / (name + suffix + ".png");
    if (engine.backend().SaveScreenshot(file)) {
        std::printf("%s\n", file.string().c_str());
        ++taken;
    }
}

int RunShots(const char* tool, const char* about, int argc, char** argv, int expected,
             const std::function<void(ShotWindow&)>& takeAll) {
    std::string language = "English";
    std::string out = ".";
    int width = 1280;
    int height = 720;
    CLI::App app{about};
    app.add_option("--lang", language, "Interface language");
    app.add_option("--out", out, "Folder for the pictures");
    app.add_option("--width", width);
    app.add_option("--height", height);
    CLI11_PARSE(app, argc, argv);

    // The process id keeps two runs of one tool at the same time out of each other's data;
    // remove_all clears what an earlier process with the same id left.
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       (std::string(tool) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(out);
    ek::WindowOptions window;
    window.width = width;
    window.height = height;
    std::unique_ptr<ek::SdlGlBackend> backend = ek::SdlGlBackend::Create(window);
    if (!backend) {
        std::fprintf(stderr, "%s: no window (run it under xvfb-run)\n", tool);
        return 1;
    }
    keel::RunState::Get().SetDataFolder(data);
    int taken = 0;
    {
        ek::Engine engine({data, EVENKEEL_ASSET_DIR, 7, language}, std::move(backend));
        engine.settings().SetInt(keel::QuestManager::kFirstLaunchKey, 1);
        keel::RegisterGameScenes(engine);
        ShotWindow shots{
            engine, out,
            "-" + language + "-" + std::to_string(width) + "x" + std::to_string(height)};
        takeAll(shots);
        taken = shots.taken;
        // Done while the engine still exists. The engine ends with this block, before the run
        // state is reset and its data folder deleted.
        keel::AdManager::DestroyInstance();
    }
    keel::RunState::Get().Reset();
    std::filesystem::remove_all(data);
    // A failed save is not counted, so 2 pictures out of 3 give exit code 1.
    return taken == expected ? 0 : 1;
}

}  // namespace pictures
