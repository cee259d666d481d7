/*
 * Builds the services in dependency order, runs the frame over them and takes them down again.
 * Step runs one RunFrame, with a sample when a timing log exists, and answers whether to go on;
 * RunFor and RunFrames only loop over Step. Within a frame the backend supplies the time step and
 * events, the active scene and the services advance, and BuildRenderList gathers the result into
 * one reused list for the backend to draw. A quit is only a flag, so the frame that sees it still
 * runs to its end.
 */
#include "platform/app/Engine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cassert>

#include "platform/app/Backend.h"
#include "platform/app/QuitSignals.h"
#include "platform/audio/Audio.h"
#include "platform/core/SettingsStore.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkyAndSea.h"
#include "platform/render/SvgPicture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UISystem.h"

namespace ek {

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineConfig config, std::unique_ptr<IBackend> backend)
    : config_(std::move(config)), backend_(std::move(backend)) {
    assert(!g_engine && "one engine at a time");
    // Set before any service is made, so code reached from the constructors below can already find
    // the engine. Services further down are still null at that point and must not be asked for.
    g_engine = this;
    time_ = std::make_unique<Time>();
    scheduler_ = std::make_unique<Scheduler>(*time_);
    tweens_ = std::make_unique<TweenManager>();
    physics_ = std::make_unique<PhysicsWorld>();
    input_ = std::make_unique<Input>();
    ui_ = std::make_unique<UISystem>();
    // The resolved path goes back into the configuration, so Config() reports the file really
    // used.
    if (config_.settingsFile.empty()) config_.settingsFile = config_.dataDir / "settings.json";
    settings_ = std::make_unique<SettingsStore>(config_.settingsFile);
    settings_->Load();
    random_ = std::make_unique<Random>(config_.seed);
    i18n_ = std::make_unique<Localization>(config_.assetDir / "i18n");
    // Every phrase is written in English first; a translation that lacks one shows that.
    i18n_->SetFallbackLanguage("English");
    SetPictureFolder(config_.assetDir / "pictures");
    // Comes after the settings are loaded, as they hold the remembered language, and needs the
    // backend for the system's locale.
    i18n_->ChooseStartLanguage(*settings_, backend_->SystemLocale(), config_.language);
    scenes_ = std::make_unique<SceneManager>(this);
    templates_ = std::make_unique<TemplateRegistry>();
    // The scene is looked up at each call instead of being captured once, because a scene load
    // replaces the active one.
    ui_->Attach(*input_, [this]() -> Scene& { return scene(); });
    if (!config_.perfLog.empty()) timing_ = std::make_unique<FrameTimingLog>(config_.perfLog);
    spdlog::info("Random seed {}", random_->Seed());
}

Engine::~Engine() {
    // Objects go first: their OnDestroy hooks may still talk to the services.
    scenes_.reset();
    // Cleared only after the scenes are gone, so OnDestroy hooks can still use Get(). The other
    // members are destroyed after this body in reverse order of declaration, the backend after all
    // services.
    g_engine = nullptr;
}

Engine& Engine::Get() {
    assert(g_engine && "no engine is running");
    return *g_engine;
}

Engine* Engine::TryGet() {
    return g_engine;
}

IAudio& Engine::audio() {
    return backend_->Audio();
}

Scene& Engine::scene() {
    return scenes_->Active();
}

IVec2 Engine::ScreenSize() const {
    return backend_->ScreenSize();
}

void Engine::HandleApplicationEvents(const AppEvents& events) {
    // The paused_ flag limits the broadcast to real changes. Loss is handled before gain, so a
    // poll that reports both pauses, resumes and ends unpaused.
    if (events.focusLost && !paused_) {
        paused_ = true;
        scene().BroadcastApplicationPause(true);
    }
    if (events.focusGained && paused_) {
        paused_ = false;
        scene().BroadcastApplicationPause(false);
    }
    if (events.quit) quitRequested_ = true;
    // A raised signal stays raised until QuitSignals::Clear, so the flag test keeps the log to one
    // line. After CancelQuit, a signal not cleared asks for the quit again on the next frame.
    if (const int signal = QuitSignals::Raised(); signal != 0 && !quitRequested_) {
        spdlog::info("Signal {} received: saving and quitting", signal);
        quitRequested_ = true;
    }
}

bool Engine::Step() {
    if (!timing_) {
        RunFrame(nullptr);
        return !quitRequested_;
    }
    // A fresh sample each frame, since the laps add to its phase times instead of setting them.
    FrameSample sample;
    RunFrame(&sample);
    timing_->Record(sample);
    return !quitRequested_;
}

// One frame; with a sample, each phase's time is charged to it.
void Engine::RunFrame(FrameSample* sample) {
    PhaseClock clock;
    const auto lap = [&](FramePhase phase) {
        if (sample) clock.Lap(*sample, phase);
    };
    clock.Start();
    // The clock advances first because the input takes this frame's unscaled step, and the input
    // begins its frame before the events are read into it.
    time_->BeginFrame(backend_->FrameDelta());
    input_->BeginFrame(time_->UnscaledDeltaTime());
    input_->SetScreenSize(ScreenSize());
    AppEvents events;
    backend_->PollEvents(*input_, events);
    HandleApplicationEvents(events);

    // This reference serves the whole frame: a requested scene load waits for ApplyPendingLoad at
    // the end.
    Scene& active = scene();
    // Ray casts during updates must use this frame's screen size.
    if (Camera* camera = Camera::Main(active)) camera->SetViewportSize(ScreenSize());
    // The minimum is counted in drawable pixels, so a display scale of 2 doubles it and text keeps
    // its size in window points.
    ui_->SetMinimumTextPixels(UISystem::kMinimumTextPixels * backend_->DisplayScale());
    ui_->RoutePointer(active, *input_);
    lap(FramePhase::Input);
    active.RunStartsAndUpdates();
    lap(FramePhase::Updates);
    scheduler_->Tick(*time_);
    lap(FramePhase::Routines);
    tweens_->Tick(time_->DeltaTime(), time_->UnscaledDeltaTime());
    lap(FramePhase::Tweens);
    physics_->Step(active);
    lap(FramePhase::Physics);
    active.RunLateUpdates();
    lap(FramePhase::Updates);

    // While nothing is shown the list is not rebuilt either, so LastRenderList() keeps the last
    // frame that was.
    if (backend_->IsShown()) {
        BuildRenderList();
        backend_->Render(renderList_);
    }
    lap(FramePhase::Submission);
    backend_->RestWhileInBackground();

    // Tested this late so that a Quit() called during the updates is announced in the same frame,
    // while the scene's objects still exist.
    if (quitRequested_) active.BroadcastApplicationQuit();
    active.FlushDestroys();
    scenes_->ApplyPendingLoad();
    lap(FramePhase::Updates);
    if (!sample) return;
    // The backend's render includes its present; that part is the present's, not submission's.
    sample->counts = backend_->LastRenderStats();
    // With 9 ms of submission and a present of 6 ms, submission keeps 3 and present gets 6. The
    // minimum matters when nothing was drawn: the stats may then be those of an earlier render,
    // and subtracting them whole would make submission negative.
    const double present =
        std::min(sample->counts.presentMs, sample->phaseMs[size_t(FramePhase::Submission)]);
    sample->phaseMs[size_t(FramePhase::Submission)] -= present;
    sample->phaseMs[size_t(FramePhase::Present)] = present;
    // Asks for the scene again, since the load above may have replaced the one the frame began
    // with.
    sample->components = scene().AwakeComponentCount();
    sample->frameMs = clock.SinceStartMs();
}

void Engine::RunFor(double seconds) {
    // The small tolerance absorbs rounding in summed steps: ten additions of 0.1 in double give
    // just under 1.0, which would otherwise cost one extra frame. Zero seconds run no frame.
    const double end = time_->RealtimeSinceStartup() + seconds - 1e-9;
    while (time_->RealtimeSinceStartup() < end && Step()) {
    }
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && Step(); ++i) {
    }
}

void Engine::BuildRenderList() {
    renderList_.Clear();
    const IVec2 screen = ScreenSize();
    renderList_.screenSize = screen;
    Scene& active = scene();
    if (Camera* camera = Camera::Main(active)) {
        // Set again here because the main camera may have been created or switched during the
        // updates.
        camera->SetViewportSize(screen);
        renderList_.hasCamera = true;
        renderList_.camera.view = camera->ViewMatrix();
        renderList_.camera.projection = camera->ProjectionMatrix();
        renderList_.camera.position = camera->gameObject().Position();
        renderList_.camera.clearColor = camera->ClearColor();
    }
    renderList_.sun = FindSunLight(active);
    renderList_.sky = FindSky(active);
    renderList_.sea = FindSea(active);
    renderList_.time = time_->UnscaledTime();
    GatherMeshDraws(active, renderList_.meshes);
    ui_->BuildDrawList(active, screen, renderList_.ui);
    if (const std::optional<Vec2> cursor = input_->PadCursor()) AddPadCursor(*cursor);
}

void Engine::AddPadCursor(Vec2 position) {
    // A white dot in a dark ring, over everything, so it shows on any background.
    for (const auto& [size, color] :
         {std::pair{30.0f, Color(0.05f, 0.07f, 0.1f, 0.9f)}, std::pair{18.0f, Color(1.0f)}}) {
        UIItem item;
        item.quad.rect = {position.x - size * 0.5f, position.y - size * 0.5f, size, size};
        item.quad.color = color;
        // A radius of half the side turns the square into a disc. The 18 pixel disc on the 30
        // pixel one leaves a ring 6 pixels wide.
        item.quad.cornerRadius = size * 0.5f;
        renderList_.ui.push_back(item);
    }
}

}  // namespace ek
