/*
 * Turns the scene's mesh components into the frame's draws. GatherMeshDraws passes over components
 * the scene calls unusable, lets each plain renderer fill one draw, and then has the cube bodies
 * append theirs.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/CubeBodyRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ek {

bool MeshRenderer::MakeDraw(MeshDraw& out) const {
    if (!visible || !mesh || mesh->indices.empty() || !IsActiveAndEnabled()) return false;
    // A plain pointer that does not keep the mesh alive: the mesh must last until the draw has
    // been used.
    out.mesh = mesh.get();
    out.model = gameObject().LocalToWorld();
    out.color = material.color;
    out.unlit = material.unlit;
    out.transparent = material.transparent;
    out.seenThrough = material.seenThrough;
    out.texture = material.texture;
    // The parent's address serves as the group's key, so siblings with the flag set fall into one
    // group.
    out.drawGroup = drawnWithSiblings ? gameObject().Parent() : nullptr;
    return true;
}

void GatherMeshDraws(const Scene& scene, std::vector<MeshDraw>& out) {
    // Reused for each renderer, so MakeDraw must assign every field; one left out would carry over
    // from the renderer before.
    MeshDraw draw;
    for (const MeshRenderer* renderer : scene.Registered<MeshRenderer>())
        if (Scene::Usable(*renderer, false) && renderer->MakeDraw(draw)) out.push_back(draw);
    for (const CubeBodyRenderer* body : scene.Registered<CubeBodyRenderer>())
        if (Scene::Usable(*body, false)) body->AppendDraws(out);
}

}  // namespace ek
