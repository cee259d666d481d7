/*
 * Checks which mesh renderers in a scene become draws, in what order and with what data, and how
 * the scene's sun is found. The tests build small hierarchies, call GatherMeshDraws and inspect
 * the resulting list. The fixture gives its renderers one shared cube, so draws are told apart by
 * colour or count. The sun test uses the same scene to check both a Light's values and the
 * fallback.
 */
#include <gtest/gtest.h>

#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ek {
namespace {

class MeshRendererTest : public ::testing::Test {
  protected:
    // Returns the component itself so that a test can go on to change its flags or material.
    MeshRenderer& AddRenderer(GameObject& object, Color color = Color(1)) {
        Material material;
        material.color = color;
        return object.AddComponent<MeshRenderer>(cube_, material);
    }
    Scene scene_{"render"};
    MeshPtr cube_ = MeshFactory::Cube();
};

TEST_F(MeshRendererTest, GathersVisibleRenderersWithWorldPoseAndMaterial) {
    GameObject& parent = scene_.CreateObject("ship");
    parent.SetLocalPosition({10, 0, 0});
    GameObject& child = parent.CreateChild("crate");
    child.SetLocalPosition({0, 2, 0});
    MeshRenderer& renderer = AddRenderer(child, Color(1, 0, 0, 0.5f));
    // Set after the component was added, so gathering has to read the renderer's current material.
    renderer.material.transparent = true;
    renderer.material.unlit = true;

    std::vector<MeshDraw> draws;
    GatherMeshDraws(scene_, draws);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].mesh, cube_.get());
    // Column 3 of the model matrix is the translation: the parent's (10, 0, 0) plus the child's
    // (0, 2, 0).
    EXPECT_EQ(Vec3(draws[0].model[3]), Vec3(10, 2, 0));
    EXPECT_EQ(draws[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(draws[0].transparent);
    EXPECT_TRUE(draws[0].unlit);
}

TEST_F(MeshRendererTest, SkipsHiddenDisabledInactiveAndEmpty) {
    AddRenderer(scene_.CreateObject("hidden")).visible = false;
    AddRenderer(scene_.CreateObject("disabled")).SetEnabled(false);
    GameObject& inactiveParent = scene_.CreateObject("inactive");
    // The child is not deactivated itself; its parent's state must be enough to leave it out.
    AddRenderer(inactiveParent.CreateChild("child"));
    inactiveParent.SetActive(false);
    // Two different cases: here there is no mesh at all, below there is one without geometry.
    scene_.CreateObject("no mesh").AddComponent<MeshRenderer>();
    scene_.CreateObject("empty mesh")
        .AddComponent<MeshRenderer>(std::make_shared<Mesh>(), Material{});
    AddRenderer(scene_.CreateObject("shown"));

    std::vector<MeshDraw> draws;
    GatherMeshDraws(scene_, draws);
    EXPECT_EQ(draws.size(), 1u);
}

TEST_F(MeshRendererTest, DrawsComeInCreationOrderWhateverTheHierarchyDoes) {
    GameObject& ship = scene_.CreateObject("ship");
    GameObject& crane = scene_.CreateObject("crane");
    // The crane's renderer is added first although the ship object is older, so sorting by object
    // age would give a different order.
    AddRenderer(crane, Color(1, 0, 0, 1));
    MeshRenderer& hull = AddRenderer(ship.CreateChild("hull"), Color(0, 1, 0, 1));
    AddRenderer(ship, Color(0, 0, 1, 1));
    // The hierarchy is now ship, hull, crane. Walking it from the top would give blue, green, red,
    // the reverse of what is expected.
    crane.SetParent(&hull.gameObject());
    crane.SetActive(false);  // pooled, then taken out again
    crane.SetActive(true);
    auto colours = [this] {
        std::vector<MeshDraw> draws;
        GatherMeshDraws(scene_, draws);
        std::vector<Color> out;
        for (const MeshDraw& d : draws) out.push_back(d.color);
        return out;
    };
    EXPECT_EQ(colours(),
              (std::vector<Color>{Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)}));

    // Removes the hull's renderer but not its object, so the crane beneath it still draws.
    DestroyComponent(hull);
    EXPECT_EQ(colours().size(), 2u) << "destroyed this frame: no longer drawn";
    scene_.FlushDestroys();
    // The new renderer must go to the end of the order and not fill the gap the hull left.
    AddRenderer(scene_.CreateObject("new"), Color(1, 1, 1, 1));
    EXPECT_EQ(colours(),
              (std::vector<Color>{Color(1, 0, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 1, 1)}));
}

TEST_F(MeshRendererTest, SunShinesAlongItsObjectsForward) {
    const SunLight fallback;
    // Without a light in the scene, the caller's fallback comes back.
    EXPECT_EQ(FindSunLight(scene_, fallback).direction, fallback.direction);

    GameObject& sunObject = scene_.CreateObject("sun");
    sunObject.SetEulerAngles({90, 0, 0});  // pitched straight down
    Light& light = sunObject.AddComponent<Light>();
    light.color = Color(1, 0.5f, 0.25f, 1);
    const SunLight sun = FindSunLight(scene_);
    EXPECT_NEAR(sun.direction.y, -1.0f, 1e-5f);
    EXPECT_EQ(sun.color, Color(1, 0.5f, 0.25f, 1));

    // A disabled light counts as none.
    light.SetEnabled(false);
    EXPECT_EQ(FindSunLight(scene_, fallback).direction, fallback.direction);
}

}  // namespace
}  // namespace ek
