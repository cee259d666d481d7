#include "scenes/GameScenes.h"

#include "levels/LevelManagerArcade.h"
#include "levels/LevelModes.h"
#include "platform/app/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "quest/QuestTrainInfo.h"
#include "run/SceneFlow.h"
#include "scenes/BonusObjects.h"
#include "scenes/CargoTemplates.h"
#include "scenes/HangarScene.h"
#include "scenes/QuestModels.h"
#include "scenes/SceneServices.h"
#include "scenes/ShipTemplate.h"
#include "scenes/StartChoice.h"
#include "screens/PromoClipScreen.h"
#include "services/PromoClipStage.h"
#include "tutorials/LevelTutorialArcade.h"

namespace keel {

namespace {

// The play scene asks about the repairs before the hangar may have loaded them (a run started
// straight into a level): they are read on first use.
void LoadQuestIfNeeded() {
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

}  // namespace

void BindGameSeams() {
    LevelModes::Bind();
    BindQuestAnswers();
    BindPromoClipOpened([](ek::PromoClipPanel& panel) { PromoClipScreen::Adopt(panel); });
    BindPlaySounds();
    LevelManagerArcade::BindTutorialDriver(
        [](const CurrentLevelInfo&) { return std::make_unique<LevelTutorialArcade>(); });
}

void RegisterGameScenes(ek::Engine& engine, const MainSceneOptions& playScene) {
    BindGameSeams();
    StartGameSettings(engine);
    RegisterCargoTemplates(engine.templates());
    RegisterShipTemplate(engine.templates());
    RegisterQuestModels(engine.templates());
    RegisterBonusButtonTemplates(engine.templates());
    RegisterHangarTemplates(engine.templates());
    engine.scenes().Register(kHangarSceneName, BuildHangarScene);
    engine.scenes().Register(kMainSceneName,
                             [playScene](ek::Scene& scene) { BuildMainScene(scene, playScene); });
}

std::string FirstSceneName() {
    return StartSceneName();
}

}  // namespace keel
