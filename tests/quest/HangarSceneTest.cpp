// The hangar scene as the player meets it: the first launch and the later ones, the flags that
// cross a scene change, buying a part step by step with the covers on what is left too dear,
// the engine driver's remark and the story running out of lines, the medal, and the map's
// offer to replay a solved pack.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "hud/ButtonToHangar.h"
#include "levels/MainCameraScript.h"
#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "persistence/SaveEnvelope.h"
#include "platform/audio/NullAudio.h"
#include "platform/core/SettingsStore.h"
#include "platform/i18n/Localization.h"
#include "platform/input/InputScript.h"
#include "platform/input/Key.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "quest/BookManager.h"
#include "quest/DetailManager.h"
#include "quest/DetailScript.h"
#include "quest/LogicMapStart.h"
#include "quest/QuestManager.h"
#include "quest/QuestTrainInfo.h"
#include "quest/ScreenFader.h"
#include "run/CurrentLevelInfo.h"
#include "run/SceneFlow.h"
#include "scenes/HangarScene.h"
#include "scenes/HangarWindowShape.h"
#include "screens/Screen.h"
#include "screens/SettingsScreen.h"
#include "session/CameraRotateController.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

using Q = QuestTrainInfo;

// "Quest2": two paid parts, a free one, a dear one; "Quest3": one part (parts the models have).
constexpr const char* kCatalogue = R"({"Trains": [
  {"Name": "Quest2", "Medal": "Medals/Quest2", "parts": [
    {"Name": "Q2_Wheels", "Price": 500}, {"Name": "Q2_Frame", "Price": 400},
    {"Name": "Q2_Boiler", "Price": 1000000}, {"Name": "Q2_Firebox", "Price": 5000}]},
  {"Name": "Quest3", "Medal": "Medals/Quest3", "parts": [{"Name": "Q3_Bogies", "Price": 700}]}]})";

// The fixture gives each test its own harness, and so its own catalogue file, with the engine
// already running when the body begins. The hangar itself is not loaded yet, so a test can still
// prepare settings, money and progress that the scene will find when it opens.
class HangarSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The catalogue's path is set and its text written before the engine starts. The stream is
        // a temporary, so it is flushed and closed at the end of its statement and the file is
        // complete by then.
        Q::s_CatalogueFile = run.Dir() / "settings.json";
        std::ofstream(Q::s_CatalogueFile) << kCatalogue;
        run.StartEngine(testsupport::EngineOptions::Game());
    }
    // The path is static and outlives the fixture. Left set, it would send a later test in the
    // same process to this test's directory instead of the game's own catalogue.
    void TearDown() override { Q::s_CatalogueFile.clear(); }

    // Marks the first launch as done. Without this flag or a saved progress record the hangar
    // leaves at once for the tutorial.
    void Launched() { run.engine().settings().SetInt(QuestManager::kFirstLaunchKey, 1); }
    // Loads the hangar; a first launch may leave it at once for the tutorial.
    void LoadHangar() {
        EXPECT_TRUE(run.LoadScene(kHangarSceneName));
        run.RunFrames(2);
    }
    // Loads the scene afresh on each call, so a reference from an earlier call must not be used
    // afterwards. The player must already count as known, through Launched() or a saved record, or
    // there is no manager to return.
    QuestManager& Open() {
        LoadHangar();
        QuestManager* manager = Manager();
        EXPECT_TRUE(manager) << "the hangar stays open";
        return *manager;
    }
    // Looks the manager up again on each call and gives null while another scene is active, which
    // lets a test poll it across a scene change.
    QuestManager* Manager() {
        ek::GameObject* object = run.engine().scene().Find(QuestManager::kObjectName);
        return object ? object->GetComponent<QuestManager>() : nullptr;
    }
    // Into the hangar view from the menu, its fades played.
    QuestManager& OpenHangarView(int32_t money) {
        // The flag and the money are in place before the scene loads, so the rows it offers are
        // judged against this sum.
        Launched();
        GameMoney::GetInstance().moneyArcade2 = money;
        QuestManager& hangar = Open();
        hangar.OnStart();
        // Both conditions are needed: the view has to be showing and the opening dialog has to be
        // over before a test may buy or tap.
        EXPECT_TRUE(run.RunUntil(
            [&] { return hangar.IsHangarShown() && hangar.iCurDialog == QuestManager::kNoDialog; },
            5, "the hangar view"));
        return hangar;
    }
    // Searches only the rows on offer, so a part that still waits for a free place gives null. The
    // lookup is repeated after each step because buying and repairing change the rows.
    static DetailScript* Row(QuestManager& hangar, const std::string& part) {
        for (DetailScript* row : hangar.detailManager->Offered())
            if (row->trainPart.Name == part) return row;
        return nullptr;
    }
    // The two conditions vary independently: the cover tells that the part cannot be had, for its
    // price or for want of a model, while the button is also switched off on uncovered rows as
    // long as a repair runs.
    static bool Usable(const DetailScript& row) {
        return !row.IsCovered() && row.buyButton->Interactable();
    }
    // Calls the manager's handler directly and so passes by the button's own state. That is how a
    // test can tap in the middle of a repair and see the manager itself refuse.
    void Buy(QuestManager& hangar, const std::string& part) {
        DetailScript* row = Row(hangar, part);
        // A fatal assertion in a helper leaves only the helper. The calling test runs on, so it
        // has to check the outcome of the purchase itself.
        ASSERT_NE(row, nullptr) << part;
        hangar.detailManager->OnClickDetail(*row, row->Y());
    }

    testsupport::GameHarness run;
};

// Neither the flag nor a progress record exists here. The test uses LoadHangar() and not Open(),
// because the hangar is expected to be left again and its manager with it.
TEST_F(HangarSceneTest, TheFirstLaunchGoesStraightToTheArcadeTutorialAndLaterOnesToTheMenu) {
    LoadHangar();
    EXPECT_EQ(run.engine().settings().GetInt(QuestManager::kFirstLaunchKey), 1);
    // The flag is checked first, then two more frames give the change to the play scene time to
    // finish.
    run.RunFrames(2);
    EXPECT_EQ(run.engine().scenes().ActiveName(), SceneFlow::kPlayScene);
    EXPECT_EQ(CurrentLevelInfo::Global().m_GlobalAskTypeLevel, CodesOfLevels::TutorialArcade);

    // The flag is written out before the process ends, so that the restarted game reads it and
    // takes this for a later launch.
    run.engine().settings().Save();
    run.EndProcess();
    run.StartEngine(testsupport::EngineOptions::Game());
    QuestManager& hangar = Open();
    EXPECT_TRUE(hangar.StartPanel->IsShown());
    EXPECT_EQ(ScreenFader::Find(run.engine().scene())->Alpha(), 0.0f) << "no fade on the menu";
    EXPECT_FALSE(hangar.IsHangarShown());
    EXPECT_TRUE(SceneFlow::s_bStartScreeenShown);
}

TEST_F(HangarSceneTest, APlayerWithAProgressRecordIsNotTakenForANewOne) {
    // Only the progress record is written, and Launched() is left out on purpose: the record alone
    // must keep the player out of the tutorial. The last check shows that the hangar then sets the
    // launch flag by itself.
    ASSERT_TRUE(GameMoney::SaveFile());
    QuestManager& hangar = Open();
    EXPECT_TRUE(hangar.StartPanel->IsShown());
    EXPECT_EQ(run.engine().scenes().ActiveName(), kHangarSceneName);
    EXPECT_EQ(run.engine().settings().GetInt(QuestManager::kFirstLaunchKey), 1);
}

TEST_F(HangarSceneTest, AReturnFromPlayOpensTheHangarViewOrTheMenuAsThePlaySceneAsked) {
    Launched();
    // The first opening after a start shows the menu whatever the play scene asked, so it is done
    // once before the loop. The passes below then count as returns from play.
    Open();
    for (const bool toMenu : {false, true}) {
        SceneFlow::s_bShowMainMenu = toMenu;
        QuestManager& hangar = Open();
        // OnStart() is not called here: with the flag false the hangar view has to open by itself
        // within the two frames of Open().
        EXPECT_EQ(hangar.IsHangarShown(), !toMenu);
        EXPECT_EQ(hangar.StartPanel->IsShown(), toMenu);
    }
    // With no name given, the hangar has picked the first unfinished locomotive and left its name
    // here. Loading the play scene empties it again.
    EXPECT_EQ(SceneFlow::s_szObjectName, "Quest2");
    ASSERT_TRUE(run.LoadScene(SceneFlow::kPlayScene));
    run.RunFrames(2);
    EXPECT_EQ(SceneFlow::s_szObjectName, "") << "the play session lets the hangar choose again";
}

TEST_F(HangarSceneTest, ABuyPaysRecordsAndCoversWhatTheMoneyLeftCannotPayForWithItsMargin) {
    // With 1000 in hand and a margin of 150, parts up to 850 are open, so Q2_Frame at 400 is
    // usable. After Q2_Wheels for 500 the limit is 500 - 150 = 350, and the same part is covered.
    QuestManager& hangar = OpenHangarView(1000);
    // The catalogue has four parts but only three are offered at a time. Q2_Firebox is the fourth
    // and gets its row once the first repair is done.
    ASSERT_EQ(hangar.detailManager->Offered().size(), 3u);
    EXPECT_TRUE(Usable(*Row(hangar, "Q2_Frame")));
    Buy(hangar, "Q2_Wheels");

    EXPECT_EQ(GameMoney::GetInstance().moneyArcade2, 500);
    EXPECT_TRUE(Q::FindGroup("Quest2")->Has("Q2_Wheels"));
    EXPECT_EQ(hangar.detailManager->Repaired().size(), 1u);
    EXPECT_TRUE(Row(hangar, "Q2_Frame")->IsCovered()) << "400 > 500 - 150";
    EXPECT_FALSE(Row(hangar, "Q2_Boiler")->IsCovered()) << "a free part is never covered";
    EXPECT_FALSE(Row(hangar, "Q2_Boiler")->buyButton->Interactable()) << "not during the repair";
    // Drops the state held in memory, so the next access has to read the saved file. The sum is
    // 500 there only if the purchase was written when it was made.
    RunState::Get().Reset(ResetScope::ReadSavesAgain);
    EXPECT_EQ(GameMoney::GetInstance().moneyArcade2, 500) << "saved at once";

    // This part is free and uncovered, so money cannot be the reason for the refusal: only the
    // running repair can.
    Buy(hangar, "Q2_Boiler");  // a tap during the repair
    EXPECT_FALSE(Q::FindGroup("Quest2")->Has("Q2_Boiler")) << "nothing is bought twice";

    // Stops 0.2 s before the repair is due to end, and the next 0.4 s carry the clock 0.2 s past
    // that point. The two checks thus hold the length of a repair to within 0.2 s on either side.
    run.RunFor(DetailManager::kSecondsToStartRepair + DetailManager::kSecondsOfRepair - 0.2);
    EXPECT_TRUE(hangar.detailManager->IsRepairing());
    run.RunFor(0.4);
    EXPECT_FALSE(hangar.detailManager->IsRepairing());
    EXPECT_TRUE(Usable(*Row(hangar, "Q2_Boiler")));
    EXPECT_TRUE(Row(hangar, "Q2_Frame")->IsCovered()) << "covered until the hangar is shown again";
    EXPECT_NE(Row(hangar, "Q2_Firebox"), nullptr) << "the next part is offered";
    // The finished repair brings up the engine driver's remark, and the button that starts a level
    // stays hidden until the dialog has been tapped through.
    EXPECT_EQ(hangar.CurrentDialog(), QuestManager::kAfterNewDetail);
    EXPECT_EQ(hangar.iCurDialog, 1);
    EXPECT_FALSE(hangar.startLevelButton->gameObject().ActiveSelf());
}

TEST_F(HangarSceneTest, AfterTheRemarkTheStoryGoesOnByOneLineAndEndsWhenItHasNoMore) {
    QuestManager& hangar = OpenHangarView(1000);
    // The free part is bought so that the money stays at 1000 and plays no role in the dialogs
    // that follow.
    Buy(hangar, "Q2_Boiler");
    // The remark comes only when the repair has ended, so tapping on earlier would not start from
    // it.
    ASSERT_TRUE(run.RunUntil([&] { return !hangar.detailManager->IsRepairing(); }, 10, "repair"));
    // The first tap replaces the remark by one story line, the second finds no further line and
    // closes the dialog, which brings the start button back.
    hangar.OnNextDialog();
    EXPECT_EQ(hangar.CurrentDialog(), "Dialog7.2");
    hangar.OnNextDialog();
    EXPECT_EQ(hangar.CurrentDialog(), "");
    EXPECT_TRUE(hangar.startLevelButton->gameObject().ActiveSelf());
    EXPECT_FALSE(hangar.bookButton->gameObject().ActiveSelf()) << "no medal won yet";

    const ek::Localization& i18n = run.engine().i18n();
    // Counts from 1 upwards until a phrase has no text. A gap in the numbering would end the story
    // early: with 1 to 12 present and 13 empty the count is 12.
    std::size_t lines = 0;
    while (!i18n.Translate(QuestManager::StoryPhraseAfterRepairs(lines + 1)).empty()) ++lines;
    EXPECT_GE(lines, 12u) << "a dozen lines of story";
    EXPECT_TRUE(i18n.Translate(QuestManager::StoryPhraseAfterRepairs(lines + 1)).empty());
}

TEST_F(HangarSceneTest, TheLastPartShowsTheMedalWhichTheNextTapHandsToTheBook) {
    // The progress has to be loaded before parts can be recorded in it. Recording three of the
    // four directly leaves only Q2_Boiler, which is free and can be bought with no money at all.
    Q::Deserialize();
    for (const char* part : {"Q2_Wheels", "Q2_Frame", "Q2_Firebox"})
        Q::AppendDetailAndSerialize("Quest2", part);
    QuestManager& hangar = OpenHangarView(0);
    Buy(hangar, "Q2_Boiler");
    // The medal appears after the repair, not at the tap, hence the wait on the object itself. Its
    // coming also replaces the usual remark, so the dialog is empty.
    ASSERT_TRUE(run.RunUntil([&] { return hangar.medalAnimation.Get() != nullptr; }, 10, "medal"));
    EXPECT_TRUE(Q::IsFinished("Quest2"));
    EXPECT_EQ(hangar.CurrentDialog(), "") << "no remark: the medal takes its place";
    // The tap that would otherwise move the dialog on takes the medal away and opens the book
    // button for use.
    hangar.OnNextDialog();
    EXPECT_FALSE(hangar.medalAnimation);
    EXPECT_TRUE(hangar.bookButton->Interactable());
    // The manager's handle turns false once the panel is gone. From here on detailManager must not
    // be used in this test.
    ASSERT_TRUE(run.RunUntil([&] { return !hangar.detailManager; }, 5, "the repair panel goes"));

    // The book is opened with Quest2 finished and Quest3 still without a part, the state in which
    // this medal object has to be active.
    hangar.ShowBook();
    EXPECT_TRUE(hangar.bookManager->isBookOpen());
    EXPECT_TRUE(hangar.bookManager->bookObject->Medal3UnderConstruct->ActiveSelf());
}

// What the hangar's silent audio was asked to play, by effect name.
std::vector<std::string> SoundsHeard(testsupport::GameHarness& run) {
    // The list grows from the start of the run and is not emptied by reading it, so a later call
    // returns the earlier sounds too, in the order they were played.
    ek::NullAudio& audio = run.Headless().SilentAudio();
    std::vector<std::string> names;
    for (ek::ClipId clip : audio.SoundsPlayed())
        names.push_back(audio.ClipPath(clip).stem().string());
    return names;
}

TEST_F(HangarSceneTest, ARepairIsHeardAndSoIsTheMedalOfAFinishedLocomotive) {
    Q::Deserialize();
    // Leaves one paid part and one free part, so the same run can show a purchase with its sound
    // and then a finishing repair without one.
    for (const char* part : {"Q2_Frame", "Q2_Firebox"}) Q::AppendDetailAndSerialize("Quest2", part);
    QuestManager& hangar = OpenHangarView(1000);
    EXPECT_TRUE(run.Headless().SilentAudio().IsMusicPlaying());
    Buy(hangar, "Q2_Wheels");
    EXPECT_EQ(SoundsHeard(run), std::vector<std::string>{"quest_buy"});
    // The second purchase has to wait for the end of the first repair, since a tap during a repair
    // is refused.
    ASSERT_TRUE(run.RunUntil([&] { return !hangar.detailManager->IsRepairing(); }, 10, "repair"));
    hangar.OnNextDialog();
    Buy(hangar, "Q2_Boiler");
    ASSERT_TRUE(run.RunUntil([&] { return hangar.medalAnimation.Get() != nullptr; }, 10, "medal"));
    // The boiler is free: no purchase sound for it, only the medal's.
    EXPECT_EQ(SoundsHeard(run), (std::vector<std::string>{"quest_buy", "medal"}));
}

TEST_F(HangarSceneTest, WithEffectsStoredOffARepairIsSilent) {
    // The setting is stored before the hangar opens, so the scene finds the effects switched off
    // from its first frame.
    run.engine().settings().SetInt("Sound", 0);
    QuestManager& hangar = OpenHangarView(1000);
    Buy(hangar, "Q2_Wheels");
    EXPECT_EQ(GameMoney::GetInstance().moneyArcade2, 500);  // bought, and not a sound
    EXPECT_TRUE(SoundsHeard(run).empty());
}

TEST_F(HangarSceneTest, TheMenusSettingsButtonOpensTheSettings) {
    Launched();
    Open();
    ek::GameObject* button =
        run.engine().scene().Find("Canvas/StartPanel/Window/Buttons/ButtonSettings");
    ASSERT_NE(button, nullptr);
    // Checked before the click, so that a button which is present but switched off fails here and
    // not later as a missing settings panel.
    ASSERT_TRUE(button->GetComponent<ek::Button>()->Interactable());
    button->GetComponent<ek::Button>()->OnPointerClick();
    run.RunFrames(1);
    ek::GameObject* settings = run.engine().scene().Find("Canvas/SettingsPanel");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->GetComponent<Screen>()->IsShown());
}

// A purchase and a changed setting come first, so that the checks at the end can tell a real reset
// from a state that was empty all along.
TEST_F(HangarSceneTest, TheResetInTheHangarsSettingsForgetsEverythingAndOpensTheHangarAnew) {
    QuestManager& hangar = OpenHangarView(1000);
    Buy(hangar, "Q2_Wheels");
    ASSERT_TRUE(Q::FindGroup("Quest2")->Has("Q2_Wheels"));
    ek::Scene& scene = run.engine().scene();
    scene.Find("Canvas/StartPanel/Window/Buttons/ButtonSettings")
        ->GetComponent<ek::Button>()
        ->OnPointerClick();
    SettingsScreen& settings = *scene.Find("Canvas/SettingsPanel")->GetComponent<SettingsScreen>();
    // Moving the volume by one step stores the key, without which the later HasKey check would
    // prove nothing.
    settings.StepMusicVolume(1);
    settings.AskReset();
    // The hangar is reloaded under the same scene name, so the name cannot show it. The load count
    // can, and it must rise by exactly one.
    const int loads = run.engine().scenes().LoadCount();
    scene.Find("Canvas/ResetProgressPanel/Window/ButtonResetSlot/ButtonReset")
        ->GetComponent<ek::Button>()
        ->OnPointerClick();
    run.RunFrames(2);
    EXPECT_EQ(run.engine().scenes().LoadCount(), loads + 1);
    EXPECT_EQ(GameMoney::GetInstance().moneyArcade2, 0);
    EXPECT_FALSE(run.engine().settings().HasKey("MusicVolume"));
    const Q::oneGroupProgress* group = Q::FindGroup("Quest2");
    // After the reset the group may be missing or be there and empty. Both mean that the part is
    // forgotten.
    EXPECT_TRUE(!group || !group->Has("Q2_Wheels"));
}

TEST_F(HangarSceneTest, ASolvedPackIsOfferedForReplayAndTheConfirmStartsItAfresh) {
    QuestManager& hangar = OpenHangarView(0);
    // With 15 stored as the level number of pack 1, its map button opens the replay question
    // instead of leaving the hangar.
    GameMoney::GetInstance().SetLevelNum(kLogicPack1, 15);
    // The kind and the pack are set before the write, because the snapshot's destination follows
    // from the level that is asked for.
    CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelLogic;
    CurrentLevelInfo::Global().m_iGlobalNumLevel = kLogicPack1;
    ASSERT_TRUE(SaveEnvelope::Write(LevelSerializer::GetDestination(), SaveKind::kLevelSnapshot, 1,
                                    "an old level"));
    // The level info goes back to its defaults, so the pack found in it at the end was put there
    // by the hangar and not left over from this preparation.
    CurrentLevelInfo::Global() = CurrentLevelInfo();

    hangar.OnMapButton2(kLogicPack1);
    EXPECT_FALSE(hangar.IsLeaving());
    EXPECT_TRUE(hangar.restartLogicPanel->IsShown());
    EXPECT_EQ(hangar.restartLogicText->Phrase(), "LevelLogic1.restart");
    // The confirm has to do three things: set the pack's level number to 0, remove the old
    // snapshot so that it cannot be resumed, and leave for the play scene.
    hangar.ToNextLevelWithRestartLogic();
    EXPECT_EQ(GameMoney::GetInstance().GetLevelNum(kLogicPack1), 0);
    EXPECT_FALSE(LevelSerializer::IsExist());
    EXPECT_EQ(SceneFlow::s_iLevelNumForRestart, -1);
    ASSERT_TRUE(
        run.RunUntil([&] { return run.engine().scenes().ActiveName() == SceneFlow::kPlayScene; }, 5,
                     "pack 1 starts"));
    EXPECT_EQ(CurrentLevelInfo::Global().m_iGlobalNumLevel, kLogicPack1);
}

TEST_F(HangarSceneTest, TheKeysMoveThroughTheMenuIntoTheMapAndEscapeClosesTheTopScreen) {
    Launched();
    QuestManager& hangar = Open();
    // Each key gets two frames, so that the press has been handled and its screen has opened or
    // closed before the next check.
    const auto key = [&](ek::Key k) {
        run.Input().Key(k);
        run.RunFrames(2);
    };
    key(ek::Key::Tab);  // the ring comes up on the first button: the map
    key(ek::Key::Enter);
    EXPECT_TRUE(hangar.logicMap->IsShown());
    EXPECT_FALSE(hangar.StartPanel->IsShown());
    key(ek::Key::Escape);
    EXPECT_FALSE(hangar.logicMap->IsShown());
    EXPECT_TRUE(hangar.StartPanel->IsShown()) << "the menu comes back";

    // Leaves the menu for the hangar view and waits for the dialog to be over, so the Escape that
    // follows meets the bare view with no screen or dialog on top.
    hangar.OnStart();
    ASSERT_TRUE(run.RunUntil(
        [&] { return hangar.iCurDialog == QuestManager::kNoDialog && hangar.IsHangarShown(); }, 5,
        "the hangar view"));
    key(ek::Key::Escape);
    EXPECT_TRUE(hangar.StartPanel->IsShown()) << "Escape in the hangar goes back to the menu";
}

// Each row names a button, where it is found, and the level kind and pack it must ask for. Only
// the two logic buttons on the map carry a pack; the others have to leave kNoPack.
TEST_F(HangarSceneTest, EveryWayOutOfTheMenuAndTheMapOpensItsLevelAndThePauseLeadsBack) {
    struct Way {
        const char* button;  // in the menu, or on the map
        bool onMap;
        CodesOfLevels kind;
        int32_t pack;
    };
    const std::vector<Way> ways = {
        {"ButtonArcade", false, CodesOfLevels::LevelArcade, CurrentLevelInfo::kNoPack},
        {"ButtonTutorialLogic", false, CodesOfLevels::TutorialLogic, CurrentLevelInfo::kNoPack},
        {"ButtonTutorialArcade", false, CodesOfLevels::TutorialArcade, CurrentLevelInfo::kNoPack},
        {"ButtonLogic1", true, CodesOfLevels::LevelLogic, kLogicPack1},
        {"ButtonLogic2", true, CodesOfLevels::LevelLogic, kLogicPack2},
        {"ButtonTutorialArcade", true, CodesOfLevels::TutorialArcade, CurrentLevelInfo::kNoPack},
    };
    Launched();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.button);
        QuestManager& hangar = Open();
        ASSERT_TRUE(hangar.StartPanel->IsShown());
        // The search is confined to the menu or the map, because ButtonTutorialArcade exists in
        // both and a search of the whole scene could press the wrong one.
        ek::GameObject* root = &hangar.StartPanel->gameObject();
        if (way.onMap) {
            hangar.ShowMap();
            root = &hangar.logicMap->gameObject();
        }
        ek::Button* button = nullptr;
        // Matches by name at whatever depth the button lies, so the layout of the panels may
        // change without breaking the test. A renamed button is caught by the check after the
        // loop.
        for (ek::Button* b : root->GetComponentsInChildren<ek::Button>())
            if (b->gameObject().Name() == way.button) button = b;
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
        ASSERT_TRUE(run.RunUntil(
            [&] { return run.engine().scenes().ActiveName() == SceneFlow::kPlayScene; }, 5,
            "the play scene"));
        EXPECT_EQ(CurrentLevelInfo::Global().m_GlobalAskTypeLevel, way.kind);
        EXPECT_EQ(CurrentLevelInfo::Global().m_iGlobalNumLevel, way.pack);
        // Returns through the play scene's own exit. The next pass then expects the menu to be
        // open, not the hangar view.
        run.engine().scene().FindComponent<MainCameraScript>(true)->ToAngar(true);
        ASSERT_TRUE(
            run.RunUntil([&] { return run.engine().scenes().ActiveName() == kHangarSceneName; }, 5,
                         "back in the hangar"));
    }
}

TEST_F(HangarSceneTest, ThePlaySceneHangarButtonShowsItsBadgeWhenTheMoneyPaysForARepair) {
    Launched();
    Q::Deserialize();
    // Records the 400 part and the free one. Had the free part been left, it would count as
    // affordable at any sum and the badge would show at once.
    for (const char* part : {"Q2_Frame", "Q2_Boiler"}) Q::AppendDetailAndSerialize("Quest2", part);
    Q::updateMinMoneyValue();  // left: 500 and 5000
    CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelArcade;
    // One short of the cheapest price. At exactly 500 the badge shows, so it holds back no margin,
    // unlike the covers in the hangar.
    GameMoney::GetInstance().moneyArcade2 = 499;
    ASSERT_TRUE(run.LoadScene(SceneFlow::kPlayScene));
    run.RunFrames(2);
    ButtonToHangar* button = run.engine().scene().FindComponent<ButtonToHangar>(true);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsBadgeShown()) << "the cheapest part left costs 500";
    GameMoney::GetInstance().moneyArcade2 = 500;
    // The sum is a plain field and changing it tells nobody, so the button has to be notified
    // before it looks again.
    button->NotifyChangeMoney();
    EXPECT_TRUE(button->IsBadgeShown());
    EXPECT_TRUE(button->m_Notice->ActiveSelf());

    button->m_Button->onClick.Invoke();
    // The play scene is still active during the first frames, and Manager() is null there, so it
    // is tested before it is used.
    ASSERT_TRUE(run.RunUntil([&] { return Manager() && Manager()->IsHangarShown(); }, 5,
                             "the hangar view, not its menu"));
}

TEST_F(HangarSceneTest, APartTheModelLacksIsOfferedButCannotBeRepaired) {
    // Replaces the fixture's catalogue before the hangar loads and reads it. Both parts cost 10
    // against 1000 in hand, so the cover on Q2_Chassis can only come from the model that lacks it.
    std::ofstream(Q::s_CatalogueFile) << R"({"Trains": [
      {"Name": "Quest2", "Medal": "Medals/Quest2", "parts": [
        {"Name": "Q2_Chassis", "Price": 10}, {"Name": "Q2_Wheels", "Price": 10}]},
      {"Name": "Quest3", "Medal": "Medals/Quest3", "parts": []}]})";
    QuestManager& hangar = OpenHangarView(1000);
    ASSERT_NE(Row(hangar, "Q2_Chassis"), nullptr);
    EXPECT_TRUE(Row(hangar, "Q2_Chassis")->IsCovered());
    EXPECT_TRUE(Usable(*Row(hangar, "Q2_Wheels")));
}

// At every shape from 21:9 to 9:16, either locomotive on the stand shows whole inside the window
// and clear of the repair panel: beside it in a wide window, above it in a tall or square one;
// the panel's part names stay at a readable size.
TEST_F(HangarSceneTest, TheLocomotiveShowsWholeBesideTheRepairPanelAtEveryShape) {
    const std::vector<ek::IVec2> screens = {{2560, 1080}, {1920, 1080}, {1280, 720},  {1440, 900},
                                            {1280, 1024}, {1024, 768},  {1000, 1000}, {1280, 1280},
                                            {768, 1024},  {720, 1280},  {480, 854}};
    for (const char* train : {"Quest2", "Quest3"}) {
        // A name set beforehand makes the hangar put this locomotive on the stand instead of
        // choosing one itself. It is emptied after each pass so that it does not leak into other
        // tests.
        SceneFlow::s_szObjectName = train;
        QuestManager& hangar = OpenHangarView(1000);
        ASSERT_TRUE(hangar.detailManager->gameObject().ActiveInHierarchy());
        for (const ek::IVec2 screen : screens) {
            SCOPED_TRACE(testing::Message() << train << " " << screen.x << " x " << screen.y);
            // The open scene is resized rather than loaded again, and two frames let the camera
            // and the layout follow before anything is measured.
            run.Headless().SetScreenSize(screen);
            run.RunFrames(2);
            ek::GameObject& cameraObject = *run.engine().scene().Find("Main Camera");
            const LocomotiveBox box = cameraObject.GetComponent<HangarWindowShape>()->Locomotive();
            // An empty box would pass all the bounds below, so the model's size is checked first.
            ASSERT_GT(box.high.x - box.low.x, 10.0f) << "the model on the stand is measured";
            const ek::Camera& camera = *cameraObject.GetComponent<ek::Camera>();
            // The limits start far outside any screen, so the first corner replaces them both.
            ek::Vec2 low(1e9f), high(-1e9f);
            // The three bits of i pick the low or high side on x, y and z: i = 5 gives high x, low
            // y, high z. All eight corners are needed, since under perspective any of them may be
            // the outermost on the screen.
            for (int i = 0; i < 8; ++i) {
                const ek::Vec3 at = camera.WorldToScreenPoint({(i & 1) ? box.high.x : box.low.x,
                                                               (i & 2) ? box.high.y : box.low.y,
                                                               (i & 4) ? box.high.z : box.low.z});
                low = glm::min(low, ek::Vec2(at));
                high = glm::max(high, ek::Vec2(at));
            }
            EXPECT_GE(low.x, 0.0f);
            EXPECT_GE(low.y, 0.0f);
            EXPECT_LE(high.x, static_cast<float>(screen.x));
            EXPECT_LE(high.y, static_cast<float>(screen.y));
            const ek::Rect panel =
                hangar.detailManager->gameObject().GetComponent<ek::RectTransform>()->ScreenRect(
                    screen);
            // Two rectangles are apart as soon as one side separates them, so a single true
            // comparison is enough. A locomotive that ends at x 790 is clear of a panel that
            // starts at 800, whatever their heights.
            const bool clear = high.x <= panel.x || high.y <= panel.y || low.y >= panel.Max().y ||
                               low.x >= panel.Max().x;
            // The names of the parts are drawn no smaller than texts are ever drawn, so they
            // keep their lines (the panel is scaled down in the tall layout).
            const ek::GameObject& panelObject = hangar.detailManager->gameObject();
            // A text of size 32 is shrunk first by the panel's own scale and then by the canvas
            // factor: with 0.5 and 1 it is drawn 16 pixels high. The tolerance below takes up
            // rounding.
            const float drawn =
                32.0f * panelObject.LocalScale().x *
                panelObject.GetComponent<ek::RectTransform>()->RootCanvas()->ScaleFactor(screen);
            EXPECT_GE(drawn, run.engine().ui().MinimumTextPixels() - 0.01f);
            EXPECT_TRUE(clear) << "the locomotive from " << low.x << ", " << low.y << " to "
                               << high.x << ", " << high.y << "; the panel from " << panel.x << ", "
                               << panel.y;
        }
        SceneFlow::s_szObjectName.clear();
    }
}

// The camera frames the locomotive for the window's shape from the framing's side, and the
// repair panel and the engine driver's box lie wholly inside the window, in the shape the hangar
// opened in and after the window is resized to the other one.
TEST(HangarWindowShape, TheHangarIsFramedForTheWindowAndFollowsItsResizing) {
    const ek::IVec2 wide{1280, 720}, tall{720, 1280};
    // Each pass builds its own harness, because the hangar has to open in the first shape and not
    // merely be resized to it. That is also why the test does without the fixture, whose engine is
    // already running.
    for (const auto& [first, then] : {std::pair{wide, tall}, std::pair{tall, wide}}) {
        testsupport::GameHarness harness("");
        testsupport::EngineOptions options = testsupport::EngineOptions::Game();
        options.headless.screenSize = first;
        ek::Engine& engine = harness.StartEngine(options);
        engine.settings().SetInt(QuestManager::kFirstLaunchKey, 1);
        ASSERT_TRUE(harness.LoadScene(kHangarSceneName));
        for (const ek::IVec2 screen : {first, then}) {
            SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
            harness.Headless().SetScreenSize(screen);
            engine.RunFrames(2);
            // The casts matter: in whole numbers 1280 / 720 would be 1 and 720 / 1280 would be 0,
            // instead of about 1.78 and 0.56.
            const HangarFraming framing =
                HangarFramingFor(static_cast<float>(screen.x) / static_cast<float>(screen.y));
            ek::GameObject* camera = engine.scene().Find("Main Camera");
            ASSERT_TRUE(camera);
            // Seen from the framing's side, no nearer and through no narrower a lens: further
            // back or wider only where the locomotive needs it beside the panel.
            const CameraRotateController& orbit = *camera->GetComponent<CameraRotateController>();
            // Only the turn must match the framing. Distance and lens are lower bounds, since the
            // camera may back off or widen to fit the locomotive in.
            EXPECT_NEAR(orbit.x, framing.turn, 0.01f);
            EXPECT_GE(orbit.distance, framing.distance - 0.01f);
            EXPECT_GE(camera->GetComponent<ek::Camera>()->FieldOfView(),
                      framing.fieldOfView - 0.01f);
            ek::GameObject& canvas = *engine.scene().Find("Canvas");
            for (const char* name : {"RepairDetails", "PanelDialog"}) {
                ek::GameObject* panel = canvas.Find(name);
                ASSERT_TRUE(panel) << name;
                const ek::Rect rect = panel->GetComponent<ek::RectTransform>()->ScreenRect(screen);
                EXPECT_GE(rect.x, 0.0f) << name;
                EXPECT_GE(rect.y, 0.0f) << name;
                EXPECT_LE(rect.x + rect.width, screen.x) << name;
                EXPECT_LE(rect.y + rect.height, screen.y) << name;
            }
        }
    }
}

TEST(HangarWindowShape, AFramingForEveryWindowShape) {
    const auto distance = [](float aspect) { return HangarFramingFor(aspect).distance; };
    // The framing is held constant beyond both ends: 21:9 (about 2.33) gives the distance of 16:9,
    // and 0.3 that of 9:16. Between them the distance grows as the window narrows, with the square
    // strictly in the middle.
    EXPECT_FLOAT_EQ(distance(21.0f / 9.0f), distance(16.0f / 9.0f));
    EXPECT_FLOAT_EQ(distance(0.3f), distance(9.0f / 16.0f));
    const float square = distance(1.0f);
    EXPECT_GT(square, distance(16.0f / 9.0f));
    EXPECT_LT(square, distance(9.0f / 16.0f));
    // The wide view is the one the hangar has always had.
    const HangarFraming wide = HangarFramingFor(16.0f / 9.0f);
    EXPECT_FLOAT_EQ(wide.distance, 18.0f);
    EXPECT_FLOAT_EQ(wide.fieldOfView, 45.0f);
    // However tall the window, the camera never orbits down under the floor.
    for (const float aspect : {16.0f / 9.0f, 1.0f, 9.0f / 16.0f}) {
        const HangarFraming f = HangarFramingFor(aspect);
        // The height of a camera 6 units from its target at the lowest tilt, which is given in
        // degrees. For example, a target at 2 with a tilt of -10 leaves it near 0.96, above the
        // limit of 0.2.
        const float lowest = f.targetHeight + 6.0f * std::sin(glm::radians(f.lowestTilt));
        EXPECT_GT(lowest, 0.2f) << aspect;
    }
}

}  // namespace
}  // namespace keel
