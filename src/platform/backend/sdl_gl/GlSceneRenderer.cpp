/*
 * Turns a frame's render list into instanced batches and draws them with sixteen variants of one
 * mesh shader. Prepare comes first: it works out the camera, sun and fog values, sorts the draws
 * into opaque, transparent and seen-through lists, and uploads their instances into one shared
 * buffer, where each batch is a contiguous range. DrawOpaque then loads the frame's uniforms into
 * every program and draws the solid batches; DrawTransparent relies on those uniforms, so it has
 * to follow. Both only read prepared state, which is why a frame can be repeated without preparing
 * it again.
 */
#include "platform/backend/sdl_gl/GlSceneRenderer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_inverse.hpp>
#include <numeric>
#include <string>
#include <unordered_map>

#include "platform/backend/sdl_gl/GlShader.h"
#include "platform/render/Mesh.h"

namespace ek::gl {

namespace {

// Lighting runs per vertex: faces are flat (one normal each) and the light is directional, so
// this is exact for cubes, and it keeps the fragment shader down to a multiply and the fog,
// which matters on software rasterisers where every full-screen pixel counts.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormalMatrix;
layout(location = 11) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
#ifdef VERTEX_FOG
uniform vec3 uFogColor;
uniform vec2 uFog;
out float vFog;
#else
out vec3 vFromCamera;
#endif
out vec4 vColor;
out vec2 vUv;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 fromCamera = world.xyz - uCameraPosition;
    vec4 color = aColor * iColor;
#ifdef LIT
    // Colours are authored in sRGB: light them in linear space, then encode again.
    vec3 linear = pow(max(color.rgb, vec3(0.0)), vec3(2.2));
    vec3 n = normalize(iNormalMatrix * aNormal);
    // Half-Lambert: the side away from the sun still shows its shape instead of going flat.
    float wrap = dot(n, uToSun) * 0.5 + 0.5;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    linear *= ambient + uSunColor * (wrap * wrap);
    color.rgb = pow(linear, vec3(1.0 / 2.2));
#endif
#ifdef VERTEX_FOG
    // Small triangles: the fog at the corners, interpolated, is the fog of every pixel to well
    // under a colour level, and a pixel needs no distance of its own.
    float fog = clamp(dot(fromCamera, fromCamera) * uFog.x + uFog.y, 0.0, 1.0);
#if defined(TEXTURED) || defined(CUBE_EDGES)
    vFog = fog;
#else
    color.rgb = mix(color.rgb, uFogColor, fog);
#endif
#else
    vFromCamera = fromCamera;
#endif
    vColor = color;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// The varyings have to match the vertex shader under the same defines. With VERTEX_FOG and neither
// texture nor edges, the colour arrives already fogged. With either of them, only the fog amount
// arrives and the mix waits until after the multiplications, because a texture or edge applied on
// top of the fog would tint or darken the fog colour too.
constexpr const char* kFragmentShader = R"(
#ifdef VERTEX_FOG
in float vFog;
#else
in vec3 vFromCamera;
#endif
in vec4 vColor;
in vec2 vUv;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform sampler2D uTexture;
uniform float uCubeEdgeDarkening;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
#ifdef CUBE_EDGES
    // uv counts cubes: each cube's border darkens towards its edge, as a bevel would.
    vec2 inCube = fract(vUv);
    vec2 toEdge = min(inCube, 1.0 - inCube);
    float edge = clamp(1.0 - min(toEdge.x, toEdge.y) * 10.0, 0.0, 1.0);
    color.rgb *= 1.0 - uCubeEdgeDarkening * edge;
#ifdef TEXTURED
    color *= texture(uTexture, inCube);
#endif
#elif defined(TEXTURED)
    color *= texture(uTexture, vUv);
#endif
#ifndef VERTEX_FOG
    // Fog grows with the squared distance: no square root per pixel.
    float fog = clamp(dot(vFromCamera, vFromCamera) * uFog.x + uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(color.rgb, uFogColor, fog), color.a);
#elif defined(TEXTURED) || defined(CUBE_EDGES)
    fragColor = vec4(mix(color.rgb, uFogColor, vFog), color.a);
#else
    fragColor = color;  // fogged in the vertex shader
#endif
}
)";

// The exponent matches the 2.2 the vertex shader decodes with, so the sun and the surfaces are
// multiplied in the same space: 0.5 becomes about 0.218. Negative channels are raised to zero
// first, since pow of a negative base with this exponent is not a number.
Vec3 ToLinear(const Color& c) {
    return glm::pow(glm::max(Vec3(c), Vec3(0.0f)), Vec3(2.2f));
}

// Inverse transpose for normals; a collapsed (zero-scale) model keeps its own 3x3.
Mat3 NormalMatrix(const Mat4& model) {
    const Mat3 m(model);
    // The determinant goes with the cube of a uniform scale, so 1e-12 corresponds to a scale of
    // about 0.0001. Below that the inverse would blow up towards infinity and spoil the lighting.
    return std::fabs(glm::determinant(m)) > 1e-12f ? glm::inverseTranspose(m) : m;
}

// The first three columns are where the model sends its unit axes, so their lengths are the
// scales: a scale of (2, 1, 3) gives 3, whatever the rotation.
float LargestAxisScale(const Mat4& model) {
    return std::max(
        {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
}

// Fog starts a tenth of the way to the far plane and is complete just before it, so the sea's
// edge melts into the sky. As uniforms: factor = distance^2 * x + y. Orthographic or infinite
// projections get none.
Vec2 FogRange(const Mat4& projection) {
    constexpr Vec2 kNoFog{0.0f, 0.0f};
    // A perspective matrix has -1 here, to put the negated view depth into w; an orthographic one
    // has 0.
    const bool perspective = projection[2][3] < -0.5f;
    // With clip depth from -1 to 1, [2][2] is -(f+n)/(f-n) and [3][2] is -2fn/(f-n), so adding 1
    // leaves -2n/(f-n) and the quotient is f. For near 1 and far 100: (-200/99) / (-2/99) = 100.
    // An infinite projection has [2][2] = -1, which makes the denominator zero and is caught
    // below.
    const float denominator = projection[2][2] + 1.0f;
    if (!perspective || std::fabs(denominator) < 1e-6f) return kNoFog;
    const float far = projection[3][2] / denominator;
    // Written as a negated comparison so that a NaN is turned away as well.
    if (!(far > 0.0f) || !std::isfinite(far)) return kNoFog;
    // Solves for 0 at the start and 1 at the end. For far = 1000 they lie at 100 and 900: scale is
    // 1 / (810000 - 10000) = 0.00000125 and the offset -0.0125, so distance 100 gives 0 and
    // distance 900 gives 1.0125 - 0.0125 = 1. The shaders clamp what falls outside.
    const float start = far * 0.1f, end = far * 0.9f;
    const float scale = 1.0f / (end * end - start * start);
    return {scale, -start * start * scale};
}

// The fog is d^2 * scale + offset; interpolating d^2 linearly over a triangle errs by at most a
// third of its longest edge squared. Corners are enough while that stays under half a colour
// level even against a fog colour at the far end of the scale.
bool FogFitsCorners(float longestEdge, float fogScale) {
    // For a far plane at 1000 (scale 0.00000125) edges up to about 68 units pass. A scale of zero,
    // meaning no fog, lets every mesh pass and so picks the cheaper fragment path.
    constexpr float kLargestFogError = 1.0f / 512.0f;
    return longestEdge * longestEdge / 3.0f * fogScale <= kLargestFogError;
}

// The flags become preprocessor lines for the shared sources, so a feature exists in a variant
// only if both stages test the same define name. The result is 0 when the build fails.
GLuint BuildVariant(bool lit, bool textured, bool cubeEdges, bool vertexFog) {
    std::string defines;
    if (lit) defines += "#define LIT\n";
    if (textured) defines += "#define TEXTURED\n";
    if (cubeEdges) defines += "#define CUBE_EDGES\n";
    if (vertexFog) defines += "#define VERTEX_FOG\n";
    return BuildProgram(lit ? "mesh (lit)" : "mesh (unlit)", kVertexShader, kFragmentShader,
                        defines);
}

}  // namespace

std::unique_ptr<GlSceneRenderer> GlSceneRenderer::Create() {
    std::array<Program, kProgramCount> programs;
    for (size_t i = 0; i < programs.size(); ++i) {
        Program& p = programs[i];
        // The bit meanings must stay those of ProgramIndex: 1 lit, 2 textured, 4 cube edges, 8
        // vertex fog. Index 5, for example, is lit with cube edges, untextured, with fog worked
        // out per pixel.
        p.name = BuildVariant((i & 1) != 0, (i & 2) != 0, (i & 4) != 0, (i & 8) != 0);
        if (!p.name) {
            // Names start at 0, so this deletes just the programs finished so far and passes over
            // the failed one and those not reached.
            for (const Program& built : programs)
                if (built.name) glDeleteProgram(built.name);
            return nullptr;
        }
        // A uniform that a variant does not use gets location -1, for instance uToSun in the unlit
        // ones. OpenGL ignores writes to -1, so DrawOpaque can set the whole list on every
        // program.
        p.viewProjection = glGetUniformLocation(p.name, "uViewProjection");
        p.cameraPosition = glGetUniformLocation(p.name, "uCameraPosition");
        p.toSun = glGetUniformLocation(p.name, "uToSun");
        p.sunColor = glGetUniformLocation(p.name, "uSunColor");
        p.skyAmbient = glGetUniformLocation(p.name, "uSkyAmbient");
        p.groundAmbient = glGetUniformLocation(p.name, "uGroundAmbient");
        p.fogColor = glGetUniformLocation(p.name, "uFogColor");
        p.fog = glGetUniformLocation(p.name, "uFog");
        p.texture = glGetUniformLocation(p.name, "uTexture");
        p.cubeEdgeDarkening = glGetUniformLocation(p.name, "uCubeEdgeDarkening");
    }
    GLuint instanceBuffer = 0;
    glGenBuffers(1, &instanceBuffer);
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<GlSceneRenderer>(new GlSceneRenderer(programs, instanceBuffer));
}

// The mesh cache is given the same buffer name. Prepare only replaces that buffer's contents and
// never creates another, so the name stays good for the renderer's lifetime.
GlSceneRenderer::GlSceneRenderer(std::array<Program, kProgramCount> programs, GLuint instanceBuffer)
    : programs_(programs), instanceBuffer_(instanceBuffer), meshes_(instanceBuffer) {}

GlSceneRenderer::~GlSceneRenderer() {
    for (const Program& p : programs_) glDeleteProgram(p.name);
    glDeleteBuffers(1, &instanceBuffer_);
}

void GlSceneRenderer::SetFrameUniforms(const RenderList& list) {
    const SunLight& sun = list.sun;
    const float length = glm::length(sun.direction);
    uniforms_.viewProjection = list.camera.projection * list.camera.view;
    uniforms_.cameraPosition = list.camera.position;
    // The list gives the direction the light travels; the shader wants the way back to the sun, at
    // unit length. A direction too short to normalise becomes a sun straight overhead instead of a
    // division by zero.
    uniforms_.toSun = length > 1e-6f ? -sun.direction / length : Vec3(0.0f, 1.0f, 0.0f);
    // Ambient light is the share of light that reaches every face; the sun adds what is left,
    // so a face turned to the sun shows its own colour and shadowed sides keep theirs readable.
    const Vec3 ambient = glm::clamp(Vec3(sun.ambient), Vec3(0.0f), Vec3(1.0f));
    // These weights add up to 1, so a grey ambient of 0.3 has luma 0.3 and leaves 0.7 for the sun.
    // An upward face under a white overhead sun then gets 0.3 + 0.7 = 1, its own colour.
    const float ambientLuma = glm::dot(ambient, Vec3(0.2126f, 0.7152f, 0.0722f));
    uniforms_.sunColor = ToLinear(sun.color) * (1.0f - ambientLuma);
    uniforms_.skyAmbient = ambient;
    // Light bounced off the sea is dimmer than the sky's.
    uniforms_.groundAmbient = uniforms_.skyAmbient * 0.55f;
    uniforms_.fogColor = Vec3(list.camera.clearColor);
    uniforms_.fog = FogRange(list.camera.projection);
}

// Fills one item from a draw and returns false when there is no mesh to draw. The caller reuses
// the item, so group and orderDistance still hold old values on return; Prepare sets the first for
// opaque items and BuildTransparentBatches the second for blended ones.
bool GlSceneRenderer::MakePending(const MeshDraw& draw, const Mat3& view, GlTextureCache& textures,
                                  std::uint64_t frame, Pending& out, float& sortDistance) {
    if (!draw.mesh) return false;
    const GpuMesh* gpu = meshes_.Acquire(*draw.mesh, frame);
    if (!gpu) return false;
    out.key.mesh = gpu;
    out.key.texture = draw.texture ? textures.Acquire(*draw.texture, frame) : 0;
    out.key.unlit = draw.unlit;
    out.key.transparent = draw.transparent;
    // Two mirrors cancel out: with a mirroring view (determinant -1) an ordinary model flips,
    // while a model scaled by -1 on one axis brings the product back above zero.
    out.key.flipsWinding = glm::determinant(view) * glm::determinant(Mat3(draw.model)) < 0.0f;
    // The mesh's longest edge is in its own units, so it is stretched by the largest axis scale
    // before the test.
    out.key.vertexFog =
        FogFitsCorners(gpu->longestEdge * LargestAxisScale(draw.model), uniforms_.fog.x);
    out.drawGroup = draw.drawGroup;
    out.instance.model = draw.model;
    out.instance.normalMatrix = NormalMatrix(draw.model);
    out.instance.color = draw.color;
    const Vec3 center = Vec3(draw.model * Vec4(gpu->boundsCenter, 1.0f));
    out.distance = glm::length(center - uniforms_.cameraPosition);
    // Large things (the sea) count by their far side, so they are drawn after what covers them.
    sortDistance = out.distance + gpu->boundsRadius * LargestAxisScale(draw.model);
    return true;
}

void GlSceneRenderer::Prepare(const RenderList& list, GlTextureCache& textures,
                              std::uint64_t frame) {
    // Clearing comes before the camera check so that a frame without a camera leaves no batches
    // from the last one to draw or count. The vectors keep their capacity, which spares
    // allocations from frame to frame.
    instances_.clear();
    opaque_.clear();
    transparent_.clear();
    seenThrough_.clear();
    pendingOpaque_.clear();
    pendingTransparent_.clear();
    pendingSeenThrough_.clear();
    hasCamera_ = list.hasCamera;
    if (!hasCamera_) return;
    // Has to run before the loop: MakePending measures distances from uniforms_.cameraPosition and
    // chooses vertexFog by uniforms_.fog.x.
    SetFrameUniforms(list);

    // Covers the same fields as the key's equality, with the four flags in bits 0 to 3. A new
    // BatchKey field belongs here too, or keys differing only in it will collide.
    struct KeyHash {
        size_t operator()(const BatchKey& k) const {
            size_t h = std::hash<const void*>{}(k.mesh);
            h ^= std::hash<GLuint>{}(k.texture) + 0x9e3779b9 + (h << 6) + (h >> 2);
            return h ^ (size_t(k.unlit) | size_t(k.transparent) << 1 | size_t(k.flipsWinding) << 2 |
                        size_t(k.vertexFog) << 3);
        }
    };
    std::unordered_map<BatchKey, size_t, KeyHash> groups;
    std::vector<float> groupOrder;  // nearest sort distance of each opaque group
    const Mat3 view(list.camera.view);
    Pending item;
    float sortDistance = 0.0f;
    for (const MeshDraw& draw : list.meshes) {
        if (!MakePending(draw, view, textures, frame, item, sortDistance)) continue;
        // Tested before transparency, so a draw with both flags ends up only in the seen-through
        // list.
        if (draw.seenThrough) {
            pendingSeenThrough_.push_back(item);
            continue;
        }
        if (item.key.transparent) {
            pendingTransparent_.push_back(item);
            continue;
        }
        // A new key takes the current size as its index, and the push below fills that very slot,
        // which keeps map and vector in step. The first key gets 0, the next 1; when the first
        // returns it finds 0 and only lowers that group's distance if it is nearer.
        auto [it, inserted] = groups.try_emplace(item.key, groupOrder.size());
        if (inserted)
            groupOrder.push_back(sortDistance);
        else
            groupOrder[it->second] = std::min(groupOrder[it->second], sortDistance);
        item.group = it->second;
        pendingOpaque_.push_back(item);
    }
    BuildOpaqueBatches(pendingOpaque_, groupOrder);
    BuildTransparentBatches(pendingTransparent_);
    // Back to front like the transparent ones, in their own batches.
    std::stable_sort(pendingSeenThrough_.begin(), pendingSeenThrough_.end(),
                     [](const Pending& a, const Pending& b) { return a.distance > b.distance; });
    for (const Pending& seen : pendingSeenThrough_) AppendBatch(seenThrough_, seen);
    // Uploaded once, after all three lists are built, since they append to the same instances_ and
    // their batches store offsets into it. glBufferData gives the buffer new storage, so draws
    // still pending from the last frame keep their old data.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, instances_.size() * sizeof(InstanceData), instances_.data(),
                 GL_STREAM_DRAW);
}

void GlSceneRenderer::BuildOpaqueBatches(std::vector<Pending>& pending,
                                         const std::vector<float>& groupOrder) {
    // The inverse of the sorted order: distances {30, 5, 12} sort to groups {1, 2, 0}, so the
    // ranks are {2, 0, 1}.
    std::vector<size_t> rank(groupOrder.size());
    {
        std::vector<size_t> byDistance(groupOrder.size());
        std::iota(byDistance.begin(), byDistance.end(), 0);
        std::stable_sort(byDistance.begin(), byDistance.end(),
                         [&](size_t a, size_t b) { return groupOrder[a] < groupOrder[b]; });
        for (size_t r = 0; r < byDistance.size(); ++r) rank[byDistance[r]] = r;
    }
    std::stable_sort(pending.begin(), pending.end(), [&](const Pending& a, const Pending& b) {
        // Ranks are unique even when two groups are equally far, so groups never interleave and
        // each key ends up as a single opaque batch.
        if (a.group != b.group) return rank[a.group] < rank[b.group];
        return a.distance < b.distance;
    });
    for (const Pending& item : pending) AppendBatch(opaque_, item);
}

void GlSceneRenderer::BuildTransparentBatches(std::vector<Pending>& pending) {
    // A group is drawn where its nearest member falls, its members back to front among
    // themselves.
    std::unordered_map<const void*, float> groupDistance;
    for (const Pending& item : pending)
        if (item.drawGroup) {
            // For example, a group with members at 10 and 40 counts as 10. A lone item at 25 is
            // therefore drawn first, then the member at 40, then the one at 10.
            auto [it, inserted] = groupDistance.try_emplace(item.drawGroup, item.distance);
            if (!inserted) it->second = std::min(it->second, item.distance);
        }
    for (Pending& item : pending)
        item.orderDistance = item.drawGroup ? groupDistance[item.drawGroup] : item.distance;
    std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        // Exact float comparison works here because the members of a group all copy the same
        // stored value.
        if (a.orderDistance != b.orderDistance) return a.orderDistance > b.orderDistance;
        // Keeps two groups at the same distance from mixing their members. std::less orders
        // unrelated pointers consistently, which the built-in operator does not promise.
        if (a.drawGroup != b.drawGroup) return std::less<const void*>{}(a.drawGroup, b.drawGroup);
        return a.distance > b.distance;
    });
    // Only neighbours merge, so one key may yield several batches here: blending needs the order
    // more than it needs few draws.
    for (const Pending& item : pending) AppendBatch(transparent_, item);
}

// Consecutive items with the same key share a batch.
void GlSceneRenderer::AppendBatch(std::vector<Batch>& batches, const Pending& item) {
    // The offset is taken before the push: with 5 instances stored, a new batch starts at 5 and
    // ends up with a count of 1. A batch is just a start and a count, so one list must be finished
    // before another begins appending.
    if (batches.empty() || !(batches.back().key == item.key))
        batches.push_back({item.key, instances_.size(), 0});
    instances_.push_back(item.instance);
    ++batches.back().instanceCount;
}

void GlSceneRenderer::DrawOpaque() const {
    if (!hasCamera_) return;
    // Uniform values belong to a program and persist in it, so this one pass also serves the
    // blended draws.
    for (const Program& p : programs_) {
        glUseProgram(p.name);
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(uniforms_.viewProjection));
        glUniform3fv(p.cameraPosition, 1, glm::value_ptr(uniforms_.cameraPosition));
        glUniform3fv(p.toSun, 1, glm::value_ptr(uniforms_.toSun));
        glUniform3fv(p.sunColor, 1, glm::value_ptr(uniforms_.sunColor));
        glUniform3fv(p.skyAmbient, 1, glm::value_ptr(uniforms_.skyAmbient));
        glUniform3fv(p.groundAmbient, 1, glm::value_ptr(uniforms_.groundAmbient));
        glUniform3fv(p.fogColor, 1, glm::value_ptr(uniforms_.fogColor));
        glUniform2fv(p.fog, 1, glm::value_ptr(uniforms_.fog));
        // The sampler reads texture unit 0, the unit made active below, where DrawBatch binds its
        // textures.
        glUniform1i(p.texture, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    for (const Batch& batch : opaque_) DrawBatch(batch);
}

void GlSceneRenderer::DrawTransparent() const {
    if (!hasCamera_) return;
    // Depth and culling are set again because the backdrop is drawn between the two passes and may
    // have changed them.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over an opaque 1.0 stays 0.5 + 0.5 =
    // 1, whereas weighting it by itself would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are hidden by solid ones but write no depth, so they cannot cut holes in
    // each other.
    glDepthMask(GL_FALSE);
    for (const Batch& batch : transparent_) DrawBatch(batch);
    DrawSeenThrough();
    // Depth writes must be back on before the next clear, because glClear obeys this mask.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void GlSceneRenderer::DrawSeenThrough() const {
    if (seenThrough_.empty()) return;
    // Without a depth test only the draw order decides what covers what, hence the back-to-front
    // sort in Prepare. Blending and the closed depth mask carry over from DrawTransparent.
    glDisable(GL_DEPTH_TEST);
    for (const Batch& batch : seenThrough_) DrawBatch(batch);
    glEnable(GL_DEPTH_TEST);
}

void GlSceneRenderer::DrawBatch(const Batch& batch) const {
    const Program& program = programs_[ProgramIndex(batch.key)];
    glUseProgram(program.name);
    // The darkening belongs to the mesh, so it is set per batch rather than per frame. Variants
    // without cube edges have no such uniform.
    if (program.cubeEdgeDarkening >= 0)
        glUniform1f(program.cubeEdgeDarkening, batch.key.mesh->cubeEdgeDarkening);
    if (batch.key.texture) glBindTexture(GL_TEXTURE_2D, batch.key.texture);
    glFrontFace(batch.key.flipsWinding ? GL_CW : GL_CCW);
    glBindVertexArray(batch.key.mesh->vertexArray);
    // Attribute pointers are part of the bound vertex array, so this follows the bind. The batch's
    // start has to go in here because glDrawElementsInstanced takes no first instance.
    PointInstanceAttributes(instanceBuffer_, batch.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, batch.key.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instanceCount));
}

size_t GlSceneRenderer::TriangleCount() const {
    size_t triangles = 0;
    for (const std::vector<Batch>* batches : {&opaque_, &transparent_})
        for (const Batch& batch : *batches)
            triangles += static_cast<size_t>(batch.key.mesh->indexCount / 3) * batch.instanceCount;
    return triangles;
}

// Prepared batches hold raw pointers to cached meshes, so a mesh they use must not be dropped
// while they may still be drawn or counted.
void GlSceneRenderer::Evict(std::uint64_t frame, std::uint64_t maxIdleFrames) {
    meshes_.Evict(frame, maxIdleFrames);
}

}  // namespace ek::gl
