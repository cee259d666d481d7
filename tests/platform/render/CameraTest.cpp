/*
 * Checks that a camera's screen mapping, rays and matrices agree with each other, in both
 * projections, and that the scene's main camera is picked correctly. The parameterised tests share
 * a fixture whose camera hangs under a rotated, scaled rig, and they compare results with the
 * camera object's own world axes and position. The settings and main-camera tests build their own
 * scenes. Within those, the calls form a sequence, so a later expectation may depend on values set
 * by an earlier step.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace ek {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::TestWithParam<bool> {
  protected:
    // The viewport is 800 by 600, so the tests below take (400, 300) as the screen centre.
    void SetUp() override {
        camera.SetViewportSize({800, 600});
        camera.SetOrthographic(GetParam());
        // Under a turned, scaled parent: the camera must use the world pose and ignore scale.
        GameObject& rig = *object.Parent();
        rig.SetLocalPosition({2.0f, 1.0f, 0.0f});
        rig.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        rig.SetLocalScale(Vec3(3.0f));
        // The camera's pose is set in world space after the rig is placed, because moving the
        // parent afterwards would carry the camera along.
        object.SetPosition({1.0f, 8.0f, -6.0f});
        object.SetEulerAngles({40.0f, 25.0f, 0.0f});
    }

    // Members initialise in declaration order: the object is created in the scene and the camera
    // is added to that object, so these three must stay in this order.
    Scene scene{"test"};
    GameObject& object = scene.CreateObject("Rig").CreateChild("Camera");
    Camera& camera = object.AddComponent<Camera>();
};

// The parameter goes straight to SetOrthographic, so false runs a test in perspective and true
// runs it in orthographic.
INSTANTIATE_TEST_SUITE_P(Projections, CameraTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Ortho" : "Perspective"; });

TEST_P(CameraTest, RayThroughScreenCentreFollowsForwardFromNearPlane) {
    const Ray ray = camera.ScreenPointToRay({400.0f, 300.0f});
    ExpectNear(ray.direction, object.Forward(), 1e-5f);
    ExpectNear(ray.origin, object.Position() + object.Forward() * camera.NearClip());
}

TEST_P(CameraTest, WorldToScreenPointInvertsScreenPointToRay) {
    // Covers three corners, the centre and a fractional position, so a mapping that is right only
    // in the middle or only on whole pixels fails.
    const Vec2 points[] = {{0, 0}, {800, 600}, {0, 600}, {123.5f, 456.25f}, {400, 300}};
    for (const Vec2& px : points) {
        const Ray ray = camera.ScreenPointToRay(px);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Distance is measured along the ray from its origin, so 0 tests the starting point
        // itself.
        for (float distance : {0.0f, 5.0f, 40.0f}) {
            const Vec3 screen = camera.WorldToScreenPoint(ray.PointAt(distance));
            EXPECT_NEAR(screen.x, px.x, 0.02f) << distance;
            EXPECT_NEAR(screen.y, px.y, 0.02f) << distance;
            // The z returned by WorldToScreenPoint carries the depth, which ScreenToWorldPoint
            // needs to find the same point again rather than just the same ray.
            ExpectNear(camera.ScreenToWorldPoint(screen), ray.PointAt(distance), 2e-3f);
        }
    }
}

TEST_P(CameraTest, RightIsRightUpIsUpAndOriginIsBottomLeft) {
    const Vec3 ahead = object.Position() + object.Forward() * 10.0f;
    EXPECT_GT(camera.WorldToScreenPoint(ahead + object.Right() * 2.0f).x, 400.0f);
    EXPECT_LT(camera.WorldToScreenPoint(ahead - object.Right() * 2.0f).x, 400.0f);
    EXPECT_GT(camera.WorldToScreenPoint(ahead + object.Up() * 2.0f).y, 300.0f);
    // Screen z is the distance along the camera's forward in world units, and goes negative behind
    // the camera: 10 ahead gives 10, 3 behind gives -3.
    EXPECT_NEAR(camera.WorldToScreenPoint(ahead).z, 10.0f, 1e-4f);
    EXPECT_NEAR(camera.WorldToScreenPoint(object.Position() - object.Forward() * 3.0f).z, -3.0f,
                1e-4f);

    // The bottom-left pixel looks left of and below the centre of the view.
    const Ray corner = camera.ScreenPointToRay({0.0f, 0.0f});
    const Ray centre = camera.ScreenPointToRay({400.0f, 300.0f});
    // Taking points 10 along each ray suits both projections: perspective rays spread through
    // their directions, orthographic rays through their origins.
    const Vec3 offset = corner.PointAt(10.0f) - centre.PointAt(10.0f);
    EXPECT_LT(glm::dot(offset, object.Right()), 0.0f);
    EXPECT_LT(glm::dot(offset, object.Up()), 0.0f);
}

// What the renderer draws (the matrices) lands where the input maps touches (the rays).
TEST_P(CameraTest, MatricesAgreeWithScreenMapping) {
    const Mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    for (const Vec2& px : {Vec2{10, 20}, Vec2{700, 550}, Vec2{400, 300}}) {
        const Vec3 world = camera.ScreenPointToRay(px).PointAt(25.0f);
        const Vec4 clip = viewProjection * Vec4(world, 1.0f);
        // The perspective divide below means nothing for a point with w at or below zero, so the
        // test stops here in that case.
        ASSERT_GT(clip.w, 0.0f);
        const Vec3 ndc = Vec3(clip) / clip.w;
        // Maps -1..1 onto the 800 pixel width: pixel 700 corresponds to ndc 0.75, and (0.75 + 1) *
        // 400 = 700. Height works the same way with 300.
        EXPECT_NEAR((ndc.x + 1.0f) * 400.0f, px.x, 0.05f);
        EXPECT_NEAR((ndc.y + 1.0f) * 300.0f, px.y, 0.05f);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
    // View space: x right, y up, looking down -z.
    const Vec3 ahead = Vec3(camera.ViewMatrix() * Vec4(object.Position() + object.Forward(), 1));
    // One world unit ahead must stay one unit long. If the rig's scale of 3 leaked into the view
    // matrix, the length would change.
    ExpectNear(ahead, {0.0f, 0.0f, -1.0f}, 1e-5f);
    const Vec3 right = Vec3(camera.ViewMatrix() * Vec4(object.Position() + object.Right(), 1));
    ExpectNear(right, {1.0f, 0.0f, 0.0f}, 1e-5f);
}

TEST(CameraSettingsTest, BadValuesFallBackToUsableOnes) {
    Scene scene("test");
    Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(camera.NearClip(), 0.3f);
    EXPECT_FLOAT_EQ(camera.FarClip(), 1000.0f);

    camera.SetFieldOfView(0.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 1.0f);
    // NaN fails ordinary comparisons, so a plain range clamp can let it through. The expected 1 is
    // the value left by the step before.
    camera.SetFieldOfView(std::nanf(""));
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 1.0f);
    // Both planes are negative and in the wrong order; the result must still satisfy 0 < near <
    // far.
    camera.SetClipPlanes(-1.0f, -5.0f);
    EXPECT_GT(camera.NearClip(), 0.0f);
    EXPECT_GT(camera.FarClip(), camera.NearClip());
    camera.SetOrthographicSize(-2.0f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5.0f);
    // Each dimension is raised to at least 1, which keeps the aspect ratio free of a division by
    // zero.
    camera.SetViewportSize({0, -3});
    EXPECT_EQ(camera.ViewportSize(), IVec2(1, 1));

    // With the viewport now 1 by 1, (0.5, 0.5) is its centre.
    const Ray ray = camera.ScreenPointToRay({0.5f, 0.5f});
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // A point in the camera's own plane still gets a finite screen position.
    const Vec3 screen = camera.WorldToScreenPoint({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y));
}

TEST(CameraMainTest, PrefersTaggedCameraThenFirstUsable) {
    Scene scene("test");
    EXPECT_EQ(Camera::Main(scene), nullptr);
    Camera& first = scene.CreateObject("First").AddComponent<Camera>();
    // Created after the untagged camera, so the tag has to outweigh creation order.
    GameObject& taggedObject = scene.CreateObject("Main");
    taggedObject.SetTag("MainCamera");
    Camera& tagged = taggedObject.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &tagged);

    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), &first);
    // The component is enabled again first, so that the inactive object alone explains the next
    // fallback.
    tagged.SetEnabled(true);
    taggedObject.SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

// The main camera is remembered between frames: every change that can move it must show.
TEST(CameraMainTest, FollowsTheSceneAsItChanges) {
    Scene scene("test");
    Camera& first = scene.CreateObject("First").AddComponent<Camera>();
    GameObject& rig = scene.CreateObject("Rig");
    GameObject& taggedObject = rig.CreateChild("Main");
    taggedObject.SetTag("MainCamera");
    Camera& tagged = taggedObject.AddComponent<Camera>();
    ASSERT_EQ(Camera::Main(scene), &tagged);

    // Neither the camera nor its own object is touched here; the change reaches it through the
    // hierarchy.
    rig.SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &first) << "a parent deactivated";
    rig.SetActive(true);
    EXPECT_EQ(Camera::Main(scene), &tagged);
    GameObject& hold = scene.CreateObject("Hold");
    hold.SetActive(false);
    taggedObject.SetParent(&hold);
    EXPECT_EQ(Camera::Main(scene), &first) << "moved under an inactive object";
    // Back at the root the object is active again, so losing the tag is what makes the other
    // camera win.
    taggedObject.SetParent(nullptr);
    taggedObject.SetTag("Untagged");
    EXPECT_EQ(Camera::Main(scene), &first) << "untagged: the first usable one";
    first.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(scene), &first);
    taggedObject.SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(scene), &first) << "two tagged: the first created";

    // The object is still waiting for FlushDestroys, yet its camera must stop counting at once.
    first.gameObject().Destroy();  // in the middle of a frame
    EXPECT_EQ(Camera::Main(scene), &tagged);
    scene.FlushDestroys();
    EXPECT_EQ(Camera::Main(scene), &tagged);
    GameObject& later = scene.CreateObject("Later");
    Camera& added = later.AddComponent<Camera>();
    // No flush follows, so the remembered camera must be dropped immediately. The tagged object
    // now has no camera, which leaves the untagged new one.
    DestroyComponent(tagged);
    EXPECT_EQ(Camera::Main(scene), &added) << "a camera destroyed, another added";
}

}  // namespace
}  // namespace ek
