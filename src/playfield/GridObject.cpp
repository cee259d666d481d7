#include "playfield/GridObject.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace keel {

namespace {

// One cell: a dark line along its border, each side half a line wide, and clear inside.
const ek::TexturePtr& CellBorder() {
    static const ek::TexturePtr texture = [] {
        constexpr int kSize = 64;
        constexpr float kHalfLine = GridObject::kLineWidth * 0.5f * kSize;
        auto cell = std::make_shared<ek::Texture>(kSize, kSize, "GridCell");
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float edge =
                    std::min({x + 0.5f, y + 0.5f, kSize - x - 0.5f, kSize - y - 0.5f});
                const float cover = std::clamp(kHalfLine + 0.5f - edge, 0.0f, 1.0f);
                cell->SetPixel(x, y, 0, 0, 0, static_cast<std::uint8_t>(std::lround(cover * 255)));
            }
        }
        cell->SetRepeats(true);
        cell->MarkChanged();
        return cell;
    }();
    return texture;
}

// The cells of the grid, centred, with the texture repeating once per cell; the quad reaches
// half a line beyond the outer cells so the border lines are as wide as the inner ones.
ek::MeshPtr LinesQuad(int32_t xSize, int32_t zSize) {
    const float half = GridObject::kLineWidth * 0.5f;
    const float w = xSize * 0.5f + half, d = zSize * 0.5f + half;
    ek::MeshBuilder b;
    b.AddQuad({-w, 0, -d}, {w, 0, -d}, {w, 0, d}, {-w, 0, d}, {0, 1, 0}, ek::Color(1.0f),
              {-half, -half, xSize + half, zSize + half});
    return b.Build();
}

}  // namespace

void GridObject::InitGrid(int32_t xSize, int32_t zSize) {
    m_SizeGrid = {xSize, zSize};
    ek::GameObject* lines = gameObject().Find("Lines");
    if (!lines) lines = &gameObject().CreateChild("Lines");
    ek::MeshRenderer* renderer = lines->GetComponent<ek::MeshRenderer>();
    if (!renderer) {
        renderer = &lines->AddComponent<ek::MeshRenderer>();
        renderer->material.color = ek::Color(0.0f, 0.0f, 0.0f, 1.0f);
        renderer->material.unlit = true;
        renderer->material.transparent = true;
        renderer->material.texture = CellBorder();
    }
    // An empty grid draws nothing.
    lines->SetActive(xSize > 0 && zSize > 0);
    if (xSize <= 0 || zSize <= 0) return;
    // The mesh is centred; cell centres sit on whole numbers from column 0.
    lines->SetLocalPosition({(xSize - 1) * 0.5f, kLift, (zSize - 1) * 0.5f});
    renderer->mesh = LinesQuad(xSize, zSize);
}

}  // namespace keel
