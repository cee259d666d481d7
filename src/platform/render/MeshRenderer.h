#pragma once
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"
#include "platform/scene/Component.h"

namespace ek {

class Scene;

// Draws a mesh at its object's world pose.
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, Material material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    MeshPtr mesh;
    Material material;
    bool visible = true;
    // Blended and drawn together with its siblings that say so too (see MeshDraw::drawGroup).
    bool drawnWithSiblings = false;

    // Fills `out` with this frame's draw; false when there is nothing to draw (hidden, no mesh,
    // an empty mesh, or disabled).
    bool MakeDraw(MeshDraw& out) const;

    // Nothing to do every frame: left out of the frame's update walks.
    bool TakesFrameUpdates() const final { return false; }
    void Update() final {}
    void LateUpdate() final {}
};

// Appends the draws of every active, visible mesh renderer of the scene, in creation order, then
// those of the cube bodies.
void GatherMeshDraws(const Scene& scene, std::vector<MeshDraw>& out);

}  // namespace ek
