#pragma once
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/sdl_gl/GlTextureCache.h"
#include "platform/backend/sdl_gl/TextCache.h"
#include "platform/render/RenderList.h"

namespace ek::gl {

// Draws the UI over the scene in screen pixels (origin bottom-left): quads with rounded,
// antialiased corners and radial fill, textured quads, and texts, in list order, each clipped
// to its rectangle when it has one. Neighbouring items with the same texture and clip share
// one draw call.
class GlUiRenderer {
  public:
    static std::unique_ptr<GlUiRenderer> Create();
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    void Prepare(const std::vector<UIItem>& items, IVec2 screenSize, GlTextureCache& textures,
                 TextCache& texts, std::uint64_t frame);
    void Draw() const;

    size_t BatchCount() const { return batches_.size(); }
    size_t TriangleCount() const { return vertices_.size() / 3; }

  private:
    struct UiVertex {
        Vec2 position;
        Vec2 uv;
        Color color;
        Vec2 local;  // from the quad's centre, pixels
        Vec2 halfSize;
        float cornerRadius;
        float fill;
        float outline;
    };
    struct Scissor {
        bool enabled = false;
        GLint x = 0, y = 0;
        GLsizei width = 0, height = 0;
        bool operator==(const Scissor&) const = default;
    };
    struct Program {
        GLuint name = 0;
        GLint projection = -1;
        GLint texture = -1;
    };
    struct Batch {
        GLuint texture = 0;  // 0: a plain colour
        Scissor scissor;
        GLint first = 0;
        GLsizei count = 0;
    };
    struct QuadShape {
        Rect rect;
        Vec4 uv;
        Color color;
        float cornerRadius = 0.0f;
        float fill = 1.0f;
        float outline = 0.0f;
        float turn = 0.0f;  // radians about the centre
    };

    GlUiRenderer(GLuint plainProgram, GLuint texturedProgram);
    void AddQuad(const UIQuad& quad, GlTextureCache& textures, std::uint64_t frame);
    void AddText(const UIText& text, TextCache& texts, std::uint64_t frame);
    void Append(const QuadShape& shape, GLuint texture, const Rect& clip);
    Scissor ToScissor(const Rect& clip) const;

    std::array<Program, 2> programs_;  // plain, textured
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    IVec2 screenSize_{1, 1};
    std::vector<UiVertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace ek::gl
