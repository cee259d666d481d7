// tutorial-shots: pictures of the logic tutorial as a player meets it, in a window, for looking
// at its screens: a dialog with the spotlight on the piece, the first piece carried over its
// green target with hint panel 1, and the second ship's upright piece with hint panel 2. Runs
// in a throwaway data folder.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" ./build/tutorial-shots --lang Portuguese --out /tmp/t
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "levels/LevelManagerLogic.h"
#include "platform/app/Engine.h"
#include "platform/backend/sdl_gl/SdlGlBackend.h"
#include "platform/core/SettingsStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "quest/QuestManager.h"
#include "run/CurrentLevelInfo.h"
#include "run/RunState.h"
#include "run/SceneFlow.h"
#include "scenes/GameScenes.h"
#include "services/AdManager.h"
#include "session/GameManagerScript.h"
#include "tutorials/LevelTutorialLogic.h"
#include "tutorials/TutorialPanel.h"

namespace {

using keel::LevelTutorialBase;
using Step = keel::LevelTutorialLogic::StepsOfTutorial;

struct Shots {
    ek::Engine& engine;
    std::filesystem::path out;
    std::string suffix;
    int taken = 0;

    void Take(const std::string& name) {
        engine.RunFrames(2);
        const std::filesystem::path file = out / (name + suffix + ".png");
        if (engine.backend().SaveScreenshot(file)) {
            std::printf("%s\n", file.string().c_str());
            ++taken;
        }
    }
    keel::GameManagerScript& Session() {
        return *engine.scene().Find("GameManager")->GetComponent<keel::GameManagerScript>();
    }
    keel::LevelTutorialLogic& Driver() {
        auto* manager = dynamic_cast<keel::LevelManagerLogic*>(Session().m_GlobalLevelManager);
        return *dynamic_cast<keel::LevelTutorialLogic*>(manager->Level());
    }
    void DismissUntil(Step step) {
        for (int i = 0; i < 600 && Driver().curStep != step; ++i) {
            if (Driver().tutorialPanel->IsDialogShown()) Driver().tutorialPanel->Dismiss();
            engine.RunFrames(1);
        }
    }
    keel::CustomCargo& Lift() {
        keel::CustomCargo& cargo = *Session().m_Storage->m_listCargos.front();
        cargo.SelectObject(Session().GetMaxHeight());
        engine.RunFor(1.2);
        return cargo;
    }
    void Carry(keel::CustomCargo& cargo, const ek::IVec3& cell) {
        Session().MoveSelectedCargo({cell.x, cargo.m_heightOfLoad, cell.z});
        engine.RunFor(1.5);
    }
};

void TakeAll(Shots& shots) {
    keel::CurrentLevelInfo::Global().m_GlobalAskTypeLevel = keel::CodesOfLevels::TutorialLogic;
    shots.engine.scenes().LoadNow(keel::SceneFlow::kPlayScene);
    shots.engine.RunFor(LevelTutorialBase::kFirstStepDelay + 1.2);
    shots.DismissUntil(Step::Step3text);
    shots.engine.RunFor(0.3);
    shots.Take("dialog-spotlight");
    shots.DismissUntil(Step::Step4FirstCargoActions);
    keel::CustomCargo& first = shots.Lift();
    shots.Carry(first, {LevelTutorialBase::m_PosFirstCargo.x, 0, 1});
    shots.engine.RunFor(1.0);
    shots.Take("action-first-piece");
    shots.Carry(first, LevelTutorialBase::m_PosFirstCargo);
    shots.Session().LayDownCargo();
    shots.engine.RunFor(3.0);
    shots.DismissUntil(Step::Step7SecondCargoActions);
    shots.engine.RunFor(1.0);
    keel::CustomCargo& second = shots.Lift();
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
    shots.Lift();
    shots.Session().RotateSelectedCargoUpsideDown();
    shots.engine.RunFor(2.0);
    shots.Take("action-upright-piece");
}

}  // namespace

int main(int argc, char** argv) {
    std::string language = "English";
    std::string out = ".";
    int width = 1280;
    int height = 720;
    CLI::App app{"Pictures of the logic tutorial's screens"};
    app.add_option("--lang", language, "Interface language");
    app.add_option("--out", out, "Folder for the pictures");
    app.add_option("--width", width);
    app.add_option("--height", height);
    CLI11_PARSE(app, argc, argv);

    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tutorial-shots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(out);
    ek::WindowOptions window;
    window.width = width;
    window.height = height;
    std::unique_ptr<ek::SdlGlBackend> backend = ek::SdlGlBackend::Create(window);
    if (!backend) {
        std::fprintf(stderr, "tutorial-shots: no window (run it under xvfb-run)\n");
        return 1;
    }
    keel::RunState::Get().SetDataFolder(data);
    int taken = 0;
    {
        ek::Engine engine({data, EVENKEEL_ASSET_DIR, 7, language}, std::move(backend));
        engine.settings().SetInt(keel::QuestManager::kFirstLaunchKey, 1);
        keel::RegisterGameScenes(engine);
        Shots shots{engine, out,
                    "-" + language + "-" + std::to_string(width) + "x" + std::to_string(height)};
        TakeAll(shots);
        taken = shots.taken;
        keel::AdManager::DestroyInstance();
    }
    keel::RunState::Get().Reset();
    std::filesystem::remove_all(data);
    return taken == 3 ? 0 : 1;
}
