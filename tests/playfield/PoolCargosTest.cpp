/*
 * Checks the pool that hands out cargo pieces by template name and takes them back for reuse. The
 * registered template counts its builds in made, which tells a reused piece from a new one. A
 * piece goes from the template to GetObject, into play, through ReturnObject to an idle queue for
 * its name, and out again. Failures give a null piece and a logged error, read through LogCapture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/TemplateRegistry.h"
#include "playfield/PlayfieldTestKit.h"
#include "playfield/PoolCargos.h"

namespace keel {
namespace {

using namespace keel::testkit;

class CargoPool : public ::testing::Test {
  protected:
    void SetUp() override {
        // Builds the bare piece without InitAfterCreation; the tests expect pieces from the pool
        // to have their name and current shape already set.
        templates.Register("objects/obj1", [this](ek::GameObject& root) {
            ++made;
            BuildCargoTemplate(root, kL, 3, 30);
        });
        // A template that exists but puts no CustomCargo on its object, unlike a name that was
        // never registered.
        templates.Register("objects/notCargo", [](ek::GameObject&) {});
        pool.UseTemplates(templates);
    }

    // Declared before pool, whose initialiser creates an object in it.
    ek::Scene scene{"test"};
    ek::TemplateRegistry templates;
    int made = 0;
    PoolCargos& pool = scene.CreateObject("pool").AddComponent<PoolCargos>();
};

TEST_F(CargoPool, PrePooledPiecesAreUsedBeforeNewOnesAreMade) {
    pool.InitObjectPool({{"objects/obj1", 4}});
    EXPECT_EQ(made, 4);
    for (int i = 0; i < 4; ++i) ASSERT_NE(pool.GetObject("objects/obj1"), nullptr);
    EXPECT_EQ(made, 4);
    CustomCargo* fifth = pool.GetObject("objects/obj1");
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(made, 5);
    EXPECT_EQ(fifth->m_namePrefab, "objects/obj1");
    // Pieces come out at scale zero, so whoever takes one has to scale it up before it can be
    // seen.
    EXPECT_EQ(fifth->gameObject().LocalScale(), ek::Vec3(0.0f));
    EXPECT_EQ(fifth->m_currentShape.size(), 3u) << "ready to be placed";
}

TEST_F(CargoPool, ANewNameMakesExactlyOnePiece) {
    CustomCargo* cargo = pool.GetObject("objects/obj1");
    ASSERT_NE(cargo, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(cargo->gameObject().Parent(), &pool.gameObject());
    // at() throws for an unknown key, so this also shows that the first request created the queue
    // for that name.
    EXPECT_TRUE(pool.m_listOfPoolObject.at("objects/obj1").empty());
}

TEST_F(CargoPool, ReturnedPiecesComeBackFirstInFirstOut) {
    CustomCargo* a = pool.GetObject("objects/obj1");
    CustomCargo* b = pool.GetObject("objects/obj1");
    pool.ReturnObjects({a, b});
    EXPECT_EQ(pool.GetObject("objects/obj1"), a);
    EXPECT_EQ(pool.GetObject("objects/obj1"), b);
    EXPECT_EQ(made, 2);
}

// The piece is changed in every way that matters here: own weight and price, turned upside down,
// resting on a bar, shadow on. The return undoes the turn, contacts and shadow, but weight 8 and
// price 90 stay instead of falling back to the template's 3 and 30.
TEST_F(CargoPool, AReturnedPieceIsResetButKeepsItsValues) {
    CustomField& storage = MakeField(scene, false);
    storage.Init2({4, 7, 4}, -4, 0, 0, 0);
    Place(storage, MakeCargo(scene, kBar), {0, 0, 0});
    CustomCargo* cargo = pool.GetObject("objects/obj1");
    cargo->m_iWeight = 8;
    cargo->m_iPrice = 90;
    Place(storage, *cargo, {0, 1, 0}, QuarterTurn(CargoDirection::UpsideDown));
    cargo->m_shadowGrid->SetActive(true);
    // Without a contact recorded here, the later check for empty contacts would prove nothing.
    ASSERT_FALSE(cargo->m_setAtDown.Empty());

    pool.ReturnObject(cargo);
    // The storage still lists the piece when it is returned. Dropping it from the list afterwards
    // must not pull it off the shelf, so the checks follow both calls.
    storage.RemoveCargo(*cargo);
    ASSERT_NE(cargo->gameObject().Parent(), nullptr);
    EXPECT_EQ(cargo->gameObject().Parent()->Parent(), &pool.gameObject()) << "on the idle shelf";
    EXPECT_FALSE(cargo->gameObject().ActiveInHierarchy()) << "idle pieces are out of sight";
    EXPECT_EQ(cargo->gameObject().LocalPosition(), ek::Vec3(0.0f));
    EXPECT_FALSE(cargo->m_shadowGrid->ActiveSelf()) << "an idle piece shows no shadow";

    CustomCargo* again = pool.GetObject("objects/obj1");
    ASSERT_EQ(again, cargo);
    EXPECT_EQ(again->gameObject().Parent(), &pool.gameObject());
    EXPECT_TRUE(again->gameObject().ActiveInHierarchy());
    EXPECT_EQ(again->m_CurrentState, ek::Mat4(1.0f));
    EXPECT_TRUE(again->m_setAtDown.Empty());
    EXPECT_TRUE(again->m_setAtUp.Empty());
    EXPECT_EQ(again->m_iWeight, 8);
    EXPECT_EQ(again->m_iPrice, 90);
}

TEST_F(CargoPool, MissingOrBrokenTemplatesGiveNoPieceAndALoggedError) {
    // Replaces the default logger until the end of the test, so it has to exist before the failing
    // calls.
    LogCapture log;
    EXPECT_EQ(pool.GetObject("objects/none"), nullptr);
    EXPECT_EQ(pool.GetObject("objects/notCargo"), nullptr);
    pool.InitObjectPool({{"objects/gone", 3}});
    const auto errors = log.Errors();
    EXPECT_EQ(
        std::count(errors.begin(), errors.end(), "PoolCargos: no cargo template \"objects/gone\""),
        1)
        << "one error, not one per requested piece";
    EXPECT_NE(
        std::find(errors.begin(), errors.end(), "PoolCargos: no cargo template \"objects/none\""),
        errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "PoolCargos: template \"objects/notCargo\" is not a cargo piece"),
              errors.end());
    EXPECT_NE(pool.GetObject("objects/obj1"), nullptr) << "play goes on";
}

// The first return is fine; the second one and the null each log an error, and the queue holds the
// piece once.
TEST_F(CargoPool, APieceReturnedTwiceIsHandedOutOnce) {
    CustomCargo* cargo = pool.GetObject("objects/obj1");
    LogCapture log;
    pool.ReturnObject(cargo);
    pool.ReturnObject(cargo);
    pool.ReturnObject(nullptr);
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(pool.m_listOfPoolObject.at("objects/obj1").size(), 1u);
}

}  // namespace
}  // namespace keel
