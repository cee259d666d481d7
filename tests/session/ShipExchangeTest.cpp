// The ship exchange: the coming stage configured and filled, the roles of the ships swapped,
// the departure and the arrival with their timing, the departed ship's pieces back in the
// pool, and the carried piece that stays with the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/LevelTestKit.h"
#include "persistence/LevelSerializer.h"
#include "platform/core/Math.h"
#include "session/ManagerShipIcon.h"

namespace keel {
namespace {

using sessionkit::kFrame;

float TurnAboutY(const ek::GameObject& object) {
    float y = ek::EulerDegreesFromQuat(object.LocalRotation()).y;
    return y > 180.0f ? y - 360.0f : y;
}

class ShipExchangeTest : public leveltest::LevelSceneFixture {
  protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        PlayLogicPack(1, 0);
        departing = &ship();
        arriving = gm().m_Ship2.Get();
    }

    bool InPool(const CustomCargo* cargo) {
        for (const auto& [name, idle] : pool().m_listOfPoolObject)
            for (const auto& handle : idle)
                if (handle.Get() == cargo) return true;
        return false;
    }

    CustomField* departing = nullptr;
    CustomField* arriving = nullptr;
};

TEST_F(ShipExchangeTest, TheDepartureTakesFiveSecondsAndTheArrivalSixInAll) {
    LoadShip("objects/obj1x1", 2);
    const std::vector<CustomCargo*> load = departing->m_listCargos;
    const float height = departing->gameObject().LocalPosition().y;
    gm().ForceShipExchange();

    EXPECT_EQ(&ship(), arriving);
    EXPECT_EQ(gm().m_Ship2.Get(), departing);
    EXPECT_TRUE(arriving->gameObject().ActiveSelf());
    EXPECT_FALSE(arriving->m_ReadyAfterExchangeShip);
    EXPECT_FALSE(departing->m_ReadyAfterExchangeShip);
    // The next stage is set up at once: the same table level again here, since the stage was
    // not completed.
    EXPECT_EQ(arriving->m_GridSize, ek::IVec3(3, 7, 4));
    EXPECT_EQ(storage().m_listCargos.size(), 4u);

    const float startX = departing->gameObject().LocalPosition().x;
    RunSeconds(GameManagerScript::kArrivalDelaySeconds - 2 * kFrame);
    EXPECT_EQ(arriving->gameObject().LocalPosition(), GameManagerScript::spawnPosShip);
    const float sailingX = departing->gameObject().LocalPosition().x;
    EXPECT_GT(sailingX, startX);
    EXPECT_LT(sailingX, GameManagerScript::kDepartureTarget.x);

    RunSeconds(GameManagerScript::kDepartureSeconds - GameManagerScript::kArrivalDelaySeconds +
               2 * kFrame);
    const ek::Vec3 gone = departing->gameObject().LocalPosition();
    EXPECT_NEAR(gone.x, 20.0f, 1e-3f);
    EXPECT_NEAR(gone.y, height, 1e-5f);
    EXPECT_NEAR(gone.z, -40.0f, 1e-3f);
    EXPECT_NEAR(TurnAboutY(departing->gameObject()), -80.0f, 0.01f);
    EXPECT_FALSE(arriving->m_ReadyAfterExchangeShip);
    EXPECT_TRUE(gm().IsShipExchangeRunning());
    EXPECT_EQ(departing->m_listCargos.size(), 2u);

    RunSeconds(GameManagerScript::kArrivalDelaySeconds);
    EXPECT_FALSE(gm().IsShipExchangeRunning());
    EXPECT_TRUE(arriving->m_ReadyAfterExchangeShip);
    const ek::Vec3 berth = arriving->gameObject().LocalPosition();
    EXPECT_NEAR(berth.x, static_cast<float>(arriving->m_PosOfMinimalPoint.x), 1e-4f);
    EXPECT_NEAR(berth.z, static_cast<float>(arriving->m_PosOfMinimalPoint.z), 1e-4f);
    EXPECT_NEAR(TurnAboutY(arriving->gameObject()), 0.0f, 0.01f);
    // The departed ship waits out of sight, empty; its pieces are back in the pool.
    EXPECT_FALSE(departing->gameObject().ActiveSelf());
    EXPECT_EQ(departing->gameObject().LocalPosition(), GameManagerScript::spawnPosShip);
    EXPECT_TRUE(departing->m_listCargos.empty());
    EXPECT_EQ(departing->m_iCurrentWeght, 0);
    for (const CustomCargo* cargo : load) {
        EXPECT_TRUE(InPool(cargo));
        EXPECT_EQ(cargo->m_shadowGrid->Parent(), &cargo->gameObject());
    }
}

TEST_F(ShipExchangeTest, ANewSendWaitsUntilTheArrivingShipHasArrived) {
    gm().ForceShipExchange();
    RunSeconds(3.0);
    gm().ForceShipExchange();
    EXPECT_EQ(&ship(), arriving);
    RunSeconds(3.1);
    gm().ForceShipExchange();
    EXPECT_EQ(&ship(), departing);
}

TEST_F(ShipExchangeTest, APieceCarriedFromTheDepartingShipStaysWithThePlayer) {
    LoadShip("objects/obj1x1", 1);
    CustomCargo& carried = *departing->m_listCargos[0];
    carried.SelectObject(gm().GetMaxHeight());
    RunSeconds(1.1);
    ASSERT_EQ(carried.m_startParentField.Get(), departing);
    gm().ForceShipExchange();

    // Re-assigned by its column to the arriving ship, where it cannot be laid yet.
    EXPECT_EQ(carried.m_ParentField.Get(), arriving);
    EXPECT_TRUE(std::find(arriving->m_listCargos.begin(), arriving->m_listCargos.end(), &carried) !=
                arriving->m_listCargos.end());
    EXPECT_TRUE(departing->m_listCargos.empty());
    EXPECT_FALSE(carried.m_startParentField);
    EXPECT_FALSE(carried.m_LayDownAvailable);
    // No snapshot can put it back on the ship that left.
    const std::vector<OneFieldInfo> saved =
        LevelSerializer::MakeSerial(storage(), ship()).GetFullStageConfig();
    EXPECT_TRUE(saved.at(1).listOfCargos.empty());

    RunSeconds(6.1);
    EXPECT_FALSE(InPool(&carried));
    EXPECT_EQ(gm().GetSelectedCargo(), &carried);
    // Once the ship is in, the carried piece may be laid on it.
    EXPECT_TRUE(carried.m_LayDownAvailable);
}

TEST_F(ShipExchangeTest, TheTiltIconGoesBackToLevel) {
    gm().RotateShipIcon(0.5f, 0.5f);
    EXPECT_NE(gm().m_ManagerShipIcon->m_CurrentRotationY, 0.0f);
    gm().ForceShipExchange();
    EXPECT_EQ(gm().m_ManagerShipIcon->m_CurrentRotationX, 0.0f);
    EXPECT_EQ(gm().m_ManagerShipIcon->m_CurrentRotationY, 0.0f);
}

TEST_F(ShipExchangeTest, TheHooksAreRaisedAroundTheExchange) {
    std::vector<std::string> events;
    gm().m_NotifyBeforeShipExchange.Subscribe(
        gm(), [&] { events.push_back("before:" + std::to_string(&ship() == departing)); });
    gm().m_OnStageStartEvent.Subscribe(
        gm(), [&] { events.push_back("stage:" + std::to_string(&ship() == arriving)); });
    gm().ForceShipExchange();
    EXPECT_EQ(events, (std::vector<std::string>{"before:1", "stage:1"}));
    EXPECT_EQ(gm().m_LimitMovingMaximum.x, arriving->m_PosOfMinimalPoint.x + 2);
}

TEST_F(ShipExchangeTest, ListenersHearTheHooksSideBySideUntilTheirOwnersAreGone) {
    std::vector<std::string> heard;
    ek::GameObject& tutorial = engine().scene().CreateObject("Tutorial");
    gm().m_NotifyBeforeShipExchange.Subscribe(tutorial, [&] { heard.push_back("tutorial"); });
    gm().m_NotifyBeforeShipExchange.Subscribe(gm(), [&] { heard.push_back("analytics"); });
    ek::Subscription review =
        gm().m_NotifyBeforeShipExchange.Subscribe([&] { heard.push_back("review"); });
    gm().ForceShipExchange();
    EXPECT_EQ(heard, (std::vector<std::string>{"tutorial", "analytics", "review"}));

    tutorial.Destroy();
    review.Unsubscribe();
    RunSeconds(GameManagerScript::kArrivalDelaySeconds + GameManagerScript::kArrivalSeconds);
    heard.clear();
    gm().ForceShipExchange();
    EXPECT_EQ(heard, std::vector<std::string>{"analytics"});
}

TEST_F(ShipExchangeTest, ASentShipIsBookedOnTheProgressRecord) {
    LoadShip("objects/obj1x1", 2);
    GameMoney& money = GameMoney::GetInstance();
    money.moneyArcade2 = 1000;
    ship().m_bIsAligned = false;
    // Two singles of 100 each on a ship without a price of its own, not level: 200.
    EXPECT_EQ(GameManagerScript::CreditSentShip(ship()), 200);
    EXPECT_EQ(money.moneyArcade2, 1200);
    EXPECT_EQ(money.cargoCountArcade2, 2);
    EXPECT_EQ(money.shipCountArcade2, 1);
    EXPECT_EQ(money.shipCountArcadeAligned2, 0);
    EXPECT_EQ(money.shipCountArcadeFullLoad2, 0);

    // A ship loaded exactly to its limit, level, worth less than it costs; a carried piece is
    // not sold with it.
    ship().m_iPrice = 500;
    ship().m_iMaxCapacity = ship().m_iCurrentWeght;
    ship().m_bIsAligned = true;
    ship().m_listCargos[1]->m_LayDown = false;
    EXPECT_EQ(GameManagerScript::CreditSentShip(ship()), -400);
    EXPECT_EQ(money.moneyArcade2, 800);
    EXPECT_EQ(money.cargoCountArcade2, 3);
    EXPECT_EQ(money.shipCountArcade2, 2);
    EXPECT_EQ(money.shipCountArcadeFullLoad2, 1);
    EXPECT_EQ(money.shipCountArcadeAligned2, 1);
    EXPECT_EQ(money.shipCountArcadeAlignedAndLoad2, 1);
}

}  // namespace
}  // namespace keel
