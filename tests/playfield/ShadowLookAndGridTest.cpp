// Shadow cells take their looks by name from the scene's material registry; the grid lines
// are one mesh on the cell borders.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/i18n/Localization.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "playfield/GridObject.h"
#include "playfield/LocalizedMaterial.h"
#include "playfield/PlacementNames.h"
#include "playfield/ShadowCell.h"

namespace keel {
namespace {

TEST(ShadowLook, TheQuadShowsTheMaterialOfTheName) {
    // The language outlives the scene whose materials listen to it.
    ek::Localization localization("/nonexistent");
    ek::Scene scene("looks");
    auto& registry = scene.CreateObject("Materials").AddComponent<LocalizedMaterials>();
    ek::Material red;
    red.color = {1, 0, 0, 1};
    ek::Material green;
    green.color = {0, 1, 0, 1};
    registry.Assets(&localization).SetDefault(EnumMaterialErrors::TooHi, red);
    registry.Assets().SetDefault(EnumMaterialErrors::NoError, green);

    ek::GameObject& cellObject = scene.CreateObject("cell");
    auto& quad = cellObject.CreateChild("Quad").AddComponent<ek::MeshRenderer>();
    auto& cell = cellObject.AddComponent<ShadowCell>();
    cell.ChangeMaterial(EnumMaterialErrors::TooHi);
    EXPECT_EQ(quad.material.color, red.color);
    cell.ChangeMaterial(EnumMaterialErrors::NoError);
    EXPECT_EQ(quad.material.color, green.color);
    // A name the registry lacks leaves the look as it was.
    cell.ChangeMaterial(EnumMaterialErrors::TooWeight);
    EXPECT_EQ(quad.material.color, green.color);
    EXPECT_EQ(cell.MaterialName(), EnumMaterialErrors::TooWeight);
}

TEST(ShadowLook, TheQuadFollowsTheLanguageOfTheRegistry) {
    // The language outlives the scene whose materials listen to it.
    ek::Localization localization("/nonexistent");
    ek::Scene scene("looks");
    ek::GameObject& cellObject = scene.CreateObject("cell");
    auto& quad = cellObject.CreateChild("Quad").AddComponent<ek::MeshRenderer>();
    auto& cell = cellObject.AddComponent<ShadowCell>();
    // The registry comes after the cell, as a scene may build them.
    auto& registry = scene.CreateObject("Materials").AddComponent<LocalizedMaterials>();
    ek::Material plain;
    plain.color = {0, 0, 1, 1};
    ek::Material german;
    german.color = {1, 1, 0, 1};
    registry.Assets(&localization).SetDefault(EnumMaterialErrors::NoError, plain);
    registry.Assets().SetForLanguage(EnumMaterialErrors::NoError, "German", german);
    cell.ChangeMaterial(EnumMaterialErrors::NoError);
    EXPECT_EQ(quad.material.color, plain.color);
    localization.SetCurrentLanguage("German");
    EXPECT_EQ(quad.material.color, german.color);
    // A hidden cell keeps following, so it shows the right look when it comes back.
    cell.SetShown(false);
    localization.SetCurrentLanguage("English");
    cell.SetShown(true);
    EXPECT_EQ(quad.material.color, plain.color);
}

TEST(GridLines, OneTiledQuadOverTheCells) {
    ek::Scene scene("grid");
    auto& grid = scene.CreateObject("GridPlane").AddComponent<GridObject>();
    grid.InitGrid(4, 3);
    const ek::GameObject* lines = grid.gameObject().Find("Lines");
    ASSERT_NE(lines, nullptr);
    const ek::MeshRenderer* renderer = lines->GetComponent<ek::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->mesh);
    EXPECT_EQ(renderer->mesh->indices.size(), 6u);
    ASSERT_TRUE(renderer->material.texture);
    EXPECT_TRUE(renderer->material.texture->Repeats());
    float uMax = 0.0f, vMax = 0.0f;
    for (const ek::Vertex& v : renderer->mesh->vertices) {
        uMax = std::max(uMax, v.uv.x);
        vMax = std::max(vMax, v.uv.y);
    }
    EXPECT_NEAR(uMax, 4.0f + GridObject::kLineWidth * 0.5f, 1e-5f) << "one tile a cell";
    EXPECT_NEAR(vMax, 3.0f + GridObject::kLineWidth * 0.5f, 1e-5f);
    EXPECT_NEAR(lines->LocalPosition().x, 1.5f, 1e-6f);  // centred on columns 0 .. 3
    EXPECT_NEAR(lines->LocalPosition().z, 1.0f, 1e-6f);
    EXPECT_EQ(grid.m_SizeGrid, ek::IVec2(4, 3));
    grid.InitGrid(0, 3);
    EXPECT_FALSE(lines->ActiveSelf());
}

}  // namespace
}  // namespace keel
