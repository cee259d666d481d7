#pragma once
#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/backend/sdl_gl/GlSceneRenderer.h"
#include "platform/backend/sdl_gl/GlSeaShader.h"
#include "platform/backend/sdl_gl/GlTextureCache.h"
#include "platform/render/RenderList.h"

namespace ek::gl {

// Draws the sea and the sky after the opaque scene and before what is blended over it, so a
// pixel that the quay, a ship or cargo already covers is rejected by the depth test before it
// is shaded. The sea is a few big rectangles round the land whose waves and glints come from a few
// sines per pixel (see GlSeaShader); the sky covers only the part of the screen above the horizon,
// at the far plane, and its clouds are one tiled texture.
class GlBackdropRenderer {
  public:
    // nullptr, with a log line, when the shaders do not build.
    static std::unique_ptr<GlBackdropRenderer> Create();
    ~GlBackdropRenderer();
    GlBackdropRenderer(const GlBackdropRenderer&) = delete;
    GlBackdropRenderer& operator=(const GlBackdropRenderer&) = delete;

    void Prepare(const RenderList& list, const GlSceneRenderer::FrameUniforms& frame,
                 GlTextureCache& textures, std::uint64_t frameNumber);
    // Expects the opaque scene's depth; leaves depth writes on, blending and culling off.
    void Draw() const;
    // What Draw submits: its draw calls and their triangles.
    size_t DrawCount() const { return (sea_ ? 1 : 0) + (sky_ ? 1 : 0); }
    size_t TriangleCount() const {
        return (sea_ ? 2 : 0) + (sky_ ? static_cast<size_t>(std::max(skyCorners_ - 2, 0)) : 0);
    }

  private:
    struct SkyProgram {
        GLuint name = 0;
        GLint horizon = -1, zenith = -1, cloudColor = -1, cloud = -1, clouds = -1;
    };
    struct Mesh {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
    };

    GlBackdropRenderer(std::unique_ptr<GlSeaShader> sea, SkyProgram clearSky, SkyProgram cloudySky);
    void PrepareSea(const SeaView& sea, std::uint64_t frameNumber);
    SeaLook SeaLookOf(const SeaView& sea) const;
    void PrepareSky(const SkyView& sky, const RenderList& list, GlTextureCache& textures,
                    std::uint64_t frameNumber);
    void DrawSea() const;
    void DrawSky() const;

    std::unique_ptr<GlSeaShader> seaShader_;
    SkyProgram clearSky_;
    SkyProgram cloudySky_;
    Mesh seaMesh_;
    Mesh skyMesh_;
    GlSceneRenderer::FrameUniforms frame_;
    std::optional<SeaView> sea_;
    std::optional<SkyView> sky_;
    double time_ = 0.0;
    Vec3 horizon_{0.5f};
    GLuint cloudTexture_ = 0;
    GLsizei skyCorners_ = 0;
    GLsizei seaVertices_ = 0;
};

}  // namespace ek::gl
