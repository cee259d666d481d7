#include "run/SceneFlow.h"

#include <spdlog/spdlog.h>

#include "run/RunState.h"

namespace keel {

namespace {

std::string& HangarName() {
    return RunState::Get().HangarScene();
}

}  // namespace

const std::string& SceneFlow::HangarSceneName() {
    return HangarName();
}

void SceneFlow::SetHangarSceneName(std::string name) {
    if (name.empty()) {
        spdlog::error("SceneFlow: the hangar scene cannot have an empty name; keeping '{}'",
                      HangarName());
        return;
    }
    HangarName() = std::move(name);
}

const std::string& SceneFlow::PlaySceneName() {
    static const std::string name = kPlayScene;
    return name;
}

}  // namespace keel
