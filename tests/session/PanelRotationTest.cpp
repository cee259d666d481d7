// The rotation panel: blocks, the waiting state, hidden buttons, the error line, and the panel
// following the carried piece on the screen.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "session/SessionTestKit.h"

namespace keel {
namespace {

using Flags = PanelRotation::FlagsButtons;
using sessionkit::kFrame;
using sessionkit::Piece;

// Drives the rotation panel on the fixture's running session and reads back what a player would
// see: whether a button reacts and what colour its picture has. The two are checked separately
// because blocks and waits can hold a button while its picture already shows another state. The
// earlier tests call the panel's setters directly. The last one selects, moves and turns a piece
// and lets the panel react, so it depends on game time being run between steps.
class Panel : public sessionkit::SessionFixture {
  protected:
    bool Usable(const ek::Handle<ek::Button>& button) { return button->Interactable(); }
    ek::Color PictureColor(const ek::Handle<ek::Image>& image) { return image->GetColor(); }
};

TEST_F(Panel, ABlockedLayDownStaysUnusableWhateverTheProjection) {
    PanelRotation& p = panel();
    p.SetBlockedButton(Flags::LayDown);
    p.ActualLayDownButton(true, true);
    EXPECT_FALSE(Usable(p.m_ButtonLayDown));
    EXPECT_EQ(PictureColor(p.m_ImageLayDown), PanelRotation::s_passsive);
    EXPECT_TRUE(Usable(p.m_ButtonRotateClock));
    EXPECT_EQ(PictureColor(p.m_ImageRotateClock), PanelRotation::s_active);

    // Blocks add up: lay-down is still blocked from above, and the clock flag takes both turning
    // buttons with it. Removing lay-down and upside-down afterwards leaves exactly the clock flag
    // in the mask.
    p.AppendBlockedButton(Flags::RotationsClock | Flags::RotationsUpsideDown);
    EXPECT_FALSE(Usable(p.m_ButtonRotateClock));
    EXPECT_FALSE(Usable(p.m_ButtonRotateNotClock));
    EXPECT_FALSE(Usable(p.m_ButtonRotateUpsidedown));
    p.RemoveBlockedButton(Flags::LayDown | Flags::RotationsUpsideDown);
    EXPECT_EQ(p.m_globalBlockedButtons, Flags::RotationsClock);
    // No new projection is reported here; the allowed state given while the button was blocked
    // takes effect once the block goes.
    EXPECT_TRUE(Usable(p.m_ButtonLayDown));
    EXPECT_TRUE(Usable(p.m_ButtonRotateUpsidedown));
    EXPECT_FALSE(Usable(p.m_ButtonRotateClock));
}

TEST_F(Panel, DuringAWaitThePictureChangesAtOnceAndTheButtonAfterwards) {
    PanelRotation& p = panel();
    // Starts from a forbidden lay-down, so that the change made during the wait is visible.
    p.ActualLayDownButton(false, true);
    p.SetWaitingState(true);
    for (const auto* button : {&p.m_ButtonLayDown, &p.m_ButtonRotateClock,
                               &p.m_ButtonRotateNotClock, &p.m_ButtonRotateUpsidedown})
        EXPECT_FALSE(Usable(*button));
    p.ActualLayDownButton(true, false);
    EXPECT_TRUE(p.LayDownPictureAllows());
    EXPECT_FALSE(Usable(p.m_ButtonLayDown));
    // Ending the wait is enough to bring the button in line with the picture, without another
    // projection call.
    p.SetWaitingState(false);
    EXPECT_TRUE(Usable(p.m_ButtonLayDown));
    EXPECT_EQ(PictureColor(p.m_ImageLayDown), PanelRotation::s_active);
    // Outside a wait the immediate form sets the button too.
    p.ActualLayDownButton(false, true);
    EXPECT_FALSE(Usable(p.m_ButtonLayDown));
    EXPECT_EQ(PictureColor(p.m_ImageLayDown), PanelRotation::s_passsive);
}

TEST_F(Panel, ProtectedDirectionsHideTheirButtons) {
    struct Case {
        // A bit mask: 1 hides both turning buttons, 2 the upside-down one, and 7 hides lay-down as
        // well.
        uint8_t hidden;
        bool layDown, clock, upsideDown;
    };
    // The cases share one panel, so each call must replace the previous mask: upside-down, hidden
    // by 2, has to come back with 1.
    for (const Case& c : {Case{0, true, true, true}, Case{2, true, true, false},
                          Case{1, true, false, true}, Case{7, false, false, false}}) {
        panel().SetVisibilityButton(c.hidden);
        // The unary plus makes the uint8_t print as a number instead of a character.
        EXPECT_EQ(panel().m_ButtonLayDown->gameObject().ActiveSelf(), c.layDown) << +c.hidden;
        EXPECT_EQ(panel().m_ButtonRotateClock->gameObject().ActiveSelf(), c.clock) << +c.hidden;
        EXPECT_EQ(panel().m_ButtonRotateNotClock->gameObject().ActiveSelf(), c.clock) << +c.hidden;
        EXPECT_EQ(panel().m_ButtonRotateUpsidedown->gameObject().ActiveSelf(), c.upsideDown)
            << +c.hidden;
    }
}

TEST_F(Panel, TheErrorLineShowsThePhraseAndClears) {
    panel().Show(true);
    // This is a key of the fixture's own English.json, not the text to show; the line must read
    // its phrase.
    panel().SetErrorText("TooHi");
    engine().RunFrames(1);
    const ek::Text& line = *panel().m_ErrorText->gameObject().GetComponent<ek::Text>();
    EXPECT_EQ(line.GetText(), "Too high");
    panel().SetErrorText("");
    EXPECT_EQ(line.GetText(), "");
}

TEST_F(Panel, FollowsTheCarriedPieceAndShowsItsButtons) {
    infoOneCargo protectedCube = Piece("objects/cube", {1, 0, 1});
    // Replaces the template's protection, and must precede ConfigureStage, which receives a copy
    // of the record.
    protectedCube.ProtectDirection = Flags::RotationsUpsideDown;
    ConfigureStage({{{4, 3, 4}, {protectedCube}, kStorageFieldId}});
    CustomCargo& cube = *storage().m_listCargos[0];
    EXPECT_FALSE(panel().IsShown());
    cube.SelectObject(gm().GetMaxHeight());
    RunSeconds(1.0 + kFrame);
    ASSERT_TRUE(panel().IsShown());
    EXPECT_FALSE(panel().m_ButtonRotateUpsidedown->gameObject().ActiveSelf());
    EXPECT_TRUE(panel().m_ButtonRotateClock->gameObject().ActiveSelf());

    gm().MoveSelectedCargo({-1, cube.m_heightOfLoad, 2});
    // The extra frame's worth of time keeps rounding of the fixed step from ending the run just
    // short of the move.
    RunSeconds(0.2 + kFrame);
    engine().RunFrames(1);
    const ek::Vec3 expected = play_.camera->WorldToScreenPoint(cube.gameObject().Position());
    const ek::Vec2 pivot = panel().gameObject().GetComponent<ek::RectTransform>()->ScreenPivot();
    EXPECT_NEAR(pivot.x, expected.x, 0.5f);
    EXPECT_NEAR(pivot.y, expected.y, 0.5f);

    // A tap on the panel's clockwise button turns the piece.
    const ek::Vec2 button = panel()
                                .m_ButtonRotateClock->gameObject()
                                .GetComponent<ek::RectTransform>()
                                ->ScreenRect()
                                .Center();
    // The tap goes in as scripted input at a screen point, so the button's centre has to be read
    // after the panel has followed the piece.
    static_cast<ek::HeadlessBackend&>(engine().backend()).Script().Tap(button);
    RunSeconds(1.0);
    EXPECT_EQ(play_.crane1->m_curRotationState, 1);
}

}  // namespace
}  // namespace keel
