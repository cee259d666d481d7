#include "scenes/GameScenes.h"

#include <spdlog/spdlog.h>

#include <cstdlib>

#include "platform/app/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "scenes/CargoTemplates.h"
#include "scenes/MainScene.h"
#include "scenes/ShipTemplate.h"
#include "scenes/TitleScene.h"

namespace keel {

namespace {

// Names the scene to open instead of the title (a stand-in for a command-line choice).
constexpr const char* kSceneVariable = "EVENKEEL_SCENE";

bool IsGameScene(const std::string& name) {
    return name == kTitleSceneName || name == kMainSceneName;
}

}  // namespace

void RegisterGameScenes(ek::Engine& engine) {
    RegisterCargoTemplates(engine.templates());
    RegisterShipTemplate(engine.templates());
    engine.scenes().Register(kTitleSceneName, BuildTitleScene);
    engine.scenes().Register(kMainSceneName, BuildMainScene);
}

std::string FirstSceneName() {
    const char* asked = std::getenv(kSceneVariable);
    if (!asked || !*asked) return kTitleSceneName;
    if (IsGameScene(asked)) return asked;
    spdlog::error("{}=\"{}\" names no scene; opening \"{}\"", kSceneVariable, asked,
                  kTitleSceneName);
    return kTitleSceneName;
}

}  // namespace keel
