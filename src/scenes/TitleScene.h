#pragma once

namespace ek {
class Scene;
}

namespace keel {

inline constexpr const char* kTitleSceneName = "SceneTitle";

// The opening view: the game's name over a small loaded ship rocking at the quay.
void BuildTitleScene(ek::Scene& scene);

}  // namespace keel
