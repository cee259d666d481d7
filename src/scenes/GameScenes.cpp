#include "scenes/GameScenes.h"

#include "platform/app/Engine.h"
#include "platform/scene/SceneManager.h"
#include "scenes/TitleScene.h"

namespace keel {

void RegisterGameScenes(ek::Engine& engine) {
    engine.scenes().Register(kTitleSceneName, BuildTitleScene);
}

std::string FirstSceneName() {
    return kTitleSceneName;
}

}  // namespace keel
