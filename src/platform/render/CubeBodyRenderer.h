#pragma once
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {

class Scene;

// Draws a body of unit cubes (centred on integer cells, in its object's space) as merged meshes
// of its outer faces only (see CubeBodyMesh.h). Every cube has its own material; the cubes that
// share one are drawn as one mesh, and faces between cubes are never drawn, whatever their
// materials. Bodies with the same cells, grouping and floor share their meshes, so many of them
// become one instanced draw.
class CubeBodyRenderer : public Component {
  public:
    // A mesh and the material of the cubes it draws.
    struct Part {
        MeshPtr mesh;
        Material material;
    };

    CubeBodyRenderer(std::vector<IVec3> cells, Material material, float edgeDarkening);

    bool visible = true;

    size_t CubeCount() const { return cells_.size(); }
    const std::vector<IVec3>& Cells() const { return cells_; }
    // The material cube `cube` is drawn with; a cube out of range reads the first one's.
    const Material& CubeMaterial(size_t cube) const;
    // Out of range: ignored.
    void SetCubeMaterial(size_t cube, const Material& material);
    // Leaves out the faces resting on a floor in direction `down` (a unit axis in the body's
    // space); none draws every outer face. Anything else is ignored.
    void SetFloor(std::optional<IVec3> down);
    const std::optional<IVec3>& Floor() const { return floor_; }

    // The meshes drawn now, one per group of cubes sharing a material.
    const std::vector<Part>& Parts() const;
    // Appends this frame's draws; none when hidden or disabled.
    void AppendDraws(std::vector<MeshDraw>& out) const;

    // Nothing to do every frame: left out of the frame's update walks.
    bool TakesFrameUpdates() const final { return false; }
    void Update() final {}
    void LateUpdate() final {}

  private:
    void Rebuild() const;

    std::vector<IVec3> cells_;
    std::vector<Material> materials_;
    std::optional<IVec3> floor_;
    float edgeDarkening_;
    mutable std::vector<Part> parts_;
    mutable bool stale_ = true;
};

// One cube of a body, as a view of its own: what it shows can be read and changed.
class CubeView {
  public:
    CubeView(CubeBodyRenderer& body, size_t cube) : body_(&body), cube_(cube) {}

    size_t Cube() const { return cube_; }
    // The material the cube is drawn with; a plain one once the body is gone.
    const Material& GetMaterial() const;
    void SetMaterial(const Material& material);

  private:
    Handle<CubeBodyRenderer> body_;
    size_t cube_;
};

}  // namespace ek
