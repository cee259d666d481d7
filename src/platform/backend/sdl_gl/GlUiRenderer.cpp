/*
 * Turns the frame's UI items into one array of triangles and a list of batches, then draws them.
 * Prepare first looks for a large opaque panel, then walks the items in order: quads go through
 * AddQuad, or AddUncovered when they come before that panel, and texts through AddText. They end
 * in Append, which writes the vertices and opens or extends a batch. Draw only replays the
 * batches, so Prepare has to come first, and the GL textures it acquired must not be deleted in
 * between, since the batches hold bare names.
 */
#include "platform/backend/sdl_gl/GlUiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/backend/sdl_gl/GlShader.h"
#include "platform/ui/TextFit.h"

namespace ek::gl {

namespace {

// The version line is put in front by BuildProgram. The flat outputs are equal at all corners of a
// quad and need no interpolation; vLocal is interpolated and stays unturned, so the fragment
// shader can treat a turned quad as an upright one.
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

// Rounded corners and outlines, and the radial fill, are only compiled into the programs of
// the quads that have them: a software rasteriser runs both sides of a branch for every pixel.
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
#ifdef SHAPED
    // Signed distance to the rounded rectangle; one pixel of antialiasing.
    vec2 q = abs(vLocal) - (vHalfSize - vCornerRadius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vCornerRadius;
    color.a *= clamp(0.5 - d, 0.0, 1.0);
    // An outline keeps only the band that deep inside the edge.
    if (vOutline > 0.0) color.a *= clamp(0.5 + d + vOutline, 0.0, 1.0);
#endif
#ifdef RADIAL
    // Angle clockwise from straight up; the covered wedge is [0, fill * 2 pi].
    float angle = atan(vLocal.x, vLocal.y);
    if (angle < 0.0) angle += kTwoPi;
    float end = vFill * kTwoPi;
    float inside = angle <= end ? min(angle, end - angle) : -min(angle - end, kTwoPi - angle);
    color.a *= clamp(inside * length(vLocal) + 0.5, 0.0, 1.0);
#endif
    fragColor = color;
}
)";

// With a buffer bound, glVertexAttribPointer takes a byte offset in the shape of a pointer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// A negative width stands for "no clip"; a width of 0 is still a clip.
bool NoClip(const Rect& clip) {
    return clip.width < 0.0f;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Whole pixels inside a rounded rectangle between its corner arcs, a pixel in from its
// antialiased edge: the rounded-corner test leaves them exactly as a plain quad would.
Rect SolidInside(const Rect& r, float cornerRadius) {
    // For a rectangle at (10, 20) of 200 x 100 with radius 12, x runs from 23 to 197 and y from 21
    // to 119, which gives 174 x 98. A radius beyond half the shorter side is cut to that half, and
    // a rectangle too small for a middle gives a width or height of 0.
    const float radius = std::clamp(cornerRadius, 0.0f, std::min(r.width, r.height) * 0.5f);
    const float x0 = std::ceil(r.x + radius) + 1.0f, x1 = std::floor(r.x + r.width - radius) - 1.0f;
    const float y0 = std::ceil(r.y) + 1.0f, y1 = std::floor(r.y + r.height) - 1.0f;
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The rectangle less a hole inside it: below, above, left and right of the hole (some may be
// empty).
std::array<Rect, 4> AroundHole(const Rect& r, const Rect& hole) {
    // A 100 x 50 rectangle at the origin with a 30 x 20 hole at (20, 10) gives 100 x 10 below, 100
    // x 20 above, 20 x 20 left and 50 x 20 right. The pieces never overlap, so a translucent
    // colour is not blended twice. Clamping cuts a hole that sticks out down to the part inside
    // the rectangle.
    const float left = r.x, right = r.x + r.width, bottom = r.y, top = r.y + r.height;
    const float holeLeft = std::clamp(hole.x, left, right);
    const float holeRight = std::clamp(hole.x + hole.width, holeLeft, right);
    const float holeBottom = std::clamp(hole.y, bottom, top);
    const float holeTop = std::clamp(hole.y + hole.height, holeBottom, top);
    return {{{left, bottom, r.width, holeBottom - bottom},
             {left, holeTop, r.width, top - holeTop},
             {left, holeBottom, holeLeft - left, holeTop - holeBottom},
             {holeRight, holeBottom, right - holeRight, holeTop - holeBottom}}};
}

// The alignments are numbered row by row, three to a row, so the remainder is the column;
// AlignedCorner reads them the same way and depends on that order too.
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
    // The factor is 0, a half or 1 of the spare room. The row is flipped because y grows upwards
    // while the rows count from the top. An 80 x 20 block in a 200 x 40 rectangle at (100, 50)
    // goes to (160, 60) in the middle centre and to (220, 70) at the upper right.
    const float x = rect.x + (rect.width - size.x) * 0.5f * static_cast<float>(column);
    const float y = rect.y + (rect.height - size.y) * 0.5f * static_cast<float>(2 - row);
    return {std::round(x), std::round(y)};
}

}  // namespace

std::unique_ptr<GlUiRenderer> GlUiRenderer::Create() {
    std::array<Program, kProgramCount> programs;
    // The index is itself the set of features: program 5 is textured and radial. Append builds the
    // same bits to choose a program, so the two have to agree.
    for (size_t i = 0; i < programs.size(); ++i) {
        std::string defines;
        if (i & kTextured) defines += "#define TEXTURED\n";
        if (i & kShaped) defines += "#define SHAPED\n";
        if (i & kRadial) defines += "#define RADIAL\n";
        Program& p = programs[i];
        p.name = BuildProgram("ui", kVertexShader, kFragmentShader, defines);
        if (!p.name) {
            // Programs not reached yet still have the name 0 and are skipped.
            for (const Program& built : programs)
                if (built.name) glDeleteProgram(built.name);
            return nullptr;
        }
        p.projection = glGetUniformLocation(p.name, "uProjection");
        // This is -1 in the programs without TEXTURED, which never read the sampler; Draw checks
        // for it.
        p.texture = glGetUniformLocation(p.name, "uTexture");
    }
    return std::unique_ptr<GlUiRenderer>(new GlUiRenderer(programs));
}

GlUiRenderer::GlUiRenderer(const std::array<Program, kProgramCount>& programs)
    : programs_(programs) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    constexpr GLsizei stride = sizeof(UiVertex);
    // The locations and component counts have to match the layout lines of the vertex shader. The
    // vertex array remembers the buffer bound during these calls, so Draw binds only the vertex
    // array.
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
    // At least 1 x 1, since the projection in Draw divides by both sizes.
    screenSize_ = glm::max(screenSize, IVec2(1));
    vertices_.clear();
    batches_.clear();
    // The cover has to be known before any quad is added, because the quads ahead of it are cut
    // round it. A cover with no whole opaque pixel on the screen is dropped, and then nothing is
    // cut.
    const std::optional<size_t> cover = FindCover(items);
    cover_.reset();
    if (cover) {
        const PixelRect inside = OpaqueInside(items[*cover].quad);
        if (inside.width > 0 && inside.height > 0) cover_ = inside;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const UIItem& item = items[i];
        // Texts are never cut; one ahead of the cover is simply painted over. The cover itself and
        // the quads after it take the last branch.
        if (item.kind == UIItem::Kind::Text)
            AddText(item.text, texts, frame);
        else if (cover_ && i < *cover)
            AddUncovered(item.quad, *cover_, textures, frame);
        else
            AddQuad(item.quad, textures, frame);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(UiVertex), vertices_.data(),
                 GL_STREAM_DRAW);
}

// A large quad that paints every pixel inside its straight edges in a solid colour: what is
// under that part never shows.
std::optional<size_t> GlUiRenderer::FindCover(const std::vector<UIItem>& items) const {
    std::optional<size_t> best;
    // The area to beat: on a 1280 x 720 screen it is 57600 pixels. Since a candidate has to be
    // larger than the best so far, the first of several equal ones stays.
    float bestArea =
        static_cast<float>(screenSize_.x) * static_cast<float>(screenSize_.y) * kSmallestCoverShare;
    for (size_t i = 0; i < items.size(); ++i) {
        const UIItem& item = items[i];
        if (item.kind != UIItem::Kind::Quad) continue;
        const UIQuad& q = item.quad;
        // Each of these could let something show through inside the rectangle. Rounded corners are
        // allowed, because OpaqueInside leaves them out.
        if (q.texture || q.color.a < 1.0f || q.radialFill < 1.0f || q.outline > 0.0f ||
            q.turn != 0.0f || !NoClip(q.clip))
            continue;
        const float area = q.rect.width * q.rect.height;
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

// Whole pixels of the screen that the cover surely paints opaque.
GlUiRenderer::PixelRect GlUiRenderer::OpaqueInside(const UIQuad& quad) const {
    const Rect inside = SolidInside(quad.rect, quad.cornerRadius);
    // SolidInside gives whole numbers, so the casts round nothing off. The part beyond the screen
    // is cut away here, and a cover entirely off the screen ends up with a width or height of 0.
    const int x0 = std::max(0, static_cast<int>(inside.x));
    const int y0 = std::max(0, static_cast<int>(inside.y));
    const int x1 = std::min(screenSize_.x, static_cast<int>(inside.x + inside.width));
    const int y1 = std::min(screenSize_.y, static_cast<int>(inside.y + inside.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A quad drawn before the cover: left out when the cover hides it all, and a plain one cut
// down to the parts that show round the cover.
void GlUiRenderer::AddUncovered(const UIQuad& quad, const PixelRect& cover,
                                GlTextureCache& textures, std::uint64_t frame) {
    const Rect inner{static_cast<float>(cover.x), static_cast<float>(cover.y),
                     static_cast<float>(cover.width), static_cast<float>(cover.height)};
    const Rect& r = quad.rect;
    // The rectangle of a turned quad does not tell which pixels it paints, so such a quad is
    // neither dropped nor cut.
    const bool straight = quad.turn == 0.0f;
    if (straight && r.x >= inner.x && r.y >= inner.y && r.x + r.width <= inner.x + inner.width &&
        r.y + r.height <= inner.y + inner.height)
        return;
    // A piece becomes a quad of its own with its own centre and edges. Rounded corners, an
    // outline, a radial fill or a texture would be laid out afresh in each piece, so quads with
    // those are drawn whole.
    const bool plain = straight && !quad.texture && quad.cornerRadius <= 0.0f &&
                       quad.outline <= 0.0f && quad.radialFill >= 1.0f;
    if (!plain || !Overlaps(r, inner)) {
        AddQuad(quad, textures, frame);
        return;
    }
    for (const Rect& piece : AroundHole(r, inner)) {
        UIQuad part = quad;
        part.rect = piece;
        AddQuad(part, textures, frame);  // empty pieces are dropped there
    }
}

void GlUiRenderer::AddQuad(const UIQuad& quad, GlTextureCache& textures, std::uint64_t frame) {
    // Returning before Acquire means an invisible quad does not count as a use of its texture.
    if (quad.radialFill <= 0.0f || quad.color.a <= 0.0f) return;
    const GLuint texture = quad.texture ? textures.Acquire(*quad.texture, frame) : 0;
    const QuadShape shape{quad.rect,
                          quad.uv,
                          quad.color,
                          quad.cornerRadius,
                          std::min(quad.radialFill, 1.0f),
                          std::max(quad.outline, 0.0f),
                          quad.turn};
    // Only quads whose middle is one flat colour can be split. The middle then goes to the plain
    // program, without blending if the colour is opaque.
    const bool splittable = !texture && quad.cornerRadius > 0.0f && shape.outline <= 0.0f &&
                            shape.fill >= 1.0f && quad.turn == 0.0f;
    // A 300 x 200 panel at the origin with radius 10 has a middle of 278 x 198, or 55044 pixels,
    // and is split; one of 70 x 60 has 48 x 58, or 2784, and is drawn whole.
    const Rect middle = SolidInside(quad.rect, quad.cornerRadius);
    if (!splittable || middle.width * middle.height < kSmallestPlainMiddle) {
        Append(shape, shape.rect, texture, quad.clip);
        return;
    }
    // A large rounded panel: only its rim needs the distance to the corners.
    QuadShape plain = shape;
    plain.cornerRadius = 0.0f;
    Append(plain, middle, texture, quad.clip);
    // The rim pieces keep the full shape, so their distances are still measured from the panel's
    // centre. They meet the middle on whole pixels, without a gap or a pixel drawn twice.
    for (const Rect& rim : AroundHole(quad.rect, middle)) Append(shape, rim, texture, quad.clip);
}

void GlUiRenderer::AddText(const UIText& text, TextCache& texts, std::uint64_t frame) {
    if (text.color.a <= 0.0f) return;
    // FitText settles the pixel size and whether to wrap, measuring the text through the callback
    // at the sizes it tries.
    const TextFit fit =
        FitText(static_cast<int>(std::lround(text.fontSize)),
                static_cast<int>(std::lround(text.minFontSize)), text.wrap, text.rect.width,
                [&](int pixelSize) { return texts.LineWidth(text.text, pixelSize, text.bold); });
    // An unwrapped text passes 0, so the minimum of 1 keeps a wrapped text in a very narrow
    // rectangle from looking unwrapped.
    const int wrapWidth = fit.wrap ? std::max(1, static_cast<int>(text.rect.width)) : 0;
    const TextImage* image =
        texts.Get(text.text, fit.pixelSize, text.bold, wrapWidth, LineAlign(text.align), frame);
    if (!image) return;
    const Vec2 size(static_cast<float>(image->width), static_cast<float>(image->height));
    const Vec2 corner = AlignedCorner(text.rect, size, text.align);
    // The rendered image's rows run top to bottom.
    const Rect rect{corner.x, corner.y, size.x, size.y};
    // The quad is as large as the image, one texel to a pixel. Its v runs from 1 at the bottom to
    // 0 at the top, because the image's first row lies at v = 0.
    Append({rect, {0.0f, 1.0f, 1.0f, 0.0f}, text.color, 0.0f, 1.0f, 0.0f}, rect, image->texture,
           text.clip);
}

GlUiRenderer::Scissor GlUiRenderer::ToScissor(const Rect& clip) const {
    if (NoClip(clip)) return {};
    const GLint x0 = static_cast<GLint>(std::floor(clip.x));
    const GLint y0 = static_cast<GLint>(std::floor(clip.y));
    const GLint x1 = static_cast<GLint>(std::ceil(clip.x + clip.width));
    const GLint y1 = static_cast<GLint>(std::ceil(clip.y + clip.height));
    return {true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Draws `part` of the shape (all of it, or a piece of an unturned one).
void GlUiRenderer::Append(const QuadShape& shape, const Rect& part, GLuint texture,
                          const Rect& clip) {
    const Rect screen{0.0f, 0.0f, static_cast<float>(screenSize_.x),
                      static_cast<float>(screenSize_.y)};
    const Rect& r = shape.rect;
    if (r.width <= 0.0f || r.height <= 0.0f || part.width <= 0.0f || part.height <= 0.0f ||
        !Overlaps(part, screen))
        return;
    // Skipping a part outside its clip here also avoids opening a batch for it, which would split
    // the neighbours' draw call.
    if (!NoClip(clip) && !Overlaps(part, clip)) return;
    const Scissor scissor = ToScissor(clip);
    // Half size and radius come from the whole shape even when only a part is drawn; the shader
    // needs them to find the real edges.
    const Vec2 half(r.width * 0.5f, r.height * 0.5f);
    const float radius = std::clamp(shape.cornerRadius, 0.0f, std::min(half.x, half.y));
    // A textured quad with rounded corners gets 1 + 2 = 3; an unrounded, untextured, full one
    // without an outline gets 0.
    const size_t program = (texture ? kTextured : 0) |
                           (radius > 0.0f || shape.outline > 0.0f ? kShaped : 0) |
                           (shape.fill < 1.0f ? kRadial : 0);
    // Solid plain quads replace what is under them: no need to read it back and blend.
    const bool blend = program != 0 || shape.color.a < 1.0f;
    // Only the last batch can be extended. Joining an earlier one would save a draw call but
    // change the order in which items cover each other. The new batch takes the current vertex
    // count as its start, so this has to come before the insertion below.
    if (batches_.empty() || batches_.back().texture != texture ||
        !(batches_.back().scissor == scissor) || batches_.back().program != program ||
        batches_.back().blend != blend)
        batches_.push_back(
            {texture, program, blend, scissor, static_cast<GLint>(vertices_.size()), 0});

    const float cosTurn = std::cos(shape.turn);
    const float sinTurn = std::sin(shape.turn);
    // The corners are those of the part, but local position and uv are measured on the whole
    // shape, so the pieces fit together. For a shape 200 wide at x = 0 and a part from 50 to 150,
    // u goes from 0.25 to 0.75 of the shape's range. The turn moves only the position,
    // anticlockwise for positive angles as y points up.
    auto vertex = [&](float fx, float fy) {
        const Vec2 at(part.x + fx * part.width, part.y + fy * part.height);
        const Vec2 local = at - r.Center();
        const Vec2 turned(local.x * cosTurn - local.y * sinTurn,
                          local.x * sinTurn + local.y * cosTurn);
        const Vec2 along((at.x - r.x) / r.width, (at.y - r.y) / r.height);
        const Vec2 uv(glm::mix(shape.uv.x, shape.uv.z, along.x),
                      glm::mix(shape.uv.y, shape.uv.w, along.y));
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
    // Depth test and culling stay off after this, and blending stays as the last batch set it, so
    // whatever draws next has to set its own.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
    // colour's factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms belong to a program, so the projection is set in all of them once instead of at
    // each batch. The sampler reads unit 0, the one made active below.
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
        if (batch.blend)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        glUseProgram(programs_[batch.program].name);
        // A batch with texture 0 uses a program that samples nothing, so the old binding can stay.
        if (batch.texture) glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    }
    // Left on, the last clip would also limit later drawing and clearing.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace ek::gl
