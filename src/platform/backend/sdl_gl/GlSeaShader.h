#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace ek::gl {

// The sea's look in one frame, in linear colour: what its fragment shader reads besides the
// interpolated waves.
struct SeaLook {
    Vec3 deep{0.0f};
    Vec3 deepToLight{0.0f};  // the light water's colour minus the deep's
    Vec3 toSun{0.0f, 1.0f, 0.0f};
    Vec3 sunColor{0.0f};
    Vec3 glint{0.0f};  // the sun's colour times the shine
    Vec3 ambient{0.0f};
    Vec3 horizon{0.0f};
    Vec3 fogColor{0.0f};
    Vec2 fog{0.0f};  // fog = distance^2 * x + y
    float waveSlope = 0.0f;

    bool operator==(const SeaLook&) const = default;
};

// The sea's program. llvmpipe loads every uniform anew wherever a pixel uses it, which costs
// the sea more than its waves do; so once the look has held still for a few frames, a program
// with the look written into its source as constants takes over (a few looks are kept, so
// going back and forth between scenes builds nothing twice). Until then, and whenever such a
// program does not build, the one reading the look from uniforms draws.
class GlSeaShader {
  public:
    // nullptr, with a log line, when the shader does not build.
    static std::unique_ptr<GlSeaShader> Create();
    ~GlSeaShader();
    GlSeaShader(const GlSeaShader&) = delete;
    GlSeaShader& operator=(const GlSeaShader&) = delete;

    // Once a frame, with the frame's look.
    void Prepare(const SeaLook& look, std::uint64_t frameNumber);
    // Binds the program for the look given to Prepare and sets the frame's uniforms. `wave`:
    // waves per unit, slope, time, unused.
    void Use(const Mat4& viewProjection, Vec3 cameraPosition, float level, Vec4 wave) const;
    // Whether the look is built into the program that draws now.
    bool Baked() const { return current_ != &reading_; }

  private:
    struct Program {
        GLuint name = 0;
        GLint viewProjection = -1, cameraPosition = -1, level = -1, wave = -1;
        GLint deep = -1, deepToLight = -1, toSun = -1, sunColor = -1, glint = -1, ambient = -1,
              horizon = -1, fogColor = -1, fog = -1, waveSlope = -1;
    };
    struct BakedProgram {
        SeaLook look;
        Program program;  // name 0: it did not build, and is not tried again
        std::uint64_t lastUsed = 0;
    };

    explicit GlSeaShader(Program reading);
    static Program Locate(GLuint name);
    const Program* BakedFor(const SeaLook& look, std::uint64_t frameNumber);

    Program reading_;  // reads the look from uniforms
    std::vector<BakedProgram> baked_;
    const Program* current_ = &reading_;
    SeaLook look_;
    int stillFrames_ = 0;
};

}  // namespace ek::gl
