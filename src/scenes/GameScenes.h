#pragma once
#include <string>

#include "scenes/MainScene.h"

namespace ek {
class Engine;
}

namespace keel {

// Registers every scene and template of the game with the engine, and binds the kinds of level
// to the session and the snapshot. `playScene`: what the play scene is built with.
void RegisterGameScenes(ek::Engine& engine, const MainSceneOptions& playScene = {});
// The scene the game opens with.
std::string FirstSceneName();

}  // namespace keel
