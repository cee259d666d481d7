// hangar-shots: pictures of the hangar as a player meets it, in a window, for looking at the
// screens: the main menu, the settings screen, the review prompt, the map, the hangar with a
// half-repaired locomotive, a repair in progress, the engine driver's remark and the book of
// medals. Runs in a throwaway data folder.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" ./build/hangar-shots --lang German --out /tmp/shots
#include <cstdio>
#include <filesystem>
#include <string>

#include "../shots/ShotWindow.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "quest/DetailManager.h"
#include "quest/DetailScript.h"
#include "quest/QuestManager.h"
#include "quest/QuestTrainInfo.h"
#include "run/SceneFlow.h"
#include "scenes/HangarScene.h"
#include "screens/RatePanel.h"
#include "screens/SettingsScreen.h"

namespace {

using keel::QuestTrainInfo;

struct Shots : pictures::ShotWindow {
    keel::QuestManager& Hangar() {
        return *engine.scene()
                    .Find(keel::QuestManager::kObjectName)
                    ->GetComponent<keel::QuestManager>();
    }
    void OpenHangar() {
        engine.scenes().LoadNow(keel::kHangarSceneName);
        engine.RunFrames(2);
    }
    // The settings screen and the review prompt, over the menu.
    void TakeSettingsAndReview() {
        ek::GameObject* canvas = engine.scene().Find("Canvas");
        if (!canvas) return;
        keel::SettingsScreen& settings = keel::SettingsScreen::Show(*canvas, [] {});
        engine.RunFor(0.6);
        Take("settings");
        settings.Close();
        keel::RatePanel& review = keel::RatePanel::Show(*canvas, [] {});
        engine.RunFor(0.6);
        Take("review");
        review.OnResume();
    }
    void UntilIdle() {
        for (int i = 0; i < 600 && !(Hangar().IsHangarShown() &&
                                     Hangar().iCurDialog == keel::QuestManager::kNoDialog);
             ++i)
            engine.RunFrames(1);
    }
};

void Repair(const char* train, int parts) {
    QuestTrainInfo::Deserialize();
    const QuestTrainInfo::Train* catalogue = QuestTrainInfo::FindTrain(train);
    for (int i = 0; catalogue && i < parts; ++i)
        QuestTrainInfo::AppendDetailAndSerialize(train, catalogue->parts[i].Name);
}

void TakeAll(Shots& shots) {
    keel::GameMoney::GetInstance().moneyArcade2 = 40000;
    Repair(QuestTrainInfo::kFirstTrain, 6);
    shots.OpenHangar();
    shots.engine.RunFor(0.6);
    shots.Take("menu");
    shots.TakeSettingsAndReview();
    shots.Hangar().ShowMap();
    shots.engine.RunFor(2.4);
    shots.Take("map");
    shots.engine.scenes().LoadNow(keel::kHangarSceneName);
    shots.Hangar().OnStart();
    shots.UntilIdle();
    shots.engine.RunFor(0.5);
    shots.Take("hangar");
    keel::DetailManager& details = *shots.Hangar().detailManager;
    keel::DetailScript* row = details.Offered().front();
    details.OnClickDetail(*row, row->Y());
    shots.engine.RunFor(keel::DetailManager::kSecondsToStartRepair + 0.9);
    shots.Take("repair");
    shots.engine.RunFor(keel::DetailManager::kSecondsOfRepair + 0.4);
    shots.Take("dialogue");
    shots.Hangar().OnNextDialog();
    shots.engine.RunFor(1.2);
    shots.Take("story");

    Repair(QuestTrainInfo::kFirstTrain, 12);
    Repair(QuestTrainInfo::kSecondTrain, 3);
    keel::SceneFlow::s_bShowMainMenu = false;
    keel::SceneFlow::s_szObjectName.clear();
    shots.OpenHangar();
    shots.UntilIdle();
    shots.Hangar().ShowBook();
    shots.engine.RunFor(0.5);
    shots.Take("book");
}

}  // namespace

int main(int argc, char** argv) {
    return pictures::RunShots("hangar-shots", "Pictures of the hangar's screens", argc, argv, 9,
                              [](pictures::ShotWindow& window) {
                                  Shots shots{window};
                                  TakeAll(shots);
                                  window.taken = shots.taken;
                              });
}
