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
constexpr int kCellTexels = 64;

const ek::TexturePtr& CellBorder() {
    static const ek::TexturePtr texture = [] {
        constexpr int kSize = kCellTexels;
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

// How far either side of a border line the texture can show anything: the line, its soft edge
// and the one texel that bilinear filtering blends in, in cells.
constexpr float kStripHalfWidth = GridObject::kLineWidth * 0.5f + 2.0f / kCellTexels;

// A rectangle of the grid in cell units (u, v from the corner of column 0), placed on the centred
// mesh with the texture repeating once per cell.
void AddCellRect(ek::MeshBuilder& b, const ek::IVec2& size, float u0, float v0, float u1,
                 float v1) {
    const float x = size.x * 0.5f, z = size.y * 0.5f;
    b.AddQuad({u0 - x, 0, v0 - z}, {u1 - x, 0, v0 - z}, {u1 - x, 0, v1 - z}, {u0 - x, 0, v1 - z},
              {0, 1, 0}, ek::Color(1.0f), {u0, v0, u1, v1});
}

// The grid's lines with the texture mapped as on one quad over all cells (reaching half a line
// beyond the outer cells, so the border lines are as wide as the inner ones), but covering only
// the strips where the lines lie: the clear inside of the cells is never blended. Lines along x
// run the whole width; those along z stop at them, so no crossing is blended twice.
ek::MeshPtr LinesMesh(int32_t xSize, int32_t zSize) {
    const float half = GridObject::kLineWidth * 0.5f;
    const float w = kStripHalfWidth;
    const ek::IVec2 size(xSize, zSize);
    ek::MeshBuilder b;
    for (int32_t k = 0; k <= zSize; ++k)
        AddCellRect(b, size, -half, std::max(k - w, -half), xSize + half,
                    std::min(k + w, zSize + half));
    for (int32_t row = 0; row < zSize; ++row)
        for (int32_t k = 0; k <= xSize; ++k)
            AddCellRect(b, size, std::max(k - w, -half), row + w, std::min(k + w, xSize + half),
                        row + 1 - w);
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
    renderer->mesh = LinesMesh(xSize, zSize);
}

}  // namespace keel
