/*
 * Casts rays through a physics world and checks which box answers, at what distance and with what
 * normal. Most tests share the fixture's row of three boxes and its ray: they change an object, a
 * collider or the filter, then look at which box comes first. Casts are made without a world step
 * before them, except in one test that steps once and then moves objects, so changes must show
 * without a further step. The last test uses its own scenes and worlds to check that they do not
 * mix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsTestSupport.h"
#include "platform/render/Camera.h"

namespace ek {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Three unit boxes on the +z axis at 5, 10 and 15, and a ray from the origin along +z.
class RaycastTest : public ::testing::Test, protected testing::PhysicsFixture {
  protected:
    // These initialisers call Box, which needs the scene; it is a member of the base class and so
    // is already built here.
    GameObject& near_ = Box("Near", {0, 0, 5});
    GameObject& middle_ = Box("Middle", {0, 0, 10});
    GameObject& far_ = Box("Far", {0, 0, 15});
    const Ray ray_{{0, 0, 0}, {0, 0, 1}};

    // Returns an empty string for a miss, so a test can compare one value for both outcomes; hit
    // is read only after the cast succeeds.
    std::string FirstHit(const RaycastFilter& filter = {}) {
        RaycastHit hit;
        return world.Raycast(scene, ray_, kInfinity, hit, filter) ? hit.gameObject->Name() : "";
    }
};

TEST_F(RaycastTest, NearestHitAndAllHitsInOrder) {
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(scene, ray_, kInfinity, hit));
    EXPECT_EQ(hit.collider, &ColliderOf(near_));
    EXPECT_EQ(hit.gameObject, &near_);
    EXPECT_EQ(hit.body, &near_);
    // The box is centred at 5 with half size 0.5, so its near face is at 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    ExpectNear(hit.point, {0, 0, 4.5f});
    ExpectNear(hit.normal, {0, 0, -1});

    const auto hits = world.RaycastAll(scene, ray_, kInfinity);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, &near_);
    EXPECT_EQ(hits[1].gameObject, &middle_);
    EXPECT_EQ(hits[2].gameObject, &far_);
    EXPECT_NEAR(hits[2].distance, 14.5f, 1e-4f);

    // A reach of 10 takes in the faces at 4.5 and 9.5 but not the one at 14.5.
    EXPECT_EQ(world.RaycastAll(scene, ray_, 10.0f).size(), 2u);
    RaycastFilter shortReach;
    // The filter's own limit applies even when the distance argument is infinite: 4 ends short of
    // the first face at 4.5.
    shortReach.maxDistance = 4.0f;
    EXPECT_EQ(world.RaycastAll(scene, ray_, kInfinity, shortReach).size(), 0u);
    EXPECT_FALSE(world.Raycast(scene, {{0, 3, 0}, {0, 0, 1}}, kInfinity, hit));
    EXPECT_FALSE(world.Raycast(scene, {{0, 0, 0}, {0, 0, -1}}, kInfinity, hit));
}

TEST_F(RaycastTest, TagFiltersMatchTheColliderOrItsBody) {
    near_.SetTag("Shadow");
    middle_.SetTag("Cargo");
    // Far's collider sits on an untagged child of a body tagged "Bonus".
    far_.SetTag("Bonus");
    far_.AddComponent<PhysicsBody>();
    // With its own collider gone, Far can only be found through the child added below, which is
    // what makes the body's tag matter. The flush completes the removal first.
    DestroyComponent(ColliderOf(far_));
    scene.FlushDestroys();
    Box("FarView", {0, 0, 0}, Vec3(1.0f), &far_);

    struct Case {
        std::vector<std::string> include, ignore;
        std::string expected;
    };
    // An empty include list lets every tag through, and ignoring wins over including: with Cargo
    // in both lists, Middle is skipped and FarView answers.
    const Case cases[] = {
        {{}, {}, "Near"},
        {{}, {"Shadow"}, "Middle"},
        {{"Cargo"}, {}, "Middle"},
        {{"Bonus"}, {}, "FarView"},
        {{}, {"Shadow", "Cargo"}, "FarView"},
        {{"Cargo", "Bonus"}, {"Cargo"}, "FarView"},
        {{}, {"Shadow", "Cargo", "Bonus"}, ""},
        {{"Nothing"}, {}, ""},
    };
    for (const Case& c : cases) {
        RaycastFilter filter;
        filter.includeTags = c.include;
        filter.ignoreTags = c.ignore;
        EXPECT_EQ(FirstHit(filter), c.expected) << c.expected;
    }
    RaycastHit hit;
    RaycastFilter bonus;
    bonus.includeTags = {"Bonus"};
    ASSERT_TRUE(world.Raycast(scene, ray_, kInfinity, hit, bonus));
    // The collider is on FarView, yet the reported body is the parent that carries the
    // PhysicsBody.
    EXPECT_EQ(hit.body, &far_);
}

TEST_F(RaycastTest, SkipsCollidersThatTakeNoPart) {
    ColliderOf(near_).SetEnabled(false);
    EXPECT_EQ(FirstHit(), "Middle");
    ColliderOf(near_).SetEnabled(true);
    EXPECT_EQ(FirstHit(), "Near");

    near_.SetActive(false);
    EXPECT_EQ(FirstHit(), "Middle");
    near_.SetActive(true);

    GameObject& parent = scene.CreateObject("Parent");
    near_.SetParent(&parent);
    parent.SetActive(false);
    EXPECT_EQ(FirstHit(), "Middle");
    parent.SetActive(true);
    EXPECT_EQ(FirstHit(), "Near");

    // A destroy request takes effect for ray casts at once, before the object is deleted.
    parent.Destroy();
    EXPECT_EQ(FirstHit(), "Middle");
    // Destroying just the collider also hides Middle at once, though its object stays in the
    // scene.
    DestroyComponent(ColliderOf(middle_));
    EXPECT_EQ(FirstHit(), "Far");
    scene.FlushDestroys();
    EXPECT_EQ(FirstHit(), "Far");
    // Near went with its parent and Middle lost its collider, so only Far's is still counted after
    // the flush.
    EXPECT_EQ(world.ColliderCount(), 1u);
}

TEST_F(RaycastTest, SeesObjectsMovedSinceTheLastStep) {
    // The step lets the world take in the boxes where they stand, so the casts below would give
    // old answers if they relied on that state alone.
    world.Step(scene);
    near_.SetPosition({0, 5, 5});
    EXPECT_EQ(FirstHit(), "Middle");
    GameObject& late = Box("Late", {0, 0, 2});
    EXPECT_EQ(FirstHit(), "Late");
    late.SetLocalPosition({0, 0, 30});
    near_.SetPosition({0, 0, 5});
    EXPECT_EQ(FirstHit(), "Near");
}

TEST_F(RaycastTest, FollowsScaleCentreSizeInflationAndTurns) {
    RaycastHit hit;
    struct Case {
        const char* what;
        std::function<void()> change;
        float distance;
    };
    BoxCollider& box = ColliderOf(near_);
    // The changes add up from row to row, so the order matters. Half depth goes 1.5, 1.75, 1.25,
    // as inflation moves each face by the given amount; the centre shift then puts the middle at
    // 4, giving 4 - 1.25 = 2.75. Own scale 2 doubles both offset and half depth: 5 - 2 - 2.5 =
    // 0.5. The holder's 0.5 halves everything, position included, since the local position is
    // kept: 2.5 - 1 - 1.25 = 0.25.
    const Case cases[] = {
        {"size",
         [&] {
             box.SetSize({1, 1, 3});
         },
         3.5f},
        {"inflate", [&] { box.Inflate(0.25f); }, 3.25f},
        {"shrink", [&] { box.Inflate(-0.5f); }, 3.75f},
        {"centre",
         [&] {
             box.SetCenter({0, 0, -1});
         },
         2.75f},
        {"own scale",
         [&] {
             near_.SetLocalScale({1, 1, 2});
         },
         0.5f},
        {"parent scale",
         [&] {
             GameObject& holder = scene.CreateObject("Holder");
             holder.SetLocalScale(Vec3(0.5f));
             near_.SetParent(&holder);
         },
         0.25f},
    };
    for (const Case& c : cases) {
        c.change();
        ASSERT_TRUE(world.Raycast(scene, ray_, kInfinity, hit)) << c.what;
        EXPECT_EQ(hit.gameObject, &near_) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
    }

    // Turned 30 degrees about y: the ray meets the turned near face.
    near_.SetActive(false);
    GameObject& turned = Box("Turned", {0, 0, 2});
    turned.SetLocalEulerAngles({0, 30, 0});
    ASSERT_TRUE(world.Raycast(scene, ray_, kInfinity, hit));
    EXPECT_EQ(hit.gameObject, &turned);
    // Along the ray, the distance from the centre to a face turned by 30 degrees is 0.5 / cos(30),
    // about 0.577, so the hit is at about 1.423.
    const float face = 0.5f / std::cos(30.0f * kDegToRad);
    EXPECT_NEAR(hit.distance, 2.0f - face, 1e-4f);
    ExpectNear(hit.normal, {-0.5f, 0.0f, -std::cos(30.0f * kDegToRad)});
}

TEST_F(RaycastTest, RayStartingInsideABoxPassesThroughIt) {
    RaycastHit hit;
    // The start at 5.2 lies inside Near, which spans 4.5 to 5.5. Near is not reported, and
    // Middle's face at 9.5 is 4.3 away.
    ASSERT_TRUE(world.Raycast(scene, {{0, 0, 5.2f}, {0, 0, 1}}, kInfinity, hit));
    EXPECT_EQ(hit.gameObject, &middle_);
    EXPECT_NEAR(hit.distance, 4.3f, 1e-4f);
}

TEST_F(RaycastTest, UnusableRaysHitNothing) {
    RaycastHit hit;
    EXPECT_FALSE(world.Raycast(scene, {{0, 0, 0}, {0, 0, 0}}, kInfinity, hit));
    EXPECT_FALSE(world.Raycast(scene, {{std::nanf(""), 0, 0}, {0, 0, 1}}, kInfinity, hit));
    EXPECT_FALSE(world.Raycast(scene, ray_, 0.0f, hit));
    EXPECT_FALSE(world.Raycast(scene, ray_, std::nanf(""), hit));
    // A direction that is not unit length is normalised.
    ASSERT_TRUE(world.Raycast(scene, {{0, 0, 0}, {0, 0, 3}}, kInfinity, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
}

TEST_F(RaycastTest, ScreenRaycastHitsWhatIsUnderThePixel) {
    GameObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.SetPosition({0, 10, -10});
    cameraObject.SetEulerAngles({45, 0, 0});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetViewportSize({1280, 720});
    // The row of boxes is switched off so that it cannot block the camera's view of the ground and
    // the piece.
    for (GameObject* box : {&near_, &middle_, &far_}) box->SetActive(false);
    GameObject& ground = Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& piece = Box("Piece", {3, 0.5f, 1});

    RaycastHit hit;
    // Projecting the piece's centre and casting back through that pixel checks that the two camera
    // mappings agree.
    const Vec3 pixel = camera.WorldToScreenPoint(piece.Position());
    ASSERT_TRUE(world.ScreenRaycast(scene, camera, Vec2(pixel), kInfinity, hit));
    EXPECT_EQ(hit.gameObject, &piece);
    ASSERT_TRUE(world.ScreenRaycast(scene, camera, {640, 500}, kInfinity, hit));
    EXPECT_EQ(hit.gameObject, &ground);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
}

TEST(RaycastWorldsTest, ScenesAndWorldsStayApart) {
    Scene first("first");
    Scene second("second");
    first.CreateObject("A").AddComponent<BoxCollider>();
    second.CreateObject("B").AddComponent<BoxCollider>();
    // A and B both stand at the origin of their own scene, so this ray could meet either; the
    // scene passed in decides.
    const Ray ray{{0, 0, -5}, {0, 0, 1}};
    RaycastHit hit;

    PhysicsWorld shared;
    ASSERT_TRUE(shared.Raycast(first, ray, kInfinity, hit));
    EXPECT_EQ(hit.gameObject->Name(), "A");
    ASSERT_TRUE(shared.Raycast(second, ray, kInfinity, hit));
    EXPECT_EQ(hit.gameObject->Name(), "B");
    EXPECT_EQ(shared.RaycastAll(first, ray, kInfinity).size(), 1u);

    // A collider stays with the world that took it; another world leaves it alone.
    PhysicsWorld other;
    EXPECT_FALSE(other.Raycast(first, ray, kInfinity, hit));
    Scene third("third");
    third.CreateObject("C").AddComponent<BoxCollider>();
    ASSERT_TRUE(other.Raycast(third, ray, kInfinity, hit));
    EXPECT_EQ(hit.gameObject->Name(), "C");
    EXPECT_EQ(shared.ColliderCount(), 2u);
    EXPECT_EQ(other.ColliderCount(), 1u);
}

}  // namespace
}  // namespace ek
