// The touch handler of the play scene, played with scripted fingers through the headless
// engine: taps and holds that select pieces, moves that become camera gestures, a second
// finger, covered, locked and leaving pieces, a tap on another piece while one is carried,
// drags by the piece and by its shadow, touches on screen controls, blocked input and bonuses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilders.h"
#include "platform/ui/UISystem.h"
#include "session/ITouchBonus.h"
#include "session/PieceCues.h"
#include "session/TouchPlayKit.h"

namespace keel {
namespace {

using sessionkit::Piece;
using touchkit::kFrameStep;
using touchkit::Status;
using touchkit::TouchPlayFixture;

// A bonus object that counts its uses.
class CountingBonus : public ek::Component, public ITouchBonus {
  public:
    // Counts instead of setting a flag, so that a case can tell one use from two.
    void OnClickBonus() override { ++clicks; }
    int clicks = 0;
};

// Declared ahead because Phase names it in its function types, while the class itself needs the
// complete TouchCase as its test parameter.
class TouchScripts;

// One stage of a case: fingers to play, then what must hold.
struct Phase {
    // Only queues events; the test body runs the frames afterwards. Aims such as FrontOf are
    // therefore worked out with the camera and pieces as they stand before the phase's first
    // frame, not as they move during it.
    std::function<void(TouchScripts&, ek::InputScript&)> play;
    // Runs once the queue is empty and one more frame has passed. It may also change the stage for
    // the next phase, as the cases that hide a piece or switch the block do.
    std::function<void(TouchScripts&)> expect;
};

// One row of the table. The arrange function may be null, but each phase needs both of its
// functions, since the test body calls them without a check and an empty std::function throws.
struct TouchCase {
    const char* name;
    std::function<void(TouchScripts&)> arrange;
    std::vector<Phase> phases;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TouchCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds WithParamInterface and not TestWithParam, because the fixture already brings the test base
// class and a second one would clash. The members below are public since the cases are free
// functions and lambdas.
class TouchScripts : public TouchPlayFixture, public ::testing::WithParamInterface<TouchCase> {
  public:
    // A bonus on the ground in the gap between the fields.
    CountingBonus& AddBonus() {
        // The centre is at height 0.5 and the box is 1 unit high, so it stands on the ground from
        // y = 0 to y = 1. Cases aim at this same centre, {0.5, 0.5, 1.5}; move them together.
        ek::GameObject& object = engine().scene().CreateObject("Bonus");
        object.SetTag(UserControlObject::kBonusTag);
        object.SetLocalPosition({0.5f, 0.5f, 1.5f});
        object.AddComponent<ek::BoxCollider>().SetSize(ek::Vec3(1.0f));
        // A borrowed pointer: the scene object holds the component. It stays null in the cases
        // that do not call AddBonus.
        bonus = &object.AddComponent<CountingBonus>();
        return *bonus;
    }
    // A screen control lying over a point of the screen.
    void CoverWithControl(ek::Vec2 screen) {
        ek::GameObject* canvas = engine().scene().Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        // The panel fills its whole parent, so it covers far more than the point asked for. Its
        // name matters: a case finds it again as "Canvas/Cover" to take it away.
        ek::Image& image = ek::ui::CreatePanel(*canvas, "Cover", ek::ui::Layout::Fill(),
                                               ek::Color(0.0f, 0.0f, 0.0f, 0.3f));
        (void)image;
        // Checks the set-up itself: if no control were found here, the finger would reach the
        // piece and the case would test something else.
        ASSERT_TRUE(engine().ui().IsOverControl(engine().scene(), screen, engine().ScreenSize()));
    }

    // Null while no piece is carried.
    CustomCargo* Selected() { return gm().GetSelectedCargo(); }
    PieceCues& Cues() { return *touch->m_PieceCues; }
    // The screen point of a deck cell of the ship (field column), on the deck's surface.
    ek::Vec2 DeckCell(ek::IVec2 fieldColumn) {
        // The column is taken as a local point of the grid plane, {2, 3} becoming (2, 0, 3), then
        // brought to the world and to the screen. The result is good only while the camera stays
        // where it is.
        const ek::GameObject& grid = ship().m_GridPlane->gameObject();
        return ScreenOf(grid.TransformPoint({fieldColumn.x, 0.0f, fieldColumn.y}));
    }
    ek::IVec3 ShipCell(ek::IVec2 fieldColumn) {
        // The play-grid counterpart of DeckCell: column {2, 3} gives {m.x + 2, 0, m.z + 3}, to
        // compare with m_currentPos. The height is a plain 0, so compare x and z only.
        const ek::IVec3 m = ship().m_PosOfMinimalPoint;
        return {m.x + fieldColumn.x, 0, m.z + fieldColumn.y};
    }
    Status State() { return touch->Status(); }

    CountingBonus* bonus = nullptr;
    // Taken by the test body after the arrange step, so camera movement during the set-up does not
    // count. A phase may take it anew.
    ek::Vec3 cameraAtStart{0.0f};
    // Filled by CarryA; the drag cases state their results relative to it.
    ek::IVec3 carriedAt{0};
    // The midpoint between the two fingers of the right-drag case, kept here because its phases
    // share no other state.
    ek::Vec2 fingersAbout{0.0f};
};

// Each case runs on a fresh fixture: yard, arrange step, then the phases in turn. The phases share
// one stage and one script, so a finger left down in one phase is still down in the next.
TEST_P(TouchScripts, Play) {
    const TouchCase& tc = GetParam();
    // Must come before the arrange step, which uses the pointers a to d that this sets. The ship's
    // only piece, on field cell (1, 1), is the one cases reach as m_listCargos.at(0).
    ConfigureYard({Piece("objects/obj1x1", {1, 0, 1})});
    if (tc.arrange) tc.arrange(*this);
    cameraAtStart = CameraPosition();
    for (size_t i = 0; i < tc.phases.size(); ++i) {
        // Phases are numbered from 0 in failure messages, which is how a failure in a shared
        // helper is traced to its place in the case.
        SCOPED_TRACE("phase " + std::to_string(i));
        tc.phases[i].play(*this, script());
        Play();
        tc.phases[i].expect(*this);
    }
}

// ---- the pieces of the cases ----

void ExpectNothingSelected(TouchScripts& t) {
    // Looks at A as well as at the selection, so a lift of A that has begun is caught too. Cases
    // about another piece check that piece's m_LayDown themselves.
    EXPECT_EQ(t.Selected(), nullptr);
    EXPECT_TRUE(t.a->m_LayDown);
}

void ExpectCameraStill(TouchScripts& t) {
    // Compared by equality, with no tolerance: a touch that must not move the camera may not even
    // nudge it.
    EXPECT_EQ(t.CameraPosition(), t.cameraAtStart);
}

void ExpectIdle(TouchScripts& t) {
    // Init is the state in which the handler is ready for a new touch; a case that ends elsewhere
    // has left a gesture open.
    EXPECT_EQ(t.State(), Status::Init);
}

// A closing phase for cases that end with a finger still held on A. The extra frame lets the
// handler settle after the release.
Phase ReleaseA() {
    return {
        [](TouchScripts& t, ek::InputScript& s) { s.Release(t.FrontOf(*t.a)).Wait(kFrameStep); },
        ExpectIdle};
}

// Carries A over the storage at (-3, 1) and remembers where.
void CarryA(TouchScripts& t) {
    // The storage starts at x = -4, so column (-3, 1) is its field cell (1, 1). The yard's pieces
    // stand on (0, 0), (2, 2) and (3, 0), which leaves that cell free and lets A be laid down
    // there.
    t.Carry(*t.a, {-3, 1});
    // Read after Carry has waited for the lift and the move, so it is the settled cell and not one
    // on the way.
    t.carriedAt = t.a->m_currentPos;
    ASSERT_EQ(t.Selected(), t.a);
    ASSERT_TRUE(t.a->m_LayDownAvailable);
}

// A finger on the ground in the gap between the fields, where no piece lies.
ek::Vec2 Ground(TouchScripts& t) {
    // The storage's columns run from -4 to -1 and the ship's from 2 to 5, so x = 0.5 is the middle
    // of the gap.
    return t.ScreenOf({0.5f, 0.0f, -1.0f});
}

// The table is built once, before any fixture exists. That is why its lambdas capture nothing and
// get the fixture as an argument, and why state passed between phases lives in TouchScripts.
const std::vector<TouchCase>& Cases() {
    static const std::vector<TouchCase> cases = {
        {"TapUnderTheHoldSelectsAtTheRelease",
         nullptr,
         {{[](TouchScripts& t, ek::InputScript& s) { s.Press(t.FrontOf(*t.a)).Wait(0.2f); },
           [](TouchScripts& t) {
               // After 0.2 s the touch is still undecided between a tap, a hold and a camera
               // gesture. The piece is remembered as a candidate, but nothing is lifted yet.
               EXPECT_EQ(t.State(), Status::touchTimeout);
               EXPECT_EQ(t.touch->CandidateCargo(), t.a);
               ExpectNothingSelected(t);
           }},
          {[](TouchScripts& t, ek::InputScript& s) { s.Release(t.FrontOf(*t.a)); },
           [](TouchScripts& t) {
               EXPECT_EQ(t.Selected(), t.a);
               EXPECT_TRUE(t.a->m_isMooving);  // the crane is lifting it
               EXPECT_FALSE(t.a->m_LayDown);
               ExpectIdle(t);
               ExpectCameraStill(t);
               // Carried low: the camera's greatest distance stays.
               EXPECT_EQ(t.gm().m_CameraLimits.m_limitDistanceCamera.y, 20.0f);
           }}}},
        {"HoldOverTheHoldSelectsWhileHeld",
         nullptr,
         {{[](TouchScripts& t, ek::InputScript& s) { s.Press(t.FrontOf(*t.a)).Wait(0.45f); },
           [](TouchScripts& t) { ExpectNothingSelected(t); }},
          {[](TouchScripts&, ek::InputScript& s) { s.Wait(0.1f); },
           [](TouchScripts& t) {
               // The finger has now been down for about 0.55 s, against 0.45 s at the end of the
               // phase before, so the two phases close in on the hold time from both sides.
               // Changing that time means changing both waits.
               EXPECT_EQ(t.Selected(), t.a);
               EXPECT_EQ(t.State(), Status::touchedButFinished);  // until it is lifted
           }},
          ReleaseA()}},
        {"MoveOverTheLimitTurnsIntoACameraGesture",
         nullptr,
         {{[](TouchScripts& t, ek::InputScript& s) {
               const ek::Vec2 from = t.FrontOf(*t.a);
               // A move of 20 pixels is still within the limit, so the decision stays open. The
               // wait gives the handler a frame in which to see this position.
               s.Press(from).Wait(0.1f).Move(from + ek::Vec2(20.0f, 0.0f)).Wait(kFrameStep);
           },
           [](TouchScripts& t) { EXPECT_EQ(t.State(), Status::touchTimeout); }},
          {[](TouchScripts& t, ek::InputScript& s) {
               // Offsets count from the press point, since neither A nor the camera has moved yet.
               // The two moves get a frame each, so that the camera still has a path to follow
               // once the gesture has been recognised.
               s.Move(t.FrontOf(*t.a) + ek::Vec2(35.0f, 0.0f)).Wait(kFrameStep);
               s.Move(t.FrontOf(*t.a) + ek::Vec2(80.0f, 0.0f)).Wait(kFrameStep);
           },
           [](TouchScripts& t) {
               EXPECT_EQ(t.State(), Status::MovingCamera);
               // The finger went right, so the camera goes left, to a smaller x.
               EXPECT_LT(t.CameraPosition().x, t.cameraAtStart.x);  // the world follows
               ExpectNothingSelected(t);
           }},
          {[](TouchScripts& t, ek::InputScript& s) {
               s.Release(t.FrontOf(*t.a) + ek::Vec2(80.0f, 0.0f));
           },
           [](TouchScripts& t) {
               ExpectIdle(t);
               ExpectNothingSelected(t);
               // The handler and the camera control keep separate states; both must be back at
               // rest or the next touch would start in the middle of a gesture.
               EXPECT_EQ(t.cameraControl->State(), CameraRotate::EnumState::init);
           }}}},
        {"JitterUnderTheMoveLimitIsStillATap",
         nullptr,
         {{[](TouchScripts& t, ek::InputScript& s) {
               // The offset (12, 16) is 20 pixels long, as 144 + 256 = 400, so it tests the
               // distance and not each axis. At 0.3 s the touch is also shorter than the hold,
               // which leaves the release to select the piece.
               s.Drag(t.FrontOf(*t.a), t.FrontOf(*t.a) + ek::Vec2(12.0f, 16.0f), 0.3f);
           },
           [](TouchScripts& t) {
               EXPECT_EQ(t.Selected(), t.a);
               ExpectCameraStill(t);
           }}}},
        {"ASecondFingerDuringTheDecisionTakesTheCamera",
         nullptr,
         {{[](TouchScripts& t, ek::InputScript& s) {
               // The second finger comes down after 0.1 s, well before the hold time, while the
               // first is still undecided on A.
               s.Press(t.FrontOf(*t.a), 0).Wait(0.1f).Press(Ground(t), 1).Wait(kFrameStep);
           },
           [](TouchScripts& t) {
               EXPECT_EQ(t.State(), Status::MovingCamera);
               EXPECT_EQ(t.cameraControl->State(), CameraRotate::EnumState::rotate);
           }},
          {[](TouchScripts& t, ek::InputScript& s) {
               // Waits longer than the hold time, so that a selection still pending from the first
               // finger would show.
               s.Release(t.FrontOf(*t.a), 0).Release(Ground(t), 1).Wait(0.6f);
           },
           [](TouchScripts& t) {
               ExpectIdle(t);
               ExpectNothingSelected(t);
           }}}},
        {"APieceTakenAwayDuringTheDecisionIsNotSelected",
         nullptr,
         {{[](TouchScripts& t, ek::InputScript& s) { s.Press(t.FrontOf(*t.a)).Wait(0.1f); },
           [](TouchScripts& t) {
               // Confirms that the piece vanishes during the decision; in another state the next
               // phase would prove nothing.
               ASSERT_EQ(t.State(), Status::touchTimeout);
               t.a->gameObject().SetActive(false);  // a bonus cleared it away
           }},
          {[](TouchScripts&, ek::InputScript& s) {
               s.Release({0.0f, 0.0f}).Wait(0.1f);
           },
           [](TouchScripts& t) {
               EXPECT_EQ(t.Selected(), nullptr);
               EXPECT_TRUE(t.a->m_LayDown);
               ExpectIdle(t);
           }}}},
        {"ATouchDuringALiftWaitsAndDoesNothing",
         nullptr,
         {{[](TouchScripts& t, ek::InputScript& s) {
               // The press on D begins 0.1 s into A's lift.
               s.Tap(t.FrontOf(*t.a)).Wait(0.1f).Press(t.FrontOf(*t.d)).Wait(0.3f);
           },
           [](TouchScripts& t) {
               EXPECT_EQ(t.Selected(), t.a);
               // Shows that the lift outlasted the whole press, so the touch on D never met a free
               // crane.
               EXPECT_TRUE(t.a->m_isMooving);
               EXPECT_EQ(t.State(), Status::Init);  // looked at again every frame
               ExpectCameraStill(t);
           }},
          {[](TouchScripts& t, ek::InputScript& s) { s.Release(t.FrontOf(*t.d)).Wait(0.1f); },
           [](TouchScripts& t) {
               // The late release must not be taken for a tap on D.
               EXPECT_EQ(t.Selected(), t.a);
               EXPECT_TRUE(t.d->m_LayDown);
               EXPECT_FALSE(t.d->m_isMooving);
           }}}},
        {"ACoveredPieceMovesTheCamera",
         [](TouchScripts& t) {
             // Both conditions of the case are checked: something lies on B, and the aim meets B
             // itself and not the C above it.
             ASSERT_FALSE(t.b->m_setAtUp.Empty());
             ASSERT_EQ(t.AimedAt(t.FrontOf(*t.b)), t.b);
         },
         {{[](TouchScripts& t, ek::InputScript& s) { s.Press(t.FrontOf(*t.b)); },
           [](TouchScripts& t) { EXPECT_EQ(t.State(), Status::MovingCamera); }},
          {[](TouchScripts& t, ek::InputScript& s) { s.Release(t.FrontOf(*t.b)).Wait(0.6f); },
           [](TouchScripts& t) {
               EXPECT_EQ(t.Selected(), nullptr);
               EXPECT_TRUE(t.b->m_LayDown);
               ExpectIdle(t);
           }}}},
        {"ALockedPieceMovesTheCamera",
         [](TouchScripts& t) { t.a->m_bLocked = true; },
         {{[](TouchScripts& t, ek::InputScript& s) { s.Tap(t.FrontOf(*t.a)).Wait(0.6f); },
           ExpectNothingSelected}}},
        {"APieceOnTheLeavingShipCannotBeSelected",
         [](TouchScripts& t) { t.gm().m_Ship2 = t.gm().m_Ship; },
         {{[](TouchScripts& t, ek::InputScript& s) {
               // The arrange step made this ship the leaving one as well, so its piece is refused
               // although nothing covers it.
               s.Tap(t.FrontOf(*t.ship().m_listCargos.at(0))).Wait(0.6f);
           },
           [](TouchScripts& t) {
               EXPECT_EQ(t.Selected(), nullptr);
               EXPECT_TRUE(t.ship().m_listCargos.at(0)->m_LayDown);
           }}}},
        {"APieceCarriedHighLetsTheCameraBackOff",
         [](TouchScripts& t) { t.a->m_iMinimumPossibleY = -6; },
         {{[](TouchScripts& t, ek::InputScript& s) { s.Tap(t.FrontOf(*t.a)).Wait(0.1f); },
           [](TouchScripts& t) {
               ASSERT_EQ(t.Selected(), t.a);
               // The lowered m_iMinimumPossibleY makes the piece hang higher. The greatest camera
               // distance then grows to 28, where the first case, with an unchanged piece, keeps
               // 20.
               EXPECT_EQ(t.a->m_heightOfLoad, 10);
               EXPECT_FLOAT_EQ(t.gm().m_CameraLimits.m_limitDistanceCamera.y, 28.0f);
           }}}},
        {"TappingAnotherPieceLaysTheCarriedOneDownFirst",
         [](TouchScripts& t) {
             // Column (3, 2) is deck cell (1, 2), as the ship starts at x = 2. The ship's own
             // piece is on cell (1, 1), so this one is free.
             t.Carry(*t.a, {3, 2});  // over the empty deck
             ASSERT_TRUE(t.a->m_LayDownAvailable);
         },
         {{[](TouchScripts& t, ek::InputScript& s) { s.Tap(t.FrontOf(*t.d)); },
           [](TouchScripts& t) {
               // m_LayDown is already true while the piece is still falling. To know that it has
               // landed, read m_isMooving too, as the next phase does.
               EXPECT_TRUE(t.a->m_LayDown);  // dropping
               EXPECT_TRUE(t.d->m_LayDown);  // waits for the landing
           }},
          {[](TouchScripts&, ek::InputScript& s) { s.Wait(1.5f); },  // drop and landing
           [](TouchScripts& t) {
               EXPECT_EQ(t.a->m_ParentField.Get(), &t.ship());
               EXPECT_FALSE(t.a->m_isMooving);
               EXPECT_EQ(t.Selected(), t.d);
               EXPECT_FALSE(t.d->m_LayDown);
           }}}},
        {"TappingAnotherPieceWhileTheCarriedOneMayNotGoDownMovesTheCamera",
         [](TouchScripts& t) {
             // Column 0 belongs to neither field, so the piece has nothing to go down on.
             t.Carry(*t.a, {0, 1});  // between the fields
             ASSERT_FALSE(t.a->m_LayDownAvailable);
         },
         {{[](TouchScripts& t, ek::InputScript& s) { s.Press(t.FrontOf(*t.d)); },
           [](TouchScripts& t) { EXPECT_EQ(t.State(), Status::MovingCamera); }},
          {[](TouchScripts& t, ek::InputScript& s) { s.Release(t.FrontOf(*t.d)).Wait(0.6f); },
           [](TouchScripts& t) {
               EXPECT_EQ(t.Selected(), t.a);
               EXPECT_FALSE(t.a->m_LayDown);
               EXPECT_TRUE(t.d->m_LayDown);
           }}}},
        {"TappingThePieceUnderTheCarriedOneMovesTheCamera",
         [](TouchScripts& t) {
             // Column -1 is storage cell 3, as -4 + 3 = -1, which is where D stands.
             t.Carry(*t.a, {-1, 0});  // right above D
             ASSERT_TRUE(t.a->m_LayDownAvailable);
             // AimedAt answers A for a hit on A's shadow, so this also shows that the shadow over
             // D does not catch the finger.
             ASSERT_EQ(t.AimedAt(t.FrontOf(*t.d)), t.d);
         },
         {{[](TouchScripts& t, ek::InputScript& s) { s.Tap(t.FrontOf(*t.d)).Wait(0.6f); },
           [](TouchScripts& t) {
               // Laying down is allowed here, yet A stays up: it would land on the very piece that
               // was tapped.
               EXPECT_EQ(t.Selected(), t.a);
               EXPECT_FALSE(t.a->m_LayDown);
               EXPECT_TRUE(t.d->m_LayDown);
           }}}},
        {"DraggingThePieceMovesItOnTheHighPlane",
         CarryA,
         {{[](TouchScripts& t, ek::InputScript& s) {
               const ek::Vec2 from = t.CentreOf(*t.a);
               ASSERT_EQ(t.AimedAt(from), t.a);
               // The drag is measured in the world: the finger's point on the piece's drag plane
               // is shifted by 2 units and projected back to the screen. That path must move the
               // piece by 2 cells whatever the perspective.
               const ek::Vec3 start = t.OnPlane(from, UserControlObject::kCargoDragPlaneY);
               s.Drag(from, t.ScreenOf(start + ek::Vec3(2.0f, 0.0f, 0.0f)), 0.3f);
           },
           [](TouchScripts& t) {
               EXPECT_EQ(t.Selected(), t.a);
               EXPECT_EQ(t.a->m_currentPos.x, t.carriedAt.x + 2);
               EXPECT_EQ(t.a->m_currentPos.z, t.carriedAt.z);
               ExpectIdle(t);
               ExpectCameraStill(t);
           }}}},
        {"DraggingTheShadowMovesThePieceOnTheGroundPlane",
         CarryA,
         {{[](TouchScripts& t, ek::InputScript& s) {
               // Aiming at the shadow still answers A, because AimedAt returns the piece that owns
               // the shadow.
               const ek::Vec2 from = t.ScreenOf(t.a->ShadowCellOf(0)->gameObject().Position());
               ASSERT_EQ(t.AimedAt(from), t.a);
               const ek::Vec3 start = t.OnPlane(from, UserControlObject::kShadowDragPlaneY);
               s.Press(from).Wait(kFrameStep);
               // Each move gets its own frame, and the finger stays down so that MovingCargo can
               // be seen before the release.
               s.Move(t.ScreenOf(start + ek::Vec3(0.0f, 0.0f, 1.0f))).Wait(kFrameStep);
               s.Move(t.ScreenOf(start + ek::Vec3(0.0f, 0.0f, 2.0f))).Wait(kFrameStep);
           },
           [](TouchScripts& t) {
               EXPECT_EQ(t.State(), Status::MovingCargo);
               // On the piece's plane the same finger path would be about one cell.
               EXPECT_EQ(t.a->m_currentPos.z, t.carriedAt.z + 2);
               EXPECT_EQ(t.a->m_currentPos.x, t.carriedAt.x);
           }},
          {[](TouchScripts&, ek::InputScript& s) {
               s.Release({0.0f, 0.0f});
           },
           ExpectIdle}}},
        {"DraggingPastTheLimitsStopsAtThem",
         CarryA,
         {{[](TouchScripts& t, ek::InputScript& s) {
               const ek::Vec2 from = t.CentreOf(*t.a);
               const ek::Vec3 start = t.OnPlane(from, UserControlObject::kCargoDragPlaneY);
               // From row 1 a shift of -6 asks for row -5, which is beyond the limit.
               s.Drag(from, t.ScreenOf(start + ek::Vec3(0.0f, 0.0f, -6.0f)), 0.3f);
           },
           [](TouchScripts& t) {
               // The limit is a pair over the ground plane, so its y is compared with the piece's
               // z.
               EXPECT_EQ(t.a->m_currentPos.z, t.gm().m_LimitMovingMinimum.y);
               EXPECT_EQ(t.a->m_currentPos.x, t.carriedAt.x);
           }}}},
        {"ATouchThatStartsOnAControlDoesNothing",
         [](TouchScripts& t) { t.CoverWithControl(t.FrontOf(*t.a)); },
         {{[](TouchScripts& t, ek::InputScript& s) {
               // Both long and far: 200 pixels would be a camera gesture and 0.6 s a hold, so
               // either one leaking through the control would show.
               s.Drag(t.FrontOf(*t.a), t.FrontOf(*t.a) + ek::Vec2(200.0f, 0.0f), 0.6f);
           },
           [](TouchScripts& t) {
               ExpectNothingSelected(t);
               ExpectCameraStill(t);
               ExpectIdle(t);
           }}}},
        {"ATouchThatStartsOnAControlWaitsForItsRelease",
         [](TouchScripts& t) { t.CoverWithControl(t.FrontOf(*t.a)); },
         {{[](TouchScripts& t, ek::InputScript& s) { s.Press(t.FrontOf(*t.a)).Wait(0.2f); },
           [](TouchScripts& t) {
               EXPECT_EQ(t.State(), Status::touchedButFinished);
               // The cover goes away while the finger stays: still nothing.
               t.engine().scene().Find("Canvas/Cover")->SetActive(false);
           }},
          {[](TouchScripts&, ek::InputScript& s) { s.Wait(0.7f); },
           [](TouchScripts& t) {
               // Down for 0.9 s in all, well past the hold time, with the cover gone for the last
               // 0.7 s. What counts is where the touch began.
               EXPECT_EQ(t.State(), Status::touchedButFinished);
               ExpectNothingSelected(t);
           }},
          ReleaseA()}},
        {"BlockedInputIgnoresTouches",
         [](TouchScripts& t) { t.touch->SetOutsideBlock(true); },
         {{[](TouchScripts& t, ek::InputScript& s) {
               // Tries a tap and then a drag on open ground, so both selection and camera are
               // shown to be blocked.
               s.Tap(t.FrontOf(*t.a)).Wait(0.6f);
               s.Drag(Ground(t), Ground(t) + ek::Vec2(300.0f, 100.0f), 0.3f);
           },
           [](TouchScripts& t) {
               EXPECT_EQ(t.State(), Status::outsideBlocked);
               ExpectNothingSelected(t);
               ExpectCameraStill(t);
           }},
          {[](TouchScripts& t, ek::InputScript& s) { s.Press(t.FrontOf(*t.a)).Wait(kFrameStep); },
           [](TouchScripts& t) {
               // Unblocked under a finger that went down while blocked: that finger is spent.
               t.touch->SetOutsideBlock(false);
               // Read with no frame in between, so unblocking itself must mark the finger as
               // spent. The later phases show that holding on selects nothing and that a new tap
               // works again.
               EXPECT_EQ(t.State(), Status::touchedButFinished);
           }},
          {[](TouchScripts&, ek::InputScript& s) { s.Wait(0.7f); }, ExpectNothingSelected},
          ReleaseA(),
          {[](TouchScripts& t, ek::InputScript& s) { s.Tap(t.FrontOf(*t.a)).Wait(0.1f); },
           [](TouchScripts& t) { EXPECT_EQ(t.Selected(), t.a); }}}},
        {"BlockingMidGestureStopsTheCamera",
         nullptr,
         {{[](TouchScripts& t, ek::InputScript& s) {
               s.Press(Ground(t)).Wait(kFrameStep).Move(Ground(t) + ek::Vec2(50.0f, 0.0f));
               s.Wait(kFrameStep);
           },
           [](TouchScripts& t) {
               EXPECT_EQ(t.State(), Status::MovingCamera);
               t.touch->SetOutsideBlock(true);
               // The camera must be let go within the blocking call, not at the next frame.
               EXPECT_EQ(t.cameraControl->State(), CameraRotate::EnumState::init);
               // The pan has already moved the camera, so the reference is taken again; the next
               // phase then measures only what happens after the block.
               t.cameraAtStart = t.CameraPosition();
           }},
          {[](TouchScripts& t, ek::InputScript& s) {
               s.Move(Ground(t) + ek::Vec2(250.0f, 0.0f)).Wait(kFrameStep);
           },
           ExpectCameraStill}}},
        {"AMouseDragFromALiftablePieceLiftsItAndCarriesItUnderThePointer",
         nullptr,
         {{[](TouchScripts& t, ek::InputScript& s) {
               const ek::Vec2 from = t.FrontOf(*t.a);
               // The mouse mode holds across phases until the script turns it off, so the last
               // phase switches it back after its release.
               s.Mouse(true).Press(from).Wait(kFrameStep);
               s.Move(from + ek::Vec2(40.0f, 0.0f)).Wait(kFrameStep);
           },
           [](TouchScripts& t) {
               EXPECT_EQ(t.Selected(), t.a);  // lifted, not a camera pan
               EXPECT_EQ(t.State(), Status::MovingCargo);
               ExpectCameraStill(t);
           }},
          {[](TouchScripts& t, ek::InputScript& s) {
               // While the crane lifts it the piece waits; then it goes where the pointer is.
               s.Move(t.DeckCell({2, 3})).Wait(1.5f);
           },
           [](TouchScripts& t) {
               EXPECT_FALSE(t.a->m_isMooving);
               // DeckCell and ShipCell were given the same column, one as a pointer position and
               // one as a grid cell, so the piece must be exactly under the pointer.
               EXPECT_EQ(t.a->m_currentPos.x, t.ShipCell({2, 3}).x);
               EXPECT_EQ(t.a->m_currentPos.z, t.ShipCell({2, 3}).z);
               EXPECT_TRUE(t.a->m_LayDownAvailable);
           }},
          {[](TouchScripts& t, ek::InputScript& s) {
               s.Release(t.DeckCell({2, 3})).Wait(0.3f).Mouse(false);
           },
           [](TouchScripts& t) {
               EXPECT_EQ(t.Selected(), t.a);  // still carried: laying down is a choice
               EXPECT_FALSE(t.a->m_LayDown);
               ExpectIdle(t);
           }}}},
        {"AMouseDragOfTheCarriedPieceIsAbsolute",
         CarryA,
         {{[](TouchScripts& t, ek::InputScript& s) {
               const ek::Vec2 from = t.CentreOf(*t.a);
               ASSERT_EQ(t.AimedAt(from), t.a);
               // A relative drag would move it by the pointer's path on the high plane; the
               // mouse puts it on the cell under the pointer, wherever the drag began.
               s.Mouse(true).Press(from).Wait(kFrameStep);
               s.Move(t.DeckCell({1, 0})).Wait(kFrameStep);
               // The pointer crosses cell (1, 0) first; only the last cell it reached may count.
               s.Move(t.DeckCell({3, 1})).Wait(kFrameStep);
           },
           [](TouchScripts& t) {
               EXPECT_EQ(t.State(), Status::MovingCargo);
               EXPECT_EQ(t.a->m_currentPos.x, t.ShipCell({3, 1}).x);
               EXPECT_EQ(t.a->m_currentPos.z, t.ShipCell({3, 1}).z);
               // The shadow stands where the pointer is.
               const ek::Vec2 shadow = t.ScreenOf(t.a->ShadowCellOf(0)->gameObject().Position());
               // Near and not equal, because the pointer aims at a point of the deck's surface
               // while the shadow is measured at its own object's position.
               EXPECT_LT(glm::length(shadow - t.DeckCell({3, 1})), 25.0f);
           }},
          {[](TouchScripts& t, ek::InputScript& s) {
               // Over the gap between the fields the piece stays on its last cell.
               s.Move(t.ScreenOf({0.5f, 0.0f, 1.0f})).Wait(kFrameStep);
               s.Release(t.ScreenOf({0.5f, 0.0f, 1.0f})).Mouse(false);
           },
           [](TouchScripts& t) {
               // No cell lies under the pointer in the gap, and the release there must not move
               // the piece either.
               EXPECT_EQ(t.a->m_currentPos.x, t.ShipCell({3, 1}).x);
               ExpectIdle(t);
           }}}},
        {"ARightDragTurnsTheCameraOverTheRotationPanelWithoutPressingIt",
         [](TouchScripts& t) {
             CarryA(t);
             const auto* button =
                 t.panel().m_ButtonLayDown->gameObject().GetComponent<ek::RectTransform>();
             // The midpoint is 100 pixels below the button's centre in y, so the finger pressed at
             // midpoint + (0, 100) lands exactly on that centre.
             t.fingersAbout = button->ScreenRect().Center() - ek::Vec2(0.0f, 100.0f);
             ASSERT_TRUE(t.engine().ui().IsOverControl(t.engine().scene(),
                                                       t.fingersAbout + ek::Vec2(0.0f, 100.0f),
                                                       t.engine().ScreenSize()));
         },
         {{[](TouchScripts& t, ek::InputScript& s) {
               // The two fingers a right drag makes up, the first on the lay-down button.
               const ek::Vec2 c = t.fingersAbout;
               s.Mouse(true).Press(c + ek::Vec2(0, 100), 1).Press(c - ek::Vec2(0, 100), 2);
               s.Wait(kFrameStep);
               for (float turn : {0.2f, 0.4f, 0.6f}) {
                   // At turn 0 this would be (0, 100), the offset of the press; 0.2 gives about
                   // (20, 98) and 0.6 about (56, 83). The fingers stay 200 pixels apart about a
                   // fixed midpoint, so the gesture is a pure turn with no pinch.
                   const ek::Vec2 v(100.0f * std::sin(turn), 100.0f * std::cos(turn));
                   s.Move(c + v, 1).Move(c - v, 2).Wait(kFrameStep);
               }
           },
           [](TouchScripts& t) {
               EXPECT_EQ(t.State(), Status::MovingCamera);
               EXPECT_NE(t.CameraPosition(), t.cameraAtStart);
               EXPECT_EQ(t.Selected(), t.a);
               // One finger started on the lay-down button, so a press that got through would have
               // put A down.
               EXPECT_FALSE(t.a->m_LayDown);  // no panel button was pressed
               EXPECT_FALSE(t.a->m_isMooving);
           }},
          {[](TouchScripts& t, ek::InputScript& s) {
               const ek::Vec2 c = t.fingersAbout;
               s.Release(c, 1).Release(c, 2).Wait(kFrameStep).Mouse(false);
           },
           ExpectIdle}}},
        {"TappingAPieceThatCannotBeLiftedSaysWhy",
         nullptr,
         {{[](TouchScripts& t, ek::InputScript& s) { s.Tap(t.FrontOf(*t.b)).Wait(0.1f); },
           [](TouchScripts& t) {
               EXPECT_EQ(t.Selected(), nullptr);
               // The reason fits the yard: C lies on B.
               EXPECT_EQ(t.Cues().NoteShown(), "LiftCovered");
           }},
          {[](TouchScripts& t, ek::InputScript& s) {
               // Panning from it is a camera gesture: nothing to explain.
               s.Wait(PieceCues::kNoteSeconds + 0.1f);
               // The first note's time has run out before this drag, so a note seen at the end
               // could only come from the drag itself.
               s.Drag(t.FrontOf(*t.b), t.FrontOf(*t.b) + ek::Vec2(150.0f, 0.0f), 0.3f);
           },
           [](TouchScripts& t) { EXPECT_EQ(t.Cues().NoteShown(), ""); }}}},
        {"TheRestingMouseHighlightsOnlyWhatCanBeLifted",
         nullptr,
         {{[](TouchScripts& t, ek::InputScript& s) { s.Hover(t.FrontOf(*t.a)).Wait(kFrameStep); },
           [](TouchScripts& t) { EXPECT_EQ(t.Cues().Highlighted(), t.a); }},
          {[](TouchScripts& t, ek::InputScript& s) {
               // A was highlighted in the phase before, so the null also shows that the old
               // highlight is taken off.
               s.Hover(t.FrontOf(*t.b)).Wait(kFrameStep);  // C lies on it
           },
           [](TouchScripts& t) { EXPECT_EQ(t.Cues().Highlighted(), nullptr); }}}},
        {"TappingABonusUsesItAtTheRelease",
         [](TouchScripts& t) { t.AddBonus(); },
         {{[](TouchScripts& t, ek::InputScript& s) {
               s.Press(t.ScreenOf({0.5f, 0.5f, 1.5f})).Wait(0.2f);
           },
           [](TouchScripts& t) {
               // Bonuses have a waiting state of their own, apart from the touchTimeout of pieces.
               EXPECT_EQ(t.State(), Status::touchTimeoutAds);
               EXPECT_EQ(t.bonus->clicks, 0);
           }},
          {[](TouchScripts& t, ek::InputScript& s) {
               s.Release(t.ScreenOf({0.5f, 0.5f, 1.5f}));
           },
           [](TouchScripts& t) {
               EXPECT_EQ(t.bonus->clicks, 1);
               ExpectIdle(t);
           }}}},
        {"HoldingABonusUsesItOnce",
         [](TouchScripts& t) { t.AddBonus(); },
         {{[](TouchScripts& t, ek::InputScript& s) {
               s.Hold(t.ScreenOf({0.5f, 0.5f, 1.5f}), 1.0f);
           },
           [](TouchScripts& t) {
               // The touch passes the hold time and is then released; only one of the two may use
               // the bonus.
               EXPECT_EQ(t.bonus->clicks, 1);
               ExpectIdle(t);
           }}}},
        {"DraggingFromABonusMovesTheCamera",
         [](TouchScripts& t) { t.AddBonus(); },
         {{[](TouchScripts& t, ek::InputScript& s) {
               const ek::Vec2 from = t.ScreenOf({0.5f, 0.5f, 1.5f});
               s.Drag(from, from + ek::Vec2(150.0f, 0.0f), 0.3f);
           },
           [](TouchScripts& t) {
               // The drag began on the bonus, yet once it is a camera gesture its release no
               // longer counts as a click.
               EXPECT_EQ(t.bonus->clicks, 0);
               EXPECT_NE(t.CameraPosition(), t.cameraAtStart);
           }}}},
    };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchScripts, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TouchCase>& info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique and made of letters, digits and underscores only; GoogleTest
                             // rejects others when it registers the tests.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace keel
