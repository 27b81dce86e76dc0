#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {

// A linked GL program built from GLSL bodies without a version line: the device's prefix
// (desktop 3.3 core or ES 3.00) goes in front, so one source serves both.
// Vertex inputs use explicit locations; uniforms are looked up once and cached.
class GlShader {
public:
    // Null (and an error in the log with the driver's message) when a stage fails to compile or link.
    static std::unique_ptr<GlShader> Compile(const std::string& name, const std::string& vertexBody,
                                             const std::string& fragmentBody);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    unsigned id() const { return m_program; }
    void Use() const;
    int Location(const std::string& uniform) const; // -1 when the program has no such uniform

    void SetInt(const std::string& uniform, int value) const;
    void SetFloat(const std::string& uniform, float value) const;
    void SetVec2(const std::string& uniform, const glm::vec2& value) const;
    void SetVec3(const std::string& uniform, const glm::vec3& value) const;
    void SetVec4(const std::string& uniform, const glm::vec4& value) const;
    void SetMat4(const std::string& uniform, const glm::mat4& value) const;

private:
    GlShader(unsigned program, std::uint64_t generation) : m_program(program), m_generation(generation) {}

    unsigned m_program;
    std::uint64_t m_generation;
    mutable std::unordered_map<std::string, int> m_locations;
};

} // namespace Engine
