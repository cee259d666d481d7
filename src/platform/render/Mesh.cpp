/*
 * Gives meshes their ids and works out their bounds, scanning the vertices anew on each call.
 */
#include "platform/render/Mesh.h"

#include <atomic>

namespace ek {

namespace {

std::uint64_t NextMeshId() {
    // The first id is 1, and the atomic counter keeps ids distinct even when meshes are made on
    // several threads.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

Vec3 Mesh::BoundsMin() const {
    if (vertices.empty()) return Vec3(0.0f);
    Vec3 result = vertices.front().position;
    for (const Vertex& v : vertices) result = glm::min(result, v.position);
    return result;
}

Vec3 Mesh::BoundsMax() const {
    if (vertices.empty()) return Vec3(0.0f);
    Vec3 result = vertices.front().position;
    for (const Vertex& v : vertices) result = glm::max(result, v.position);
    return result;
}

}  // namespace ek
