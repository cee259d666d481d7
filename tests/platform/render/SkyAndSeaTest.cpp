/*
 * Checks the geometry behind sky and sea: the part of the screen where sky can show, the
 * rectangles of sea left around land, and the lookup of both components in a scene. The sky tests
 * feed real camera matrices to VisibleSkyPolygon and inspect the corners it returns. The sea tests
 * compare areas worked out by hand, and the last test covers how an object's position becomes a
 * SeaView.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/SkyAndSea.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ek {
namespace {

// Positive pitch looks down. The scene ends with the call; the result carries the matrices and
// position worked out from it.
CameraView ViewLookingDown(float pitchDegrees) {
    Scene scene{"sky"};
    GameObject& eye = scene.CreateObject("camera");
    eye.SetPosition({0.0f, 10.0f, 0.0f});
    eye.SetEulerAngles({pitchDegrees, 30.0f, 0.0f});
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetFieldOfView(46.0f);
    camera.SetClipPlanes(0.5f, 260.0f);
    camera.SetViewportSize({1280, 720});
    CameraView view;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    view.position = eye.Position();
    return view;
}

float LowestCorner(const std::vector<SkyCorner>& polygon) {
    // Starts at 1, the top of the screen in ndc, which is also what an empty polygon returns.
    float lowest = 1.0f;
    for (const SkyCorner& c : polygon) lowest = std::min(lowest, c.ndc.y);
    return lowest;
}

TEST(VisibleSkyPolygon, CoversOnlyWhatLiesAboveTheLowestRise) {
    // Half the 46 degree field of view is 23, so at a pitch of 45 the middle of the top edge still
    // looks at least 22 degrees down, well below a rise of -0.12.
    EXPECT_TRUE(VisibleSkyPolygon(ViewLookingDown(45.0f), -0.12f).empty())
        << "the play camera sees no sky: nothing is drawn for it";
    EXPECT_EQ(VisibleSkyPolygon(ViewLookingDown(-40.0f), -0.12f).size(), 4u)
        << "looking up, the whole screen";

    const std::vector<SkyCorner> level = VisibleSkyPolygon(ViewLookingDown(0.0f), 0.0f);
    ASSERT_EQ(level.size(), 4u);
    EXPECT_NEAR(LowestCorner(level), 0.0f, 1e-3f) << "looking level, the upper half";
    for (const SkyCorner& c : level) EXPECT_GE(c.ray.y, -1e-3f);

    const std::vector<SkyCorner> tilted = VisibleSkyPolygon(ViewLookingDown(10.0f), -0.12f);
    ASSERT_GE(tilted.size(), 3u);
    // The lower edge of the sky must fall inside the screen, neither at its bottom nor at its top.
    EXPECT_GT(LowestCorner(tilted), -1.0f);
    EXPECT_LT(LowestCorner(tilted), 1.0f);
}

float Area(const std::vector<Vec4>& rectangles) {
    float area = 0.0f;
    // A rectangle holds its minimum corner in x and y and its maximum corner in z and w.
    for (const Vec4& r : rectangles) area += (r.z - r.x) * (r.w - r.y);
    return area;
}

TEST(SeaRectangles, TheSquareWithoutTheLand) {
    SeaView sea;
    sea.centre = {10.0f, 0.0f};
    sea.reach = 100.0f;
    // The centre's x of 10 with a reach of 100 gives -90 to 110.
    EXPECT_EQ(SeaRectangles(sea), std::vector<Vec4>{Vec4(-90, -100, 110, 100)}) << "no land";

    sea.land = {-20.0f, -30.0f, 5.0f, 40.0f};
    const std::vector<Vec4> round = SeaRectangles(sea);
    EXPECT_EQ(round.size(), 4u);
    // The land measures 25 by 70 and lies wholly inside. An exact sum also rules out rectangles
    // that overlap.
    EXPECT_FLOAT_EQ(Area(round), 200.0f * 200.0f - 25.0f * 70.0f);
    for (const Vec4& r : round) {
        // One side test is enough to separate two rectangles; touching edges are allowed.
        const bool apart =
            r.z <= sea.land.x || r.x >= sea.land.z || r.w <= sea.land.y || r.y >= sea.land.w;
        EXPECT_TRUE(apart) << "no sea under the land";
    }

    // A quay reaching past the sea's edge leaves three; land beyond it leaves the square.
    sea.land = {-500.0f, -30.0f, 5.0f, 40.0f};
    EXPECT_EQ(SeaRectangles(sea).size(), 3u);
    // The land is clipped at the sea's edge: from -90 to 5 is 95 wide, and no strip remains on its
    // left.
    EXPECT_FLOAT_EQ(Area(SeaRectangles(sea)), 200.0f * 200.0f - 95.0f * 70.0f);
    sea.land = {300.0f, 0.0f, 400.0f, 10.0f};
    EXPECT_EQ(SeaRectangles(sea).size(), 1u);
    // Without reach there is no sea, whatever the land.
    sea.reach = 0.0f;
    EXPECT_TRUE(SeaRectangles(sea).empty());
}

TEST(FindSea, TheSeaLiesAtItsObjectsHeightAndTheFirstActiveOneCounts) {
    Scene scene{"sea"};
    EXPECT_FALSE(FindSea(scene));
    EXPECT_FALSE(FindSky(scene));
    GameObject& hidden = scene.CreateObject("hidden");
    // This sea comes first but sits on an inactive object; its reach of 5 would give it away if it
    // were chosen.
    hidden.AddComponent<Sea>().look.reach = 5.0f;
    hidden.SetActive(false);
    GameObject& water = scene.CreateObject("water");
    water.SetPosition({3.0f, -1.5f, 4.0f});
    water.AddComponent<Sea>().look.reach = 50.0f;
    scene.CreateObject("sky").AddComponent<Sky>();

    const std::optional<SeaView> sea = FindSea(scene);
    ASSERT_TRUE(sea);
    EXPECT_FLOAT_EQ(sea->reach, 50.0f);
    EXPECT_FLOAT_EQ(sea->level, -1.5f);
    EXPECT_FLOAT_EQ(sea->centre.x, 3.0f);
    // The centre is a ground position, so its y takes the object's world z, while the height goes
    // to level.
    EXPECT_FLOAT_EQ(sea->centre.y, 4.0f);
    EXPECT_TRUE(FindSky(scene));
}

}  // namespace
}  // namespace ek
