#pragma once
// The scenes the play scene leaves for, by name, and what crosses over to the hangar. The app
// may point the hangar elsewhere (until the hangar exists it maps it to the start choice).
#include <string>

namespace keel {

class SceneFlow {
  public:
    static constexpr const char* kDefaultHangarScene = "SceneQuest";
    static constexpr const char* kPlayScene = "MainScene";

    // The scene that "back to the hangar" loads.
    static const std::string& HangarSceneName();
    // An empty name is refused with a log line and changes nothing.
    static void SetHangarSceneName(std::string name);
    static const std::string& PlaySceneName();

    // Set by the play scene when it leaves for the hangar: the hangar opens on its main menu.
    static inline bool s_bShowMainMenu = false;
};

}  // namespace keel
