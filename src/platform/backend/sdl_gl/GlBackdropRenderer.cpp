/*
 * Prepare turns a render list into at most two meshes, the sea's rectangles and the sky's polygon,
 * and writes them into buffers allocated once at a fixed size. Draw works only from what Prepare
 * stored, so the same frame can be drawn repeatedly. sea_ and sky_ double as the flags for what is
 * drawn: Prepare clears both first, and each is set only after its vertices are uploaded. The sea
 * goes first and writes depth; the sky then fills the pixels still at the far plane.
 */
#include "platform/backend/sdl_gl/GlBackdropRenderer.h"

#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/backend/sdl_gl/GlShader.h"
#include "platform/render/SkyAndSea.h"

namespace ek::gl {

namespace {

// Views that dip this far below the horizon (as a sine) still get sky: the sea's far edge,
// at the far plane, lies a little below the true horizon.
constexpr float kLowestSkyRise = -0.12f;
// Sizes the sky's buffer; a polygon with more corners is not drawn at all.
constexpr size_t kMaxSkyCorners = 8;
constexpr size_t kMaxSeaVertices = 4 * 6;  // up to four rectangles round the land
constexpr GLsizei kSkyVertexFloats = 5;    // ndc x, y; ray x, y, z

// z equals w, so the sky lands at depth 1, the far plane. The ray is interpolated linearly over
// the screen and its length varies, so the fragment shader has to normalise it.
constexpr const char* kSkyVertexShader = R"(
layout(location = 0) in vec2 aNdc;
layout(location = 1) in vec3 aRay;
noperspective out vec3 vRay;
void main() {
    vRay = aRay;
    gl_Position = vec4(aNdc, 1.0, 1.0);
}
)";

// rise is the sine of the view's elevation. The gradient reaches the zenith colour at a rise of 1
// / 2.2, about 0.45, and eases out: t = 0.5 already mixes in 0.75 of it. 0.1591549 is 1 / (2 pi),
// so a full turn spans uCloud.x tiles; the coordinate jumps by that amount where the angle wraps,
// and a repeating texture joins up there only if it is a whole number.
constexpr const char* kSkyFragmentShader = R"(
noperspective in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uCloudColor;
uniform vec4 uCloud;  // tiles round the horizon, drift x, drift y, unused
uniform sampler2D uClouds;
out vec4 fragColor;
void main() {
    float rise = vRay.y * inversesqrt(dot(vRay, vRay));
    float t = clamp(rise * 2.2, 0.0, 1.0);
    vec3 color = mix(uHorizon, uZenith, t * (2.0 - t));
#ifdef CLOUDS
    // The clouds stand in a band round the horizon (a tile spans a third of the rise), thinning
    // into the haze below it and into the clear sky above.
    vec2 onBand = vec2(atan(vRay.x, vRay.z) * (uCloud.x * 0.1591549), rise * 3.0) + uCloud.yz;
    float cover = texture(uClouds, onBand).a * smoothstep(0.02, 0.08, rise)
                * (1.0 - smoothstep(0.28, 0.36, rise));
    color = mix(color, uCloudColor, cover);
#endif
    fragColor = vec4(color, 1.0);
}
)";

// The sea's shader encodes with a square root, so its colours are decoded with a square.
Vec3 Linear(const Color& c) {
    // Clamped first, since squaring would turn a negative channel positive: -0.5 would become
    // 0.25.
    const Vec3 v = glm::max(Vec3(c), Vec3(0.0f));
    return v * v;
}

void SetVec3(GLint location, const Vec3& v) {
    glUniform3fv(location, 1, glm::value_ptr(v));
}

// Leaves the new array and buffer bound, and the constructor's calls that follow each use rely on
// that.
GLuint MakeVertexArray(GLuint& buffer) {
    GLuint array = 0;
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &buffer);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    return array;
}

}  // namespace

std::unique_ptr<GlBackdropRenderer> GlBackdropRenderer::Create() {
    std::unique_ptr<GlSeaShader> sea = GlSeaShader::Create();
    SkyProgram clear, cloudy;
    clear.name = BuildProgram("sky", kSkyVertexShader, kSkyFragmentShader);
    cloudy.name =
        BuildProgram("sky (clouds)", kSkyVertexShader, kSkyFragmentShader, "#define CLOUDS\n");
    // All three programs are required. The sea shader frees itself through its pointer, but the
    // sky programs are bare names and have to be deleted here.
    if (!sea || !clear.name || !cloudy.name) {
        for (GLuint built : {clear.name, cloudy.name})
            if (built) glDeleteProgram(built);
        return nullptr;
    }
    const auto at = [](GLuint program, const char* name) {
        return glGetUniformLocation(program, name);
    };
    // The clear variant does not use the cloud uniforms, so their locations can be -1 there;
    // DrawSky sets them only for the cloudy one.
    for (SkyProgram* sky : {&clear, &cloudy}) {
        sky->horizon = at(sky->name, "uHorizon");
        sky->zenith = at(sky->name, "uZenith");
        sky->cloudColor = at(sky->name, "uCloudColor");
        sky->cloud = at(sky->name, "uCloud");
        sky->clouds = at(sky->name, "uClouds");
    }
    return std::unique_ptr<GlBackdropRenderer>(
        new GlBackdropRenderer(std::move(sea), clear, cloudy));
}

GlBackdropRenderer::GlBackdropRenderer(std::unique_ptr<GlSeaShader> sea, SkyProgram clearSky,
                                       SkyProgram cloudySky)
    : seaShader_(std::move(sea)), clearSky_(clearSky), cloudySky_(cloudySky) {
    seaMesh_.vertexArray = MakeVertexArray(seaMesh_.vertexBuffer);
    // Reserves storage without data: 24 vertices of two floats, 192 bytes. PrepareSea overwrites
    // its start each frame and must stay within it.
    glBufferData(GL_ARRAY_BUFFER, kMaxSeaVertices * 2 * sizeof(float), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

    skyMesh_.vertexArray = MakeVertexArray(skyMesh_.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, kMaxSkyCorners * kSkyVertexFloats * sizeof(float), nullptr,
                 GL_STREAM_DRAW);
    const GLsizei stride = kSkyVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    // The last argument is a byte offset into the bound buffer: the ray follows the two floats of
    // the screen position.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
}

// Needs the GL context to be current still, as the names are released directly.
GlBackdropRenderer::~GlBackdropRenderer() {
    for (const Mesh& mesh : {seaMesh_, skyMesh_}) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
    }
    for (GLuint program : {clearSky_.name, cloudySky_.name}) glDeleteProgram(program);
}

void GlBackdropRenderer::Prepare(const RenderList& list,
                                 const GlSceneRenderer::FrameUniforms& frame,
                                 GlTextureCache& textures, std::uint64_t frameNumber) {
    // Reset before any early return, so a list without a camera, sea or sky leaves Draw nothing
    // from the frame before.
    sea_.reset();
    sky_.reset();
    if (!list.hasCamera) return;
    // The frame, time and horizon have to be stored before PrepareSea, because SeaLookOf reads
    // frame_ and horizon_.
    frame_ = frame;
    time_ = list.time;
    horizon_ = Vec3(list.camera.clearColor);
    // A wave length of zero is turned away here because DrawSea divides by it.
    if (list.sea && list.sea->waveLength > 0.0f) PrepareSea(*list.sea, frameNumber);
    if (list.sky) PrepareSky(*list.sky, list, textures, frameNumber);
}

void GlBackdropRenderer::PrepareSea(const SeaView& sea, std::uint64_t frameNumber) {
    std::vector<float> corners;
    // A rectangle runs from (x, y) to (z, w) and becomes two triangles sharing that diagonal. For
    // (0, 0, 10, 5) they are (0,0) (10,0) (10,5) and (0,0) (10,5) (0,5).
    for (const Vec4& r : SeaRectangles(sea))
        corners.insert(corners.end(), {r.x, r.y, r.z, r.y, r.z, r.w, r.x, r.y, r.z, r.w, r.x, r.w});
    // corners counts floats, two to a vertex, so the limit is 48 floats or four rectangles. With
    // more, the sea is left out rather than cut short.
    if (corners.empty() || corners.size() > kMaxSeaVertices * 2) return;
    glBindBuffer(GL_ARRAY_BUFFER, seaMesh_.vertexBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
                    corners.data());
    seaVertices_ = static_cast<GLsizei>(corners.size() / 2);
    sea_ = sea;
    seaShader_->Prepare(SeaLookOf(sea), frameNumber);
}

void GlBackdropRenderer::PrepareSky(const SkyView& sky, const RenderList& list,
                                    GlTextureCache& textures, std::uint64_t frameNumber) {
    const std::vector<SkyCorner> corners = VisibleSkyPolygon(list.camera, kLowestSkyRise);
    // Fewer than three corners enclose no area, so there is no sky to draw.
    if (corners.size() < 3 || corners.size() > kMaxSkyCorners) return;
    std::vector<float> vertices;
    for (const SkyCorner& c : corners)
        vertices.insert(vertices.end(), {c.ndc.x, c.ndc.y, c.ray.x, c.ray.y, c.ray.z});
    glBindBuffer(GL_ARRAY_BUFFER, skyMesh_.vertexBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                    vertices.data());
    skyCorners_ = static_cast<GLsizei>(corners.size());
    // 0 means no clouds and makes DrawSky choose the clear program.
    cloudTexture_ = sky.clouds ? textures.Acquire(*sky.clouds, frameNumber) : 0;
    sky_ = sky;
}

// Culling is off, so the winding of the sea's triangles and the sky's polygon does not matter.
void GlBackdropRenderer::Draw() const {
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (sea_) DrawSea();
    if (sky_) DrawSky();
    glBindVertexArray(0);
}

// The sea gets its horizon colour decoded, while DrawSky passes horizon_ as it is, because the
// sky's shader writes its colours out without encoding them.
SeaLook GlBackdropRenderer::SeaLookOf(const SeaView& sea) const {
    SeaLook look;
    look.deep = Linear(sea.deep);
    // Kept as a difference from the deep colour, so a channel is negative where the light colour
    // is darker.
    look.deepToLight = Linear(sea.light) - look.deep;
    look.toSun = frame_.toSun;
    look.sunColor = frame_.sunColor;
    look.glint = frame_.sunColor * sea.shine;
    look.ambient = frame_.skyAmbient;
    look.horizon = Linear(Color(horizon_, 1.0f));
    look.fogColor = frame_.fogColor;
    look.fog = frame_.fog;
    look.waveSlope = sea.waveSlope;
    return look;
}

void GlBackdropRenderer::DrawSea() const {
    const SeaView& sea = *sea_;
    // Wrapped so that the phases keep their precision in a long session.
    const float time = static_cast<float>(std::fmod(time_, 3600.0));
    seaShader_->Use(frame_.viewProjection, frame_.cameraPosition, sea.level,
                    Vec4(1.0f / sea.waveLength, sea.waveSlope, time, 0.0f));
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glBindVertexArray(seaMesh_.vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, seaVertices_);
}

void GlBackdropRenderer::DrawSky() const {
    const SkyView& sky = *sky_;
    const bool cloudy = cloudTexture_ != 0;
    const SkyProgram& p = cloudy ? cloudySky_ : clearSky_;
    glUseProgram(p.name);
    SetVec3(p.horizon, horizon_);
    SetVec3(p.zenith, Vec3(sky.zenith));
    if (cloudy) {
        SetVec3(p.cloudColor, Vec3(sky.cloudColor));
        const float time = static_cast<float>(std::fmod(time_, 3600.0));
        // Whole tiles of drift do not change a repeating texture, so only the fraction is sent:
        // 0.01 tiles a second for 250 seconds is 2.5, sent as 0.5.
        const Vec2 drift = glm::fract(sky.cloudDrift * time);
        glUniform4f(p.cloud, sky.cloudTiles, drift.x, drift.y, 0.0f);
        glUniform1i(p.clouds, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cloudTexture_);
    }
    // At the far plane, only where nothing was drawn.
    glDepthFunc(GL_LEQUAL);
    // The sky only tests depth. Writes go back on afterwards because the mask also governs glClear
    // on the depth buffer.
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyMesh_.vertexArray);
    // A fan from the first corner covers the polygon only if it is convex with its corners in
    // order; n corners give n - 2 triangles.
    glDrawArrays(GL_TRIANGLE_FAN, 0, skyCorners_);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace ek::gl
