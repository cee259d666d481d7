// A piece's whole journey through the headless play scene: lifted from the storage by the
// crane, carried onto the ship, turned each way, laid down, and landed on the deck by the
// contact of its collision boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/SessionTestKit.h"

namespace keel {
namespace {

using sessionkit::kFrame;
using sessionkit::Piece;

class CargoJourney : public sessionkit::SessionFixture {
  protected:
    void ConfigureJourney() {
        // The journey's heights are measured in the world with the crane's frame half a layer
        // up, where the layer centres fall on whole numbers.
        gm().m_CraneGlobal->SetLocalPosition({0.0f, 0.5f, 0.0f});
        OneFieldInfo storageRecord;
        storageRecord.m_ID = kStorageFieldId;
        storageRecord.listOfCargos = {Piece("objects/bar", {0, 0, 0})};
        OneFieldInfo shipRecord;
        shipRecord.m_ID = kShipFieldId;
        shipRecord.listOfCargos = {Piece("objects/cube", {1, 0, 1})};
        ConfigureStage({storageRecord, shipRecord});
        bar = storage().m_listCargos.at(0);
        cube = ship().m_listCargos.at(0);
        const auto record = [this](const char* name) {
            return [this, name](CustomCargo& cargo) {
                events.push_back(name);
                EXPECT_EQ(&cargo, bar) << name;
            };
        };
        gm().m_OnSelectCargoExternalEvent.Subscribe(gm(), record("select"));
        gm().m_OnCargoMovedExternalEvent.Subscribe(gm(), record("moved"));
        gm().m_OnCargoRotateExternalEvent.Subscribe(gm(), record("rotate"));
        gm().m_OnPutCargoExternalEvent.Subscribe(gm(), record("put"));
    }

    double RunUntilEvents(size_t count) {
        return RunUntil([&] { return events.size() >= count; });
    }

    CustomCargo* bar = nullptr;
    CustomCargo* cube = nullptr;
    std::vector<std::string> events;
};

TEST_F(CargoJourney, LiftCarryTurnLayDownAndLandOnTheDeck) {
    ConfigureJourney();
    ASSERT_EQ(gm().GetMaxHeight(), 3);  // both fields are one layer high

    bar->SelectObject(gm().GetMaxHeight());
    EXPECT_TRUE(bar->m_isMooving);
    EXPECT_FALSE(bar->m_LayDown);
    EXPECT_EQ(gm().GetSelectedCargo(), bar);
    EXPECT_EQ(storage().m_arrayHeightMap.At(0, 0), 0);  // it no longer counts
    EXPECT_NEAR(RunUntilEvents(1), 1.0, kFrame);
    EXPECT_FALSE(bar->m_isMooving);
    EXPECT_TRUE(panel().IsShown());
    EXPECT_TRUE(play_.crane1->gameObject().IsChildOf(bar->gameObject()));

    gm().MoveSelectedCargo({3, bar->m_heightOfLoad, 1});
    EXPECT_EQ(bar->m_ParentField.Get(), &ship());
    EXPECT_TRUE(storage().m_listCargos.empty());
    EXPECT_EQ(ship().m_listCargos.size(), 2u);
    EXPECT_NEAR(RunUntilEvents(2), 0.2, kFrame);
    const ek::Vec3 carried = bar->gameObject().Position();
    EXPECT_NEAR(carried.x, 3.0f, 1e-4f);
    EXPECT_NEAR(carried.y, 3.5f, 1e-4f);
    EXPECT_NEAR(carried.z, 1.0f, 1e-4f);

    gm().RotateSelectedCargoClockwise();
    EXPECT_TRUE(panel().IsWaiting());
    EXPECT_NEAR(RunUntilEvents(3), 0.5, kFrame);
    EXPECT_FALSE(panel().IsWaiting());
    EXPECT_EQ(bar->CellOf(1), ek::IVec3(3, 3, 0));  // carried on layer 3
    EXPECT_EQ(play_.crane1->m_curRotationState, 1);

    gm().RotateSelectedCargoNotClockwise();
    EXPECT_NEAR(RunUntilEvents(4), 0.5, kFrame);
    EXPECT_EQ(bar->CellOf(1), ek::IVec3(4, 3, 1));
    EXPECT_EQ(play_.crane1->m_curRotationState, 0);

    gm().RotateSelectedCargoUpsideDown();
    EXPECT_NEAR(RunUntilEvents(5), 1.5, kFrame);
    EXPECT_EQ(bar->CellOf(0), ek::IVec3(3, 3, 1));
    EXPECT_EQ(bar->CellOf(1), ek::IVec3(3, 4, 1));  // standing upright
    // The part that turned the piece holds it now.
    EXPECT_EQ(gm().m_CraneElement.Get(), play_.crane2);
    EXPECT_EQ(gm().m_CraneRotation.Get(), play_.crane1);
    EXPECT_TRUE(play_.crane2->gameObject().IsChildOf(bar->gameObject()));
    EXPECT_TRUE(bar->m_LayDownAvailable);  // right above the cube on the ship

    gm().LayDownCargo();
    EXPECT_TRUE(bar->m_LayDown);
    EXPECT_EQ(bar->m_currentPos.y, 1);  // on top of the cube
    EXPECT_FALSE(panel().IsShown());
    EXPECT_EQ(ship().m_arrayHeightMap.At(1, 1), 3);
    // The deck's contact stops the drop before its end.
    EXPECT_LT(RunUntil([&] { return !bar->m_movingYTween; }), 0.5 - kFrame);
    EXPECT_NEAR(RunUntilEvents(6), 0.7, 2 * kFrame);

    EXPECT_EQ(events,
              (std::vector<std::string>{"select", "moved", "rotate", "rotate", "rotate", "put"}));
    EXPECT_FALSE(bar->m_isMooving);
    EXPECT_EQ(gm().GetSelectedCargo(), nullptr);
    EXPECT_EQ(bar->gameObject().Parent(), ship().m_CargoPlane.Get());
    const ek::Vec3 rest = bar->gameObject().LocalPosition();
    EXPECT_NEAR(rest.x, 1.0f, 1e-4f);
    EXPECT_NEAR(rest.y, 1.5f, 1e-4f);
    EXPECT_NEAR(rest.z, 1.0f, 1e-4f);
    EXPECT_FALSE(bar->m_shadowGrid->ActiveSelf());

    // Resting relations, weight, tilt and price of the ship.
    EXPECT_TRUE(bar->m_setAtDown.Contains(cube));
    EXPECT_TRUE(cube->m_setAtUp.Contains(bar));
    EXPECT_EQ(ship().m_iCurrentWeght, 3);
    EXPECT_FALSE(ship().m_bIsAligned);  // every cube in column (1, 1) of a 4 x 4 deck
    EXPECT_EQ(ship().GetCurrentPrice(), 30);
    RunSeconds(0.5);
    const ek::Quat lean = ship().m_ShipBody->LocalRotation();
    const ek::Quat expected = ek::QuatFromEulerDegrees({-6.0f, 0.0f, 5.0f});
    EXPECT_NEAR(std::abs(glm::dot(lean, expected)), 1.0f, 1e-4f);
    EXPECT_TRUE(ship().m_WaveSubobject->IsWaveMoving());
    // The hook let go and was reset in the crane's frame.
    EXPECT_EQ(play_.crane2->gameObject().Parent(), gm().m_CraneGlobal.Get());
}

TEST_F(CargoJourney, APieceOnTheFloorIsDrawnWithoutItsFacesOnTheFloor) {
    ConfigureJourney();
    const ek::IVec3 down(0, -1, 0);
    EXPECT_EQ(bar->m_bodyView->Floor(), down);
    EXPECT_EQ(cube->m_bodyView->Floor(), down);
    bar->SelectObject(gm().GetMaxHeight());
    EXPECT_EQ(bar->m_bodyView->Floor(), std::nullopt);
    RunUntilEvents(1);
    // Stood on end on an empty part of the deck: the bar's own -x points down.
    gm().MoveSelectedCargo({3, bar->m_heightOfLoad, 3});
    RunUntilEvents(2);
    gm().RotateSelectedCargoUpsideDown();
    RunUntilEvents(3);
    ASSERT_TRUE(bar->m_LayDownAvailable);
    gm().LayDownCargo();
    RunUntilEvents(4);
    EXPECT_EQ(bar->m_currentPos.y, 0);
    EXPECT_EQ(bar->m_bodyView->Floor(), ek::IVec3(-1, 0, 0));
}

TEST_F(CargoJourney, FourClockwiseTurnsComeBackToTheStart) {
    ConfigureJourney();
    bar->SelectObject(gm().GetMaxHeight());
    RunUntilEvents(1);
    const ek::Mat4 start = bar->m_CurrentState;
    for (int turn = 0; turn < 4; ++turn) {
        gm().RotateSelectedCargoClockwise();
        gm().RotateSelectedCargoClockwise();  // refused: the first turn is still running
        EXPECT_NEAR(RunUntilEvents(2 + turn), 0.5, kFrame);
    }
    EXPECT_EQ(events.size(), 5u);
    EXPECT_TRUE(CustomCargo::Matrix4x4NearEqual(bar->m_CurrentState, start));
    EXPECT_EQ(play_.crane1->m_curRotationState, 0);
}

TEST_F(CargoJourney, EveryMoveRaisesTheMoveHookOnceEvenWhenTheNextCutsItShort) {
    ConfigureJourney();
    bar->SelectObject(gm().GetMaxHeight());
    RunUntilEvents(1);
    gm().MoveSelectedCargo({1, bar->m_heightOfLoad, 0});
    RunSeconds(0.1);
    gm().MoveSelectedCargo({2, bar->m_heightOfLoad, 0});  // the first is still under way
    gm().MoveSelectedCargo({3, bar->m_heightOfLoad, 0});  // and at once another
    EXPECT_EQ(events.size(), 3u);
    RunSeconds(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"select", "moved", "moved", "moved"}));
    EXPECT_NEAR(bar->gameObject().Position().x, 3.0f, 1e-4f);

    // Laid down before its move ends: the move ends first, where it was going, and counts.
    gm().MoveSelectedCargo({1, bar->m_heightOfLoad, 1});
    gm().LayDownCargo();
    EXPECT_EQ(events.size(), 5u);
    EXPECT_EQ(events.back(), "moved");
    EXPECT_NEAR(bar->gameObject().Position().z, 1.0f, 1e-4f);
    RunUntilEvents(6);
    EXPECT_EQ(events.back(), "put");
}

TEST_F(CargoJourney, ALiftOnlyStartsFromRestAndAPutBackPieceLandsWithItsCallback) {
    ConfigureJourney();
    bar->SelectObject(gm().GetMaxHeight());
    const ek::IVec3 heldAt = bar->m_currentPos;
    bar->SelectObject(gm().GetMaxHeight() + 5);  // not resting: nothing happens
    EXPECT_EQ(bar->m_heightOfLoad, 3);
    RunUntilEvents(1);

    // Without the platform's box the drop runs to its end and the piece lands there.
    storage().m_ShipBody->GetComponent<ek::BoxCollider>()->SetEnabled(false);
    std::vector<bool> finished;
    bar->OnUnSelectCargo([&](bool needStop) { finished.push_back(needStop); });
    EXPECT_NEAR(RunUntil([&] { return !finished.empty(); }), 0.5 + 0.7, 2 * kFrame);
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_EQ(events, (std::vector<std::string>{"select", "put"}));
    EXPECT_EQ(bar->m_currentPos, heldAt);
    EXPECT_EQ(storage().m_arrayHeightMap.At(0, 0), 1);
    // The callback's caller decides about the selection.
    EXPECT_EQ(gm().GetSelectedCargo(), bar);
}

}  // namespace
}  // namespace keel
