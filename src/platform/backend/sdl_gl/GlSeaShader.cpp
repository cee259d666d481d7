/*
 * Supplies the shader program for the sea in two forms: one reads the look (colours, sun, fog,
 * wave slope) from uniforms, the others have a particular look compiled in as constants, which
 * leaves the compiler free to fold them. Prepare runs once a frame before Use, counts how long the
 * look has held still and picks the program. Use then binds that choice and sets the uniforms it
 * needs. Both forms share the same shader text; only the declarations put in front of it differ.
 */
#include "platform/backend/sdl_gl/GlSeaShader.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/backend/sdl_gl/GlShader.h"

namespace ek::gl {

namespace {

// Frames the look must hold still before a program is built for it, so that a look that fades
// or is tweened never builds one a frame.
constexpr int kStillFramesBeforeBaking = 30;
// A further look replaces the one that has gone unused the longest.
constexpr size_t kMostBakedLooks = 4;

// The directions of the two wave trains, shared by both stages.
constexpr const char* kWaveDirections = R"(
const vec2 kFirst = vec2(0.80, 0.60);
const vec2 kSecond = vec2(-0.45, 0.89);
)";

// The shaders use these names without caring whether they are uniforms or constants, so this
// block, LookConstants and Locate have to agree on every name.
constexpr const char* kLookUniforms = R"(
uniform vec3 deep;
uniform vec3 deepToLight;
uniform vec3 toSun;
uniform vec3 sunColor;
uniform vec3 glintColor;
uniform vec3 ambient;
uniform vec3 horizon;
uniform vec3 fogColor;
uniform vec2 fogRange;
uniform float waveSlope;
)";

// kFirst has length 1, so uWave.x really is waves per unit: at 0.1, ten units along kFirst advance
// the phase by 1, one full wave. The second train is 1.37 times as dense, so the two crests do not
// line up in a short repeat. The swell's vector is about 0.0194 long, which makes one swell
// roughly 51 units.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPlane;  // world x, z
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uLevel;
uniform vec4 uWave;  // waves per unit, slope, time, unused
out vec3 vFromCamera;
out vec3 vPhase;
// The phases of the two wave trains and of the swell grow evenly over the sea, so they are
// worked out at the corners and interpolated: the same values, without three dot products a pixel.
void main() {
    vec3 world = vec3(aPlane.x, uLevel, aPlane.y);
    vFromCamera = world - uCameraPosition;
    float time = uWave.z;
    vPhase = vec3(dot(aPlane, kFirst) * uWave.x + time * 0.18,
                  dot(aPlane, kSecond) * (uWave.x * 1.37) + time * 0.23,
                  dot(aPlane, vec2(0.011, 0.016)) + time * 0.004);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Two wave trains crossing at an angle give the surface its slope; a broad slow swell shades
// the colour in patches. No loops, no noise and no sines: a smoothed triangle wave stands in for
// the cosine (within 2 % of it) at a handful of operations, since a software rasteriser runs
// this for every pixel of the sea. The slopes are gentle, so the normal (-slope.x, 1, -slope.y)
// is never normalised and every light term is a scalar: the normal's dot product with the sun
// and with the view.
constexpr const char* kFragmentShader = R"(
in vec3 vFromCamera;
in vec3 vPhase;
out vec4 fragColor;
// cos(2 pi t), nearly.
vec3 Wave(vec3 t) {
    vec3 tri = abs(fract(t) - 0.5) * 4.0 - 1.0;
    return tri * (1.5 - 0.5 * tri * tri);
}
void main() {
    // Two wave trains and, far longer, the swell that shades the water in broad patches.
    vec3 crest = Wave(vPhase);
    float distance2 = dot(vFromCamera, vFromCamera);
    float toEyeScale = inversesqrt(distance2);
    // Far off the waves flatten, so they never shimmer finer than a pixel.
    float calm = waveSlope / (1.0 + distance2 * 0.0012);
    vec2 slope = (kFirst * crest.x + kSecond * (0.7 * crest.y)) * calm;
    float facingSun = toSun.y - dot(slope, toSun.xz);
    float facingEye = (dot(slope, vFromCamera.xz) - vFromCamera.y) * toEyeScale;

    float swell = 0.5 + 0.4 * crest.z + (slope.x + slope.y) * 0.9;
    vec3 base = deep + deepToLight * clamp(swell, 0.0, 1.0);
    float wrap = facingSun * 0.5 + 0.5;
    vec3 color = base * (ambient + sunColor * (wrap * wrap));

    // Seen at a glancing angle the water mirrors the sky.
    float glance = min(1.0 - facingEye, 1.0);
    glance *= glance;
    color = mix(color, horizon, glance * glance * 0.55);
    // Glints where a wave turns the sun towards the eye. The sun and the view are unit vectors,
    // so their halfway vector's squared length is 2 + 2 cos of the angle between them.
    float sunToEye = -dot(toSun, vFromCamera) * toEyeScale;
    float glint = max(facingSun + facingEye, 0.0) * inversesqrt(max(2.0 + 2.0 * sunToEye, 1e-6));
    glint *= glint; glint *= glint; glint *= glint; glint *= glint; glint *= glint; glint *= glint;
    color += glintColor * glint;

    float fog = clamp(distance2 * fogRange.x + fogRange.y, 0.0, 1.0);
    fragColor = vec4(mix(sqrt(color), fogColor, fog), 1.0);
}
)";

// Infinity and NaN would be printed as words that GLSL cannot read as numbers, so a look
// containing one stays with the uniform program.
bool Finite(const SeaLook& look) {
    const auto finite = [](const auto& v) {
        for (int i = 0; i < v.length(); ++i)
            if (!std::isfinite(v[i])) return false;
        return true;
    };
    return finite(look.deep) && finite(look.deepToLight) && finite(look.toSun) &&
           finite(look.sunColor) && finite(look.glint) && finite(look.ambient) &&
           finite(look.horizon) && finite(look.fogColor) && finite(look.fog) &&
           std::isfinite(look.waveSlope);
}

// Ten significant digits are more than the nine needed to identify any float. The exponent form
// also keeps whole numbers floating point in GLSL: 1 becomes 1.000000000e+00. The longest result
// has 16 characters, well inside the buffer.
std::string Literal(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9e", static_cast<double>(v));
    return text;
}

std::string Constant(const char* name, const Vec3& v) {
    return std::string("const vec3 ") + name + " = vec3(" + Literal(v.x) + ", " + Literal(v.y) +
           ", " + Literal(v.z) + ");\n";
}

// The look as the fragment shader's constants, in place of its uniforms.
std::string LookConstants(const SeaLook& look) {
    // Two fields go by other names in the shader: glint is glintColor and fog is fogRange.
    return Constant("deep", look.deep) + Constant("deepToLight", look.deepToLight) +
           Constant("toSun", look.toSun) + Constant("sunColor", look.sunColor) +
           Constant("glintColor", look.glint) + Constant("ambient", look.ambient) +
           Constant("horizon", look.horizon) + Constant("fogColor", look.fogColor) +
           "const vec2 fogRange = vec2(" + Literal(look.fog.x) + ", " + Literal(look.fog.y) +
           ");\nconst float waveSlope = " + Literal(look.waveSlope) + ";\n";
}

void SetVec3(GLint location, const Vec3& v) {
    if (location >= 0) glUniform3fv(location, 1, glm::value_ptr(v));
}

}  // namespace

// Only the uniform-reading program is built up front, and it must succeed since everything else
// falls back on it. Programs with a look built in come later, from Prepare.
std::unique_ptr<GlSeaShader> GlSeaShader::Create() {
    const GLuint name = BuildProgram("sea", kVertexShader, kFragmentShader,
                                     std::string(kWaveDirections) + kLookUniforms);
    if (!name) return nullptr;
    return std::unique_ptr<GlSeaShader>(new GlSeaShader(Locate(name)));
}

GlSeaShader::GlSeaShader(Program reading) : reading_(reading) {}

GlSeaShader::~GlSeaShader() {
    glDeleteProgram(reading_.name);
    // An entry without a name records a look whose build failed.
    for (const BakedProgram& baked : baked_)
        if (baked.program.name) glDeleteProgram(baked.program.name);
}

// Serves both forms. In a program with the look built in, the look's names are constants and not
// uniforms, so their locations come back as -1; Use does not touch them there.
GlSeaShader::Program GlSeaShader::Locate(GLuint name) {
    const auto at = [name](const char* uniform) { return glGetUniformLocation(name, uniform); };
    Program p;
    p.name = name;
    p.viewProjection = at("uViewProjection");
    p.cameraPosition = at("uCameraPosition");
    p.level = at("uLevel");
    p.wave = at("uWave");
    p.deep = at("deep");
    p.deepToLight = at("deepToLight");
    p.toSun = at("toSun");
    p.sunColor = at("sunColor");
    p.glint = at("glintColor");
    p.ambient = at("ambient");
    p.horizon = at("horizon");
    p.fogColor = at("fogColor");
    p.fog = at("fogRange");
    p.waveSlope = at("waveSlope");
    return p;
}

void GlSeaShader::Prepare(const SeaLook& look, std::uint64_t frameNumber) {
    // Compares with the previous look, so it has to come before look_ is overwritten. A change
    // resets the count to 0, and the thirtieth unchanged call after it reaches the threshold. The
    // cap keeps the counter from growing without end.
    stillFrames_ = look == look_ ? std::min(stillFrames_ + 1, kStillFramesBeforeBaking) : 0;
    look_ = look;
    // Reset on every call because current_ may point into baked_, and BakedFor can erase or move
    // the entries there.
    current_ = &reading_;
    if (stillFrames_ >= kStillFramesBeforeBaking && Finite(look)) {
        if (const Program* baked = BakedFor(look, frameNumber)) current_ = baked;
    }
}

// Finds the program for this look or builds it on the first request; null means the build failed
// and the uniforms have to do. The match is exact, so the slightest change in any value counts as
// another look.
const GlSeaShader::Program* GlSeaShader::BakedFor(const SeaLook& look, std::uint64_t frameNumber) {
    auto found = std::find_if(baked_.begin(), baked_.end(),
                              [&](const BakedProgram& b) { return b.look == look; });
    if (found == baked_.end()) {
        // Makes room before adding, so the list never exceeds the limit. The evicted program
        // cannot be the chosen one, as Prepare has just pointed current_ back at reading_.
        if (baked_.size() >= kMostBakedLooks) {
            const auto oldest = std::min_element(baked_.begin(), baked_.end(),
                                                 [](const BakedProgram& a, const BakedProgram& b) {
                                                     return a.lastUsed < b.lastUsed;
                                                 });
            if (oldest->program.name) glDeleteProgram(oldest->program.name);
            baked_.erase(oldest);
        }
        const GLuint name = BuildProgram("sea (look built in)", kVertexShader, kFragmentShader,
                                         kWaveDirections + LookConstants(look));
        if (!name) spdlog::warn("sea: drawing with the look read from uniforms");
        // A failed build is stored as well, with an empty program. Later frames then find the
        // entry and return null at once, instead of compiling and warning again every frame.
        baked_.push_back({look, name ? Locate(name) : Program{}, frameNumber});
        // Adding an entry may have invalidated the old iterator.
        found = baked_.end() - 1;
    }
    // Refreshed on a hit as on a new build; the eviction above goes by this number.
    found->lastUsed = frameNumber;
    return found->program.name ? &found->program : nullptr;
}

void GlSeaShader::Use(const Mat4& viewProjection, Vec3 cameraPosition, float level,
                      Vec4 wave) const {
    const Program& p = *current_;
    glUseProgram(p.name);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(p.cameraPosition, 1, glm::value_ptr(cameraPosition));
    glUniform1f(p.level, level);
    glUniform4fv(p.wave, 1, glm::value_ptr(wave));
    // A program with the look built in is complete at this point: camera, level and wave can
    // change every frame and are always sent, while the look is already in its code.
    if (current_ != &reading_) return;
    // These come from the copy Prepare stored, so the values drawn are those the program was
    // chosen for.
    SetVec3(p.deep, look_.deep);
    SetVec3(p.deepToLight, look_.deepToLight);
    SetVec3(p.toSun, look_.toSun);
    SetVec3(p.sunColor, look_.sunColor);
    SetVec3(p.glint, look_.glint);
    SetVec3(p.ambient, look_.ambient);
    SetVec3(p.horizon, look_.horizon);
    SetVec3(p.fogColor, look_.fogColor);
    glUniform2fv(p.fog, 1, glm::value_ptr(look_.fog));
    glUniform1f(p.waveSlope, look_.waveSlope);
}

}  // namespace ek::gl
