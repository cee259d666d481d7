#pragma once
// The hangar scene "SceneQuest": the engine shed with the locomotive being repaired under the
// orbit camera, the main menu over it, the level map, the repair panel, the story dialogue and
// the book of medals. Its controller is QuestManager (scene object "QuestManager").
namespace ek {
class Scene;
class TemplateRegistry;
}  // namespace ek

namespace keel {

inline constexpr const char* kHangarSceneName = "SceneQuest";

void BuildHangarScene(ek::Scene& scene);
// The hangar's screen templates: the won medal ("Medals/MedalPrefab") and the engine driver who
// slides in ("questImages/SlidingPerson").
void RegisterHangarTemplates(ek::TemplateRegistry& templates);

}  // namespace keel
