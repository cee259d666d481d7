#pragma once
// What every scene of the game carries besides its own objects: the sound manager with its
// music, and the player's interface scale on its canvases (built last, after the canvases).
namespace ek {
class Engine;
class Scene;
}  // namespace ek

namespace keel {

void AddSceneServices(ek::Scene& scene);
// Once a run, before the first scene: the stored settings put right, the frame pacing set.
void StartGameSettings(ek::Engine& engine);
// The play moments' sounds.
void BindPlaySounds();

}  // namespace keel
