#pragma once
#include <string>

#include "scenes/MainScene.h"

namespace ek {
class Engine;
}

namespace keel {

// Binds what the lower folders leave to the game: the kinds of level (to the session and the
// snapshot) and the promotional clip's place among the screens.
void BindGameSeams();
// Registers every scene and template of the game with the engine, after binding the seams.
// `playScene`: what the play scene is built with.
void RegisterGameScenes(ek::Engine& engine, const MainSceneOptions& playScene = {});
// The scene the game opens with.
std::string FirstSceneName();

}  // namespace keel
