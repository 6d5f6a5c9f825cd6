#pragma once
// Mesh: vertices with colours and texture coordinates, and triangles as index triples.
// Colours and uvs may be left empty (white, and 0,0).
#include <memory>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<Color32> colors;
    std::vector<Vec2> uv;         // 0..1, v down, as DrawCommand's
    std::vector<int> triangles;   // indices into vertices, three per triangle

    void clear() {
        vertices.clear();
        colors.clear();
        uv.clear();
        triangles.clear();
    }
    // False when an index is out of range or the triangle list is not whole triples.
    bool valid() const;
    bool operator==(const Mesh&) const = default;
};

}  // namespace engine
