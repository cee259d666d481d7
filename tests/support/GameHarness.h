#pragma once
// One fresh run of the game for a test. The run state is reset when the harness is made and
// again when it goes, and its data folder lies in a temporary folder that goes with it. On
// request a headless engine runs over that folder, with the game's own scenes and templates
// registered (or none, for a test that builds its own), scripted input, and helpers that step
// it for a time or until something holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/app/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/TempDir.h"
#include "platform/input/InputScript.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "run/RunState.h"
#include "scenes/GameScenes.h"
#include "scenes/MainScene.h"
#include "services/AdManager.h"

namespace keel::testsupport {

struct EngineOptions {
    std::filesystem::path assetDir = EVENKEEL_ASSET_DIR;
    std::uint64_t seed = 7;
    std::string language = "English";
    // Every scene and template of the game, as the game registers them.
    bool gameScenes = false;
    // What the game's play scene is built with, when the game's scenes are registered.
    MainSceneOptions mainScene;
    ek::HeadlessOptions headless;

    static EngineOptions Seeded(std::uint64_t seed) {
        EngineOptions options;
        options.seed = seed;
        return options;
    }
    // The game as its main program starts it.
    static EngineOptions Game(std::uint64_t seed = 7) {
        EngineOptions options = Seeded(seed);
        options.gameScenes = true;
        return options;
    }
};

class GameHarness {
  public:
    // `dataFolder`: where in the temporary folder the run saves; empty: the folder itself.
    explicit GameHarness(std::string_view dataFolder = "data")
        : m_dataDir(dataFolder.empty() ? m_dir.Path() : m_dir / dataFolder) {
        RunState::Get().Reset();
        std::filesystem::create_directories(m_dataDir);
        RunState::Get().SetDataFolder(m_dataDir);
    }
    ~GameHarness() {
        StopEngine();
        RunState::Get().Reset();
        RunState::Get().SetDataFolder({});
    }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    const ek::test::TempDir& Dir() const { return m_dir; }
    const std::filesystem::path& DataDir() const { return m_dataDir; }

    ek::Engine& StartEngine(const EngineOptions& options = {}) {
        auto backend = std::make_unique<ek::HeadlessBackend>(options.headless);
        m_headless = backend.get();
        m_engine = std::make_unique<ek::Engine>(
            ek::EngineConfig{m_dataDir, options.assetDir, options.seed, options.language},
            std::move(backend));
        if (options.gameScenes) RegisterGameScenes(*m_engine, options.mainScene);
        return *m_engine;
    }
    // The engine goes, the ad front (which holds scene callbacks) before it; the records of
    // the run stay.
    void StopEngine() {
        if (!m_engine) return;
        AdManager::DestroyInstance();
        m_engine.reset();
        m_headless = nullptr;
    }
    // The game quits and starts again on the same folder: what is saved stays, the progress
    // in memory is read again, and what the run was set up with (the level record) stays.
    ek::Engine& RestartGame(const EngineOptions& options = {}) {
        StopEngine();
        RunState::Get().Reset(ResetScope::ReadSavesAgain);
        return StartEngine(options);
    }

    // The process ends: the engine goes and every record of the run with it. The data folder
    // stays for the next start.
    void EndProcess() {
        StopEngine();
        RunState::Get().Reset();
        RunState::Get().SetDataFolder(m_dataDir);
    }

    bool HasEngine() const { return m_engine != nullptr; }
    ek::Engine& engine() { return *m_engine; }
    ek::HeadlessBackend& Headless() { return *m_headless; }
    ek::InputScript& Input() { return m_headless->Script(); }

    bool LoadScene(const std::string& name) { return m_engine->scenes().LoadNow(name); }
    void RunFrames(int frames) { m_engine->RunFrames(frames); }
    void RunFor(double seconds) { m_engine->RunFor(seconds); }
    // Steps frame by frame until `done` holds; a failure naming `what` once `limitSeconds` of
    // the engine's real time have gone by without it (ASSERT_TRUE it).
    ::testing::AssertionResult RunUntil(const std::function<bool()>& done, double limitSeconds,
                                        std::string_view what) {
        const double limit = m_engine->time().RealtimeSinceStartup() + limitSeconds;
        while (!done()) {
            if (m_engine->time().RealtimeSinceStartup() >= limit)
                return ::testing::AssertionFailure() << "still waiting: " << what;
            m_engine->Step();
        }
        return ::testing::AssertionSuccess();
    }

  private:
    ek::test::TempDir m_dir;
    std::filesystem::path m_dataDir;
    std::unique_ptr<ek::Engine> m_engine;
    ek::HeadlessBackend* m_headless = nullptr;
};

}  // namespace keel::testsupport
