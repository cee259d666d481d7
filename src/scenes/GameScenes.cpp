#include "scenes/GameScenes.h"

#include "levels/LevelModes.h"
#include "platform/app/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "scenes/CargoTemplates.h"
#include "scenes/QuestModels.h"
#include "scenes/ShipTemplate.h"
#include "scenes/StartChoice.h"
#include "scenes/TitleScene.h"
#include "screens/PromoClipScreen.h"
#include "services/PromoClipStage.h"

namespace keel {

void BindGameSeams() {
    LevelModes::Bind();
    BindPromoClipOpened([](ek::PromoClipPanel& panel) { PromoClipScreen::Adopt(panel); });
}

void RegisterGameScenes(ek::Engine& engine, const MainSceneOptions& playScene) {
    BindGameSeams();
    RegisterCargoTemplates(engine.templates());
    RegisterShipTemplate(engine.templates());
    RegisterQuestModels(engine.templates());
    engine.scenes().Register(kTitleSceneName, BuildTitleScene);
    engine.scenes().Register(kMainSceneName,
                             [playScene](ek::Scene& scene) { BuildMainScene(scene, playScene); });
}

std::string FirstSceneName() {
    return StartSceneName();
}

}  // namespace keel
