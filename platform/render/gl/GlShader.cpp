/*
 * Turns a vertex and a fragment source into one linked GL program. Each stage goes through
 * Compile, which puts the API's prefix before the body, and BuildProgram then links the two. Every
 * failure path reads the log first and then deletes the GL objects made so far, so a caller owns
 * something only on success. A GL context must be current throughout.
 */
#include "platform/render/gl/GlShader.h"

#include <epoxy/gl.h>

#include <vector>

namespace sw::platform::gl {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero and is 0 when there is no log. At least one
    // zeroed byte keeps text.data() a valid empty string in that case.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

Result<GLuint> Compile(GlApi api, std::string_view label, GLenum stage, std::string_view body) {
    // GLSL wants `#version` ahead of everything but blanks and comments, so the prefix leads.
    const std::string source = ShaderPrefix(api) + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        return Error{std::string(label) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                     " shader does not compile: " + log};
    }
    return shader;
}

}  // namespace

std::string ShaderPrefix(GlApi api) {
    // GLSL ES gives fragment shaders no default float precision, so floats declared without one
    // would not compile.
    if (api == GlApi::Es) return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
    return "#version 330 core\n";
}

Result<unsigned> BuildProgram(GlApi api, std::string_view label, std::string_view vertex,
                              std::string_view fragment) {
    Result<GLuint> vs = Compile(api, label, GL_VERTEX_SHADER, vertex);
    if (!vs) return Error{vs.ErrorMessage()};
    Result<GLuint> fs = Compile(api, label, GL_FRAGMENT_SHADER, fragment);
    if (!fs) {
        // The vertex stage has already compiled by now and would leak if only the error were
        // returned.
        glDeleteShader(vs.Value());
        return Error{fs.ErrorMessage()};
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs.Value());
    glAttachShader(program, fs.Value());
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs.Value());
    glDeleteShader(fs.Value());
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        return Error{std::string(label) + " shaders do not link: " + log};
    }
    return static_cast<unsigned>(program);
}

}  // namespace sw::platform::gl
