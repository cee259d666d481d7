#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/FrameTiming.h"
#include "platform/core/Math.h"
#include "platform/render/RenderList.h"

namespace ek {

class IBackend;
struct AppEvents;
class Time;
class Scheduler;
class TweenManager;
class PhysicsWorld;
class Input;
class UISystem;
class Localization;
class SettingsStore;
class Random;
class IAudio;
class SceneManager;
class TemplateRegistry;
class Scene;
class FrameTimingLog;

struct EngineConfig {
    std::filesystem::path dataDir;            // saves, settings, log
    std::filesystem::path assetDir;           // translations and other data files
    std::uint64_t seed = 0;                   // 0: from the clock
    std::string language;                     // empty: remembered choice, else the system's
    std::filesystem::path settingsFile = {};  // empty: settings.json in dataDir
    std::filesystem::path perfLog = {};       // empty: frames are not timed
};

// Owns every engine service and runs the frame:
//  1 backend events -> input, 2 UI pointer routing, 3 component starts and updates,
//  4 delayed calls and coroutines, 5 animations (scaled, then unscaled), 6 physics poses and
//  contacts, 7 late updates, 8 render, 9 deferred destroys, then a deferred scene load.
class Engine {
  public:
    Engine(EngineConfig config, std::unique_ptr<IBackend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process, while one exists.
    static Engine& Get();
    static Engine* TryGet();

    const EngineConfig& Config() const { return config_; }
    IBackend& backend() { return *backend_; }
    Time& time() { return *time_; }
    Scheduler& scheduler() { return *scheduler_; }
    TweenManager& tweens() { return *tweens_; }
    PhysicsWorld& physics() { return *physics_; }
    Input& input() { return *input_; }
    UISystem& ui() { return *ui_; }
    Localization& i18n() { return *i18n_; }
    SettingsStore& settings() { return *settings_; }
    Random& random() { return *random_; }
    IAudio& audio();
    SceneManager& scenes() { return *scenes_; }
    TemplateRegistry& templates() { return *templates_; }
    Scene& scene();  // the active scene

    IVec2 ScreenSize() const;

    // Runs one frame. Returns false once the application should quit.
    bool Step();
    // Runs frames until `seconds` of real (unscaled) time have passed.
    void RunFor(double seconds);
    void RunFrames(int frames);
    // Asks the main loop to end after this frame.
    void Quit() { quitRequested_ = true; }
    // Takes back a quit that has run its course (saved), for a driver that starts the game again
    // in the same process instead of ending it.
    void CancelQuit() { quitRequested_ = false; }
    bool QuitRequested() const { return quitRequested_; }

    // The render list of the last frame (filled even without a window; tests read it).
    const RenderList& LastRenderList() const { return renderList_; }
    // The frames timed so far (with EngineConfig::perfLog), or nullptr.
    const FrameTimingLog* TimingLog() const { return timing_.get(); }

  private:
    void RunFrame(FrameSample* sample);
    void BuildRenderList();
    void AddPadCursor(Vec2 position);
    void HandleApplicationEvents(const AppEvents& events);

    EngineConfig config_;
    std::unique_ptr<IBackend> backend_;
    std::unique_ptr<Time> time_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<UISystem> ui_;
    std::unique_ptr<Localization> i18n_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TemplateRegistry> templates_;
    std::unique_ptr<FrameTimingLog> timing_;
    RenderList renderList_;
    bool quitRequested_ = false;
    bool paused_ = false;
};

}  // namespace ek
