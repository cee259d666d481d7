/*
 * Keeps the scene names and passes quest questions on to callbacks bound from outside. The hangar
 * name lives in RunState and returns to its default with a whole-run reset. The callbacks live in
 * a local static here, so BindQuest has to run before they are needed, and RunState::Reset leaves
 * them bound.
 */
#include "run/SceneFlow.h"

#include <spdlog/spdlog.h>

#include "run/RunState.h"

namespace keel {

namespace {

std::string& HangarName() {
    return RunState::Get().HangarScene();
}

SceneFlow::QuestAnswers& Quest() {
    static SceneFlow::QuestAnswers answers;
    return answers;
}

// Each callback is tested by itself: an empty one is logged and the fallback returned, so callers
// see no changes and 0 repairs.
template <class Answer, class Result>
Result Ask(const Answer& answer, const char* what, Result fallback) {
    if (answer) return answer();
    spdlog::error("SceneFlow: the quest progress is not bound; {} is skipped", what);
    return fallback;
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
    // A static string, so the returned reference stays valid.
    static const std::string name = kPlayScene;
    return name;
}

void SceneFlow::BindQuest(QuestAnswers answers) {
    // Replaces the whole set; a callback left empty in the new one counts as not bound.
    Quest() = std::move(answers);
}

void SceneFlow::RestoreQuestToLevelStart() {
    if (Quest().restoreToLevelStart)
        Quest().restoreToLevelStart();
    else
        spdlog::error("SceneFlow: the quest progress is not bound; its restore is skipped");
}

void SceneFlow::ResetQuestProgress() {
    if (Quest().resetProgress)
        Quest().resetProgress();
    else
        spdlog::error("SceneFlow: the quest progress is not bound; its reset is skipped");
}

bool SceneFlow::QuestHasChangesSinceLevelStart() {
    return Ask(Quest().hasChangesSinceLevelStart, "the repairs since the level began", false);
}

int32_t SceneFlow::CountDetailsCanBeRepaired() {
    return Ask(Quest().countDetailsCanBeRepaired, "the count of affordable repairs", int32_t{0});
}

// Called by RunState::ResetRunSetup, because these flags are not part of its records.
void SceneFlow::ResetHangarFlags() {
    s_bShowMainMenu = true;
    s_bStartScreeenShown = false;
    s_szObjectName.clear();
    s_iLevelNumForRestart = -1;
}

}  // namespace keel
