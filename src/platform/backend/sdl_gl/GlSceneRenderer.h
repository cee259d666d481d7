#pragma once
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/sdl_gl/GlMeshCache.h"
#include "platform/backend/sdl_gl/GlTextureCache.h"
#include "platform/render/RenderList.h"

namespace ek::gl {

// Draws the 3D part of a frame: one sun with soft wrap-around shading, a sky/sea hemisphere
// ambient and distance fog into the sky colour. Draws that share a mesh, a texture and
// material flags become one instanced draw; opaque batches go front to back (cheap on a
// fill-bound rasteriser), transparent ones back to front with blending.
class GlSceneRenderer {
  public:
    // What every 3D shader of the frame shares: the camera, the sun and the fog.
    struct FrameUniforms {
        Mat4 viewProjection{1.0f};
        Vec3 cameraPosition{0.0f};
        Vec3 toSun{0.0f, 1.0f, 0.0f};
        Vec3 sunColor{1.0f};
        Vec3 skyAmbient{0.3f};
        Vec3 groundAmbient{0.2f};
        Vec3 fogColor{0.5f};
        Vec2 fog{0.0f, 0.0f};  // fog = distance^2 * x + y
    };

    // nullptr, with a log line, when the shaders do not build.
    static std::unique_ptr<GlSceneRenderer> Create();
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // Uploads what changed and builds this frame's batches.
    void Prepare(const RenderList& list, GlTextureCache& textures, std::uint64_t frame);
    // Draws the prepared batches, the opaque ones and then those blended over them (with the
    // backdrop in between); can be called again to repeat the frame.
    void DrawOpaque() const;
    void DrawTransparent() const;
    const FrameUniforms& Uniforms() const { return uniforms_; }
    void Evict(std::uint64_t frame, std::uint64_t maxIdleFrames);

    size_t BatchCount() const { return opaque_.size() + transparent_.size() + seenThrough_.size(); }
    size_t TriangleCount() const;
    size_t CachedMeshCount() const { return meshes_.Size(); }

  private:
    struct BatchKey {
        const GpuMesh* mesh = nullptr;
        GLuint texture = 0;  // 0: untextured
        bool unlit = false;
        bool transparent = false;
        // View and model together mirror the mesh (the camera's Z mirror alone does), so its
        // front faces turn clockwise on screen.
        bool flipsWinding = false;
        // Small enough triangles take their fog from the corners (see FogFitsCorners).
        bool vertexFog = false;
        bool operator==(const BatchKey&) const = default;
    };
    struct Batch {
        BatchKey key;
        size_t firstInstance = 0;
        size_t instanceCount = 0;
    };
    struct Pending {
        BatchKey key;
        float distance = 0.0f;            // camera to the bounds' centre
        size_t group = 0;                 // opaque: index of the key's group
        const void* drawGroup = nullptr;  // blended: drawn together (MeshDraw::drawGroup)
        float orderDistance = 0.0f;       // blended: the distance it is sorted by
        InstanceData instance;
    };
    struct Program {
        GLuint name = 0;
        GLint viewProjection = -1, cameraPosition = -1, toSun = -1, sunColor = -1;
        GLint skyAmbient = -1, groundAmbient = -1, fogColor = -1, fog = -1, texture = -1;
        GLint cubeEdgeDarkening = -1;
    };
    // Lit or not, textured or not, cube edges darkened or not, fog from the corners or not.
    static constexpr size_t kProgramCount = 16;
    GlSceneRenderer(std::array<Program, kProgramCount> programs, GLuint instanceBuffer);
    static size_t ProgramIndex(const BatchKey& key) {
        return (key.unlit ? 0 : 1) | (key.texture ? 2 : 0) |
               (key.mesh->cubeEdgeDarkening > 0.0f ? 4 : 0) | (key.vertexFog ? 8 : 0);
    }
    void SetFrameUniforms(const RenderList& list);
    bool MakePending(const MeshDraw& draw, const Mat3& view, GlTextureCache& textures,
                     std::uint64_t frame, Pending& out, float& sortDistance);
    void BuildOpaqueBatches(std::vector<Pending>& pending, const std::vector<float>& groupOrder);
    void BuildTransparentBatches(std::vector<Pending>& pending);
    void AppendBatch(std::vector<Batch>& batches, const Pending& item);
    void DrawBatch(const Batch& batch) const;
    // The draws that must show through everything, over the finished scene.
    void DrawSeenThrough() const;

    std::array<Program, kProgramCount> programs_;
    GLuint instanceBuffer_;
    GlMeshCache meshes_;
    bool hasCamera_ = false;
    FrameUniforms uniforms_;
    std::vector<InstanceData> instances_;
    std::vector<Batch> opaque_;
    std::vector<Batch> transparent_;
    std::vector<Batch> seenThrough_;
    std::vector<Pending> pendingOpaque_;
    std::vector<Pending> pendingTransparent_;
    std::vector<Pending> pendingSeenThrough_;
};

}  // namespace ek::gl
