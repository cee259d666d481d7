#include <gtest/gtest.h>

#include <memory>

#include "PhysicsTestSupport.h"

namespace ek {
namespace {

using testing::ContactRecorder;

// A floor slab with its top at y = 0 and a unit cube resting on it face to face.
class ContactTest : public ::testing::Test, protected testing::PhysicsFixture {
  protected:
    GameObject& floor_ = Box("Floor", {0, -0.5f, 0}, {6, 1, 6});
    GameObject& cube_ = Box("Cube", {0, 0.5f, 0});
    ContactRecorder& floorHears_ = floor_.AddComponent<ContactRecorder>();
    ContactRecorder& cubeHears_ = cube_.AddComponent<ContactRecorder>();
};

TEST_F(ContactTest, ReportsOnceToBothBodiesUntilTheyPartThenAgain) {
    ContactRecorder& disabled = cube_.AddComponent<ContactRecorder>();
    disabled.SetEnabled(false);
    world.Step(scene);
    ASSERT_EQ(floorHears_.reports.size(), 1u);
    ASSERT_EQ(cubeHears_.reports.size(), 1u);
    EXPECT_EQ(floorHears_.reports[0].mine, &ColliderOf(floor_));
    EXPECT_EQ(floorHears_.reports[0].other, &ColliderOf(cube_));
    EXPECT_EQ(cubeHears_.reports[0].mine, &ColliderOf(cube_));
    EXPECT_EQ(cubeHears_.reports[0].other, &ColliderOf(floor_));
    EXPECT_TRUE(disabled.reports.empty());

    cube_.SetPosition({0.3f, 0.4f, 0});  // sinks in: still the same touch
    world.Step(scene);
    world.Step(scene);
    EXPECT_EQ(cubeHears_.reports.size(), 1u);

    cube_.SetPosition({0, 0.6f, 0});
    world.Step(scene);
    EXPECT_EQ(cubeHears_.reports.size(), 1u);
    cube_.SetPosition({0, 0.5f, 0});
    world.Step(scene);
    EXPECT_EQ(floorHears_.reports.size(), 2u);
    EXPECT_EQ(cubeHears_.reports.size(), 2u);
}

TEST_F(ContactTest, TouchingMeansOverlappingOrWithinTheTolerance) {
    struct Case {
        const char* what;
        Vec3 position;
        Vec3 eulerDegrees;
        bool touches;
    };
    const float tolerance = PhysicsWorld::kContactTolerance;
    const Case cases[] = {
        {"overlapping", {0, 0.3f, 0}, {0, 0, 0}, true},
        {"face to face", {0, 0.5f, 0}, {0, 0, 0}, true},
        {"face to face, turned", {1.5f, 0.5f, -2.5f}, {0, 90, 0}, true},
        {"upside down", {0, 0.5f, 0}, {180, 0, 0}, true},
        {"within tolerance", {0, 0.5f + tolerance * 0.5f, 0}, {0, 0, 0}, true},
        {"edge on the floor's edge", {3.5f, 0.5f, 0}, {0, 0, 0}, true},
        {"a hair above", {0, 0.5f + 10 * tolerance, 0}, {0, 0, 0}, false},
        {"beside", {3.6f, 0.5f, 0}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        // Apart by less than Bullet's pair margin, so each case is measured afresh.
        cube_.SetPosition({0, 0.52f, 0});
        cube_.SetEulerAngles({0, 0, 0});
        world.Step(scene);
        cubeHears_.reports.clear();
        cube_.SetPosition(c.position);
        cube_.SetEulerAngles(c.eulerDegrees);
        world.Step(scene);
        EXPECT_EQ(cubeHears_.reports.size(), c.touches ? 1u : 0u) << c.what;
    }
}

TEST_F(ContactTest, SlidingOffTheEdgeParts) {
    for (float x : {2.99f, 3.01f, 2.99f, 3.02f, 2.98f}) {
        cube_.SetPosition({x + 0.5f, 0.5f, 0});
        world.Step(scene);
    }
    EXPECT_EQ(cubeHears_.reports.size(), 3u);
}

// A piece: a body object with a child per cube, as cargo is built.
TEST_F(ContactTest, CollidersOfOneBodyReportOncePerBodyPair) {
    GameObject& piece = scene.CreateObject("Piece");
    piece.AddComponent<PhysicsBody>();
    ContactRecorder& pieceHears = piece.AddComponent<ContactRecorder>();
    GameObject& body = piece.CreateChild("realObject");
    std::vector<ContactRecorder*> cubeHears;
    for (int i = 0; i < 3; ++i)
        cubeHears.push_back(
            &Box("cube" + std::to_string(i), {float(2 - i), 0, 0}, Vec3(1.0f), &body)
                 .AddComponent<ContactRecorder>());
    piece.SetPosition({-1, 5.5f, 0});
    cube_.SetActive(false);

    // The first-made cube joins Bullet last, so Bullet does not find it first.
    Collider* first = body.Child(0)->GetComponent<BoxCollider>();
    first->SetEnabled(false);
    world.Step(scene);  // cubes touch each other only: one body, nothing to report
    EXPECT_TRUE(pieceHears.reports.empty());

    first->SetEnabled(true);
    piece.SetPosition({-1, 0.5f, 0});  // all three land at once
    world.Step(scene);
    ASSERT_EQ(pieceHears.reports.size(), 1u);
    ASSERT_EQ(floorHears_.reports.size(), 1u);
    // The reporting collider is the first-made cube; its own object hears it too.
    EXPECT_EQ(pieceHears.reports[0].mine, first);
    EXPECT_EQ(floorHears_.reports[0].other, first);
    EXPECT_EQ(cubeHears[0]->reports.size(), 1u);
    EXPECT_TRUE(cubeHears[1]->reports.empty());
    EXPECT_TRUE(cubeHears[2]->reports.empty());

    // Lifting two cubes off keeps the pair touching through the third: no new report.
    body.Child(0)->GetComponent<BoxCollider>()->SetEnabled(false);
    body.Child(1)->SetActive(false);
    world.Step(scene);
    EXPECT_EQ(pieceHears.reports.size(), 1u);

    // A PhysicsBody further down makes a body of its own: cube 2 now meets the floor and,
    // once cube 1 is back, the rest of the piece. The piece and the floor still touch.
    body.Child(2)->AddComponent<PhysicsBody>();
    body.Child(1)->SetActive(true);
    world.Step(scene);
    EXPECT_EQ(floorHears_.reports.size(), 2u);
    EXPECT_EQ(cubeHears[2]->reports.size(), 2u);
    ASSERT_EQ(pieceHears.reports.size(), 2u);
    EXPECT_EQ(pieceHears.reports[1].other, body.Child(2)->GetComponent<BoxCollider>());
    EXPECT_EQ(cubeHears[1]->reports.size(), 1u);
}

// A deck and a crate riding on a ship that rocks every step, with a quay it drifts against:
// boxes carried together keep their touch without new reports, while one moving on the ship,
// or the ship meeting what it does not carry, is measured as ever. A ray cast between steps
// (as the pointer's hover makes) brings the world up to date in between.
TEST_F(ContactTest, PiecesOnARockingShipKeepAndChangeTheirTouches) {
    floor_.SetActive(false);
    cube_.SetActive(false);
    GameObject& ship = scene.CreateObject("Ship");
    GameObject& deck = Box("Deck", {0, -0.5f, 0}, {6, 1, 6}, &ship);
    GameObject& crate = Box("Crate", {0, 0.5f, 0}, Vec3(1.0f), &ship);
    GameObject& quay = Box("Quay", {4.5f, -0.5f, 0}, {2, 1, 6});
    ContactRecorder& crateHears = crate.AddComponent<ContactRecorder>();
    ContactRecorder& quayHears = quay.AddComponent<ContactRecorder>();
    const auto rock = [&](int step, float drift) {
        ship.SetLocalPosition({drift, 0.02f * float(step % 3), 0});
        ship.SetLocalEulerAngles({0, 0, 1.5f * float(step % 4) - 2.0f});
        RaycastHit hit;
        world.Raycast(scene, {{0, 10, 0}, {0, -1, 0}}, 100.0f, hit);
        world.Step(scene);
    };
    for (int step = 0; step < 6; ++step) rock(step, -0.5f);
    EXPECT_EQ(crateHears.reports.size(), 1u) << "the crate touched the deck once";
    EXPECT_TRUE(quayHears.reports.empty());

    crate.SetLocalPosition({0, 0.6f, 0});  // lifted off the deck as the ship rocks on
    rock(6, -0.5f);
    crate.SetLocalPosition({0, 0.5f, 0});
    rock(7, -0.5f);
    rock(8, -0.5f);
    EXPECT_EQ(crateHears.reports.size(), 2u) << "set down again: a new touch";

    ship.SetLocalEulerAngles({0, 0, 0});
    for (int step = 9; step < 12; ++step) {
        ship.SetLocalPosition({0.5f, 0, 0});
        world.Step(scene);
    }
    EXPECT_EQ(quayHears.reports.size(), 1u) << "the deck met the quay";
    ASSERT_EQ(crateHears.reports.size(), 2u);
    EXPECT_EQ(crateHears.reports[1].other, &ColliderOf(deck));
}

TEST_F(ContactTest, CollidersLeftOutStopTouchingAndReportAgainWhenBack) {
    world.Step(scene);
    ASSERT_EQ(cubeHears_.reports.size(), 1u);
    ColliderOf(cube_).SetEnabled(false);
    world.Step(scene);
    ColliderOf(cube_).SetEnabled(true);
    world.Step(scene);
    EXPECT_EQ(cubeHears_.reports.size(), 2u);

    floor_.SetActive(false);
    world.Step(scene);
    floor_.SetActive(true);
    world.Step(scene);
    EXPECT_EQ(cubeHears_.reports.size(), 3u);
    EXPECT_EQ(world.ActiveColliderCount(), 2u);
}

TEST_F(ContactTest, DestroyedColliderLeavesNothingBehind) {
    world.Step(scene);
    ASSERT_EQ(floorHears_.reports.size(), 1u);
    cube_.Destroy();
    world.SyncPoses(scene);  // waiting for deletion already takes it out
    EXPECT_EQ(world.ActiveColliderCount(), 1u);
    scene.FlushDestroys();
    EXPECT_EQ(world.ColliderCount(), 1u);
    EXPECT_EQ(world.ActiveColliderCount(), 1u);

    // A new cube in the same place (likely at the same address) is a new touch.
    GameObject& again = Box("Again", {0, 0.5f, 0});
    world.Step(scene);
    ASSERT_EQ(floorHears_.reports.size(), 2u);
    EXPECT_EQ(floorHears_.reports[1].other, &ColliderOf(again));

    DestroyComponent(ColliderOf(floor_));
    scene.FlushDestroys();
    world.Step(scene);
    EXPECT_EQ(world.ColliderCount(), 1u);
    EXPECT_EQ(floorHears_.reports.size(), 2u);
}

TEST_F(ContactTest, ClearingTheSceneEmptiesTheWorld) {
    world.Step(scene);
    EXPECT_EQ(world.ColliderCount(), 2u);
    scene.Clear();
    EXPECT_EQ(world.ColliderCount(), 0u);
    EXPECT_EQ(world.ActiveColliderCount(), 0u);
    world.Step(scene);
    Box("Fresh", {0, 0, 0});
    world.Step(scene);
    EXPECT_EQ(world.ColliderCount(), 1u);
}

TEST(ContactWorldLifetimeTest, WorldMayGoBeforeItsColliders) {
    Scene scene("test");
    GameObject& a = scene.CreateObject("A");
    a.AddComponent<BoxCollider>();
    ContactRecorder& hears = a.AddComponent<ContactRecorder>();
    scene.CreateObject("B").AddComponent<BoxCollider>();
    auto world = std::make_unique<PhysicsWorld>();
    world->Step(scene);
    world.reset();

    PhysicsWorld next;  // takes the colliders over
    next.Step(scene);
    EXPECT_EQ(next.ColliderCount(), 2u);
    EXPECT_EQ(hears.reports.size(), 2u);
    scene.Clear();
    EXPECT_EQ(next.ColliderCount(), 0u);
}

TEST(ContactScenesTest, OneWorldKeepsItsScenesApart) {
    Scene first("first");
    Scene second("second");
    GameObject& a = first.CreateObject("A");
    a.AddComponent<BoxCollider>();
    ContactRecorder& aHears = a.AddComponent<ContactRecorder>();
    first.CreateObject("A2").AddComponent<BoxCollider>();
    GameObject& b = second.CreateObject("B");  // in the same place, in another scene
    b.AddComponent<BoxCollider>();
    ContactRecorder& bHears = b.AddComponent<ContactRecorder>();

    PhysicsWorld world;
    for (int frame = 0; frame < 3; ++frame) {
        world.Step(first);
        world.Step(second);
    }
    EXPECT_EQ(aHears.reports.size(), 1u);  // A meets A2 once, and never B
    EXPECT_TRUE(bHears.reports.empty());
}

// Shadow cells hang under the ship's body; a falling piece must still land on the hull.
TEST_F(ContactTest, IgnoredTagsTakeNoPartInContacts) {
    world.SetContactIgnoreTags({"Shadow"});
    floor_.AddComponent<PhysicsBody>();
    GameObject& shadow = Box("ShadowCell", {0, 1.55f, 0}, {1, 0.1f, 1}, &floor_);
    shadow.SetTag("Shadow");
    cube_.SetPosition({0, 1.5f, 0});  // in the shadow cell, above the floor
    world.Step(scene);
    EXPECT_TRUE(cubeHears_.reports.empty());

    cube_.SetPosition({0, 0.5f, 0});
    world.Step(scene);
    ASSERT_EQ(cubeHears_.reports.size(), 1u);
    EXPECT_EQ(cubeHears_.reports[0].other, &ColliderOf(floor_));
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(scene, {{0, 5, 0}, {0, -1, 0}}, 10.0f, hit));
    EXPECT_EQ(hit.gameObject, &shadow);
}

TEST_F(ContactTest, ARetaggedColliderIsSeenWithItsNewTag) {
    world.SetContactIgnoreTags({"Shadow"});
    world.Step(scene);
    ASSERT_EQ(cubeHears_.reports.size(), 1u);
    cube_.SetTag("Shadow");  // ignored from now on: the touch ends
    world.Step(scene);
    cube_.SetTag("Cargo");
    world.Step(scene);
    EXPECT_EQ(cubeHears_.reports.size(), 2u);  // a new touch
}

// Handlers may change the scene while reports are being delivered.
struct Spawner : Component {
    int heard = 0;
    void OnContactEnter(Collider&, Collider& other) override {
        ++heard;
        other.SetEnabled(false);
        DestroyComponent(other);
        GameObject& spawned = gameObject().GetScene().CreateObject("Spawned");
        spawned.SetPosition(gameObject().Position());
        spawned.AddComponent<BoxCollider>();
    }
};

TEST_F(ContactTest, HandlersMayChangeTheSceneDuringDelivery) {
    Spawner& spawner = floor_.AddComponent<Spawner>();
    world.Step(scene);
    EXPECT_EQ(spawner.heard, 1);
    EXPECT_EQ(cubeHears_.reports.size(), 1u);  // the other side still hears the touch
    scene.FlushDestroys();
    world.Step(scene);
    EXPECT_EQ(spawner.heard, 2);  // the spawned box touches the floor
    EXPECT_EQ(world.ColliderCount(), 2u);
}

}  // namespace
}  // namespace ek
