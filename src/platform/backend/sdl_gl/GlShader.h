#pragma once
#include <epoxy/gl.h>

#include <string_view>

namespace ek::gl {

// Compiles and links a program from GLSL 3.30 sources; `defines` ("#define LIT\n...") goes
// right after the version line. 0, with the compiler's log, on failure.
GLuint BuildProgram(std::string_view name, std::string_view vertexSource,
                    std::string_view fragmentSource, std::string_view defines = {});

}  // namespace ek::gl
