// bonus-shots: pictures of the bonus tutorial as a player meets it, in a window: the first
// arcade level is played untouched (sped up) until the storage runs high, then each of the
// tutorial's five dialogs is shown with its spotlight, dismissed as a click would. Runs in a
// throwaway data folder.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" ./build/bonus-shots --lang Portuguese --out /tmp/shots
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "../shots/ShotWindow.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "scenes/GameScenes.h"
#include "scenes/StartChoice.h"
#include "tutorials/Tutorial2Bonuses.h"
#include "tutorials/TutorialPanel.h"

namespace {

using keel::Tutorial2Bonuses;

// The arrivals pile up this much faster than in play until the tutorial begins.
constexpr float kFastForward = 40.0f;
constexpr int kMostFrames = 20000;

struct Shots : pictures::ShotWindow {
    Tutorial2Bonuses* Tutorial() { return engine.scene().FindComponent<Tutorial2Bonuses>(true); }
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < kMostFrames && !done(); ++i)
            if (!engine.Step()) return false;
        return done();
    }
    bool DialogReady() {
        Tutorial2Bonuses* tutorial = Tutorial();
        return tutorial && tutorial->Panel() && tutorial->Panel()->IsDialogShown() &&
               !tutorial->IsFlying();
    }
};

void TakeAll(Shots& shots) {
    keel::ApplyStartChoice({keel::StartKind::Arcade, false});
    shots.engine.scenes().LoadNow(keel::FirstSceneName());
    if (!shots.RunUntil([&] { return shots.Tutorial() != nullptr; })) return;
    shots.engine.time().SetTimeScale(kFastForward);
    const bool began = shots.RunUntil([&] { return shots.Tutorial()->IsRunning(); });
    shots.engine.time().SetTimeScale(1.0f);
    if (!began) return;
    for (int step = 1; step <= 5; ++step) {
        if (!shots.RunUntil([&] { return shots.DialogReady(); })) return;
        // The engine driver slides in with the first dialog.
        if (step == 1) shots.engine.RunFor(keel::TutorialPanel::kCharacterSlideSeconds + 0.2);
        shots.Take("bonus-step" + std::to_string(step));
        shots.Tutorial()->Panel()->Dismiss();
    }
    shots.engine.RunFrames(2);
    shots.Take("bonus-after");
}

}  // namespace

int main(int argc, char** argv) {
    return pictures::RunShots("bonus-shots", "Pictures of the bonus tutorial", argc, argv, 6,
                              [](pictures::ShotWindow& window) {
                                  Shots shots{window};
                                  TakeAll(shots);
                                  window.taken = shots.taken;
                              });
}
