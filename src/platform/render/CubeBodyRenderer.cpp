/*
 * Turns a body of unit cubes into as few draws as its materials allow: cubes that look alike form
 * one part with one mesh. Setters only mark the parts stale; Parts rebuilds them on the next read,
 * and AppendDraws goes through it, so several changes between reads cost one rebuild. Bodies with
 * equal mesh keys share a mesh through a cache, and CubeView forwards to a single cube of a body.
 */
#include "platform/render/CubeBodyRenderer.h"

#include <spdlog/spdlog.h>

#include <map>
#include <string>

#include "platform/render/CubeBodyMesh.h"
#include "platform/scene/GameObject.h"

namespace ek {

namespace {

// Decides both which cubes share a part and whether a material change counts. A material field
// that affects drawing must be compared here, or changes to it are dropped.
bool SameLook(const Material& a, const Material& b) {
    return a.color == b.color && a.unlit == b.unlit && a.transparent == b.transparent &&
           a.texture == b.texture;
}

bool IsUnitAxis(const IVec3& v) {
    return std::abs(v.x) + std::abs(v.y) + std::abs(v.z) == 1;
}

// Everything a mesh is built from, as text: equal keys give equal meshes.
std::string MeshKey(const CubeBodyFaces& faces) {
    // Cells are written in list order, so the same shape listed differently gets its own mesh.
    // Each cell needs an entry in drawn.
    std::string key = std::to_string(faces.edgeDarkening);
    for (size_t i = 0; i < faces.cells.size(); ++i) {
        const IVec3& c = faces.cells[i];
        key += (faces.drawn[i] ? '+' : '-') + std::to_string(c.x) + ',' + std::to_string(c.y) +
               ',' + std::to_string(c.z);
    }
    if (faces.floor)
        key += 'f' + std::to_string(faces.floor->x) + std::to_string(faces.floor->y) +
               std::to_string(faces.floor->z);
    return key;
}

// Meshes in use by some body, so that bodies alike draw the same mesh (one instanced batch).
MeshPtr SharedMesh(const CubeBodyFaces& faces) {
    // Weak pointers, so the cache keeps no mesh alive; the parts of the bodies do.
    static std::map<std::string, std::weak_ptr<Mesh>> shared;
    const std::string key = MeshKey(faces);
    if (MeshPtr mesh = shared[key].lock()) return mesh;
    std::erase_if(shared, [](const auto& entry) { return entry.second.expired(); });
    MeshPtr mesh = BuildCubeBodyMesh(faces);
    shared[key] = mesh;
    return mesh;
}

}  // namespace

// materials_ is sized from cells_ because the parameter has been moved from by then; cells_ must
// stay declared before materials_.
CubeBodyRenderer::CubeBodyRenderer(std::vector<IVec3> cells, Material material, float edgeDarkening)
    : cells_(std::move(cells)),
      materials_(cells_.size(), material),
      edgeDarkening_(edgeDarkening) {}

const Material& CubeBodyRenderer::CubeMaterial(size_t cube) const {
    static const Material kNone;
    if (materials_.empty()) return kNone;
    // An index past the end falls back to the first cube's material.
    return materials_[cube < materials_.size() ? cube : 0];
}

void CubeBodyRenderer::SetCubeMaterial(size_t cube, const Material& material) {
    if (cube >= materials_.size() || SameLook(materials_[cube], material)) return;
    materials_[cube] = material;
    stale_ = true;
}

void CubeBodyRenderer::SetFloor(std::optional<IVec3> down) {
    // The mesh builder compares the floor with face normals for equality, so (0, -2, 0) would
    // match no face.
    if (down && !IsUnitAxis(*down)) {
        spdlog::error("cube body: floor direction {}, {}, {} is not an axis; ignored", down->x,
                      down->y, down->z);
        return;
    }
    if (floor_ == down) return;
    floor_ = down;
    stale_ = true;
}

const std::vector<CubeBodyRenderer::Part>& CubeBodyRenderer::Parts() const {
    if (stale_) Rebuild();
    return parts_;
}

void CubeBodyRenderer::Rebuild() const {
    parts_.clear();
    std::vector<bool> grouped(cells_.size(), false);
    for (size_t first = 0; first < cells_.size(); ++first) {
        if (grouped[first]) continue;
        // Every part gets the whole body's cells, so faces between cubes of different materials
        // stay hidden too.
        CubeBodyFaces faces{cells_, std::vector<bool>(cells_.size(), false), floor_,
                            edgeDarkening_};
        for (size_t i = first; i < cells_.size(); ++i) {
            // With looks A, B, A, the first pass takes cubes 0 and 2, the second takes 1, and cube
            // 2 is then skipped: two parts.
            if (grouped[i] || !SameLook(materials_[i], materials_[first])) continue;
            grouped[i] = faces.drawn[i] = true;
        }
        parts_.push_back({SharedMesh(faces), materials_[first]});
    }
    stale_ = false;
}

void CubeBodyRenderer::AppendDraws(std::vector<MeshDraw>& out) const {
    if (!visible || !IsActiveAndEnabled()) return;
    const Mat4 model = gameObject().LocalToWorld();
    for (const Part& part : Parts()) {
        // A part can have no faces, for example one cube of its own material enclosed on all six
        // sides.
        if (part.mesh->indices.empty()) continue;
        MeshDraw draw;
        // The part keeps ownership, so the pointer must not be used after a rebuild drops that
        // part.
        draw.mesh = part.mesh.get();
        draw.model = model;
        draw.color = part.material.color;
        draw.unlit = part.material.unlit;
        draw.transparent = part.material.transparent;
        draw.texture = part.material.texture;
        out.push_back(draw);
    }
}

const Material& CubeView::GetMaterial() const {
    static const Material kNone;
    const CubeBodyRenderer* body = body_.Get();
    return body ? body->CubeMaterial(cube_) : kNone;
}

void CubeView::SetMaterial(const Material& material) {
    // Without a body the call does nothing, and GetMaterial returns a default material.
    if (CubeBodyRenderer* body = body_.Get()) body->SetCubeMaterial(cube_, material);
}

}  // namespace ek
