// play-shots: pictures of the play screens as a player meets them, in a window, for looking at
// the layout of a window's shape: a level of each logic pack and an arcade level, each with a
// piece on the crane over the far corners of the ship, then the pause, the settings and the
// next-level screens over the arcade. Runs in a throwaway data folder.
//
//   xvfb-run -a -s "-screen 0 1920x1920x24" ./build/play-shots --width 720 --height 1280 --out DIR
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "../shots/ShotWindow.h"
#include "levels/Level2Arcade.h"
#include "levels/MainCameraScript.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "scenes/GameScenes.h"
#include "scenes/StartChoice.h"
#include "screens/SettingsScreen.h"
#include "session/GameManagerScript.h"

namespace {

using keel::CustomCargo;
using keel::GameManagerScript;

constexpr int kMostFrames = 3000;
constexpr float kFastForward = 8.0f;

struct Shots : pictures::ShotWindow {
    GameManagerScript* Session() { return engine.scene().FindComponent<GameManagerScript>(); }
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < kMostFrames && !done(); ++i)
            if (!engine.Step()) return false;
        return done();
    }
    // Some pieces lie in the storage, and none of them is still moving.
    bool StorageSettled() {
        GameManagerScript* session = Session();
        if (!session || !session->m_Storage) return false;
        const auto& pieces = session->m_Storage->m_listCargos;
        return !pieces.empty() && std::all_of(pieces.begin(), pieces.end(), [](CustomCargo* c) {
            return c->m_LayDown && !c->m_isMooving;
        });
    }
    // Opens a level and waits until its storage holds `pieces` pieces at rest (the arcade's
    // arrive one by one, sped up).
    void Open(keel::StartKind kind, size_t pieces = 1) {
        keel::ApplyStartChoice({kind, false});
        engine.scenes().LoadNow(keel::FirstSceneName());
        engine.time().SetTimeScale(kFastForward);
        RunUntil([&] {
            return StorageSettled() && Session()->m_Storage->m_listCargos.size() >= pieces;
        });
        engine.time().SetTimeScale(1.0f);
        engine.RunFor(1.0);  // the fader lifts
    }
    // Lifts the first piece nothing rests on.
    CustomCargo* Lift() {
        GameManagerScript* session = Session();
        if (!session) return nullptr;
        for (CustomCargo* cargo : session->m_Storage->m_listCargos) {
            if (!cargo->m_setAtUp.Empty()) continue;
            session->SetSelectedCargo(cargo);
            cargo->SelectObject(session->GetMaxHeight());
            RunUntil([cargo] { return !cargo->m_isMooving; });
            return cargo;
        }
        return nullptr;
    }
    // The piece on the crane over the ship's far corners, where it rises highest on the screen.
    void CarryToFarCorners(const std::string& name) {
        GameManagerScript* session = Session();
        CustomCargo* cargo = Lift();
        keel::CustomField* ship = session ? session->m_Ship.Get() : nullptr;
        if (!ship || !cargo) return;
        const ek::IVec3 low = ship->m_PosOfMinimalPoint;
        const ek::IVec3 high = low + ship->m_GridSize - ek::IVec3(2);
        for (const auto& [x, corner] : {std::pair{high.x, "right"}, std::pair{low.x, "left"}}) {
            session->MoveSelectedCargo({x, cargo->m_heightOfLoad, high.z});
            engine.RunFor(1.5);
            Take(name + "-far-" + corner);
        }
    }
};

void TakeAll(Shots& shots) {
    keel::GameMoney& money = keel::GameMoney::GetInstance();
    money.SetLevelNum(keel::kLogicPack1, 7);
    money.SetLevelNum(keel::kLogicPack2, 17);
    money.levelArcade2 = 3;
    money.moneyArcade2 = 12500;
    money.m_bTutorialArcadePassed = true;
    keel::GameMoney::SaveFile();
    shots.engine.settings().SetInt(GameManagerScript::kBonusTutorialShownKey, 1);

    shots.Open(keel::StartKind::Logic1);
    shots.Take("logic1");
    shots.CarryToFarCorners("logic1");
    shots.Open(keel::StartKind::Logic2);
    shots.CarryToFarCorners("logic2");
    shots.Open(keel::StartKind::Arcade, 5);
    shots.Take("arcade");
    shots.CarryToFarCorners("arcade");

    ek::GameObject* camera = shots.engine.scene().Find("Main Camera");
    keel::MainCameraScript* flow =
        camera ? camera->GetComponent<keel::MainCameraScript>() : nullptr;
    ek::GameObject* canvas = shots.engine.scene().Find("Canvas");
    if (!flow || !canvas) return;
    flow->ToSettings();
    shots.engine.RunFor(0.8);
    shots.Take("pause");
    keel::SettingsScreen& settings = keel::SettingsScreen::Show(*canvas, [] {});
    shots.engine.RunFor(0.8);
    shots.Take("play-settings");
    settings.Close();
    flow->ButtonResume();
    shots.engine.RunFor(0.8);
    flow->ToNextLevel(false, keel::Level2Arcade::kFinishPhrase);
    shots.engine.RunFor(1.2);
    shots.Take("next-level");
}

}  // namespace

int main(int argc, char** argv) {
    return pictures::RunShots("play-shots", "Pictures of the play screens", argc, argv, 11,
                              [](pictures::ShotWindow& window) {
                                  Shots shots{window};
                                  TakeAll(shots);
                                  window.taken = shots.taken;
                              });
}
