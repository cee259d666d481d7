/*
 * Render prepares the scene, backdrop and UI from one list, then draws through DrawLastFrame,
 * which changes no member and so can repeat the frame. frame_ counts rendered frames and is the
 * clock by which the caches judge what is idle.
 */
#include "platform/backend/sdl_gl/GlRenderer.h"

namespace ek::gl {

namespace {

// How long unused GPU copies stay: a few seconds at 60 frames a second.
constexpr std::uint64_t kMeshIdleFrames = 600;
constexpr std::uint64_t kTextureIdleFrames = 600;
constexpr std::uint64_t kTextIdleFrames = 180;
// Eviction runs only this often, so an unused copy can outlast its limit by up to 59 frames.
constexpr std::uint64_t kEvictionInterval = 60;

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(FontChain regularFonts, FontChain boldFonts) {
    auto scene = GlSceneRenderer::Create();
    auto backdrop = GlBackdropRenderer::Create();
    auto ui = GlUiRenderer::Create();
    // Whichever parts were built are freed by their pointers.
    if (!scene || !backdrop || !ui) return nullptr;
    return std::unique_ptr<GlRenderer>(
        new GlRenderer(std::make_unique<GlTextureCache>(),
                       std::make_unique<TextCache>(std::move(regularFonts), std::move(boldFonts)),
                       std::move(scene), std::move(backdrop), std::move(ui)));
}

GlRenderer::GlRenderer(std::unique_ptr<GlTextureCache> textures, std::unique_ptr<TextCache> texts,
                       std::unique_ptr<GlSceneRenderer> scene,
                       std::unique_ptr<GlBackdropRenderer> backdrop,
                       std::unique_ptr<GlUiRenderer> ui)
    : textures_(std::move(textures)),
      texts_(std::move(texts)),
      scene_(std::move(scene)),
      backdrop_(std::move(backdrop)),
      ui_(std::move(ui)) {}

void GlRenderer::Render(const RenderList& list, IVec2 drawableSize) {
    ++frame_;
    // At least one pixel each way, so a window of 1280 x 0 is treated as 1280 x 1.
    viewport_ = glm::max(drawableSize, IVec2(1));
    clearColor_ = list.camera.clearColor;
    scene_->Prepare(list, *textures_, frame_);
    // Has to follow the scene's Prepare, whose uniforms it takes.
    backdrop_->Prepare(list, scene_->Uniforms(), *textures_, frame_);
    ui_->Prepare(list.ui, viewport_, *textures_, *texts_, frame_);
    // After the three Prepare calls, so that what this frame uses has been requested before idle
    // copies are dropped.
    if (frame_ % kEvictionInterval == 0) Evict();
    DrawLastFrame();
}

void GlRenderer::DrawLastFrame() const {
    glViewport(0, 0, viewport_.x, viewport_.y);
    // glClear obeys both the scissor and the depth mask, so they are reset before it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (ui_->OpaqueCover()) HideUnderCover(*ui_->OpaqueCover());
    scene_->DrawOpaque();
    backdrop_->Draw();
    scene_->DrawTransparent();
    ui_->Draw();
}

// Depth at the near plane where a UI panel will paint over everything: the scene, the sea and
// the sky all fail the depth test there and are never shaded.
void GlRenderer::HideUnderCover(const GlUiRenderer::PixelRect& cover) {
    // The scissor confines the clear to the panel. Depth 0 is the nearest value, so nothing passes
    // a "less" test there.
    glEnable(GL_SCISSOR_TEST);
    glScissor(cover.x, cover.y, cover.width, cover.height);
    glClearDepth(0.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The clear depth is global state; left at 0, it would make the next frame's clear hide the
    // whole scene.
    glClearDepth(1.0);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::Evict() {
    scene_->Evict(frame_, kMeshIdleFrames);
    textures_->Evict(frame_, kTextureIdleFrames);
    texts_->Evict(frame_, kTextIdleFrames);
}

}  // namespace ek::gl
