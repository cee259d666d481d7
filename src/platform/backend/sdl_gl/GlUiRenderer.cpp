#include "platform/backend/sdl_gl/GlUiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/backend/sdl_gl/GlShader.h"
#include "platform/ui/TextFit.h"

namespace ek::gl {

namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in float aCornerRadius;
layout(location = 6) in float aFill;
layout(location = 7) in float aOutline;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalfSize;
flat out float vCornerRadius;
flat out float vFill;
flat out float vOutline;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vCornerRadius = aCornerRadius;
    vFill = aFill;
    vOutline = aOutline;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalfSize;
flat in float vCornerRadius;
flat in float vFill;
flat in float vOutline;
uniform sampler2D uTexture;
out vec4 fragColor;
const float kTwoPi = 6.28318531;
void main() {
#ifdef TEXTURED
    vec4 color = texture(uTexture, vUv) * vColor;
#else
    vec4 color = vColor;
#endif
    if (vCornerRadius > 0.0 || vOutline > 0.0) {
        // Signed distance to the rounded rectangle; one pixel of antialiasing.
        vec2 q = abs(vLocal) - (vHalfSize - vCornerRadius);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vCornerRadius;
        color.a *= clamp(0.5 - d, 0.0, 1.0);
        // An outline keeps only the band that deep inside the edge.
        if (vOutline > 0.0) color.a *= clamp(0.5 + d + vOutline, 0.0, 1.0);
    }
    if (vFill < 1.0) {
        // Angle clockwise from straight up; the covered wedge is [0, fill * 2 pi].
        float angle = atan(vLocal.x, vLocal.y);
        if (angle < 0.0) angle += kTwoPi;
        float end = vFill * kTwoPi;
        float inside = angle <= end ? min(angle, end - angle) : -min(angle - end, kTwoPi - angle);
        color.a *= clamp(inside * length(vLocal) + 0.5, 0.0, 1.0);
    }
    fragColor = color;
}
)";

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

bool NoClip(const Rect& clip) {
    return clip.width < 0.0f;
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TextLineAlign LineAlign(TextAlign align) {
    switch (static_cast<int>(align) % 3) {
        case 0:
            return TextLineAlign::Left;
        case 1:
            return TextLineAlign::Center;
        default:
            return TextLineAlign::Right;
    }
}

// Where a text block of `size` goes inside `rect`, on whole pixels so glyphs stay sharp.
Vec2 AlignedCorner(const Rect& rect, Vec2 size, TextAlign align) {
    const int column = static_cast<int>(align) % 3;  // left, centre, right
    const int row = static_cast<int>(align) / 3;     // upper, middle, lower
    const float x = rect.x + (rect.width - size.x) * 0.5f * static_cast<float>(column);
    const float y = rect.y + (rect.height - size.y) * 0.5f * static_cast<float>(2 - row);
    return {std::round(x), std::round(y)};
}

}  // namespace

std::unique_ptr<GlUiRenderer> GlUiRenderer::Create() {
    // Plain quads skip the texture fetch: on a software rasteriser it is a good part of the
    // cost of every UI pixel.
    const GLuint plain = BuildProgram("ui", kVertexShader, kFragmentShader);
    const GLuint textured =
        BuildProgram("ui (textured)", kVertexShader, kFragmentShader, "#define TEXTURED\n");
    if (!plain || !textured) {
        if (plain) glDeleteProgram(plain);
        if (textured) glDeleteProgram(textured);
        return nullptr;
    }
    return std::unique_ptr<GlUiRenderer>(new GlUiRenderer(plain, textured));
}

GlUiRenderer::GlUiRenderer(GLuint plainProgram, GLuint texturedProgram)
    : programs_{{{plainProgram, glGetUniformLocation(plainProgram, "uProjection"), -1},
                 {texturedProgram, glGetUniformLocation(texturedProgram, "uProjection"),
                  glGetUniformLocation(texturedProgram, "uTexture")}}} {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    constexpr GLsizei stride = sizeof(UiVertex);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, color)));
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, local)));
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, halfSize)));
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(UiVertex, cornerRadius)));
    glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, fill)));
    glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, outline)));
    for (GLuint location = 0; location <= 7; ++location) glEnableVertexAttribArray(location);
    glBindVertexArray(0);
}

GlUiRenderer::~GlUiRenderer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    for (const Program& program : programs_) glDeleteProgram(program.name);
}

void GlUiRenderer::Prepare(const std::vector<UIItem>& items, IVec2 screenSize,
                           GlTextureCache& textures, TextCache& texts, std::uint64_t frame) {
    screenSize_ = glm::max(screenSize, IVec2(1));
    vertices_.clear();
    batches_.clear();
    for (const UIItem& item : items) {
        if (item.kind == UIItem::Kind::Quad)
            AddQuad(item.quad, textures, frame);
        else
            AddText(item.text, texts, frame);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(UiVertex), vertices_.data(),
                 GL_STREAM_DRAW);
}

void GlUiRenderer::AddQuad(const UIQuad& quad, GlTextureCache& textures, std::uint64_t frame) {
    if (quad.radialFill <= 0.0f || quad.color.a <= 0.0f) return;
    const GLuint texture = quad.texture ? textures.Acquire(*quad.texture, frame) : 0;
    Append({quad.rect, quad.uv, quad.color, quad.cornerRadius, std::min(quad.radialFill, 1.0f),
            std::max(quad.outline, 0.0f), quad.turn},
           texture, quad.clip);
}

void GlUiRenderer::AddText(const UIText& text, TextCache& texts, std::uint64_t frame) {
    if (text.color.a <= 0.0f) return;
    const TextFit fit =
        FitText(static_cast<int>(std::lround(text.fontSize)),
                static_cast<int>(std::lround(text.minFontSize)), text.wrap, text.rect.width,
                [&](int pixelSize) { return texts.LineWidth(text.text, pixelSize, text.bold); });
    const int wrapWidth = fit.wrap ? std::max(1, static_cast<int>(text.rect.width)) : 0;
    const TextImage* image =
        texts.Get(text.text, fit.pixelSize, text.bold, wrapWidth, LineAlign(text.align), frame);
    if (!image) return;
    const Vec2 size(static_cast<float>(image->width), static_cast<float>(image->height));
    const Vec2 corner = AlignedCorner(text.rect, size, text.align);
    // The rendered image's rows run top to bottom.
    Append({{corner.x, corner.y, size.x, size.y},
            {0.0f, 1.0f, 1.0f, 0.0f},
            text.color,
            0.0f,
            1.0f,
            0.0f},
           image->texture, text.clip);
}

GlUiRenderer::Scissor GlUiRenderer::ToScissor(const Rect& clip) const {
    if (NoClip(clip)) return {};
    const GLint x0 = static_cast<GLint>(std::floor(clip.x));
    const GLint y0 = static_cast<GLint>(std::floor(clip.y));
    const GLint x1 = static_cast<GLint>(std::ceil(clip.x + clip.width));
    const GLint y1 = static_cast<GLint>(std::ceil(clip.y + clip.height));
    return {true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void GlUiRenderer::Append(const QuadShape& shape, GLuint texture, const Rect& clip) {
    const Rect screen{0.0f, 0.0f, static_cast<float>(screenSize_.x),
                      static_cast<float>(screenSize_.y)};
    const Rect& r = shape.rect;
    if (r.width <= 0.0f || r.height <= 0.0f || !Overlaps(r, screen)) return;
    if (!NoClip(clip) && !Overlaps(r, clip)) return;
    const Scissor scissor = ToScissor(clip);
    if (batches_.empty() || batches_.back().texture != texture ||
        !(batches_.back().scissor == scissor))
        batches_.push_back({texture, scissor, static_cast<GLint>(vertices_.size()), 0});

    const Vec2 half(r.width * 0.5f, r.height * 0.5f);
    const float radius = std::clamp(shape.cornerRadius, 0.0f, std::min(half.x, half.y));
    const float cosTurn = std::cos(shape.turn);
    const float sinTurn = std::sin(shape.turn);
    auto vertex = [&](float fx, float fy) {
        const Vec2 local(r.x + fx * r.width - r.Center().x, r.y + fy * r.height - r.Center().y);
        const Vec2 turned(local.x * cosTurn - local.y * sinTurn,
                          local.x * sinTurn + local.y * cosTurn);
        const Vec2 uv(glm::mix(shape.uv.x, shape.uv.z, fx), glm::mix(shape.uv.y, shape.uv.w, fy));
        return UiVertex{r.Center() + turned, uv,           shape.color, local, half, radius,
                        shape.fill,          shape.outline};
    };
    const UiVertex a = vertex(0, 0), b = vertex(1, 0), c = vertex(1, 1), d = vertex(0, 1);
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    batches_.back().count += 6;
}

void GlUiRenderer::Draw() const {
    if (batches_.empty()) return;
    const Mat4 projection = glm::ortho(0.0f, static_cast<float>(screenSize_.x), 0.0f,
                                       static_cast<float>(screenSize_.y), -1.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Program& program : programs_) {
        glUseProgram(program.name);
        glUniformMatrix4fv(program.projection, 1, GL_FALSE, glm::value_ptr(projection));
        if (program.texture >= 0) glUniform1i(program.texture, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    for (const Batch& batch : batches_) {
        if (batch.scissor.enabled) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(batch.scissor.x, batch.scissor.y, batch.scissor.width, batch.scissor.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glUseProgram(programs_[batch.texture ? 1 : 0].name);
        if (batch.texture) glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace ek::gl
