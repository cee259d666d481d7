// The bonus tutorial: when it begins (game time, a warning or danger look in the storage), what
// it hides and reveals, its dialogs and spots, taps during its camera flights, the rotation
// panel it puts back, the stored mark, and the framing of its camera shots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bonuses/CBonusClear.h"
#include "levels/LevelTestKit.h"
#include "platform/core/SettingsStore.h"
#include "platform/i18n/Localization.h"
#include "platform/render/Camera.h"
#include "playfield/CustomCargo.h"
#include "screens/ScreenStack.h"
#include "session/CameraRotate.h"
#include "session/PanelRotation.h"
#include "session/UserControlObject.h"
#include "tutorials/ShotFraming.h"
#include "tutorials/SpotlightMask.h"
#include "tutorials/Tutorial2Bonuses.h"
#include "tutorials/TutorialCameraRotate.h"
#include "tutorials/TutorialCameraZoom.h"
#include "tutorials/TutorialPanel.h"

namespace keel {
namespace {

using Step = Tutorial2Bonuses::StepsOfTutorial;

// Sizes are cut down to whole pixels: a width of 1921 gives 192 (192.1) for the single spot, 384
// (384.2) for the big one and 147 (147.8) for the small one.
TEST(BonusTutorialSpot, IsATenthOfTheWindowsWidthBesideTheLevelTutorialsTwo) {
    struct Case {
        int32_t width;
        int32_t single, big, small;
    };
    for (const Case& c :
         {Case{1280, 128, 256, 98}, Case{720, 72, 144, 55}, Case{1921, 192, 384, 147}}) {
        EXPECT_EQ(SpotlightMask::SpotSize(c.width, SpotlightMask::SpotKind::Single), c.single);
        EXPECT_EQ(SpotlightMask::SpotSize(c.width, true), c.big);
        EXPECT_EQ(SpotlightMask::SpotSize(c.width, false), c.small);
    }
    // Kept inside the screen like the others.
    const SpotlightMask::Spot spot =
        SpotlightMask::SpotAt({1275, 5}, SpotlightMask::SpotKind::Single, {1280, 720});
    // Centred on the point, a 128 pixel spot would have its corner at (1211, -59); it is held to
    // 1280 - 128 = 1152 across and to 0 in the other direction.
    EXPECT_EQ(spot.corner, ek::IVec2(1152, 0));
}

// The turn is given and FramePoints only finds the place to stand. The test then projects the
// points itself, so the check does not lean on the camera class.
TEST(ShotFraming, ShowsEveryPointInsideTheFrameAsLargeAsItCan) {
    const ek::Quat turn = ek::QuatFromEulerDegrees({45.0f, -25.0f, 0.0f});
    const std::vector<ek::Vec3> points{{-4, 0, -3}, {-1, 0, -3}, {-4, 2, -2}, {-1, 2, -2}};
    const ek::Vec2 half{0.75f, 0.42f};
    const ScreenFrame frame{{0.3f, 0.4f}, {0.95f, 0.85f}};
    const ek::Vec3 at = FramePoints(turn, points, half, frame, 1.0f);
    // The bounds start at the opposite ends of the screen, so that points on the screen pull them
    // in to their own extent.
    ek::Vec2 low(1.0f), high(0.0f);
    for (const ek::Vec3& p : points) {
        // The inverse turn brings a point into the camera's own axes, where z is the depth in
        // front of it. A depth of at least 1, the last argument, also keeps the division below
        // sound.
        const ek::Vec3 local = glm::inverse(turn) * (p - at);
        ASSERT_GT(local.z, 1.0f);
        // `half` is the half extent of the view at depth 1, so this maps the view onto 0 to 1: x =
        // 0 lands on 0.5, and x = 0.75 at depth 1 lands on 1.
        const ek::Vec2 seen = (ek::Vec2(local) / local.z / half + 1.0f) * 0.5f;
        low = glm::min(low, seen);
        high = glm::max(high, seen);
    }
    const float eps = 1e-3f;
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(low, frame.low - eps)));
    EXPECT_TRUE(glm::all(glm::lessThanEqual(high, frame.high + eps)));
    // Tight along one axis at least, and centred along the other.
    const bool tightX =
        std::abs(low.x - frame.low.x) < eps && std::abs(high.x - frame.high.x) < eps;
    // Filling the frame from edge to edge along one axis is what shows the points are as large as
    // they can be; which axis it is depends on their shape.
    const bool tightY =
        std::abs(low.y - frame.low.y) < eps && std::abs(high.y - frame.high.y) < eps;
    EXPECT_TRUE(tightX || tightY);
    // Never nearer than asked.
    const ek::Vec3 far = FramePoints(turn, points, half, frame, 30.0f);
    // Asking for a depth of 30 overrides the tight fit: the points may then look smaller than the
    // frame allows.
    for (const ek::Vec3& p : points) EXPECT_GE((glm::inverse(turn) * (p - far)).z, 30.0f - eps);
}

// A language whose file cannot be opened fails too, since parsing an empty stream throws.
TEST(BonusTutorialPhrases, EveryDialogIsInEveryLanguage) {
    for (const std::string& language : ek::Localization::Languages()) {
        std::ifstream in(std::string(EVENKEEL_ASSET_DIR) + "/i18n/" + language + ".json");
        const nlohmann::json table = nlohmann::json::parse(in);
        for (int step = 1; step <= 5; ++step) {
            const std::string phrase = Tutorial2Bonuses::DialogPhrase(static_cast<Step>(step));
            // The key is checked first because reading a missing key from a const JSON object is
            // not allowed.
            EXPECT_TRUE(table.contains(phrase) && !table[phrase].get<std::string>().empty())
                << language << ": " << phrase;
        }
    }
}

// The first arcade level, whose storage runs high only after minutes of play: the test sets
// the warning look itself.
class BonusTutorialFixture : public leveltest::LevelSceneFixture {
  protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        Replay();
    }
    // The level from its start, with the tutorial not yet shown.
    void Replay() {
        // The shown mark and the level code must be set before the scene loads, as the tutorial is
        // made, or left out, during that load. The time scale is put back because an earlier round
        // in the same test may have left the game frozen.
        settings().DeleteKey(GameManagerScript::kBonusTutorialShownKey);
        engine().time().SetTimeScale(1.0f);
        CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelArcade;
        LoadPlayScene();
        EndOpeningFade();
        // Taken after the opening fade, so GameSeconds counts from its end.
        startTime_ = engine().time().GameTime();
    }

    // Looked up afresh on each call: the component goes when the tutorial ends and is not made at
    // all once it has been shown. The result can be null, so panel() may be called only while the
    // tutorial exists.
    Tutorial2Bonuses* tutorial() { return gm().gameObject().GetComponent<Tutorial2Bonuses>(); }
    TutorialPanel& panel() { return *tutorial()->Panel(); }
    double GameSeconds() { return engine().time().GameTime() - startTime_; }
    ek::GameObject& Bonus(const char* name) { return *engine().scene().Find(name); }
    // Changes the last cube of the last stored piece, so the storage must hold at least one piece.
    void MarkStoragePiece(CustomCargo::CubeLook look) {
        storage().m_listCargos.back()->m_listCubeLooks.back() = look;
    }
    // The component exists from the load on but runs only after one of its looks has found a
    // problem piece, hence both checks.
    bool Began() { return tutorial() && tutorial()->IsRunning(); }
    void Begin() {
        MarkStoragePiece(CustomCargo::CubeLook::red);
        // Looks are five game seconds apart, so ten seconds are enough for the next one.
        ASSERT_TRUE(harness_.RunUntil([&] { return Began(); }, 10.0, "the tutorial"));
    }
    // Waits for the step's dialog (after any flight) and taps it away.
    void TapThrough(Step step) {
        // Both conditions are needed, because the second dialog is already up during the flight to
        // the bonuses, when taps do nothing. The limit runs on real time, as game time stands
        // still during the tutorial.
        ASSERT_TRUE(harness_.RunUntil(
            [&] { return panel().IsDialogShown() && !tutorial()->IsFlying(); }, 10.0, "a dialog"));
        ASSERT_EQ(panel().DialogPhrase(), Tutorial2Bonuses::DialogPhrase(step));
        panel().Dismiss();
        engine().RunFrames(1);
    }
    void TapToTheEndFrom(Step from) {
        for (int step = static_cast<int>(from); step <= 5; ++step)
            TapThrough(static_cast<Step>(step));
    }
    void TapToTheEnd() { TapToTheEndFrom(Step::Step1); }
    ek::SettingsStore& settings() { return engine().settings(); }
    // Degrees between a bonus label's heading and the camera's, about the vertical.
    float LabelOffHeading(const char* bonus) {
        // The vertical part is dropped before normalising, so the camera's downward pitch does not
        // count as a difference in heading.
        const auto flat = [](ek::Vec3 v) { return glm::normalize(ek::Vec3(v.x, 0.0f, v.z)); };
        const ek::Vec3 label = flat(Bonus(bonus).Find("TextContainer")->Forward());
        const ek::Vec3 view = flat(gm().m_MainCamera->gameObject().Forward());
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN;
        // the clamp prevents that.
        return std::acos(std::clamp(glm::dot(label, view), -1.0f, 1.0f)) / ek::kDegToRad;
    }

    double startTime_ = 0.0;
    // Kept by a test that still asks the panel something after the tutorial component, and with it
    // panel(), is gone.
    TutorialPanel* panel_ = nullptr;
};

// With looks at 2, 7 and 12 seconds, a mark made at 2.5 has just missed the first and is found at
// 7, and one made at 7.2 is found at 12.
TEST_F(BonusTutorialFixture, LooksTwoSecondsInThenEveryFiveSecondsOfGameTime) {
    struct Case {
        double markAt;   // game seconds into the scene
        double beginAt;  // the look that finds it
    };
    for (const Case& c : {Case{0.0, 2.0}, Case{2.5, 7.0}, Case{7.2, 12.0}}) {
        SCOPED_TRACE(c.markAt);
        Replay();
        ASSERT_NE(tutorial(), nullptr);
        harness_.RunFor(c.markAt);
        MarkStoragePiece(CustomCargo::CubeLook::yellow);
        ASSERT_TRUE(harness_.RunUntil([&] { return Began(); }, 20.0, "the tutorial"));
        EXPECT_NEAR(GameSeconds(), c.beginAt, 0.05);
    }
    // Game time stands still behind a frozen game: no look is taken.
    Replay();
    engine().time().SetTimeScale(0.0f);
    MarkStoragePiece(CustomCargo::CubeLook::red);
    // Ten seconds of real time would cover the looks at 2 and 7 if game time were running.
    harness_.RunFor(10.0);
    EXPECT_FALSE(Began());
}

TEST_F(BonusTutorialFixture, WithoutAProblemPieceTheBonusesStayHiddenAllScene) {
    // Long enough for eight looks, the last at 37 seconds, none of which finds anything. The shown
    // mark stays unset too, so the tutorial can still come in a later game.
    harness_.RunFor(40.0);
    EXPECT_FALSE(Began());
    EXPECT_FALSE(Bonus(Tutorial2Bonuses::kClearBonusName).ActiveSelf());
    EXPECT_FALSE(Bonus(Tutorial2Bonuses::kPauseBonusName).ActiveSelf());
    EXPECT_FALSE(settings().HasKey(GameManagerScript::kBonusTutorialShownKey));
}

TEST_F(BonusTutorialFixture, OnceShownItIsNotMadeAndTheBonusesStandAsBuilt) {
    // SetUp has already loaded a scene with the tutorial waiting in it; only the load after this
    // sees the mark.
    settings().SetInt(GameManagerScript::kBonusTutorialShownKey, 1);
    LoadPlayScene();
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_TRUE(Bonus(Tutorial2Bonuses::kClearBonusName).ActiveSelf());
    EXPECT_TRUE(Bonus(Tutorial2Bonuses::kPauseBonusName).ActiveSelf());
}

TEST_F(BonusTutorialFixture, StepsSpotThePieceThenTheBonusesAndGiveTheGameBack) {
    Begin();
    // The mark is written at the beginning, not at the end, which is why leaving half way does not
    // bring the tutorial back.
    EXPECT_EQ(settings().GetInt(GameManagerScript::kBonusTutorialShownKey), 1);
    EXPECT_EQ(engine().time().TimeScale(), 0.0f);
    // One spot per thing shown, a tenth of the window wide, over the thing.
    const struct {
        Step step;
        size_t spots;
    } dialogs[] = {
        {Step::Step1, 1}, {Step::Step2, 2}, {Step::Step3, 1}, {Step::Step4, 1}, {Step::Step5, 0}};
    const ek::Camera& camera = *gm().m_MainCamera;
    // Taken while the tutorial exists, for the check after it has ended.
    panel_ = &panel();
    for (const auto& d : dialogs) {
        ASSERT_TRUE(harness_.RunUntil(
            [&] { return panel().IsDialogShown() && !tutorial()->IsFlying(); }, 10.0, "a dialog"));
        const auto& drawn = panel().Mask().drawedPointForActions();
        ASSERT_EQ(drawn.size(), d.spots) << static_cast<int>(d.step);
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].size, engine().ScreenSize().x / 10);
            const ek::Vec3 seen = camera.WorldToScreenPoint(tutorial()->SpotTargets()[i]);
            // The corner is in whole pixels and the projected point is not, so the two middles may
            // differ by a little; two pixels are allowed.
            const ek::Vec2 middle = ek::Vec2(drawn[i].corner) + 0.5f * float(drawn[i].size);
            EXPECT_LT(glm::distance(ek::Vec2(seen), middle), 2.0f);
        }
        // The camera hints for zooming and turning run at the last dialog only, the one without
        // spots.
        EXPECT_EQ(panel().CameraZoom().IsRunning(), d.step == Step::Step5);
        EXPECT_EQ(panel().CameraRotate().IsRunning(), d.step == Step::Step5);
        if (d.step == Step::Step3) {
            const ek::GameObject& view =
                *Bonus(Tutorial2Bonuses::kClearBonusName).Find("BonusView");
            // The spot aims at the bonus's view child, not at the root of the bonus.
            EXPECT_EQ(tutorial()->SpotTargets()[0], view.Position());
        }
        TapThrough(d.step);
    }
    // One more frame lets the finished tutorial leave its object. From here on panel() would go
    // through a null pointer, so panel_ is used.
    engine().RunFrames(1);
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_FALSE(panel_->CameraZoom().IsRunning());
    EXPECT_EQ(engine().time().TimeScale(), 1.0f);
    // The play input must no longer be blocked from outside; which of its other states it is in
    // does not matter here.
    EXPECT_NE(play_.gm->gameObject()
                  .GetScene()
                  .Find(UserControlObject::kObjectName)
                  ->GetComponent<UserControlObject>()
                  ->Status(),
              UserControlObject::EnCurrentStatus::outsideBlocked);
    const GameMoney& money = GameMoney::GetInstance();
    EXPECT_EQ(money.bonusCountCleanUp, ConfigSingleton::GetInstance().par18[1]);
    EXPECT_EQ(money.bonusSecondsPause, ConfigSingleton::GetInstance().par18[2]);
    for (const char* name :
         {Tutorial2Bonuses::kClearBonusName, Tutorial2Bonuses::kPauseBonusName}) {
        EXPECT_TRUE(Bonus(name).ActiveSelf());
        // The bonuses grow into view during the flight, so their scale has to have come back to
        // exactly full size.
        EXPECT_FLOAT_EQ(Bonus(name).LocalScale().x, 1.0f);
    }
}

// `curStep` names the step to come, not the dialog on show: it reads Step2 before the first dialog
// has appeared and Step3 while the second one is up.
TEST_F(BonusTutorialFixture, TapsAndKeysDuringTheFlightsAreIgnored) {
    Begin();
    // The flight to the storage: no dialog yet, and a tap on the screen does nothing.
    ASSERT_TRUE(tutorial()->IsFlying());
    harness_.Input().Tap(ek::Vec2(engine().ScreenSize()) * 0.5f);
    engine().RunFrames(6);
    EXPECT_EQ(tutorial()->curStep, Step::Step2);
    TapThrough(Step::Step1);
    // The flight to the bonuses: its dialog stays through a tap, a click and Enter.
    ASSERT_TRUE(tutorial()->IsFlying());
    // Three ways to go on are tried in the same flight: a tap, a key and the panel's own Dismiss.
    harness_.Input().Tap(ek::Vec2(engine().ScreenSize()) * 0.5f).Key(ek::Key::Enter);
    panel().Dismiss();
    engine().RunFrames(10);
    EXPECT_EQ(tutorial()->curStep, Step::Step3);
    EXPECT_EQ(panel().DialogPhrase(), Tutorial2Bonuses::DialogPhrase(Step::Step2));
    // Once the bonuses have grown and are spotted, a key goes on as a tap would.
    ASSERT_TRUE(harness_.RunUntil([&] { return !tutorial()->IsFlying(); }, 10.0, "the flight"));
    harness_.Input().Key(ek::Key::Space);
    engine().RunFrames(3);
    EXPECT_EQ(tutorial()->curStep, Step::Step4);
    EXPECT_EQ(panel().DialogPhrase(), Tutorial2Bonuses::DialogPhrase(Step::Step3));
}

// Time stands still before, during and after the pause, so closing the pause has to bring back the
// tutorial's frozen game and not a running one.
TEST_F(BonusTutorialFixture, EscapeOpensThePauseAndItsCloseBringsBackTheSameDialog) {
    Begin();
    TapThrough(Step::Step1);
    TapThrough(Step::Step2);
    ASSERT_TRUE(harness_.RunUntil([&] { return panel().IsDialogShown(); }, 5.0, "a dialog"));
    harness_.Input().Key(ek::Key::Escape);
    engine().RunFrames(3);
    ScreenStack& stack = ScreenStack::Of(engine().scene());
    ASSERT_TRUE(panel().IsBehindPause());
    ASSERT_EQ(stack.Count(), 1u);
    EXPECT_EQ(engine().time().TimeScale(), 0.0f);
    harness_.Input().Key(ek::Key::Escape);
    engine().RunFrames(3);
    EXPECT_FALSE(panel().IsBehindPause());
    EXPECT_EQ(panel().DialogPhrase(), Tutorial2Bonuses::DialogPhrase(Step::Step3));
    EXPECT_EQ(tutorial()->curStep, Step::Step4);
    EXPECT_EQ(panel().Mask().drawedPointForActions().size(), 1u);
    EXPECT_EQ(engine().time().TimeScale(), 0.0f);
    // The third dialog is still unanswered although curStep already reads Step4, so the tapping
    // goes on from Step3.
    TapToTheEndFrom(Step::Step3);
}

// The panel is hidden in both rounds once the tutorial begins, so the tutorial has to remember the
// earlier state to tell them apart at the end.
TEST_F(BonusTutorialFixture, TheRotationPanelComesBackOnlyIfItWasShown) {
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        Replay();
        PanelRotation& rotation = *gm().m_PanelRotation;
        rotation.Show(shown);
        Begin();
        EXPECT_FALSE(rotation.IsShown());
        TapToTheEnd();
        EXPECT_EQ(rotation.IsShown(), shown);
    }
}

TEST_F(BonusTutorialFixture, LeftHalfWayItIsNotShownAgain) {
    Begin();
    TapThrough(Step::Step1);
    // Loading over a running tutorial must also undo its frozen time scale, or the new scene would
    // start standing still.
    LoadPlayScene();
    EXPECT_EQ(settings().GetInt(GameManagerScript::kBonusTutorialShownKey), 1);
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_EQ(engine().time().TimeScale(), 1.0f);
}

TEST_F(BonusTutorialFixture, AResizedWindowKeepsTheSpotsOnTheBonuses) {
    Begin();
    TapThrough(Step::Step1);
    TapThrough(Step::Step2);
    ASSERT_TRUE(panel().IsDialogShown());
    // The window turns from wide to tall under an open dialog, so the camera's shot and the spot
    // both have to be worked out again: the spot is now 720 / 10 = 72 pixels, with its middle 36
    // from the corner.
    harness_.Headless().SetScreenSize({720, 1280});
    engine().RunFrames(2);
    const auto& drawn = panel().Mask().drawedPointForActions();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].size, 72);
    const ek::Vec3 seen = gm().m_MainCamera->WorldToScreenPoint(tutorial()->SpotTargets()[0]);
    const ek::Vec2 middle = ek::Vec2(drawn[0].corner) + 36.0f;
    EXPECT_LT(glm::distance(ek::Vec2(seen), middle), 2.0f);
    // And the bonus is framed inside the tall window.
    EXPECT_GT(seen.x, 0.0f);
    EXPECT_LT(seen.x, 720.0f);
    // The bonus must also lie beyond 384 of the 1280 pixels of height.
    EXPECT_GT(seen.y, 1280.0f * 0.3f);
}

TEST_F(BonusTutorialFixture, TheBonusLabelsKeepFacingTheCameraThroughAndAfterIt) {
    const auto expectFacing = [&](const char* when) {
        for (const char* name :
             {Tutorial2Bonuses::kClearBonusName, Tutorial2Bonuses::kPauseBonusName})
            EXPECT_LT(LabelOffHeading(name), 0.5f) << name << " " << when;
    };
    Begin();
    // This tap starts the flight to the bonuses, so the labels are first checked after the camera
    // has moved and come to rest.
    TapThrough(Step::Step1);
    ASSERT_TRUE(
        harness_.RunUntil([&] { return panel().IsDialogShown() && !tutorial()->IsFlying(); }, 10.0,
                          "the bonuses' dialog"));
    expectFacing("at the bonuses' shot");
    harness_.Headless().SetScreenSize({720, 1280});
    engine().RunFrames(2);
    expectFacing("in a tall window");
    TapToTheEndFrom(Step::Step2);
    engine().RunFrames(1);
    ASSERT_EQ(tutorial(), nullptr);
    expectFacing("as the game comes back");
    // The play camera's own turn back to its framed view takes the labels with it.
    const float tutorialHeading =
        Bonus(Tutorial2Bonuses::kClearBonusName).Find("TextContainer")->EulerAngles().y;
    gm().m_CameraRotateObject->ResetView();
    // Makes sure that the reset really turned the labels by more than a degree; without a turn the
    // last facing check would prove nothing new.
    EXPECT_GT(
        std::abs(Bonus(Tutorial2Bonuses::kClearBonusName).Find("TextContainer")->EulerAngles().y -
                 tutorialHeading),
        1.0f);
    expectFacing("at the framed view");
}

// A scene that stages its own fields (the demo) plays no level: nothing to teach, nothing hidden.
class StagedSceneFixture : public leveltest::LevelSceneFixture {
  protected:
    void SetUp() override {
        // Set before the base SetUp and the load, so that both already find it.
        withoutLevel_ = true;
        LevelSceneFixture::SetUp();
        LoadPlayScene();
    }
};

TEST_F(StagedSceneFixture, GetsNoBonusTutorial) {
    EXPECT_EQ(gm().gameObject().GetComponent<Tutorial2Bonuses>(), nullptr);
    // The bonuses are hidden only on behalf of a waiting tutorial, so without one they stand
    // active from the load on.
    EXPECT_TRUE(engine().scene().Find(Tutorial2Bonuses::kClearBonusName)->ActiveSelf());
}

}  // namespace
}  // namespace keel
