/*
 * Exercises the pixel storage, version counters, ids and bounds of textures and meshes without
 * drawing anything. Writing to the data and announcing the change are separate steps: a version
 * moves when MarkChanged is called, not when a pixel is written. Ids are drawn from several
 * threads at once and must stay unique within each type.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace ek {
namespace {

TEST(Texture, StartsTransparentBlackAtVersionOne) {
    Texture texture(3, 2, "spot");
    EXPECT_EQ(texture.Pixels().size(), 3u * 2 * 4);
    for (const std::uint8_t byte : texture.Pixels()) EXPECT_EQ(byte, 0);
    EXPECT_EQ(texture.Version(), 1u);
    EXPECT_EQ(texture.Name(), "spot");
}

TEST(Texture, VersionMovesOnlyWhenMarkedChanged) {
    Texture texture(2, 2);
    texture.SetPixel(1, 1, 10, 20, 30, 40);
    texture.Fill(1, 2, 3, 4);
    EXPECT_EQ(texture.Version(), 1u);
    texture.MarkChanged();
    texture.MarkChanged();
    EXPECT_EQ(texture.Version(), 3u);
}

TEST(Texture, PixelsRunBottomUpAndOutOfRangeWritesAreIgnored) {
    Texture texture(2, 3);
    texture.SetPixel(1, 2, 10, 20, 30, 40);  // top-right
    // One step past each edge: left, right, below and above.
    for (const auto& [x, y] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 3}})
        texture.SetPixel(x, y, 255, 255, 255, 255);
    const auto& pixels = texture.Pixels();
    // Row 2 times width 2 plus column 1 is pixel 5, and at 4 bytes each it starts at byte 20.
    const size_t topRight = (2 * 2 + 1) * 4;
    EXPECT_EQ(pixels[topRight], 10);
    EXPECT_EQ(pixels[topRight + 3], 40);
    size_t lit = 0;
    for (const std::uint8_t byte : pixels) lit += byte != 0;
    // The four non-zero bytes are the channels of the one valid write; a stray write would add
    // bytes of 255.
    EXPECT_EQ(lit, 4u);
}

TEST(Texture, NegativeSizeBecomesEmpty) {
    // One negative side is enough to leave no pixels at all, so the writes below must find nothing
    // to touch.
    Texture texture(-4, 8);
    EXPECT_EQ(texture.Width(), 0);
    EXPECT_TRUE(texture.Pixels().empty());
    texture.SetPixel(0, 0, 1, 1, 1, 1);  // harmless
    texture.Fill(1, 1, 1, 1);
}

TEST(RenderIds, TexturesAndMeshesGetUniqueIdsAcrossThreads) {
    std::vector<std::uint64_t> textureIds(400), meshIds(400);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            // Each thread takes every fourth index from its own start, so no two threads write the
            // same element and the vectors need no lock. The sets are built after the joins and
            // drop duplicates, so a size of 400 means that no id came twice.
            for (int i = t; i < 400; i += 4) {
                textureIds[i] = Texture(1, 1).Id();
                meshIds[i] = Mesh().Id();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(std::set<std::uint64_t>(textureIds.begin(), textureIds.end()).size(), 400u);
    EXPECT_EQ(std::set<std::uint64_t>(meshIds.begin(), meshIds.end()).size(), 400u);
}

TEST(Mesh, BoundsCoverTheVerticesAndAreZeroWhenEmpty) {
    Mesh mesh;
    EXPECT_EQ(mesh.BoundsMin(), Vec3(0.0f));
    EXPECT_EQ(mesh.BoundsMax(), Vec3(0.0f));
    mesh.vertices.push_back({{1, -2, 3}, {0, 1, 0}});
    mesh.vertices.push_back({{-1, 5, 2}, {0, 1, 0}});
    // Each axis is taken on its own, so the corner (-1, -2, 2) is no vertex of the mesh. The
    // bounds already follow the new vertices before MarkChanged is called.
    EXPECT_EQ(mesh.BoundsMin(), Vec3(-1, -2, 2));
    EXPECT_EQ(mesh.BoundsMax(), Vec3(1, 5, 3));
    const std::uint64_t before = mesh.Version();
    mesh.MarkChanged();
    EXPECT_EQ(mesh.Version(), before + 1);
}

}  // namespace
}  // namespace ek
