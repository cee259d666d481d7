#pragma once
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/backend/sdl_gl/GlTextureCache.h"
#include "platform/backend/sdl_gl/TextCache.h"
#include "platform/render/RenderList.h"

namespace ek::gl {

// Draws the UI over the scene in screen pixels (origin bottom-left): quads with rounded,
// antialiased corners and radial fill, textured quads, and texts, in list order, each clipped
// to its rectangle when it has one. Neighbouring items with the same texture, clip and shape
// features share one draw call. What a large opaque panel hides is not drawn under it.
class GlUiRenderer {
  public:
    static std::unique_ptr<GlUiRenderer> Create();
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    void Prepare(const std::vector<UIItem>& items, IVec2 screenSize, GlTextureCache& textures,
                 TextCache& texts, std::uint64_t frame);
    void Draw() const;

    // Whole pixels (origin bottom-left) that the UI paints opaque whatever lies under them, so
    // the scene need not be drawn there; none when no panel is large enough.
    struct PixelRect {
        GLint x = 0, y = 0;
        GLsizei width = 0, height = 0;
    };
    const std::optional<PixelRect>& OpaqueCover() const { return cover_; }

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
    // Program index bits: what a quad's pixels need computed.
    static constexpr size_t kTextured = 1, kShaped = 2, kRadial = 4, kProgramCount = 8;
    // Panels smaller than this share of the screen are not worth cutting round.
    static constexpr float kSmallestCoverShare = 0.0625f;
    // Rounded quads with a middle of fewer pixels are drawn whole.
    static constexpr float kSmallestPlainMiddle = 4096.0f;
    struct Batch {
        GLuint texture = 0;  // 0: a plain colour
        size_t program = 0;
        bool blend = true;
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

    explicit GlUiRenderer(const std::array<Program, kProgramCount>& programs);
    std::optional<size_t> FindCover(const std::vector<UIItem>& items) const;
    PixelRect OpaqueInside(const UIQuad& quad) const;
    void AddUncovered(const UIQuad& quad, const PixelRect& cover, GlTextureCache& textures,
                      std::uint64_t frame);
    void AddQuad(const UIQuad& quad, GlTextureCache& textures, std::uint64_t frame);
    void AddText(const UIText& text, TextCache& texts, std::uint64_t frame);
    void Append(const QuadShape& shape, const Rect& part, GLuint texture, const Rect& clip);
    Scissor ToScissor(const Rect& clip) const;

    std::array<Program, kProgramCount> programs_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    IVec2 screenSize_{1, 1};
    std::vector<UiVertex> vertices_;
    std::vector<Batch> batches_;
    std::optional<PixelRect> cover_;
};

}  // namespace ek::gl
