#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace Zibbet {

// What a renderer needs to build an item's mesh, icon or particles: no binary art, only a style,
// a palette and named sizes (metres, counts or seconds depending on the kind).
struct ContentModel {
    std::string style;
    std::vector<glm::vec4> colors; // primary first; always at least one entry
    std::map<std::string, float> parameters;

    glm::vec4 Color(std::size_t index) const { return colors.empty() ? glm::vec4(1.0f) : colors[std::min(index, colors.size() - 1)]; }
    float Parameter(const std::string& key, float fallback) const {
        auto it = parameters.find(key);
        return it == parameters.end() ? fallback : it->second;
    }
};

} // namespace Zibbet
