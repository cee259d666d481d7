#pragma once
#include <string>

namespace ek {
class Engine;
}

namespace keel {

// Registers every scene and template of the game with the engine, and binds the kinds of level
// to the session and the snapshot.
void RegisterGameScenes(ek::Engine& engine);
// The scene the game opens with.
std::string FirstSceneName();

}  // namespace keel
