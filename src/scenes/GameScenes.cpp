/*
 * Wires the game's classes to one another and to the engine before the first scene is built.
 * RegisterGameScenes is the way in: it binds the callbacks, picks the review and reminder
 * services, starts the settings, then registers the templates and the two scenes. The callbacks
 * run later, when play or a screen asks. The quest progress they read is shared through
 * QuestTrainInfo, so those that look into it load it first.
 */
#include "scenes/GameScenes.h"

#include "levels/AnalyticsEvents.h"
#include "levels/LevelManagerArcade.h"
#include "levels/LevelManagerLogic.h"
#include "levels/LevelModes.h"
#include "platform/app/Backend.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/services/Notifications.h"
#include "platform/services/ReviewFlow.h"
#include "quest/QuestTrainInfo.h"
#include "run/SceneFlow.h"
#include "scenes/BonusObjects.h"
#include "scenes/CargoTemplates.h"
#include "scenes/HangarScene.h"
#include "scenes/QuestModels.h"
#include "scenes/SceneServices.h"
#include "scenes/ShipTemplate.h"
#include "scenes/StartChoice.h"
#include "screens/GameServiceScreens.h"
#include "screens/PromoClipScreen.h"
#include "screens/RatePanel.h"
#include "screens/Screen.h"
#include "services/DailyReminder.h"
#include "services/GooglePlayManager.h"
#include "services/PromoClipStage.h"
#include "services/ReviewHelper.h"
#include "session/GameManagerScript.h"
#include "tutorials/LevelTutorialArcade.h"
#include "tutorials/LevelTutorialLogic.h"
#include "tutorials/Tutorial2Bonuses.h"

namespace keel {

namespace {

// The play scene asks about the repairs before the hangar may have loaded them (a run started
// straight into a level): they are read on first use.
void LoadQuestIfNeeded() {
    // The progress pointer doubles as the loaded flag. Once it is set, later questions return
    // here, so reading the save again can't overwrite repairs held in memory.
    if (QuestTrainInfo::Data().questProgress) return;
    QuestTrainInfo::Deserialize();
    QuestTrainInfo::updateMinMoneyValue();
}

void BindQuestAnswers() {
    SceneFlow::BindQuest({
        .restoreToLevelStart = [] { QuestTrainInfo::RestoreFromDestination2(); },
        .resetProgress = [] { QuestTrainInfo::InitDefault(); },
        .hasChangesSinceLevelStart =
            [] {
                // Must come before the next line, which dereferences the progress.
                LoadQuestIfNeeded();
                return QuestTrainInfo::Data().questProgress->HasChanges();
            },
        .countDetailsCanBeRepaired =
            [] {
                LoadQuestIfNeeded();
                return QuestTrainInfo::CountDetailsCanBeRepaired();
            },
    });
}

// The game service's screens open over the active scene's canvas.
void OpenOnActiveCanvas(Screen& (*open)(ek::GameObject&)) {
    // The engine is looked up at the time of the call, not captured when binding. With no engine,
    // or no object called Canvas in the active scene, the request is quietly dropped.
    ek::Engine* engine = ek::Engine::TryGet();
    if (!engine) return;
    if (ek::GameObject* canvas = engine->scenes().Active().Find("Canvas")) open(*canvas);
}

void BindGameService() {
    GooglePlayManager::Bind({
        .showAchievements = [] { OpenOnActiveCanvas(&GameServiceScreens::ShowAchievements); },
        .showLeaderboards = [] { OpenOnActiveCanvas(&GameServiceScreens::ShowLeaderboards); },
        .finishedLocomotives =
            [] {
                // Builds a fresh list on each call from the groups marked finished: with two
                // groups and one of them finished it holds one name, and with none finished it is
                // empty.
                LoadQuestIfNeeded();
                std::vector<std::string> finished;
                for (const auto& [name, group] :
                     QuestTrainInfo::Data().questProgress->currentProgress)
                    if (group.isFinished) finished.push_back(name);
                return finished;
            },
        .reportUnlock = [](std::string_view id) { Analytics::UnlockAchievement(id); },
    });
}

// In a window the review prompt is the game's own screen and the reminder the desktop's;
// without one (the bots, the monkey) nothing is asked and nothing scheduled.
void BindPlayerServices(ek::Engine& engine) {
    if (engine.backend().HasWindow()) {
        ReviewHelper::UseFlow(std::make_shared<RatePanelReviewFlow>());
        // Null does not silence the reminder; the silent choice is the NoNotifications object in
        // the other branch.
        DailyReminder::UseNotifications(nullptr);
    } else {
        ReviewHelper::UseFlow(std::make_shared<ek::RecordingReviewFlow>());
        DailyReminder::UseNotifications(std::make_shared<ek::NoNotifications>());
    }
}

}  // namespace

void BindGameSeams() {
    LevelModes::Bind();
    BindQuestAnswers();
    BindPromoClipOpened([](ek::PromoClipPanel& panel) { PromoClipScreen::Adopt(panel); });
    BindPlaySounds();
    BindGameService();
    // Each call makes a new driver and hands its ownership to the caller; the level info is
    // ignored.
    LevelManagerArcade::BindTutorialDriver(
        [](const CurrentLevelInfo&) { return std::make_unique<LevelTutorialArcade>(); });
    LevelManagerLogic::BindTutorialDriver(
        [](const CurrentLevelInfo&) { return std::make_unique<LevelTutorialLogic>(); });
    GameManagerScript::BindBonusTutorial([](GameManagerScript& session) {
        // The session object may be asked more than once, so a tutorial already attached is kept
        // and not started again.
        if (session.gameObject().GetComponent<Tutorial2Bonuses>()) return;
        session.gameObject().AddComponent<Tutorial2Bonuses>().Init(5);
    });
}

void RegisterGameScenes(ek::Engine& engine, const MainSceneOptions& playScene) {
    BindGameSeams();
    BindPlayerServices(engine);
    StartGameSettings(engine);
    RegisterCargoTemplates(engine.templates());
    RegisterShipTemplate(engine.templates());
    RegisterQuestModels(engine.templates());
    RegisterBonusButtonTemplates(engine.templates());
    RegisterHangarTemplates(engine.templates());
    engine.scenes().Register(kHangarSceneName, BuildHangarScene);
    // The options are captured by copy because the builder outlives this call, while the argument
    // may be the default temporary that dies with it.
    engine.scenes().Register(kMainSceneName,
                             [playScene](ek::Scene& scene) { BuildMainScene(scene, playScene); });
}

// The name returned has to be one registered above, or the engine has no builder for it.
std::string FirstSceneName() {
    return StartSceneName();
}

}  // namespace keel
