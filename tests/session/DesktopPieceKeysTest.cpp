// The desktop keys for the piece in hand, played through the headless engine: each key does
// what its rotation-panel button does, and nothing when that button could not be pressed
// (blocked by a tutorial, hidden for the piece, waiting for a turn, covered by a screen, the
// touch handler blocked or busy); the arrows move the piece a cell relative to the camera, on
// across the gap between the fields in one move, and not past the edge of the play; Tab and Enter
// choose and lift a piece without the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/UIBuilders.h"
#include "session/PieceCues.h"
#include "session/TouchPlayKit.h"

namespace keel {
namespace {

using touchkit::kFrameStep;
using Flags = PanelRotation::FlagsButtons;

// Declared ahead because the two types need each other: KeysCase holds functions that take a
// PieceKeys reference, and PieceKeys is parameterised by KeysCase.
class PieceKeys;

// One row of the table that the Play test runs: arrange the scene, press the keys, wait, then
// check. arrange may be null; expect is called without a check, so each row must set it.
struct KeysCase {
    const char* name;
    std::function<void(PieceKeys&)> arrange;  // after A is carried over (-3, 1)
    // Queued in this order with no wait put between them, so a later key can meet an action that
    // an earlier one has just begun. The case with E, E, Q relies on this.
    std::vector<ek::Key> keys;
    // Must outlast the action: a quarter turn takes 0.5 s and gets 0.6, a turn onto the side takes
    // 1.5 s and gets 1.6. Cases where nothing may happen wait as long, so that an action started
    // by mistake would show.
    float waitSeconds;  // after the keys
    std::function<void(PieceKeys&)> expect;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeysCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const KeysCase& c, std::ostream* os) {
    *os << c.name;
}

// The helpers and fields are public because the cases are lambdas and free functions that receive
// the fixture by reference, not members of it.
class PieceKeys : public touchkit::TouchPlayFixture,
                  public ::testing::WithParamInterface<KeysCase> {
  public:
    CraneElement& FirstCrane() { return *play_.crane1; }
    CraneElement& SecondCrane() { return *play_.crane2; }
    PieceCues& Cues() { return *touch->m_PieceCues; }
    // The cell that the expectations measure from. Play records it before arrange runs; an arrange
    // step that moves the piece or lays it down has to record it again.
    ek::IVec3 carriedAt{0};
    ek::Vec3 bodyAtRest{0.0f};
};

TEST_P(PieceKeys, Play) {
    const KeysCase& kc = GetParam();
    ConfigureYard();
    Carry(*a, {-3, 1});
    ASSERT_TRUE(panel().IsShown());
    carriedAt = a->m_currentPos;
    // Runs before the keys are queued, so script actions added by arrange, such as a finger press,
    // come ahead of them. The test for null matters because calling an empty std::function throws.
    if (kc.arrange) kc.arrange(*this);
    for (ek::Key key : kc.keys) script().Key(key);
    script().Wait(kc.waitSeconds);
    Play();
    kc.expect(*this);
}

// ---- what the cases expect ----

void ExpectNoTurn(PieceKeys& t) {
    // The two checks cover different turns: Q and E change the counter, while R leaves the
    // counter's crane and hands the piece to the second one.
    EXPECT_EQ(t.FirstCrane().m_curRotationState, 0);
    EXPECT_EQ(t.gm().m_CraneElement.Get(), &t.FirstCrane());
}

void ExpectStillCarriedWhereItWas(PieceKeys& t) {
    EXPECT_EQ(t.gm().GetSelectedCargo(), t.a);
    EXPECT_FALSE(t.a->m_LayDown);
    EXPECT_EQ(t.a->m_currentPos.x, t.carriedAt.x);
    EXPECT_EQ(t.a->m_currentPos.z, t.carriedAt.z);
}

void ExpectNothingHappened(PieceKeys& t) {
    ExpectNoTurn(t);
    ExpectStillCarriedWhereItWas(t);
}

// dx and dz are whole cells from carriedAt. They are captured by value because the returned
// function is stored in the table and outlives this call. With (-1, -1), a piece carried at (-3,
// 1) must end at (-4, 0).
std::function<void(PieceKeys&)> ExpectMovedBy(int dx, int dz) {
    return [dx, dz](PieceKeys& t) {
        EXPECT_EQ(t.a->m_currentPos.x, t.carriedAt.x + dx);
        EXPECT_EQ(t.a->m_currentPos.z, t.carriedAt.z + dz);
        EXPECT_FALSE(t.a->m_LayDown);
    };
}

// Returns an arrange step for the table, so the flags are captured by value here too. The turns
// case passes one flag, RotationsClock, and expects both Q and E to be dead.
std::function<void(PieceKeys&)> Block(uint8_t flags) {
    return [flags](PieceKeys& t) { t.panel().SetBlockedButton(flags); };
}

void PutADown(PieceKeys& t) {
    t.gm().LayDownCargo();
    t.RunSeconds(1.5);
    // The selection is cleared when the piece has landed, hence the wait before this. A failed
    // ASSERT leaves just this helper; Play still goes on to the keys.
    ASSERT_EQ(t.gm().GetSelectedCargo(), nullptr);
}

void TurnTheCameraAlongX(PieceKeys& t) {
    // The pitch stays at 45 degrees and the yaw of 90 makes the view run along +x. Up then means
    // +x and Right means -z, so Up, Up, Right gives (2, -1).
    t.camera().gameObject().SetLocalEulerAngles({45.0f, 90.0f, 0.0f});
}

void CoverTheScreen(PieceKeys& t) {
    ek::GameObject* canvas = t.engine().scene().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    // The panel fills the canvas while the touch handler itself is left unblocked, so this case
    // tests the covering alone.
    ek::ui::CreatePanel(*canvas, "Pause", ek::ui::Layout::Fill(), ek::Color(0, 0, 0, 0.6f));
}

using ek::Key;

const std::vector<KeysCase>& Cases() {
    // Built on the first call, so the table is ready whenever GoogleTest asks for it, whatever the
    // order of static initialisation.
    static const std::vector<KeysCase> cases = {
        {"ETurnsClockwise",
         nullptr,
         {Key::E},
         0.6f,
         [](PieceKeys& t) {
             EXPECT_EQ(t.FirstCrane().m_curRotationState, 1);
             EXPECT_FALSE(t.panel().IsWaiting());
         }},
        {"QTurnsAnticlockwise",
         nullptr,
         {Key::Q},
         0.6f,
         [](PieceKeys& t) { EXPECT_EQ(t.FirstCrane().m_curRotationState, 3); }},
        {"RTurnsItOntoItsSide",
         nullptr,
         {Key::R},
         1.6f,
         [](PieceKeys& t) {
             // The part that turned the piece holds it now.
             EXPECT_EQ(t.gm().m_CraneElement.Get(), &t.SecondCrane());
         }},
        {"SpaceLaysItDown",
         nullptr,
         {Key::Space},
         1.5f,
         [](PieceKeys& t) {
             EXPECT_TRUE(t.a->m_LayDown);
             EXPECT_FALSE(t.a->m_isMooving);
             EXPECT_EQ(t.gm().GetSelectedCargo(), nullptr);
         }},
        {"UpMovesItAwayFromTheViewer", nullptr, {Key::Up}, 0.3f, ExpectMovedBy(0, 1)},
        {"RightMovesItRight", nullptr, {Key::Right}, 0.3f, ExpectMovedBy(1, 0)},
        {"DownAndLeftMoveItBackUpToTheLimit",  // the second Left would leave the storage
         nullptr,
         {Key::Down, Key::Left, Key::Left},
         0.3f,
         ExpectMovedBy(-1, -1)},
        // The storage's cells reach x = -1, the ship's start at x = 2.
        {"RightTakesItAcrossTheGapInOneMove",
         nullptr,
         {Key::Right, Key::Right, Key::Right},
         0.3f,
         [](PieceKeys& t) {
             // From x = -3 two steps reach -1, the storage's last column, and the third jumps to
             // 2: 1 + 1 + 3 = 5.
             ExpectMovedBy(5, 0)(t);
             EXPECT_EQ(t.a->m_ParentField.Get(), &t.ship());
             EXPECT_TRUE(t.a->m_LayDownAvailable);
         }},
        {"LeftTakesItBackAcrossTheGap",
         [](PieceKeys& t) {
             t.gm().MoveSelectedCargo({2, t.a->m_heightOfLoad, 1});
             // Longer than the 0.2 s a move takes, so Left starts from a piece at rest on the
             // ship's first column.
             t.RunSeconds(0.25);
             t.carriedAt = t.a->m_currentPos;
         },
         {Key::Left},
         0.3f,
         ExpectMovedBy(-3, 0)},
        {"AtTheEdgeItStaysAndShakes",
         [](PieceKeys& t) { t.bodyAtRest = t.a->m_realObject->LocalPosition(); },
         {Key::Down, Key::Down},
         0.05f,
         [](PieceKeys& t) {
             // The first Down takes z from 1 to 0 and the second is refused. The wait is just 0.05
             // s, so that the shake is still running when the body is compared.
             ExpectMovedBy(0, -1)(t);
             EXPECT_NE(t.a->m_realObject->LocalPosition(), t.bodyAtRest);
             t.RunSeconds(PieceCues::kShakeSeconds);
             // Compared exactly: the shake has to put the body back on its starting position, or
             // repeated refusals could shift it bit by bit.
             EXPECT_EQ(t.a->m_realObject->LocalPosition(), t.bodyAtRest);
         }},
        {"TabHighlightsOnlyPiecesThatCanBeLifted",
         PutADown,
         {Key::Tab},
         0.05f,
         [](PieceKeys& t) {
             std::vector<CustomCargo*> seen;
             // The case's own Tab gave the first highlight. Each round records one and presses Tab
             // again, so after three rounds the fourth Tab must have come back to the first piece.
             for (int i = 0; i < 3; ++i) {
                 ASSERT_NE(t.Cues().Highlighted(), nullptr);
                 seen.push_back(t.Cues().Highlighted());
                 t.script().Key(Key::Tab);
                 t.Play();
             }
             // A, C (on B) and D, then round again; B is under C.
             EXPECT_EQ(t.Cues().Highlighted(), seen.front());
             EXPECT_EQ(std::count(seen.begin(), seen.end(), t.b), 0);
             std::sort(seen.begin(), seen.end());
             // After sorting, equal pointers are neighbours, and std::unique returns the end only
             // if it found none: three different pieces were seen.
             EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
         }},
        {"EnterLiftsTheHighlightedPiece",
         PutADown,
         {Key::Tab, Key::Enter},
         1.5f,
         [](PieceKeys& t) {
             CustomCargo* lifted = t.gm().GetSelectedCargo();
             ASSERT_NE(lifted, nullptr);
             EXPECT_FALSE(lifted->m_LayDown);
             EXPECT_EQ(t.Cues().Highlighted(), nullptr);  // the focus went with the lift
         }},
        {"EnterLaysDownThePieceItLifted",
         PutADown,
         {Key::Tab, Key::Enter, Key::Enter},
         1.5f,
         [](PieceKeys& t) {
             // The second Enter came during the lift: looked at again with a third.
             t.script().Key(Key::Enter).Wait(1.5f);
             t.Play();
             EXPECT_EQ(t.gm().GetSelectedCargo(), nullptr);
         }},
        {"EnterLeavesAPieceLiftedOtherwiseToTheSendButton",
         nullptr,
         {Key::Enter},
         1.5f,
         ExpectNothingHappened},
        {"ArrowsFollowTheCamerasTurn",
         TurnTheCameraAlongX,
         {Key::Up, Key::Up, Key::Right},
         0.3f,
         ExpectMovedBy(2, -1)},
        {"TurnsBlockedByTheTutorial",
         Block(Flags::RotationsClock),
         {Key::Q, Key::E},
         0.6f,
         ExpectNothingHappened},
        {"LayingDownBlockedByTheTutorial",
         Block(Flags::LayDown),
         {Key::Space},
         1.5f,
         ExpectNothingHappened},
        {"AHiddenButtonsKeyDoesNothing",
         [](PieceKeys& t) { t.panel().SetVisibilityButton(Flags::RotationsUpsideDown); },
         {Key::R},
         1.6f,
         ExpectNothingHappened},
        {"ASecondTurnWaitsForTheFirst",
         nullptr,
         {Key::E, Key::E, Key::Q},
         0.6f,
         [](PieceKeys& t) { EXPECT_EQ(t.FirstCrane().m_curRotationState, 1); }},
        {"NoLayingDownWhereThePieceMayNotGo",
         [](PieceKeys& t) {
             // x = 0 lies between the storage's last column at -1 and the ship's first at 2, so
             // the piece hangs over neither field.
             t.gm().MoveSelectedCargo({0, t.a->m_heightOfLoad, 1});  // between the fields
             t.RunSeconds(0.25);
             t.carriedAt = t.a->m_currentPos;
             ASSERT_FALSE(t.a->m_LayDownAvailable);
         },
         {Key::Space},
         1.5f,
         ExpectStillCarriedWhereItWas},
        {"NothingWhileTheTouchHandlerIsBlocked",
         [](PieceKeys& t) { t.touch->SetOutsideBlock(true); },
         {Key::Q, Key::Space, Key::Up},
         1.5f,
         ExpectNothingHappened},
        {"NothingUnderAScreenThatCoversThePlay",
         CoverTheScreen,
         {Key::Q, Key::Space, Key::Up},
         1.5f,
         ExpectNothingHappened},
        {"NothingWhileAFingerMovesTheCamera",
         [](PieceKeys& t) {
             // Pressed on the ground in the gap and not released, so the finger is still holding
             // the camera when the keys arrive.
             t.script().Press(t.ScreenOf({0.5f, 0.0f, -1.0f}));
         },
         {Key::Q, Key::Space, Key::Right},
         1.5f,
         ExpectNothingHappened},
        {"NothingWithoutAPieceInHand",
         [](PieceKeys& t) {
             t.gm().LayDownCargo();
             t.RunSeconds(1.5);
             ASSERT_EQ(t.gm().GetSelectedCargo(), nullptr);
             // Taken after the landing, which changes the height, because this case compares the
             // whole cell and not just x and z.
             t.carriedAt = t.a->m_currentPos;
         },
         {Key::Q, Key::R, Key::Space, Key::Up},
         1.6f,
         [](PieceKeys& t) {
             ExpectNoTurn(t);
             EXPECT_TRUE(t.a->m_LayDown);
             EXPECT_EQ(t.a->m_currentPos, t.carriedAt);
         }},
    };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, PieceKeys, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<KeysCase>& info) {
                             // The name becomes part of the test's name, so GoogleTest needs it to
                             // be unique in the table and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace keel
