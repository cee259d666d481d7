// Shadow cells take their looks by name from the scene's material registry; the grid lines
// are strips of one tiled texture over the cell borders only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

// Alpha of the repeating texture at (u, v) in cells as bilinear filtering samples it: > 0
// wherever the lines can show.
float SampledAlpha(const ek::Texture& texture, float u, float v) {
    const int w = texture.Width(), h = texture.Height();
    const auto at = [&](int x, int y) {
        x = ((x % w) + w) % w;
        y = ((y % h) + h) % h;
        return texture.Pixels()[(static_cast<size_t>(y) * w + x) * 4 + 3];
    };
    const float x = u * w - 0.5f, y = v * h - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    const float top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
    const float bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
    return top * (1 - fy) + bottom * fy;
}

TEST(GridLines, StripsOverTheLinesOnlyEachPlaceOnce) {
    ek::Scene scene("grid");
    auto& grid = scene.CreateObject("GridPlane").AddComponent<GridObject>();
    grid.InitGrid(4, 3);
    const ek::GameObject* lines = grid.gameObject().Find("Lines");
    ASSERT_NE(lines, nullptr);
    const ek::MeshRenderer* renderer = lines->GetComponent<ek::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->mesh);
    ASSERT_TRUE(renderer->material.texture);
    EXPECT_TRUE(renderer->material.texture->Repeats());
    const ek::Mesh& mesh = *renderer->mesh;
    ASSERT_EQ(mesh.vertices.size() % 4, 0u);

    // Each quad is an axis-aligned rectangle whose uv is its place in cells: one tile a cell.
    struct Rect {
        float u0, v0, u1, v1;
    };
    std::vector<Rect> rects;
    float uMax = 0.0f, vMax = 0.0f;
    for (size_t i = 0; i < mesh.vertices.size(); i += 4) {
        Rect r{1e9f, 1e9f, -1e9f, -1e9f};
        for (size_t k = i; k < i + 4; ++k) {
            const ek::Vertex& vertex = mesh.vertices[k];
            EXPECT_NEAR(vertex.position.x, vertex.uv.x - 2.0f, 1e-5f);
            EXPECT_NEAR(vertex.position.z, vertex.uv.y - 1.5f, 1e-5f);
            r = {std::min(r.u0, vertex.uv.x), std::min(r.v0, vertex.uv.y),
                 std::max(r.u1, vertex.uv.x), std::max(r.v1, vertex.uv.y)};
        }
        rects.push_back(r);
        uMax = std::max(uMax, r.u1);
        vMax = std::max(vMax, r.v1);
    }
    EXPECT_NEAR(uMax, 4.0f + GridObject::kLineWidth * 0.5f, 1e-5f);
    EXPECT_NEAR(vMax, 3.0f + GridObject::kLineWidth * 0.5f, 1e-5f);

    // Everywhere the texture shows something is covered once (a crossing blended twice would
    // be darker), and most of each cell's clear inside is not covered at all.
    const ek::Texture& texture = *renderer->material.texture;
    size_t samples = 0, covered = 0;
    for (float u = -0.02f; u < 4.02f; u += 0.0037f) {
        for (float v = -0.02f; v < 3.02f; v += 0.0041f) {
            const int count =
                static_cast<int>(std::count_if(rects.begin(), rects.end(), [&](const Rect& r) {
                    return u >= r.u0 && u < r.u1 && v >= r.v0 && v < r.v1;
                }));
            ASSERT_LE(count, 1) << "at " << u << ", " << v;
            if (SampledAlpha(texture, u, v) > 0.0f) {
                ASSERT_EQ(count, 1) << "at " << u << ", " << v;
            }
            ++samples;
            covered += static_cast<size_t>(count);
        }
    }
    EXPECT_LT(covered * 3, samples) << "the strips keep to the lines";

    EXPECT_NEAR(lines->LocalPosition().x, 1.5f, 1e-6f);  // centred on columns 0 .. 3
    EXPECT_NEAR(lines->LocalPosition().z, 1.0f, 1e-6f);
    EXPECT_EQ(grid.m_SizeGrid, ek::IVec2(4, 3));
    grid.InitGrid(0, 3);
    EXPECT_FALSE(lines->ActiveSelf());
}

}  // namespace
}  // namespace keel
