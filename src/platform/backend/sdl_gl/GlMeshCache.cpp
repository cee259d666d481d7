/*
 * Keeps one vertex array with its two buffers per mesh id, and refills the buffers when the mesh's
 * version differs from the uploaded one. Acquire creates the entry, uploads if needed and stamps
 * it with the frame; Evict later frees entries by that stamp. All the vertex arrays read their
 * per-instance attributes from one shared buffer, which the cache does not own or delete.
 */
#include "platform/backend/sdl_gl/GlMeshCache.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ek::gl {

namespace {

constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kUv = 3;
// A matrix takes one location per column: the model fills 4 to 7 and the normal matrix 8 to 10.
// The shaders' locations have to agree.
constexpr GLuint kModel = 4, kNormalMatrix = 8, kInstanceColor = 11;

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// An empty index list passes; Acquire then returns nullptr for its zero count.
bool IndicesInRange(const Mesh& mesh) {
    const auto count = static_cast<std::uint32_t>(mesh.vertices.size());
    return std::all_of(mesh.indices.begin(), mesh.indices.end(),
                       [count](std::uint32_t i) { return i < count; });
}

// Compares squared lengths and takes one root at the end: sides 3, 4 and 5 give 25, then 5.
// Indices are used unchecked, so IndicesInRange has to pass first. One or two left-over indices
// are ignored.
float LongestEdge(const Mesh& mesh) {
    float longest2 = 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3& a = mesh.vertices[mesh.indices[i]].position;
        const Vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
        longest2 = std::max(
            {longest2, glm::dot(b - a, b - a), glm::dot(c - b, c - b), glm::dot(a - c, a - c)});
    }
    return std::sqrt(longest2);
}

}  // namespace

// OpenGL 3.3 draws take no base instance, so a batch is chosen by moving the pointers. They are
// recorded in whichever vertex array is bound, together with the buffer bound here.
void PointInstanceAttributes(GLuint instanceBuffer, size_t firstInstance) {
    constexpr GLsizei stride = sizeof(InstanceData);
    const size_t base = firstInstance * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(InstanceData, model) + column * sizeof(Vec4)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(
            kNormalMatrix + column, 3, GL_FLOAT, GL_FALSE, stride,
            Offset(base + offsetof(InstanceData, normalMatrix) + column * sizeof(Vec3)));
    glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, color)));
}

GlMeshCache::~GlMeshCache() {
    for (auto& [id, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
}

const GpuMesh* GlMeshCache::Acquire(const Mesh& mesh, std::uint64_t frame) {
    auto [it, inserted] = meshes_.try_emplace(mesh.Id());
    GpuMesh& gpu = it->second;
    if (inserted) CreateVertexArray(gpu);
    // A new entry starts at version 0, so its first upload depends on the mesh's version being
    // something else.
    if (gpu.version != mesh.Version()) Upload(mesh, gpu);
    gpu.lastUsedFrame = frame;
    return gpu.indexCount > 0 ? &gpu : nullptr;
}

void GlMeshCache::CreateVertexArray(GpuMesh& gpu) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    // The vertex array remembers the index buffer, which is why Upload can fill it after binding
    // only the array. The GL_ARRAY_BUFFER binding is not remembered and has to be made again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    constexpr GLsizei stride = sizeof(Vertex);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(Vertex, position)));
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, color)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    for (GLuint location = kPosition; location <= kUv; ++location)
        glEnableVertexAttribArray(location);
    PointInstanceAttributes(instanceBuffer_, 0);
    for (GLuint location = kModel; location <= kInstanceColor; ++location) {
        glEnableVertexAttribArray(location);
        // Moves on once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
}

void GlMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    // Recorded before the check, so a mesh with bad indices is logged once per version and not at
    // every Acquire. The zero count keeps it from being drawn meanwhile, even if an older version
    // was uploaded.
    gpu.version = mesh.Version();
    gpu.indexCount = 0;
    if (!IndicesInRange(mesh)) {
        spdlog::error("mesh {}: an index points past its {} vertices; the mesh is not drawn",
                      mesh.Id(), mesh.vertices.size());
        return;
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(Vertex), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(std::uint32_t),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    const Vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
    gpu.boundsCenter = (lo + hi) * 0.5f;
    // Half the box's diagonal, so the sphere holds the whole box: a 2 x 4 x 4 box has a diagonal
    // of 6 and a radius of 3.
    gpu.boundsRadius = glm::length(hi - lo) * 0.5f;
    gpu.longestEdge = LongestEdge(mesh);
    gpu.cubeEdgeDarkening = mesh.cubeEdgeDarkening;
}

void GlMeshCache::Evict(std::uint64_t frame, std::uint64_t maxIdleFrames) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        GpuMesh& gpu = it->second;
        // Added rather than subtracted, because frame - maxIdleFrames would wrap round in the
        // first frames. With a limit of 600, a mesh last used in frame 100 stays through frame 700
        // and goes at 701.
        if (gpu.lastUsedFrame + maxIdleFrames >= frame) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
        it = meshes_.erase(it);
    }
}

}  // namespace ek::gl
