// The settings screen over the play scene's pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "levels/LevelFlowTestKit.h"
#include "platform/audio/NullAudio.h"
#include "platform/core/SettingsStore.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/Screen.h"
#include "screens/ScreenStack.h"
#include "screens/SettingsScreen.h"
#include "services/DailyReminder.h"
#include "services/LangManager.h"
#include "support/RecordingNotifications.h"

namespace keel::flowtest {
namespace {

// Drives the settings screen through its real buttons and toggles and checks each change where it
// takes effect: in the silent audio, the headless platform, the canvas, the recorded notifications
// and the settings file read back from disk.
class SettingsScreenTest : public LevelFlowFixture {
  protected:
    void SetUp() override {
        LevelFlowFixture::SetUp();
        // The recorder stands in for the desktop's notifications, so flipping the reminder switch
        // is seen in a list and posts nothing outside the test.
        DailyReminder::UseNotifications(reminders_);
    }
    // Takes the recorder out again, so that reminders of later tests do not land in this fixture's
    // list.
    void TearDown() override { DailyReminder::UseNotifications(nullptr); }
    ek::GameObject& Find(const std::string& path) {
        ek::GameObject* object = engine().scene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // Calls the button's click handler directly, without a pointer position, then runs one frame
    // so that what the click set off is in place before the caller checks it.
    void Click(const std::string& path) {
        Find(path).GetComponent<ek::Button>()->OnPointerClick();
        engine().RunFrames(1);
    }
    // The name is a path below the settings window, so a nested toggle is reached too, as with
    // "Languages/ToggleDe". Each call inverts the switch; a test must know the state it starts
    // from.
    void Flip(const std::string& name) {
        Find(kSettings + "/Window/" + name).GetComponent<ek::Toggle>()->OnPointerClick();
        engine().RunFrames(1);
    }
    // Takes the player's way in: play scene, back key, pause, settings button. The pause therefore
    // stays open below the settings, which the tests of the layering and of closing rely on.
    void OpenSettings() {
        Play(CodesOfLevels::LevelArcade);
        Back();
        ASSERT_TRUE(flow().IsPauseShown());
        Click("Canvas/PausePanel/Window/ButtonSettingsSlot/ButtonSettings");
        settings_ = Find(kSettings).GetComponent<SettingsScreen>();
        ASSERT_TRUE(settings_ && settings_->IsShown());
    }
    // Reads the file through a second store, so a value counts only once it has been written to
    // disk, not when it merely sits in the engine's memory. The answer -1 means that the key is
    // absent.
    int Stored(const char* key) {
        ek::SettingsStore store(engine().settings().File());
        store.Load();
        return store.GetInt(key, -1);
    }
    std::string Title(const std::string& screen) {
        return Find("Canvas/" + screen + "/Window/Title").GetComponent<ek::Text>()->GetText();
    }
    ::testing::AssertionResult FitsOnScreen(const std::string& card, ek::Vec2 size) {
        const ek::Canvas& canvas = *Find("Canvas").GetComponent<ek::Canvas>();
        const ek::Rect root = canvas.RootFrame(canvas.CurrentScreen()).rect;
        // The card's unscaled size times its own scale is compared with the canvas's root frame,
        // both in canvas units. At a scale of 0.5 a card 1760 wide shows as 880. The x scale
        // serves for both axes, so the card is taken to shrink evenly.
        const ek::Vec2 shown = size * Find(card).LocalScale().x;
        if (shown.x <= root.width && shown.y <= root.height) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << card << " is " << shown.x << " x " << shown.y
                                             << " on " << root.width << " x " << root.height;
    }
    ek::NullAudio& Audio() { return Headless().SilentAudio(); }
    std::vector<std::string> SoundsHeard() {
        std::vector<std::string> names;
        // Clip ids are turned into file names without folder or extension, so a test can ask for
        // "click" whatever the file's format.
        for (ek::ClipId clip : Audio().SoundsPlayed())
            names.push_back(Audio().ClipPath(clip).stem().string());
        return names;
    }
    bool Heard(const std::string& name) {
        const auto heard = SoundsHeard();
        return std::find(heard.begin(), heard.end(), name) != heard.end();
    }

    // A member with an initialiser, so each test can build its paths on it.
    const std::string kSettings = std::string("Canvas/") + SettingsScreen::kObjectName;
    SettingsScreen* settings_ = nullptr;
    // Shared, because the same recorder is handed to DailyReminder while the tests keep reading
    // what it collected.
    std::shared_ptr<testsupport::RecordingNotifications> reminders_ =
        std::make_shared<testsupport::RecordingNotifications>();
};

TEST_F(SettingsScreenTest, OpensOverThePauseAndEveryChangeAppliesAtOnceAndIsKept) {
    OpenSettings();
    // The settings must be the stack's top entry, above the pause that is still open; otherwise
    // the back key would go to the pause.
    EXPECT_EQ(ScreenStack::Of(engine().scene()).Top(), Find(kSettings).GetComponent<Screen>());
    const std::string window = kSettings + "/Window/";

    Click(window + "MusicVolumeUp");
    // A volume lives in three forms that must agree after one press: 0.8 in the audio, the whole
    // percentage 80 in the file, and "80 %" on the screen.
    EXPECT_NEAR(Audio().MusicVolume(), 0.8f, 1e-4f);
    EXPECT_EQ(Stored("MusicVolume"), 80);
    EXPECT_EQ(Find(window + "MusicVolumeValue").GetComponent<ek::Text>()->GetText(), "80 %");
    Click(window + "SoundVolumeDown");
    EXPECT_NEAR(Audio().SoundVolume(), 0.7f, 1e-4f);

    Click(window + "InterfaceScaleUp");
    // The scale is stored as a whole percentage and applied as a factor: 115 becomes 1.15.
    EXPECT_EQ(Stored("InterfaceScale"), 115);
    EXPECT_FLOAT_EQ(Find("Canvas").GetComponent<ek::Canvas>()->UserScale(), 1.15f);
    // The open cards shrink to stay on the screen.
    RunSeconds(0.5);
    // A larger interface scale makes the canvas hold fewer units, so cards of fixed size could run
    // over the edge. Half a second is run first to let the scaling settle. The pause behind is
    // checked too, since it shows again when the settings close.
    EXPECT_TRUE(FitsOnScreen(kSettings + "/Window", {1760.0f, 1080.0f}));
    EXPECT_TRUE(FitsOnScreen("Canvas/PausePanel/Window", {900.0f, 924.0f}));

    Click(window + "ButtonFrameRate");  // from the display's pace to 30 a second
    // The cap and the display's pace exclude each other here: choosing 30 must switch vsync off as
    // well as set the cap.
    EXPECT_FALSE(Headless().VsyncActive());
    EXPECT_EQ(Headless().FrameRateCap(), 30);
    EXPECT_EQ(Stored("FrameRate"), 30);

    Flip("ToggleFullscreen");
    EXPECT_TRUE(Headless().IsFullscreen());
    Flip("TogglePatterns");
    Flip("ToggleReminder");
    EXPECT_EQ(Stored("ColourBlindPatterns"), 1);
    EXPECT_EQ(Stored("Reminder"), 1);
    // The switch is stored under its own key, "Music", apart from "MusicVolume", so turning the
    // music off need not lose the chosen volume.
    Flip("ToggleMusic");
    EXPECT_FALSE(Audio().IsMusicPlaying());
    EXPECT_EQ(Stored("Music"), 0);
    EXPECT_TRUE(Heard("click"));

    // Only the top screen closes; the player is back in the pause, not in the running game.
    Click(window + "ButtonBackSlot/ButtonBack");
    EXPECT_FALSE(settings_->IsShown());
    EXPECT_TRUE(flow().IsPauseShown());
}

TEST_F(SettingsScreenTest, TheReminderThePatternsAndTheAnalyticsSwitchesTakeEffectAtOnce) {
    OpenSettings();
    // A piece counts as striped only when both its yellow and its red material carry a texture. A
    // mixture of striped and plain pieces fails the test here, so the single answer returned
    // speaks for the whole store.
    const auto patternsShown = [this] {
        int striped = 0, plain = 0;
        for (const CustomCargo* cargo : gm().m_Storage->m_listCargos)
            (cargo->m_MaterialYellow.texture && cargo->m_MaterialRed.texture ? striped : plain)++;
        EXPECT_FALSE(striped > 0 && plain > 0) << "every piece alike";
        return striped > 0;
    };
    // With an empty list the helper would answer false, and the check of the default would pass
    // without having looked at a single piece.
    ASSERT_FALSE(gm().m_Storage->m_listCargos.empty());
    EXPECT_FALSE(patternsShown()) << "off by default";
    Flip("TogglePatterns");
    EXPECT_TRUE(patternsShown());
    Flip("TogglePatterns");
    EXPECT_FALSE(patternsShown());

    Flip("ToggleReminder");
    ASSERT_EQ(reminders_->scheduled.size(), 1u);
    // The recorder's clock is not moved in this test, so the planned time equals the delay of one
    // day.
    EXPECT_EQ(reminders_->scheduled[0].at, DailyReminder::kOneDaySeconds);
    Flip("ToggleReminder");
    EXPECT_TRUE(reminders_->scheduled.empty()) << "switching off cancels the scheduled one";

    const auto analytics = Find(kSettings + "/Window/ToggleAnalytics").GetComponent<ek::Toggle>();
    EXPECT_TRUE(analytics->IsOn()) << "on by default";
    Flip("ToggleAnalytics");
    EXPECT_EQ(Stored("Analytics"), 0);
}

TEST_F(SettingsScreenTest, AChosenLanguageChangesEveryTextAtOnceAndIsKeptForTheNextStart) {
    OpenSettings();
    EXPECT_EQ(Title(SettingsScreen::kObjectName), "Settings");
    const auto on = [this](const char* name) {
        return Find(kSettings + "/Window/Languages/" + name).GetComponent<ek::Toggle>()->IsOn();
    };
    // The language toggles act as one choice: turning German on must turn the former one off
    // without a second press.
    EXPECT_TRUE(on("ToggleUSA"));
    Flip("Languages/ToggleDe");
    EXPECT_TRUE(on("ToggleDe"));
    EXPECT_FALSE(on("ToggleUSA"));
    EXPECT_EQ(engine().i18n().CurrentLanguage(), "German");
    // The titles change without the screens being reopened, so texts already on show have to
    // follow the switch.
    EXPECT_EQ(Title(SettingsScreen::kObjectName), "Einstellungen");
    EXPECT_EQ(Title("PausePanel"), "Pause");
    // The file keeps the language as a number, with 2 for German, not by its name.
    EXPECT_EQ(Stored("Language"), 2);

    testsupport::EngineOptions options = testsupport::EngineOptions::Game();
    options.language = "";  // no command-line choice: the remembered one wins over the system's
    // The system speaks Italian and the player chose German. A start that ignored the stored
    // choice would come up in Italian, so the two sources cannot be confused.
    options.headless.systemLocale = "it_IT.UTF-8";
    harness_.RestartGame(options);
    // The engine is asked for again through the harness, since the restart put a new run of the
    // game in place.
    EXPECT_EQ(harness_.engine().i18n().CurrentLanguage(), "German");
}

TEST(LangManagerSwitch, ALanguageOutsideTheFiveShowsTheEnglishSwitch) {
    struct Case {
        const char* language;
        // A pointer to a member names one of the toggles without needing a LangManager object, so
        // the choice can be checked with no scene loaded.
        ek::Handle<ek::Toggle> LangManager::*shown;
    };
    // The last three cases share the fallback: no language at all, one without a toggle, and a
    // known name in the wrong case. Names are compared letter by letter, so "russian" is not
    // "Russian".
    for (const Case& c : {Case{"Russian", &LangManager::toggleRus},
                          {"German", &LangManager::toggleDe},
                          {"Portuguese", &LangManager::togglePt},
                          {"Italian", &LangManager::toggleIt},
                          {"English", &LangManager::toggleUSA},
                          {"", &LangManager::toggleUSA},
                          {"French", &LangManager::toggleUSA},
                          {"russian", &LangManager::toggleUSA}})
        EXPECT_EQ(LangManager::SwitchOf(c.language), c.shown) << c.language;
}

TEST_F(SettingsScreenTest, ResettingAllProgressAsksFirst) {
    OpenSettings();
    // Puts a known value in the file first. It must still read 80 after the cancel and be absent,
    // read as -1, after the reset.
    Click(kSettings + "/Window/MusicVolumeUp");
    Click(kSettings + "/Window/ButtonResetProgress");
    ASSERT_TRUE(Find("Canvas/ResetProgressPanel").GetComponent<Screen>()->IsShown());
    Click("Canvas/ResetProgressPanel/Window/ButtonCancelSlot/ButtonCancel");
    EXPECT_FALSE(Find("Canvas/ResetProgressPanel").GetComponent<Screen>()->IsShown());
    EXPECT_EQ(Stored("MusicVolume"), 80);  // nothing lost yet

    Click(kSettings + "/Window/ButtonResetProgress");
    Click("Canvas/ResetProgressPanel/Window/ButtonResetSlot/ButtonReset");
    EXPECT_EQ(Stored("MusicVolume"), -1);  // every setting gone with the progress
    // The return to the hangar is not immediate; two seconds are run so that the scene change can
    // finish before the active scene is asked for.
    RunSeconds(2.0);
    EXPECT_EQ(ActiveScene(), kHangar);
}

}  // namespace
}  // namespace keel::flowtest
