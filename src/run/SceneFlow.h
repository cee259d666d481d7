#pragma once
// The scenes the play scene leaves for, by name (tests may point the hangar elsewhere), and what crosses a scene change to and from
// the hangar besides the saves and the current level record: the hangar controller's flags
// (QuestManager names them after these) and the quest progress's answers that the play scene
// asks for (bound by the game's scenes, since the quest lies above the play scene).
#include <cstdint>
#include <functional>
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

    // On a return to the hangar, show the main menu instead of the hangar view (the play scene
    // sets it when it leaves for the hangar).
    static inline bool s_bShowMainMenu = true;
    // The hangar's once-per-run start-up of the services has been done.
    static inline bool s_bStartScreeenShown = false;
    // The locomotive the hangar shows; "" = the one being repaired. The play session clears it.
    static inline std::string s_szObjectName;
    // The logic pack offered for replay on the hangar's restart panel; -1 = none.
    static inline int32_t s_iLevelNumForRestart = -1;

    // What the play scene asks of the quest progress; unbound answers are logged and harmless.
    struct QuestAnswers {
        std::function<void()> restoreToLevelStart;  // an arcade restart takes the repairs back
        std::function<void()> resetProgress;        // the full reset forgets every repair
        std::function<bool()> hasChangesSinceLevelStart;
        std::function<int32_t()> countDetailsCanBeRepaired;
    };
    static void BindQuest(QuestAnswers answers);
    static void RestoreQuestToLevelStart();
    static void ResetQuestProgress();
    static bool QuestHasChangesSinceLevelStart();
    static int32_t CountDetailsCanBeRepaired();
    // Puts the hangar's flags back as a new run finds them.
    static void ResetHangarFlags();
};

}  // namespace keel
