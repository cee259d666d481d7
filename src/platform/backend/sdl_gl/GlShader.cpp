/*
 * Turns GLSL source text into a linked GL program, or into 0 and a log line when a step fails.
 * Both stages get the same defines, and linking is only tried when both have compiled. The caller
 * owns the program it gets back and has to delete it.
 */
#include "platform/backend/sdl_gl/GlShader.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>

namespace ek::gl {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero byte, so the string ends with that byte; the minimum of
    // 1 keeps a buffer there when GL reports 0.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

GLuint CompileStage(std::string_view name, GLenum stage, std::string_view source,
                    std::string_view defines) {
    const std::string text =
        "#version 330 core\n" + std::string(defines) + "#line 1\n" + std::string(source);
    const char* pointer = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        spdlog::error("shader '{}' ({}): {}", name,
                      stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint BuildProgram(std::string_view name, std::string_view vertexSource,
                    std::string_view fragmentSource, std::string_view defines) {
    // Neither result is looked at until both stages are compiled, so errors in both reach the log.
    const GLuint vertex = CompileStage(name, GL_VERTEX_SHADER, vertexSource, defines);
    const GLuint fragment = CompileStage(name, GL_FRAGMENT_SHADER, fragmentSource, defines);
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            spdlog::error("shader '{}': link failed: {}", name, InfoLog(program, true));
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader attached to a program is only marked for deletion here and goes when the program
    // does.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return program;
}

}  // namespace ek::gl
