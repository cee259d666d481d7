// Looks at the game's models built in code: a template (a locomotive by default) in the hangar,
// seen by a camera that orbits it, in a window. Takes screenshots, shows repair states and times
// frames.
//     evenkeel-models --model questModels/Quest2 --repaired 6 --yaw 40 --screenshot half.png
//     LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" evenkeel-models --measure 600
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/backend/sdl_gl/SdlGlBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/time/Time.h"
#include "scenes/QuestModels.h"

namespace {

using ek::Vec3;

// The initial values double as the command line's defaults, since parsing overwrites just the
// options that were given. An empty `screenshot` or a `measure` of 0 skips that step.
struct Options {
    std::string model = keel::kSteamLocomotiveTemplate;
    bool hangar = true;
    int repaired = 0;  // the first parts, in the model's order, shown repaired; -1: all
    float yaw = 35.0f, pitch = 14.0f, distance = 17.0f, targetY = 1.8f;
    float orbit = 0.0f;  // degrees a second
    std::string screenshot;
    int measure = 0;  // frames to time
    int width = 1280, height = 720;
};

// Turns the camera round the target, as the hangar's orbit camera does.
class Orbit : public ek::Component {
  public:
    explicit Orbit(const Options& options) : m_options(options), m_yaw(options.yaw) {}

    void Start() override { Place(); }
    void LateUpdate() override {
        // Unscaled time keeps the orbit at its given speed whatever the game's time scale is.
        m_yaw += m_options.orbit * engine().time().UnscaledDeltaTime();
        Place();
    }

  private:
    // Finds the viewing direction from yaw and pitch, then steps back from the target along it, so
    // the target stays in the centre of the view. With yaw 0, pitch 14, distance 17 and target
    // height 1.8, the camera stands 17 * sin(14°), about 4.1, above the target, at a height of
    // about 5.9. The trigonometry needs radians, while SetEulerAngles gets degrees.
    void Place() {
        const float yaw = m_yaw * ek::kDegToRad, pitch = m_options.pitch * ek::kDegToRad;
        const Vec3 forward(std::sin(yaw) * std::cos(pitch), -std::sin(pitch),
                           std::cos(yaw) * std::cos(pitch));
        gameObject().SetPosition(Vec3(0.0f, m_options.targetY, 0.0f) -
                                 forward * m_options.distance);
        gameObject().SetEulerAngles({m_options.pitch, m_yaw, 0.0f});
    }

    // A copy, so the component does not depend on how long the caller's options live.
    Options m_options;
    float m_yaw;
};

// Shows the first `count` parts repaired, as the hangar does for the parts bought.
void ShowRepaired(ek::GameObject& model, int count) {
    int shown = 0;
    for (ek::GameObject* part : model.Children()) {
        // With a count of 2 the third child ends the loop; with 0 the first does. A negative count
        // short-circuits the test, so all children are shown repaired. A child counts even if it
        // has none of the named objects below.
        if (count >= 0 && shown++ >= count) break;
        // A part with an "Add" child is simply switched on; other parts swap their "bad" child for
        // the "good" one.
        if (ek::GameObject* fitted = part->Find("Add")) {
            fitted->SetActive(true);
            continue;
        }
        if (ek::GameObject* good = part->Find("good")) good->SetActive(true);
        if (ek::GameObject* bad = part->Find("bad")) bad->SetActive(false);
    }
}

// Runs as the scene's builder when Run loads "ModelViewer", so the templates must be registered by
// then.
void BuildViewerScene(ek::Scene& scene, const Options& options) {
    ek::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    ek::Camera& camera = cameraObject.AddComponent<ek::Camera>();
    camera.SetFieldOfView(45.0f);
    camera.SetClipPlanes(0.3f, 160.0f);
    camera.SetClearColor({0.72f, 0.84f, 0.94f, 1.0f});
    cameraObject.AddComponent<Orbit>(options);

    ek::GameObject& sun = scene.CreateObject("Sun");
    sun.SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    ek::Light& light = sun.AddComponent<ek::Light>();
    light.color = {1.0f, 0.95f, 0.86f, 1.0f};
    light.ambient = {0.46f, 0.46f, 0.5f, 1.0f};

    // Hangar and model share this parent, so both are placed relative to the same origin.
    ek::GameObject& angar = scene.CreateObject("Angar");
    ek::TemplateRegistry& templates = scene.engine().templates();
    if (options.hangar) templates.Instantiate(scene, keel::kHangarTemplate, &angar);
    ek::GameObject* model = templates.Instantiate(scene, options.model, &angar);
    // An unknown template name leaves a scene with camera, light and perhaps the hangar, and the
    // run carries on.
    if (!model) return;
    ShowRepaired(*model, options.repaired);
}

// Takes the values by copy, so sorting leaves the caller's list alone, and picks the nearest rank
// without interpolating. For 600 values, fraction 0.95 gives 0.95 * 599 + 0.5 = 569.55, hence
// index 569. The list must not be empty, because `size() - 1` would wrap round.
double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * double(values.size() - 1) + 0.5)];
}

// `frames` must be above zero, since the mean divides by the number of samples; Run checks this
// before calling.
void Measure(ek::Engine& engine, int frames) {
    // These frames are left untimed, so one-off work at the start does not distort the figures.
    engine.RunFrames(30);
    std::vector<double> frameMs;
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    const double mean =
        std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / double(frameMs.size());
    std::printf(
        "evenkeel-models: %d frames, mean %.3f ms, median %.3f ms, 95th percentile %.3f ms\n",
        frames, mean, Percentile(frameMs, 0.5), Percentile(frameMs, 0.95));
}

// Counts per draw, not per mesh: a mesh drawn twice counts twice. Three indices make one triangle.
size_t CountTriangles(const ek::Scene& scene) {
    std::vector<ek::MeshDraw> draws;
    ek::GatherMeshDraws(scene, draws);
    size_t triangles = 0;
    for (const ek::MeshDraw& draw : draws) triangles += draw.mesh->indices.size() / 3;
    return triangles;
}

int Run(const Options& options) {
    ek::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    // Waiting for the display's refresh would otherwise be part of each measured frame time.
    window.vsync = false;
    window.frameRateCap = 0;
    window.title = "Even Keel models";
    std::unique_ptr<ek::IBackend> backend = ek::SdlGlBackend::Create(window);
    if (!backend) {
        std::fprintf(stderr, "evenkeel-models: no window (is a display or xvfb-run there?)\n");
        return 1;
    }
    // The folder stays after the run and is used again by the next one.
    const auto dataDir = std::filesystem::temp_directory_path() / "evenkeel-models";
    std::filesystem::create_directories(dataDir);
    ek::Engine engine(ek::EngineConfig{dataDir, EVENKEEL_ASSET_DIR, 7, "English"},
                      std::move(backend));
    // Must come before LoadNow, whose builder creates the hangar and the model from these
    // templates.
    keel::RegisterQuestModels(engine.templates());
    // The lambda keeps its own copy of the options, so it stays valid for as long as the scene is
    // registered.
    engine.scenes().Register("ModelViewer",
                             [options](ek::Scene& scene) { BuildViewerScene(scene, options); });
    engine.scenes().LoadNow("ModelViewer");

    // Gives the new scene a few frames to settle before triangles are counted or a picture is
    // taken.
    engine.RunFrames(5);
    std::printf("evenkeel-models: %s, %zu triangles drawn\n", options.model.c_str(),
                CountTriangles(engine.scene()));
    // Timing comes before the screenshot, so with `--orbit` set the picture shows the camera where
    // the timed frames left it.
    if (options.measure > 0) Measure(engine, options.measure);
    if (!options.screenshot.empty() && !engine.backend().SaveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "evenkeel-models: cannot write %s\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Looks at the game's models in the hangar"};
    app.add_option("--model", options.model, "Template to show");
    // The leading "!" makes the flag store false, so giving `--no-hangar` clears `hangar`.
    app.add_flag("!--no-hangar", options.hangar, "Leave the hangar out");
    app.add_option("--repaired", options.repaired, "Parts shown repaired, in order (-1: all)");
    app.add_option("--yaw", options.yaw, "Camera heading round the model, degrees");
    app.add_option("--pitch", options.pitch, "Camera angle down onto the model, degrees");
    app.add_option("--distance", options.distance, "Camera distance, metres");
    app.add_option("--target-y", options.targetY, "Height the camera looks at, metres");
    app.add_option("--orbit", options.orbit, "Orbit speed, degrees a second");
    app.add_option("--screenshot", options.screenshot, "Write a PNG and exit");
    app.add_option("--measure", options.measure, "Time this many frames");
    app.add_option("--width", options.width, "Window width");
    app.add_option("--height", options.height, "Window height");
    CLI11_PARSE(app, argc, argv);
    spdlog::set_level(spdlog::level::warn);
    return Run(options);
}
