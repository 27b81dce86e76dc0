/*
 * Builds a GL program from two shader bodies and sets its uniforms by name. Compile deletes what
 * it has created on each failure path, so a GlShader exists only around a program that linked. The
 * object remembers the context generation it was made in, which tells the destructor whether its
 * program still exists. The setters write to the program currently in use, so call Use first.
 */
#include "engine/render/GlShader.h"

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace Engine {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero and is 0 when there is no log, hence the
    // minimum of one character. The loop below trims the terminator and trailing newlines.
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n'))
        text.pop_back();
    return text;
}

GLuint CompileStage(const std::string& name, GLenum stage, const std::string& body) {
    const std::string source = GraphicsDevice::ShaderPrefix() + body;
    const char* text = source.c_str();
    GLuint shader = glCreateShader(stage);
    // GL copies the text during this call, so source may go out of scope afterwards. The null
    // length means the string ends at its zero.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") failed to compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<GlShader> GlShader::Compile(const std::string& name, const std::string& vertexBody,
                                            const std::string& fragmentBody) {
    if (!GraphicsDevice::available())
        return nullptr;
    GLuint vertex = CompileStage(name, GL_VERTEX_SHADER, vertexBody);
    // The fragment stage is skipped after a vertex failure. Both failures then share one branch,
    // since glDeleteShader ignores 0.
    GLuint fragment = vertex ? CompileStage(name, GL_FRAGMENT_SHADER, fragmentBody) : 0;
    if (!fragment) {
        glDeleteShader(vertex);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader '" + name + "' failed to link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<GlShader>(new GlShader(program, GraphicsDevice::generation()));
}

GlShader::~GlShader() {
    // After a context change the same number may name a different program, which this would
    // delete.
    if (GraphicsDevice::available() && GraphicsDevice::generation() == m_generation)
        glDeleteProgram(m_program);
}

void GlShader::Use() const { glUseProgram(m_program); }

int GlShader::Location(const std::string& uniform) const {
    auto it = m_locations.find(uniform);
    // A missing uniform is cached as -1 too. GL ignores writes to -1, so setting a uniform the
    // program lacks does nothing.
    if (it == m_locations.end())
        it = m_locations.emplace(uniform, glGetUniformLocation(m_program, uniform.c_str())).first;
    return it->second;
}

void GlShader::SetInt(const std::string& uniform, int value) const { glUniform1i(Location(uniform), value); }
void GlShader::SetFloat(const std::string& uniform, float value) const { glUniform1f(Location(uniform), value); }
void GlShader::SetVec2(const std::string& uniform, const glm::vec2& value) const {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlShader::SetVec3(const std::string& uniform, const glm::vec3& value) const {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlShader::SetVec4(const std::string& uniform, const glm::vec4& value) const {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlShader::SetMat4(const std::string& uniform, const glm::mat4& value) const {
    // No transpose: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace Engine
