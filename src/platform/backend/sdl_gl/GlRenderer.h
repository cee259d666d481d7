#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/backend/sdl_gl/GlBackdropRenderer.h"
#include "platform/backend/sdl_gl/GlSceneRenderer.h"
#include "platform/backend/sdl_gl/GlTextureCache.h"
#include "platform/backend/sdl_gl/GlUiRenderer.h"
#include "platform/backend/sdl_gl/TextCache.h"
#include "platform/render/RenderList.h"

namespace ek::gl {

// The whole frame on an OpenGL 3.3 core context: the opaque scene, the sea and sky behind it,
// what is blended over them, then the UI over it all. A frame is
// prepared (uploads, batches) and then drawn; the prepared frame is kept so it can be drawn
// again, e.g. to read it back for a screenshot after it has been presented.
class GlRenderer {
  public:
    // nullptr, with a log line, when the shaders do not build. Needs a current context.
    static std::unique_ptr<GlRenderer> Create(FontChain regularFonts, FontChain boldFonts);

    void Render(const RenderList& list, IVec2 drawableSize);
    // Draws the last rendered frame again into the current framebuffer.
    void DrawLastFrame() const;
    bool HasFrame() const { return frame_ > 0; }
    IVec2 LastFrameSize() const { return viewport_; }

    size_t SceneBatchCount() const { return scene_->BatchCount() + backdrop_->DrawCount(); }
    size_t UiBatchCount() const { return ui_->BatchCount(); }
    size_t TriangleCount() const {
        return scene_->TriangleCount() + backdrop_->TriangleCount() + ui_->TriangleCount();
    }

  private:
    GlRenderer(std::unique_ptr<GlTextureCache> textures, std::unique_ptr<TextCache> texts,
               std::unique_ptr<GlSceneRenderer> scene, std::unique_ptr<GlBackdropRenderer> backdrop,
               std::unique_ptr<GlUiRenderer> ui);
    static void HideUnderCover(const GlUiRenderer::PixelRect& cover);
    void Evict();

    // Caches first, so that the renderers drawing from them are destroyed before them.
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<GlSceneRenderer> scene_;
    std::unique_ptr<GlBackdropRenderer> backdrop_;
    std::unique_ptr<GlUiRenderer> ui_;
    std::uint64_t frame_ = 0;
    IVec2 viewport_{0, 0};
    Color clearColor_{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace ek::gl
