// Even Keel: the executable. Picks a backend (window or headless), the data folder and the
// seed, registers the game's scenes and runs the main loop.
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/AutoplayRun.h"
#include "autoplay/BonusTutorialBot.h"
#include "autoplay/MonkeyRun.h"
#include "autoplay/TutorialBot.h"
#include "levelkit/PositionHint.h"
#include "levels/AnalyticsEvents.h"
#include "persistence/SaveEnvelope.h"
#include "platform/app/Engine.h"
#include "platform/app/FrameTiming.h"
#include "platform/app/QuitSignals.h"
#include "platform/app/WindowPlacement.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl_gl/SdlGlBackend.h"
#include "platform/core/AssetFolder.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/FolderLock.h"
#include "platform/core/GameFolders.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/input/ControlBindings.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/FontChain.h"
#include "quest/QuestManager.h"
#include "run/RunState.h"
#include "scenes/GameScenes.h"
#include "scenes/StartChoice.h"
#include "services/AdManager.h"
#include "session/DesktopPieceKeys.h"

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
    bool sizeGiven = false;  // --width or --height on the command line
    bool modeGiven = false;  // --fullscreen or --windowed on the command line
    std::string screenshot;
    int frames = 0;
    bool verbose = false;
    std::string start = "menu";
    bool demo = false;
    std::string autoplay;                   // a logic pack, or the arcade, for the bot to play
    int ships = keel::kDefaultArcadeShips;  // the arcade bot plays this many ships
    int locomotives = 1;                    // the quest bot repairs this many
    int64_t monkey = 0;                     // frames of random play with the invariants checked
    std::vector<std::string> binds;         // "ACTION=KEY"
    bool defaultKeys = false;
    std::string perfLog;  // a CSV of every frame's timing
    bool noFrameCap = false;
};

ek::GameFolders ChooseFolders(const Options& options) {
    std::optional<std::filesystem::path> oneFolder;
    if (!options.dataDir.empty()) oneFolder = options.dataDir;
    return ek::ResolveGameFolders(oneFolder);
}

std::filesystem::path FindAssets() {
    ek::AssetSearch search;
    search.overrideDir = std::getenv("EVENKEEL_ASSET_DIR");
    search.executableFolder = ek::ExecutableFolder();
    search.installedFromBinary = EVENKEEL_DATA_FROM_BIN;
    search.buildFolder = EVENKEEL_BUILD_DIR;
    search.buildTreeAssets = EVENKEEL_ASSET_DIR;
    std::filesystem::path folder = ek::FindAssetFolder(search);
    spdlog::info("Data files from {}", folder.string());
    return folder;
}

// The window as the last run left it, except where the command line says otherwise.
ek::WindowPlacement ChoosePlacement(const Options& options,
                                    const std::filesystem::path& settingsFile) {
    ek::WindowPlacement fromFlags;
    fromFlags.size = {options.width, options.height};
    fromFlags.fullscreen = options.fullscreen && !options.windowed;
    ek::SettingsStore remembered(settingsFile);
    remembered.Load();
    ek::WindowPlacement placement = ek::WindowPlacement::Load(remembered, fromFlags);
    if (options.sizeGiven) {
        placement.size = fromFlags.size;
        placement.position.reset();
    }
    if (options.modeGiven) placement.fullscreen = fromFlags.fullscreen;
    return placement;
}

struct SystemFonts {
    ek::FontChain regular;
    ek::FontChain bold;
};

// The system's fonts behind the game's own, so every language finds its glyphs.
SystemFonts FindSystemFonts() {
    ek::FontQuery query;
    SystemFonts fonts{ek::FontChain::FromSystem(query), {}};
    query.bold = true;
    fonts.bold = ek::FontChain::FromSystem(query);
    spdlog::info("Fonts: {}; bold: {}", fonts.regular.Describe(), fonts.bold.Describe());
    return fonts;
}

std::unique_ptr<ek::IBackend> MakeHeadless(const Options& options) {
    ek::HeadlessOptions headless;
    headless.screenSize = {options.width, options.height};
    return std::make_unique<ek::HeadlessBackend>(headless);
}

std::unique_ptr<ek::SdlGlBackend> MakeWindow(const ek::WindowPlacement& placement,
                                             const std::filesystem::path& assetDir,
                                             const ek::GameFolders& folders, SystemFonts fonts,
                                             bool frameCap) {
    ek::WindowOptions window;
    if (!frameCap) {
        window.vsync = false;
        window.frameRateCap = 0;
        window.keepPacing = true;  // the frame-rate setting does not cap a measuring run
    }
    if (folders.dataReadOnly) window.title += " - progress is not kept (read-only data folder)";
    window.regularFallbacks = std::move(fonts.regular);
    window.boldFallbacks = std::move(fonts.bold);
    window.width = placement.size.x;
    window.height = placement.size.y;
    window.position = placement.position;
    window.fullscreen = placement.fullscreen;
    window.iconFile = assetDir / "icons" / "window.png";
    window.appId = EVENKEEL_APP_ID;
    window.screenshotFolder = folders.ScreenshotFolder();
    return ek::SdlGlBackend::Create(window);
}

// --default-keys and --bind, written into the settings before the game reads its controls. A
// refused binding is said on stderr and in the log, and the game starts with what it had.
void ApplyKeyOptions(const Options& options, ek::SettingsStore& settings) {
    if (!options.defaultKeys && options.binds.empty()) return;
    ek::KeyBindings keys(keel::DesktopPieceKeys::Actions(), keel::DesktopPieceKeys::ReservedKeys());
    ek::PadBindings pad(keel::DesktopPieceKeys::PadActions(),
                        keel::DesktopPieceKeys::ReservedPadButtons());
    if (!options.defaultKeys) {
        keys.Load(settings);
        pad.Load(settings);
    }
    constexpr std::string_view kPadPrefix = "Pad:";
    for (const std::string& bind : options.binds) {
        const std::size_t equals = bind.find('=');
        const std::string action = bind.substr(0, equals);
        const std::string control = equals == std::string::npos ? "" : bind.substr(equals + 1);
        const std::optional<std::string> refused =
            control.starts_with(kPadPrefix)
                ? pad.Bind(action, ek::PadButtonFromName(control.substr(kPadPrefix.size())))
                : keys.Bind(action, ek::KeyFromName(control));
        if (refused) {
            spdlog::error("--bind {} is refused: {}", bind, *refused);
            std::fprintf(stderr, "evenkeel: --bind %s is refused: %s\n", bind.c_str(),
                         refused->c_str());
        }
    }
    keys.Store(settings);
    pad.Store(settings);
    settings.Save();
}

// The one copy of the game on its data folder, or why not (said on stderr). A
// second copy is refused rather than run without saving: the player would otherwise play on and
// lose it all at the end, and the first copy's window is already there to go back to.
// Started from the desktop, the player sees no terminal: the refusal also shows in a box.
std::unique_ptr<ek::FolderLock> LockDataFolder(const ek::GameFolders& folders, bool headless) {
    if (folders.dataReadOnly) return nullptr;  // nothing is written there: no copy can harm it
    auto lock = std::make_unique<ek::FolderLock>(folders.data);
    if (lock->Held()) return lock;
    if (lock->HeldByAnother()) {
        const std::string why = lock->Error() + "; close it first (this copy does not start)";
        std::fprintf(stderr, "evenkeel: %s\n", why.c_str());
        if (!headless && !isatty(STDERR_FILENO))
            ek::SdlGlBackend::ShowStartupError("Even Keel is already running", why);
        return nullptr;
    }
    std::fprintf(stderr, "evenkeel: %s; starting without the lock\n", lock->Error().c_str());
    return lock;
}

// A player who starts straight into a level has chosen where to go: the hangar then opens on
// its menu rather than sending them to the arcade tutorial as a first launch would.
void MarkLaunched(ek::SettingsStore& settings) {
    if (settings.HasKey(keel::QuestManager::kFirstLaunchKey)) return;
    settings.SetInt(keel::QuestManager::kFirstLaunchKey, 1);
    settings.Save();
}

int RunGame(const Options& options, std::filesystem::file_time_type started) {
    const ek::GameFolders folders = ChooseFolders(options);
    const std::filesystem::path& dataDir = folders.data;
    // Before the log is opened: starting it anew would move the running copy's log aside.
    const std::unique_ptr<ek::FolderLock> lock = LockDataFolder(folders, options.headless);
    if (!lock && !folders.dataReadOnly) return 1;
    ek::InitLogging(folders.LogFile(), options.verbose);
    spdlog::info("Even Keel {} - data folder {}, settings in {}, log in {}", EVENKEEL_VERSION,
                 dataDir.string(), folders.config.string(), folders.state.string());
    keel::SaveEnvelope::SetReadOnly(folders.dataReadOnly);
    // Only now that no other copy runs here can a temporary file be a left-over.
    for (const std::filesystem::path& folder : {folders.data, folders.config})
        if (!folders.dataReadOnly) ek::RemoveStaleTempFiles(folder, started);
    const std::filesystem::path settingsFile =
        ek::MoveOldSettingsFile(dataDir / "settings.json", folders.SettingsFile());

    const std::filesystem::path assetDir = FindAssets();
    SystemFonts fonts = FindSystemFonts();
    std::unique_ptr<ek::IBackend> backend;
    ek::SdlGlBackend* window = nullptr;
    if (options.headless) {
        backend = MakeHeadless(options);
    } else if (auto made = MakeWindow(ChoosePlacement(options, settingsFile), assetDir, folders,
                                      std::move(fonts), !options.noFrameCap)) {
        window = made.get();
        backend = std::move(made);
    }
    if (!backend) {
        spdlog::critical(
            "No window could be opened (is a display available?). "
            "Run with --headless to play without one.");
        return 1;
    }
    ek::QuitSignals::Install();  // after the window: SDL puts its own handlers in place
    ek::EngineConfig config;
    config.dataDir = dataDir;
    config.assetDir = assetDir;
    config.seed = options.seed;
    config.language = options.language;
    config.settingsFile = settingsFile;
    config.perfLog = options.perfLog;
    ek::Engine engine(std::move(config), std::move(backend));
    keel::RunState::Get().SetDataFolder(dataDir);
    ApplyKeyOptions(options, engine.settings());
    keel::Analytics::Init(engine.settings());

    keel::ApplyStartChoice({*keel::ParseStartKind(options.start), options.demo});
    keel::RegisterGameScenes(engine);
    keel::BindNextMoveSource(keel::PositionHintSource(engine.templates()));
    if (options.start != "menu" && options.start != "title") MarkLaunched(engine.settings());
    engine.scenes().LoadNow(keel::FirstSceneName());

    int autoplayCode = 0;
    if (options.monkey > 0) {
        autoplayCode = keel::RunMonkey(engine, {options.monkey, options.seed}, stdout);
    } else if (!options.autoplay.empty()) {
        if (options.autoplay == "arcade")
            autoplayCode = keel::RunArcadeAutoplay(engine, stdout, options.ships);
        else if (options.autoplay == "quest")
            autoplayCode = keel::RunQuestAutoplay(engine, stdout, options.locomotives);
        else if (options.autoplay == "tutorial-arcade")
            autoplayCode = keel::RunTutorialAutoplay(engine, stdout, keel::TutorialKind::arcade);
        else if (options.autoplay == "tutorial-logic")
            autoplayCode = keel::RunTutorialAutoplay(engine, stdout, keel::TutorialKind::logic);
        else if (options.autoplay == "tutorial-bonuses")
            autoplayCode = keel::RunBonusTutorialAutoplay(engine, stdout);
        else
            autoplayCode = keel::RunAutoplay(engine, stdout);
    } else if (options.frames > 0) {
        engine.RunFrames(options.frames);
    } else {
        while (engine.Step()) {
        }
    }
    const bool screenshotFailed =
        !options.screenshot.empty() && !engine.backend().SaveScreenshot(options.screenshot);
    const bool settingsKept = !folders.dataReadOnly || folders.config != folders.data;
    if (window && settingsKept) {
        window->Placement().Store(engine.settings());
        engine.settings().Save();
    }
    if (const ek::FrameTimingLog* timing = engine.TimingLog())
        std::printf("%s", timing->Summary().c_str());
    // The ad front holds scene objects' callbacks: it goes before the engine does.
    keel::AdManager::DestroyInstance();
    if (screenshotFailed) return 1;
    spdlog::info("Goodbye");
    return autoplayCode;
}

}  // namespace

// The action names as a player reads them: "TurnClockwise  Q / RB".
std::string ControlsHelp() {
    const ek::KeyBindings keys(keel::DesktopPieceKeys::Actions(),
                               keel::DesktopPieceKeys::ReservedKeys());
    const ek::PadBindings pad(keel::DesktopPieceKeys::PadActions(),
                              keel::DesktopPieceKeys::ReservedPadButtons());
    std::string text;
    for (const ek::KeyAction& action : keys.Actions()) {
        text += "  " + action.name +
                std::string(20 - std::min<size_t>(action.name.size(), 19), ' ') +
                std::string(ek::KeyName(keys.KeyOf(action.name))) + " / " +
                ek::PadButtonLabel(pad.KeyOf(action.name)) + "\n";
    }
    return text;
}

// What --help prints after the options: the folders, the controls and the environment.
std::string HelpFooter() {
    const ek::GameFolders folders =
        ek::ChooseGameFolders(std::nullopt, ek::XdgEnvironment::FromProcess());
    return "\nFolders (all in DIR with --data-dir DIR):\n"
           "  settings    " +
           folders.SettingsFile().string() +
           "\n"
           "  saves       " +
           folders.data.string() + " (screenshots in " + folders.ScreenshotFolder().string() +
           ")\n"
           "  log         " +
           folders.LogFile().string() +
           "\n"
           "  cache       " +
           folders.cache.string() +
           "\n"
           "\nControls (keyboard / gamepad; change with --bind or in the settings file):\n"
           "  lift, carry, lay a piece   left mouse button (press and drag carries) / left stick "
           "and A\n"
           "  choose a piece to lift     Tab, Shift+Tab, then Enter (Enter again lays it down)\n"
           "  turn the camera            right-drag / right stick\n"
           "  zoom                       wheel / triggers\n"
           "  take a laid piece back     Ctrl+Z (logic packs)\n"
           "  pause, close a panel       Escape / B or Start\n"
           "  focus a screen's button    Tab, Shift+Tab, arrows / d-pad or left stick\n"
           "  press the focused button   Enter or Space / A\n"
           "  fullscreen                 F11 or Alt+Enter\n"
           "  screenshot                 F12\n" +
           ControlsHelp() +
           "\nEnvironment:\n"
           "  XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_STATE_HOME, XDG_CACHE_HOME, HOME   the folders\n"
           "  EVENKEEL_ASSET_DIR   a folder of data files to use instead of the installed ones\n"
           "  LC_ALL, LC_MESSAGES, LANG   the language to start in (until one is chosen)\n"
           "  SDL_VIDEODRIVER      the window system (x11, wayland)\n"
           "\nSee also: man 6 evenkeel\n";
}

int main(int argc, char** argv) {
    // Temporary files of saves older than this are left-overs of a run that was killed.
    const auto started = std::filesystem::file_time_type::clock::now();
    Options options;
    CLI::App app{"Even Keel - load the ships, keep them level."};
    app.footer(HelpFooter);
    app.set_version_flag("--version", std::string("Even Keel ") + EVENKEEL_VERSION);
    app.add_flag("--headless", options.headless, "Run without a window (fixed time step)");
    app.add_option("--data-dir", options.dataDir, "Folder for saves, settings and the log");
    app.add_option("--seed", options.seed, "Seed for the random numbers (0: from the clock)");
    app.add_option("--lang", options.language,
                   "Interface language: English, Russian, German, Portuguese, Italian");
    app.add_option("--width", options.width,
                   "Window width in pixels (else the size of the last run)")
        ->check(CLI::Range(320, 16384));
    app.add_option("--height", options.height,
                   "Window height in pixels (else the size of the last run)")
        ->check(CLI::Range(240, 16384));
    app.add_flag("--fullscreen", options.fullscreen,
                 "Start in fullscreen (else as the last run ended)");
    app.add_flag("--windowed", options.windowed, "Start in a window (wins over --fullscreen)");
    app.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame and exit");
    app.add_option("--frames", options.frames, "Run this many frames, then exit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--start", options.start,
                   "What to open: menu (the hangar's main menu, the default), logic1, logic2, "
                   "arcade, tutorial-logic or tutorial-arcade")
        ->check(CLI::IsMember(keel::StartKindNames()));
    app.add_flag("--demo", options.demo,
                 "Open the play scene with a few pieces placed and one carried (a look, not play)");
    app.add_option("--autoplay", options.autoplay,
                   "Let the bot play a logic pack (logic1 or logic2) from its saved level to the "
                   "end, the arcade for --ships ships, or the quest (arcade levels and repairs in "
                   "the hangar) for --locomotives locomotives, or a tutorial (tutorial-arcade, "
                   "tutorial-logic; tutorial-bonuses in an arcade level) step by step, and report "
                   "each level (ship, repair, step); "
                   "implies "
                   "--headless and --start of that mode, and without --data-dir plays in a "
                   "fresh folder")
        ->check(CLI::IsMember(keel::AutoplayPackNames()));
    app.add_option("--monkey", options.monkey,
                   "Play N frames of random input over every scene, checking the game's "
                   "invariants after each; implies --headless, and without --data-dir plays in a "
                   "fresh folder (replay a failure with the --seed it prints)")
        ->check(CLI::PositiveNumber);
    app.add_option("--bind", options.binds,
                   "Bind a key or pad button to an action, e.g. --bind TurnClockwise=A or "
                   "--bind TurnClockwise=Pad:Y (kept in the settings; refused when another "
                   "action has it)");
    app.add_flag("--default-keys", options.defaultKeys,
                 "Put every action back on its default key (before any --bind)");
    app.add_option("--ships", options.ships, "Ships the arcade bot sends (with --autoplay arcade)")
        ->check(CLI::Range(1, 100000));
    app.add_option("--perf-log", options.perfLog,
                   "Write each frame's time and its phases to this CSV file; print median and "
                   "95th percentile at exit");
    app.add_flag("--no-frame-cap", options.noFrameCap,
                 "Draw as fast as possible (no vsync, no 60 fps cap), for measuring");
    app.add_option("--locomotives", options.locomotives,
                   "Locomotives the quest bot repairs completely (with --autoplay quest)")
        ->check(CLI::Range(1, 2));
    app.add_flag("-v,--verbose", options.verbose, "Log more");
    app.allow_extras();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    options.sizeGiven = app.count("--width") + app.count("--height") > 0;
    options.modeGiven = app.count("--fullscreen") + app.count("--windowed") > 0;
    for (const std::string& extra : app.remaining())
        std::fprintf(stderr, "evenkeel: ignoring unknown argument '%s' (see --help)\n",
                     extra.c_str());
    if (!options.screenshot.empty() && options.frames == 0) options.frames = 10;
    if (options.monkey > 0) {
        options.headless = true;
        // The same seed gives the same run, so the seed is fixed before anything draws from it.
        if (options.seed == 0) options.seed = std::random_device{}() | 1u;
    }
    if (!options.autoplay.empty()) {
        // The bot plays through scripted touches: only the headless engine takes them.
        options.headless = true;
        // The quest bot earns its money in the arcade first; the bonus tutorial shows there.
        const bool inArcade = options.autoplay == "quest" || options.autoplay == "tutorial-bonuses";
        options.start = inArcade ? "arcade" : options.autoplay;
    }
    if (!options.autoplay.empty() || options.monkey > 0) {
        if (options.dataDir.empty()) {
            // A bot's folder is throwaway: it belongs with the caches.
            const ek::GameFolders chosen =
                ek::ChooseGameFolders(std::nullopt, ek::XdgEnvironment::FromProcess());
            options.dataDir = keel::FreshAutoplayDataDir(chosen.cache).string();
        }
    }
    return RunGame(options, started);
}
