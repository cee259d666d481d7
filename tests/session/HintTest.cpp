// The hint of a logic level, asked with H: the solver's next move from the position shows as a
// ghost on the field it goes to, with the piece to lift highlighted, until that piece is lifted;
// from a position that cannot end with a level ship it says so and shows nothing.
#include <gtest/gtest.h>

#include <vector>

#include "levelkit/PositionHint.h"
#include "session/HintView.h"
#include "session/PieceCues.h"
#include "session/TouchPlayKit.h"

namespace keel {
namespace {

using sessionkit::Piece;
using touchkit::kFrameStep;

class Hints : public touchkit::TouchPlayFixture {
  protected:
    void SetUp() override {
        TouchPlayFixture::SetUp();
        if (HasFatalFailure()) return;
        BindNextMoveSource(PositionHintSource(engine().templates()));
        gm().m_MoveHistory.m_bEnabled = true;  // as in a logic pack
    }
    void TearDown() override {
        BindNextMoveSource(nullptr);
        TouchPlayFixture::TearDown();
    }
    void Stage(const std::vector<infoOneCargo>& storagePieces,
               const std::vector<infoOneCargo>& shipPieces = {}) {
        OneFieldInfo storageRecord;
        storageRecord.m_ID = kStorageFieldId;
        storageRecord.listOfCargos = storagePieces;
        OneFieldInfo shipRecord;
        shipRecord.m_ID = kShipFieldId;
        shipRecord.listOfCargos = shipPieces;
        ConfigureStage({storageRecord, shipRecord});
    }
    void PressH() {
        script().Key(ek::Key::H).Wait(kFrameStep);
        Play();
    }
    HintView& View() { return *gm().m_HintView; }
    PieceCues& Cues() { return *gm().m_PieceCues; }
};

TEST_F(Hints, TheNextMoveShowsAsAGhostOnTheShipUntilItsPieceIsLifted) {
    // Two cubes can only leave a 4 x 4 deck level standing across its middle from each other.
    Stage({Piece("objects/obj1x1", {0, 0, 0}), Piece("objects/obj1x1", {3, 0, 3})});
    PressH();
    ASSERT_TRUE(View().IsShown());
    CustomCargo* hinted = View().HintedPiece();
    ASSERT_NE(hinted, nullptr);
    EXPECT_EQ(Cues().Highlighted(), hinted);
    const std::vector<ek::GameObject*> ghost = View().GhostCubes();
    ASSERT_EQ(ghost.size(), 1u);
    EXPECT_EQ(ghost[0]->Parent(), ship().m_CargoPlane.Get());
    const ek::Vec3 at = ghost[0]->LocalPosition();
    EXPECT_EQ(at.y, 0.5f);  // on the deck
    EXPECT_TRUE(at.x >= 0.0f && at.x < 4.0f && at.z >= 0.0f && at.z < 4.0f);

    hinted->SelectObject(gm().GetMaxHeight());
    engine().RunFrames(2);
    EXPECT_FALSE(View().IsShown());
    EXPECT_EQ(Cues().Highlighted(), nullptr);
}

TEST_F(Hints, APiecePlayedOntoTheShipCountsWhereItStands) {
    Stage({Piece("objects/obj1x1", {0, 0, 0})}, {Piece("objects/obj1x1", {1, 0, 1})});
    PressH();
    ASSERT_TRUE(View().IsShown());
    EXPECT_EQ(View().HintedPiece(), storage().m_listCargos.at(0));
    // Opposite the one on the deck, about the deck's middle.
    ASSERT_EQ(View().GhostCubes().size(), 1u);
    EXPECT_EQ(View().GhostCubes()[0]->LocalPosition(), ek::Vec3(2.0f, 0.5f, 2.0f));
}

TEST_F(Hints, FromAPositionThatCannotEndLevelItSaysSo) {
    // One cube can never stand in the middle of a deck four cells wide.
    Stage({Piece("objects/obj1x1", {1, 0, 1})});
    PressH();
    EXPECT_FALSE(View().IsShown());
    EXPECT_EQ(Cues().NoteShown(), "HintDeadEnd");
}

TEST_F(Hints, OutsideTheLogicPacksThereIsNone) {
    Stage({Piece("objects/obj1x1", {0, 0, 0}), Piece("objects/obj1x1", {3, 0, 3})});
    gm().m_MoveHistory.m_bEnabled = false;
    PressH();
    EXPECT_FALSE(View().IsShown());
    EXPECT_EQ(Cues().NoteShown(), "");
}

}  // namespace
}  // namespace keel
