#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace ek::gl {

// What each instance of a batch carries (vertex attributes 4..11).
struct InstanceData {
    Mat4 model{1.0f};
    Mat3 normalMatrix{1.0f};  // inverse transpose of the model's 3x3
    Color color{1.0f};
};

// Points the instance attributes of the bound vertex array at `firstInstance` of the buffer.
void PointInstanceAttributes(GLuint instanceBuffer, size_t firstInstance);

// A mesh on the GPU, with the bounds the renderer sorts by.
struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    std::uint64_t version = 0;
    std::uint64_t lastUsedFrame = 0;
    Vec3 boundsCenter{0.0f};
    float boundsRadius = 0.0f;
    float longestEdge = 0.0f;  // of its triangles: how far fog worked out at the corners can err
    float cubeEdgeDarkening = 0.0f;  // as the mesh's
};

// Uploads each mesh once per (Id, Version) and releases the ones not drawn for a while.
// Every vertex array also reads per-instance attributes from `instanceBuffer`; the renderer
// points them at the right place before each draw.
class GlMeshCache {
  public:
    explicit GlMeshCache(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The uploaded mesh, or nullptr when it has nothing to draw or bad indices. The pointer
    // stays valid until the entry is evicted.
    const GpuMesh* Acquire(const Mesh& mesh, std::uint64_t frame);
    // Releases meshes last drawn more than `maxIdleFrames` before `frame`.
    void Evict(std::uint64_t frame, std::uint64_t maxIdleFrames);
    size_t Size() const { return meshes_.size(); }

  private:
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    void CreateVertexArray(GpuMesh& gpu);

    GLuint instanceBuffer_;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
};

}  // namespace ek::gl
