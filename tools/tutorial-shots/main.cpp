// tutorial-shots: pictures of the logic tutorial as a player meets it, in a window, for looking
// at its screens: a dialog with the spotlight on the piece, the first piece carried over its
// green target with hint panel 1, and the second ship's upright piece with hint panel 2. Runs
// in a throwaway data folder.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" ./build/tutorial-shots --lang Portuguese --out /tmp/t
#include <cstdio>
#include <filesystem>
#include <string>

#include "../shots/ShotWindow.h"
#include "levels/LevelManagerLogic.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "run/CurrentLevelInfo.h"
#include "run/SceneFlow.h"
#include "session/GameManagerScript.h"
#include "tutorials/LevelTutorialLogic.h"
#include "tutorials/TutorialPanel.h"

namespace {

using keel::LevelTutorialBase;
using Step = keel::LevelTutorialLogic::StepsOfTutorial;

struct Shots : pictures::ShotWindow {
    // Looked up afresh on each call, so no reference is kept across a scene load. The play scene
    // must already be loaded, as the results are dereferenced directly.
    keel::GameManagerScript& Session() {
        return *engine.scene().Find("GameManager")->GetComponent<keel::GameManagerScript>();
    }
    // The casts hold only while the logic tutorial is the running level, which TakeAll arranges
    // before its first call.
    keel::LevelTutorialLogic& Driver() {
        auto* manager = dynamic_cast<keel::LevelManagerLogic*>(Session().m_GlobalLevelManager);
        return *dynamic_cast<keel::LevelTutorialLogic*>(manager->Level());
    }
    // The step is tested before each dismissal, so a dialog belonging to the wanted step stays
    // open for the picture. After 600 frames it gives up without a word and the caller carries on.
    void DismissUntil(Step step) {
        for (int i = 0; i < 600 && Driver().curStep != step; ++i) {
            if (Driver().tutorialPanel->IsDialogShown()) Driver().tutorialPanel->Dismiss();
            engine.RunFrames(1);
        }
    }
    // Takes the front of the storage list, which must not be empty, and allows 1.2 seconds for the
    // rise.
    keel::CustomCargo& Lift() {
        keel::CustomCargo& cargo = *Session().m_Storage->m_listCargos.front();
        cargo.SelectObject(Session().GetMaxHeight());
        engine.RunFor(1.2);
        return cargo;
    }
    // Only x and z of the cell count; the height is the piece's own m_heightOfLoad, so a y of 0
    // does not lower it.
    void Carry(keel::CustomCargo& cargo, const ek::IVec3& cell) {
        Session().MoveSelectedCargo({cell.x, cargo.m_heightOfLoad, cell.z});
        engine.RunFor(1.5);
    }
};

void TakeAll(Shots& shots) {
    // Set before the play scene is loaded, because Driver() relies on this level being the one
    // that runs.
    keel::CurrentLevelInfo::Global().m_GlobalAskTypeLevel = keel::CodesOfLevels::TutorialLogic;
    shots.engine.scenes().LoadNow(keel::SceneFlow::kPlayScene);
    shots.engine.RunFor(LevelTutorialBase::kFirstStepDelay + 1.2);
    shots.DismissUntil(Step::Step3text);
    shots.engine.RunFor(0.3);
    shots.Take("dialog-spotlight");
    shots.DismissUntil(Step::Step4FirstCargoActions);
    keel::CustomCargo& first = shots.Lift();
    // Takes only x from the target and fixes z at 1 for the picture; the next Carry uses the
    // target's own z before the piece is laid down.
    shots.Carry(first, {LevelTutorialBase::m_PosFirstCargo.x, 0, 1});
    shots.engine.RunFor(1.0);
    shots.Take("action-first-piece");
    shots.Carry(first, LevelTutorialBase::m_PosFirstCargo);
    shots.Session().LayDownCargo();
    shots.engine.RunFor(3.0);
    shots.DismissUntil(Step::Step7SecondCargoActions);
    shots.engine.RunFor(1.0);
    keel::CustomCargo& second = shots.Lift();
    // Two clockwise turns, each given 0.8 seconds before the next command, then the piece goes to
    // its target.
    for (int i = 0; i < 2; ++i) {
        shots.Session().RotateSelectedCargoClockwise();
        shots.engine.RunFor(0.8);
    }
    shots.Carry(second, LevelTutorialBase::m_PosSecondCargo);
    shots.Session().LayDownCargo();
    shots.engine.RunFor(3.0);
    shots.DismissUntil(Step::Step10BeginSecondShip);
    shots.engine.RunFor(LevelTutorialBase::kSecondShipDelay + 0.5);
    shots.DismissUntil(Step::Step11SecondShipFirstCargo);
    // The returned piece is not needed: the turn below goes through the session, which acts on the
    // selected piece.
    shots.Lift();
    shots.Session().RotateSelectedCargoUpsideDown();
    shots.engine.RunFor(2.0);
    shots.Take("action-upright-piece");
}

}  // namespace

int main(int argc, char** argv) {
    // The 3 must match the number of Take calls in TakeAll, or the tool reports failure.
    return pictures::RunShots("tutorial-shots", "Pictures of the logic tutorial's screens", argc,
                              argv, 3, [](pictures::ShotWindow& window) {
                                  Shots shots{window};
                                  TakeAll(shots);
                                  // Shots starts from a copy of window, sharing the engine but not
                                  // the count; without this line RunShots would read 0 pictures.
                                  window.taken = shots.taken;
                              });
}
