// Even Keel: the executable. Picks a backend (window or headless), the data folder and the
// seed, registers the game's scenes and runs the main loop.
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <optional>

#include "autoplay/AutoplayRun.h"
#include "levels/SceneFlow.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl_gl/SdlGlBackend.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "scenes/GameScenes.h"
#include "scenes/StartChoice.h"
#include "services/AdManager.h"

namespace {

struct Options {
    bool headless = false;
    std::string dataDir;
    std::uint64_t seed = 0;
    std::string language;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool windowed = false;
    std::string screenshot;
    int frames = 0;
    bool verbose = false;
    std::string start = "logic1";
    bool demo = false;
    std::string autoplay;                   // a logic pack, or the arcade, for the bot to play
    int ships = keel::kDefaultArcadeShips;  // the arcade bot plays this many ships
};

std::filesystem::path ChooseDataDir(const Options& options) {
    std::optional<std::filesystem::path> override;
    if (!options.dataDir.empty()) override = options.dataDir;
    ek::DataDirResult result = ek::ResolveDataDir(override);
    if (result.usable) return result.path;
    std::fprintf(stderr, "evenkeel: %s\n", result.error.c_str());
    std::filesystem::path fallback = ek::FallbackDataDir();
    std::fprintf(stderr, "evenkeel: saving to %s instead for this run\n", fallback.c_str());
    return fallback;
}

std::unique_ptr<ek::IBackend> MakeBackend(const Options& options) {
    if (options.headless) {
        ek::HeadlessOptions headless;
        headless.screenSize = {options.width, options.height};
        return std::make_unique<ek::HeadlessBackend>(headless);
    }
    ek::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen && !options.windowed;
    return ek::SdlGlBackend::Create(window);
}

int RunGame(const Options& options) {
    const std::filesystem::path dataDir = ChooseDataDir(options);
    ek::InitLogging(dataDir / "evenkeel.log", options.verbose);
    spdlog::info("Even Keel {} - data folder {}", EVENKEEL_VERSION, dataDir.string());

    std::unique_ptr<ek::IBackend> backend = MakeBackend(options);
    if (!backend) {
        spdlog::critical(
            "No window could be opened (is a display available?). "
            "Run with --headless to play without one.");
        return 1;
    }
    ek::EngineConfig config;
    config.dataDir = dataDir;
    config.assetDir = EVENKEEL_ASSET_DIR;
    config.seed = options.seed;
    config.language = options.language;
    ek::Engine engine(std::move(config), std::move(backend));
    keel::GameMoney::SetSaveFolder(dataDir);

    keel::ApplyStartChoice({*keel::ParseStartKind(options.start), options.demo});
    keel::RegisterGameScenes(engine);
    // Until the hangar exists, the way back to it opens the start choice again.
    keel::SceneFlow::SetHangarSceneName(keel::StartSceneName());
    engine.scenes().LoadNow(keel::FirstSceneName());

    int autoplayCode = 0;
    if (!options.autoplay.empty()) {
        autoplayCode = options.autoplay == "arcade"
                           ? keel::RunArcadeAutoplay(engine, stdout, options.ships)
                           : keel::RunAutoplay(engine, stdout);
    } else if (options.frames > 0) {
        engine.RunFrames(options.frames);
    } else {
        while (engine.Step()) {
        }
    }
    const bool screenshotFailed =
        !options.screenshot.empty() && !engine.backend().SaveScreenshot(options.screenshot);
    // The ad front holds scene objects' callbacks: it goes before the engine does.
    keel::AdManager::DestroyInstance();
    if (screenshotFailed) return 1;
    spdlog::info("Goodbye");
    return autoplayCode;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Even Keel - load the ships, keep them level."};
    app.set_version_flag("--version", std::string("Even Keel ") + EVENKEEL_VERSION);
    app.add_flag("--headless", options.headless, "Run without a window (fixed time step)");
    app.add_option("--data-dir", options.dataDir, "Folder for saves, settings and the log");
    app.add_option("--seed", options.seed, "Seed for the random numbers (0: from the clock)");
    app.add_option("--lang", options.language,
                   "Interface language: English, Russian, German, Portuguese, Italian");
    app.add_option("--width", options.width, "Window width in pixels")
        ->check(CLI::Range(320, 16384));
    app.add_option("--height", options.height, "Window height in pixels")
        ->check(CLI::Range(240, 16384));
    app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen");
    app.add_flag("--windowed", options.windowed, "Start in a window (wins over --fullscreen)");
    app.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame and exit");
    app.add_option("--frames", options.frames, "Run this many frames, then exit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--start", options.start,
                   "What to open: logic1 (default), logic2, arcade, tutorial-logic, "
                   "tutorial-arcade or title")
        ->check(CLI::IsMember(keel::StartKindNames()));
    app.add_flag("--demo", options.demo,
                 "Open the play scene with a few pieces placed and one carried (a look, not play)");
    app.add_option("--autoplay", options.autoplay,
                   "Let the bot play a logic pack (logic1 or logic2) from its saved level to the "
                   "end, or the arcade for --ships ships, and report each level (ship); implies "
                   "--headless and --start of that mode, and without --data-dir plays in a "
                   "fresh folder")
        ->check(CLI::IsMember(keel::AutoplayPackNames()));
    app.add_option("--ships", options.ships, "Ships the arcade bot sends (with --autoplay arcade)")
        ->check(CLI::Range(1, 100000));
    app.add_flag("-v,--verbose", options.verbose, "Log more");
    app.allow_extras();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    for (const std::string& extra : app.remaining())
        std::fprintf(stderr, "evenkeel: ignoring unknown argument '%s' (see --help)\n",
                     extra.c_str());
    if (!options.screenshot.empty() && options.frames == 0) options.frames = 10;
    if (!options.autoplay.empty()) {
        // The bot plays through scripted touches: only the headless engine takes them.
        options.headless = true;
        options.start = options.autoplay;
        if (options.dataDir.empty()) options.dataDir = keel::FreshAutoplayDataDir().string();
    }
    return RunGame(options);
}
