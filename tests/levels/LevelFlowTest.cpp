// The scene flow of the play scene: the back key, the one-way next-level door, restarts, the
// full reset, leaving for the hangar, saving on losing focus, and the restart loss text.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "levels/LevelFlowTestKit.h"
#include "platform/core/SettingsStore.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/RunState.h"
#include "screens/TextOnRestartLevel.h"

namespace keel::flowtest {
namespace {

namespace fs = std::filesystem;

// An unset handle gives a readable placeholder, so a missing text shows up as a failed comparison
// instead of a crash.
std::string TextOf(const ek::Handle<ek::Text>& text) {
    return text ? text->GetText() : "<no text>";
}

class LevelFlowTest : public LevelFlowFixture {
  protected:
    // An arcade attempt that earned 500 and sent 3 ships since the level began at stage 3.
    void ArcadeAttempt() {
        GameMoney& money = GameMoney::GetInstance();
        // The "InBegLevel" fields hold the state a restart goes back to, so after one the money is
        // 1000 and the ship count 2.
        money.moneyArcadeInBegLevel = 1000;
        money.moneyArcade2 = 1500;
        money.shipCountArcadeInBegLevel = 2;
        money.shipCountArcade2 = 5;
        money.levelInsideLevelArcade2 = 3;
    }
    std::string RestartText() {
        return flow().restartLevelPanelInside->gameObject().GetComponent<ek::Text>()->GetText();
    }
};

// ---- the back key ----

TEST_F(LevelFlowTest, BackKeyClosesWhatIsOpenFirstAndOtherwiseOpensThePause) {
    // Each case brings the scene into one state with open, gets a single back press, and then runs
    // check. The expectation is that the press acts on the topmost thing alone.
    struct Case {
        const char* what;
        CodesOfLevels kind;
        std::function<void()> open;
        std::function<void()> check;  // after one press
    };
    // The lambdas call flow() and the other accessors only when they run. That matters because
    // Play sets up the scene anew for each case, and an object fetched here would belong to an
    // earlier one.
    const std::vector<Case> cases = {
        {"nothing open: the pause opens", CodesOfLevels::LevelArcade, [] {},
         [&] {
             EXPECT_TRUE(flow().IsPauseShown());
             EXPECT_EQ(TimeScale(), 0.0f);
             EXPECT_TRUE(InputBlocked());
         }},
        {"pause: resumes", CodesOfLevels::LevelArcade, [&] { flow().ToSettings(); },
         [&] {
             EXPECT_FALSE(flow().IsPauseShown());
             EXPECT_EQ(TimeScale(), 1.0f);
             EXPECT_FALSE(InputBlocked());
         }},
        {"restart confirmation: closes it, the pause stays", CodesOfLevels::LevelArcade,
         [&] {
             // Two layers are open here, the confirmation above the pause. The press takes off
             // only the upper one, so time stays frozen.
             flow().ToSettings();
             flow().ButtonRestartevelInPausePanel();
         },
         [&] {
             EXPECT_FALSE(flow().IsRestartConfirmationShown());
             EXPECT_TRUE(flow().IsPauseShown());
             EXPECT_EQ(TimeScale(), 0.0f);
         }},
        {"send-ship panel: its cancel", CodesOfLevels::LevelArcade,
         [&] { exchangePanel().ShowPanel(false); },
         [&] {
             EXPECT_FALSE(exchangePanel().IsShown());
             // The press that cancels the panel must not go on to open the pause as well.
             EXPECT_FALSE(flow().IsPauseShown());
             EXPECT_EQ(TimeScale(), 1.0f);
         }},
        {"next level: its button", CodesOfLevels::LevelLogic,
         [&] { flow().ToNextLevel(true, "LevelLogic1.finish"); },
         [&] {
             // The press does what a click on the button does: leaving begins at once and the
             // button is locked, but the scene changes only after the fade, which 1.2 seconds
             // cover.
             EXPECT_TRUE(flow().IsLeaving());
             EXPECT_FALSE(flow().buttonNextLevel->Interactable());
             RunSeconds(1.2);
             EXPECT_EQ(ActiveScene(), kHangar);
         }},
        {"game over: its restart button", CodesOfLevels::LevelArcade,
         [&] {
             ArcadeAttempt();
             flow().ToGameOver(false);
         },
         [&] {
             EXPECT_TRUE(flow().IsLeaving());
             EXPECT_FALSE(gameover().buttonRestart->Interactable());
             // The attempt's 500 is taken back at the press, 1500 to 1000, before the fade has
             // run.
             EXPECT_EQ(GameMoney::GetInstance().moneyArcade2, 1000);
             // A restart loads the play scene again, so the scene's name alone would not show it;
             // the load count does.
             const int loads = Loads();
             RunSeconds(1.2);
             EXPECT_EQ(Loads(), loads + 1);
             EXPECT_EQ(ActiveScene(), SceneFlow::kPlayScene);
         }},
        {"an ad is showing: nothing", CodesOfLevels::LevelArcade,
         [&] {
             GameMoney::GetInstance().levelArcade2 = 1;  // the rescue is always offered
             // The rescue can show an ad only if one has been loaded, so the load is completed
             // before the game is over.
             ads_->FinishLoad();
             flow().ToGameOver(false);
             gameover().OnClickAds();
             ASSERT_TRUE(AdManager::IsShowing());
         },
         [&] {
             // A press meant for the ad must not reach the restart button underneath, which would
             // throw the attempt away.
             EXPECT_TRUE(flow().IsGameOverShown());
             EXPECT_FALSE(flow().IsLeaving());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Money, level and flow flags live outside the scene, so they are cleared before each
        // case; otherwise the 1500 earned in one case would be there in the next.
        RunState::Get().Reset(ResetScope::ReadSavesAgain);
        Play(c.kind, kLogicPack1);
        c.open();
        // One frame passes so that the state just opened and the key press do not fall into the
        // same frame.
        engine().RunFrames(1);
        Back();
        c.check();
    }
}

TEST_F(LevelFlowTest, EachBackPressActsOnce) {
    Play(CodesOfLevels::LevelArcade);
    Back();
    EXPECT_TRUE(flow().IsPauseShown());
    Back();
    EXPECT_FALSE(flow().IsPauseShown());
    engine().RunFrames(3);  // no press: nothing happens
    EXPECT_FALSE(flow().IsPauseShown());
    Back();
    EXPECT_TRUE(flow().IsPauseShown());
}

// ---- the next-level door ----

TEST_F(LevelFlowTest, NextLevelIsAOneWayDoor) {
    Play(CodesOfLevels::LevelLogic, kLogicPack1);
    // A snapshot has to exist beforehand, or its absence after ToNextLevel would show nothing.
    WriteSnapshot();
    flow().ToNextLevel(true, "LevelLogic1.finish");
    ASSERT_TRUE(flow().IsNextLevelShown());
    EXPECT_EQ(TextOf(flow().nextLevelText), "You have solved every puzzle of pack 1!");
    EXPECT_FALSE(LevelSerializer::IsExist());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(InputBlocked());

    // Later calls change nothing: not the text, not where the button goes.
    flow().ToNextLevel(false, "LevelArcade.finish");
    EXPECT_EQ(TextOf(flow().nextLevelText), "You have solved every puzzle of pack 1!");
    EXPECT_TRUE(flow().toQuestScene);
    // Every other way out is tried while the next-level panel is up. Each must be refused, since
    // the level is already finished and its snapshot deleted.
    flow().ToGameOver(false);
    flow().ToSettings();
    flow().ToAngar(false);
    flow().ProcessRestartLevel(false);
    EXPECT_FALSE(flow().IsGameOverShown());
    EXPECT_FALSE(flow().IsPauseShown());
    EXPECT_FALSE(flow().IsLeaving());
    // Losing focus does not bring back the finished level's snapshot.
    LoseFocus();
    EXPECT_FALSE(LevelSerializer::IsExist());

    // Leaving is requested once and then again by two back presses and a second click during the
    // fade. Exactly one load may come of it, or the scene would be loaded twice.
    const int loads = Loads();
    flow().ButtonNextLevel(false);
    EXPECT_TRUE(flow().IsLeaving());
    Back();
    Back();
    flow().ButtonNextLevel(false);
    EXPECT_EQ(ActiveScene(), SceneFlow::kPlayScene);  // the fade runs first
    RunSeconds(1.2);
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_EQ(ActiveScene(), kHangar);
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(LevelFlowTest, APacksEndOffersTheNextPackOrTheMenu) {
    // The offer counts only if the button's parent is active and the button itself can be used;
    // checking the button alone would miss a hidden parent.
    const auto offered = [this] {
        const ek::Button* pack = flow().buttonNextPack.Get();
        return pack && pack->gameObject().Parent()->ActiveSelf() && pack->IsUsable();
    };
    // Returns the phrase key and not the translated text, so the check does not depend on the
    // language.
    const auto firstButton = [this] {
        return flow()
            .buttonNextLevel->gameObject()
            .Find("Text")
            ->GetComponent<ek::LocalizedText>()
            ->Phrase();
    };
    // Pack 2 done as well: only the menu.
    GameMoney::GetInstance().SetLevelNum(kLogicPack2, 20);
    Play(CodesOfLevels::LevelLogic, kLogicPack1);
    flow().ToNextLevel(true, "LevelLogic1.finish");
    EXPECT_FALSE(offered());
    EXPECT_EQ(firstButton(), "NextLevel.menu");
    // The method must refuse by itself when no pack is on offer, not merely rely on the button
    // being hidden.
    flow().ButtonNextPack();
    EXPECT_FALSE(flow().IsLeaving());

    // At level 3 pack 2 is unfinished, so it is offered now. Play runs again first because a
    // next-level panel, once shown, cannot be changed.
    GameMoney::GetInstance().SetLevelNum(kLogicPack2, 3);
    Play(CodesOfLevels::LevelLogic, kLogicPack1);
    flow().ToNextLevel(true, "LevelLogic1.finish");
    ASSERT_TRUE(offered());
    const int loads = Loads();
    flow().ButtonNextPack();
    EXPECT_TRUE(flow().IsLeaving());
    RunSeconds(1.2);
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_EQ(ActiveScene(), SceneFlow::kPlayScene);
    // The next pack runs in the same play scene; what tells it apart is the pack number, which
    // must have moved on along with the load.
    EXPECT_EQ(CurrentLevelInfo::Global().m_iGlobalNumLevel, kLogicPack2);
}

TEST_F(LevelFlowTest, NextLevelAfterTimeoutWaitsGameTimeAndNamesTheFinishedArcadeLevel) {
    GameMoney::GetInstance().levelArcade2 = 4;  // the driver has already moved on
    Play(CodesOfLevels::LevelArcade);
    flow().ToNextLevelAfterTimeout(2.0f, false, "LevelArcade.finish");
    // Only running game time counts towards the 2.0 seconds. 1.5 pass, then 3.0 seconds under the
    // pause add nothing, and 0.7 more make 2.2, so the panel is up.
    RunSeconds(1.5);
    EXPECT_FALSE(flow().IsNextLevelShown());
    flow().ToSettings();  // frozen: the wait stands still
    RunSeconds(3.0);
    EXPECT_FALSE(flow().IsNextLevelShown());
    flow().ButtonResume();
    RunSeconds(0.7);
    ASSERT_TRUE(flow().IsNextLevelShown());
    // The stored level is already 4 when the text is made, so the finished one is named as 4 - 1 =
    // 3.
    EXPECT_EQ(TextOf(flow().nextLevelText), "Arcade level 3 is complete!");
    EXPECT_FALSE(flow().toQuestScene);
}

// ---- restarts ----

TEST_F(LevelFlowTest, PauseOffersTheRestartOnlyOutsideTutorialsAndWhenTheParameterAllows) {
    struct Case {
        CodesOfLevels kind;
        int32_t par18_3;
        bool offered;
    };
    const std::vector<Case> cases = {
        {CodesOfLevels::LevelLogic, 1, true},      {CodesOfLevels::LevelArcade, 1, true},
        {CodesOfLevels::LevelArcade, 0, false},    {CodesOfLevels::TutorialLogic, 1, false},
        {CodesOfLevels::TutorialArcade, 1, false},
    };
    for (const Case& c : cases) {
        // The kind of level times ten plus the parameter gives each row its own number in a
        // failure message.
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + c.par18_3);
        // The parameter is set for every row before the level starts, since the value left by the
        // row before would otherwise carry over.
        ConfigSingleton::GetInstance().par18[3] = c.par18_3;
        Play(c.kind, kLogicPack1);
        flow().ToSettings();
        EXPECT_EQ(flow().buttonRestart->ActiveSelf(), c.offered);
        EXPECT_FALSE(flow().panelHideRestart->ActiveSelf());
    }
}

TEST_F(LevelFlowTest, LogicRestartIsImmediateAndKeepsTheLevel) {
    GameMoney::GetInstance().SetLevelNum(kLogicPack1, 3);
    Play(CodesOfLevels::LevelLogic, kLogicPack1);
    WriteSnapshot();
    const int loads = Loads();
    flow().ToSettings();
    flow().ButtonRestartevelInPausePanel();
    // A logic restart costs no money and no ships, so nothing is asked and the fade starts from
    // the pause panel directly.
    EXPECT_FALSE(flow().IsRestartConfirmationShown());
    EXPECT_TRUE(flow().IsLeaving());
    // The snapshot goes at the click and not at the reload; otherwise the new attempt could resume
    // from the old one.
    EXPECT_FALSE(LevelSerializer::IsExist());
    // Minimising during the fade must not write the thrown-away attempt back.
    LoseFocus();
    EXPECT_FALSE(LevelSerializer::IsExist());
    RunSeconds(1.2);
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_EQ(ActiveScene(), SceneFlow::kPlayScene);
    EXPECT_EQ(GameMoney::GetInstance().GetLevelNum(kLogicPack1), 3);
}

TEST_F(LevelFlowTest, ArcadeRestartTellsAndTakesBackWhatTheAttemptEarned) {
    Play(CodesOfLevels::LevelArcade);
    ArcadeAttempt();
    WriteSnapshot();
    flow().ToSettings();
    flow().ButtonRestartevelInPausePanel();
    ASSERT_TRUE(flow().IsRestartConfirmationShown());
    // The amounts are differences from the start of the level: 1500 - 1000 = 500 dollars and 5 - 2
    // = 3 ships. Until the player confirms, nothing is taken back.
    EXPECT_EQ(RestartText(),
              "\nYou lose the $500 earned in this level\n"
              "Ships sent in this level no longer count: 3");
    EXPECT_FALSE(flow().IsLeaving());

    flow().ButtonRestartLevel();
    // All the progress is rolled back before the fade ends. The count of restarts goes up by one
    // and the stage inside the level returns from 3 to 0.
    const GameMoney& money = GameMoney::GetInstance();
    EXPECT_EQ(money.moneyArcade2, 1000);
    EXPECT_EQ(money.shipCountArcade2, 2);
    EXPECT_EQ(money.countRestartArcadeLevel, 1);
    EXPECT_EQ(money.levelInsideLevelArcade2, 0);
    EXPECT_FALSE(LevelSerializer::IsExist());
    RunSeconds(1.2);
    EXPECT_EQ(ActiveScene(), SceneFlow::kPlayScene);
}

TEST_F(LevelFlowTest, LossTextHasALineForEachThingARestartTakesBack) {
    struct Case {
        int32_t money;  // earned since the level began
        int32_t ships;
        const char* text;
    };
    // The sign of the money picks the sentence, and a zero leaves its line out, so a restart that
    // costs nothing gives an empty text. Each line begins with its own line break, and amounts get
    // a thousands separator.
    const std::vector<Case> cases = {
        {0, 0, ""},
        {500, 0, "\nYou lose the $500 earned in this level"},
        {-1200, 0, "\nYou get back the $1,200 this level cost you"},
        {0, 2, "\nShips sent in this level no longer count: 2"},
        {25000, 4,
         "\nYou lose the $25,000 earned in this level\nShips sent in this level no longer count: "
         "4"},
    };
    Play(CodesOfLevels::LevelArcade);
    GameMoney& money = GameMoney::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        money.moneyArcadeInBegLevel = 3000;
        // The row's amount is added to a start of 3000, so -1200 leaves 1800, a level that cost
        // more than it earned.
        money.moneyArcade2 = 3000 + c.money;
        money.shipCountArcadeInBegLevel = 1;
        money.shipCountArcade2 = 1 + c.ships;
        EXPECT_EQ(TextOnRestartLevel::ComposeText(engine().i18n(), money), c.text);
    }
}

// ---- the full reset ----

TEST_F(LevelFlowTest, FullResetDeletesEverySnapshotAndSettingAndRewritesTheProgress) {
    Play(CodesOfLevels::LevelArcade);
    GameMoney& money = GameMoney::GetInstance();
    // Money, level and pack 2 are moved away from their starting values and saved, so that the
    // values read back later can only come from the reset.
    money.moneyArcade2 = 777;
    money.levelArcade2 = 6;
    money.SetLevelNum(kLogicPack2, 9);
    ASSERT_TRUE(GameMoney::SaveFile());
    // The list mixes files that must go with one that must stay. Backups count as well, even one
    // for pack 7 that has no main file beside it, while notes.txt is not the game's own and is
    // left alone.
    for (const char* name : {"save_level_arcade.dat", "save_level_logic_1.dat",
                             "save_level_logic_2.dat", "save_level_logic_2.dat.bak",
                             "save_level_logic_7.dat.bak", "notes.txt", "quest_progress.dat"})
        dir_.Write(std::string("data/") + name, "x");
    engine().settings().SetInt("Tut2Bon", 1);
    engine().settings().SetInt("Sound", 0);
    // The settings are saved first, so the reset has to clear the file on disk and not only the
    // values in memory.
    ASSERT_TRUE(engine().settings().Save());

    flow().restartGame();
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir_ / "data"))
        left.push_back(entry.path().filename().string());
    for (const std::string& name : left) EXPECT_FALSE(name.starts_with("save_level_")) << name;
    EXPECT_TRUE(fs::exists(dir_ / "data/notes.txt"));
    EXPECT_FALSE(fs::exists(dir_ / "data/quest_progress.dat")) << "the repairs go too";

    RunState::Get().Reset(ResetScope::ReadSavesAgain);  // read back what was written
    const GameMoney& stored = GameMoney::GetInstance();
    EXPECT_EQ(stored.moneyArcade2, 0);
    EXPECT_EQ(stored.levelArcade2, 1);
    EXPECT_EQ(stored.GetLevelNum(kLogicPack1), 0);
    EXPECT_EQ(stored.GetLevelNum(kLogicPack2), 0);
    // A second store reads the same file, because the engine's own store could look empty while
    // the old keys were still on disk.
    ek::SettingsStore settings(engine().settings().File());
    settings.Load();
    EXPECT_FALSE(settings.HasKey("Tut2Bon"));
    EXPECT_FALSE(settings.HasKey("Sound"));

    RunSeconds(0.05);  // at once, without a fade
    EXPECT_EQ(ActiveScene(), kHangar);
    EXPECT_EQ(TimeScale(), 1.0f);
}

// ---- leaving for the hangar, pausing ----

TEST_F(LevelFlowTest, ToAngarSavesTheLevelAndLeavesThroughTheFader) {
    Play(CodesOfLevels::LevelLogic, kLogicPack1);
    SceneFlow::SetHangarSceneName("NoSuchScene");
    flow().ToAngar(true);  // refused before anything changes
    EXPECT_FALSE(flow().IsLeaving());
    EXPECT_FALSE(LevelSerializer::IsExist());
    EXPECT_EQ(TimeScale(), 1.0f);

    SceneFlow::SetHangarSceneName(kHangar);
    flow().ToAngar(true);
    // Time stands still during the fade, and the level and the progress are already on disk before
    // the scene changes. Closing the game in mid-fade therefore loses nothing.
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(LevelSerializer::IsExist());
    EXPECT_TRUE(fs::exists(GameMoney::GetDestination()));
    EXPECT_TRUE(SceneFlow::s_bShowMainMenu);
    // After 0.5 seconds the fade is still running; another 0.7 bring the total to the 1.2 seconds
    // after which the hangar is there.
    RunSeconds(0.5);
    EXPECT_EQ(ActiveScene(), SceneFlow::kPlayScene);
    RunSeconds(0.7);
    EXPECT_EQ(ActiveScene(), kHangar);
}

TEST_F(LevelFlowTest, LosingFocusSavesTheLevelAndTheProgress) {
    Play(CodesOfLevels::LevelLogic, kLogicPack2);
    ASSERT_FALSE(LevelSerializer::IsExist());
    LoseFocus();
    EXPECT_TRUE(LevelSerializer::IsExist());
    // The snapshot's name follows the pack being played, so packs 1 and 2 do not overwrite each
    // other's unfinished level.
    EXPECT_EQ(LevelSerializer::GetDestination().filename(), "save_level_logic_2.dat");
    // Reads the snapshot back: a file that exists but holds no pieces would not count as a saved
    // level.
    EXPECT_FALSE(LevelSerializer::UnSerialize()->fieldInfo.at(0).m_listCargos.empty());
    EXPECT_TRUE(fs::exists(GameMoney::GetDestination()));

    // The snapshot just written is deleted, so that a write on regaining focus would show up as a
    // new file.
    LevelSerializer::RemoveLevelSave();
    Headless().QueueEvents({false, false, true});  // back in front: nothing is written
    engine().RunFrames(1);
    EXPECT_FALSE(LevelSerializer::IsExist());
}

TEST_F(LevelFlowTest, LosingFocusPausesPlayButNeverCoversAnotherScreen) {
    Play(CodesOfLevels::LevelLogic, kLogicPack1);
    LoseFocus();
    EXPECT_TRUE(flow().IsPauseShown());
    EXPECT_EQ(TimeScale(), 0.0f);
    Headless().QueueEvents({false, false, true});
    engine().RunFrames(1);
    EXPECT_TRUE(flow().IsPauseShown()) << "the player resumes when ready";
    flow().ButtonResume();

    // The next-level panel is on screen when focus is lost this time. A pause on top of it would
    // hide the only way onward.
    flow().ToNextLevel(true, "LevelLogic1.finish");
    LoseFocus();
    EXPECT_FALSE(flow().IsPauseShown());
    EXPECT_TRUE(flow().IsNextLevelShown());
}

TEST_F(LevelFlowTest, AppendMoneyShowsAndSavesIt) {
    Play(CodesOfLevels::LevelArcade);
    ek::Text& text =
        *engine().scene().Find(MainCameraScript::kMoneyTextPath)->GetComponent<ek::Text>();
    GameMoney::GetInstance().moneyArcade2 = 5;
    flow().appendMoney();
    // The call adds 10,000 to the 5 already there, and the text on screen follows at once.
    EXPECT_EQ(text.GetText(), "$10,005");
    // Dropping the state and reading the saves again shows that the new sum reached the file, not
    // just the running game.
    RunState::Get().Reset(ResetScope::ReadSavesAgain);
    EXPECT_EQ(GameMoney::GetInstance().moneyArcade2, 10005);
}

TEST(LevelFlowPhrases, AreTranslatedInEveryLanguage) {
    const std::vector<std::pair<const char*, const char*>> phrases = {
        {"Pause.title", ""},
        {"Pause.text", ""},
        {"Pause.resume", ""},
        {"Pause.restart", ""},
        {"Pause.hangar", ""},
        {"Pause.exit", ""},
        {"RestartLevel.title", ""},
        {"RestartLevel.text", ""},
        {"RestartLevel.confirm", ""},
        {"RestartLevel.cancel", ""},
        {"RestartLevel.money.incr", "{p1}"},
        {"RestartLevel.money.decr", "{p1}"},
        {"RestartLevel.ships", "{p1}"},
        {"RestartLevel.details", ""},
        {"NextLevel.title", ""},
        {"NextLevel.button", ""},
        {"GameOver.title", ""},
        {"GameOver.text", ""},
        {"GameOver.restart", ""},
        {"GameOver.rescue", ""},
        {"GameOver.noAd", ""},
        {"LevelArcade.finish", "{}"},
        {"Tutorial1logic.finish", ""},
        {"Tutorial1arcade.finish", ""},
    };
    // The list of languages comes from the game itself, so a newly added language is covered
    // without a change here.
    for (const std::string& language : ek::Localization::Languages()) {
        std::ifstream in(std::string(EVENKEEL_ASSET_DIR) + "/i18n/" + language + ".json");
        const nlohmann::json table = nlohmann::json::parse(in);
        for (const auto& [name, placeholder] : phrases) {
            // This has to be an ASSERT: reading a missing key from a const JSON object with [] is
            // undefined behaviour, so the test must stop before the lookup below.
            ASSERT_TRUE(table.contains(name)) << language << ": " << name;
            const std::string text = table[name].get<std::string>();
            EXPECT_FALSE(text.empty()) << language << ": " << name;
            // A translation that lost its placeholder would still display, but without the amount,
            // the ship count or the level number.
            EXPECT_NE(text.find(placeholder), std::string::npos) << language << ": " << name;
        }
    }
}

// ---- the loss text before the translations are there ----

class LevelFlowLateTranslationsTest : public LevelFlowTest {
  protected:
    // Points the game at a temporary asset folder, whose language files the test can add while the
    // game is running.
    fs::path AssetDir() const override { return assets_.Path(); }
    // The English table must be in place before the base SetUp runs. It holds a single phrase and
    // none of the loss texts, which leaves the restart panel waiting.
    void SetUp() override {
        fs::create_directories(assets_ / "i18n");
        assets_.Write("i18n/English.json", R"({"Pause.title": "Paused"})");
        LevelFlowTest::SetUp();
    }
    ek::test::TempDir assets_;
};

TEST_F(LevelFlowLateTranslationsTest, LossTextFillsItselfInOnceTheTranslationsArrive) {
    Play(CodesOfLevels::LevelArcade);
    ArcadeAttempt();
    flow().ToSettings();
    flow().ButtonRestartevelInPausePanel();
    // With the phrases missing the text stays empty, so the player does not see raw phrase keys,
    // and the panel remembers that it still has to fill it in.
    EXPECT_EQ(RestartText(), "");
    EXPECT_TRUE(flow().restartLevelPanelInside->IsWaitingForTranslations());
    RunSeconds(1.0);  // still nothing to show
    EXPECT_EQ(RestartText(), "");

    // The phrase names describe what the restart does to the money, not what the attempt did.
    // Having earned 500, the player loses it on a restart, so "decr" is the one expected below and
    // "incr" is for a level that cost money.
    assets_.Write("i18n/Russian.json", R"({"RestartLevel.money.incr": "Вернётся {p1}",)"
                                       R"( "RestartLevel.money.decr": "Потеряете {p1}",)"
                                       R"( "RestartLevel.ships": "Суда: {p1}"})");
    // Changing the language brings in the table just written. Nobody tells the panel to refresh;
    // it has to notice the phrases by its own repeated check.
    ASSERT_TRUE(engine().i18n().SetCurrentLanguage("Russian"));
    RunSeconds(0.6);  // the game is frozen: the check runs on real time
    EXPECT_EQ(RestartText(), "\nПотеряете $500\nСуда: 3");
    // Once the text is filled in the waiting ends, so the check does not go on for as long as the
    // panel is open.
    EXPECT_FALSE(flow().restartLevelPanelInside->IsWaitingForTranslations());
}

}  // namespace
}  // namespace keel::flowtest
