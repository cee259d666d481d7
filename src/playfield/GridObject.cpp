#include "playfield/GridObject.h"

#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace keel {

void GridObject::InitGrid(int32_t xSize, int32_t zSize) {
    m_SizeGrid = {xSize, zSize};
    ek::GameObject* lines = gameObject().Find("Lines");
    if (!lines) lines = &gameObject().CreateChild("Lines");
    ek::MeshRenderer* renderer = lines->GetComponent<ek::MeshRenderer>();
    if (!renderer) {
        renderer = &lines->AddComponent<ek::MeshRenderer>();
        renderer->material.color = ek::Color(0.0f, 0.0f, 0.0f, 1.0f);
        renderer->material.unlit = true;
    }
    // An empty grid draws nothing.
    lines->SetActive(xSize > 0 && zSize > 0);
    if (xSize <= 0 || zSize <= 0) return;
    // The mesh is centred; cell centres sit on whole numbers from column 0.
    lines->SetLocalPosition({(xSize - 1) * 0.5f, kLift, (zSize - 1) * 0.5f});
    renderer->mesh = ek::MeshFactory::GridLines(xSize, zSize, 1.0f, kLineWidth);
}

}  // namespace keel
