#pragma once
// The mesh a graphic builds: vertices in local space and triangles indexing them. Images, raw
// images and texts build quads of four vertices in cyclic order, so effects can rely on
// "four vertices per quad".
#include <vector>

#include "engine/ui/ui_vertex.hpp"

namespace engine {

class UIMesh {
public:
    std::vector<UIVertex> vertices;
    std::vector<int> indices;  // triangles

    void clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return vertices.empty(); }
    int addVertex(const UIVertex& v);
    void addTriangle(int a, int b, int c);
    // Four corners in cyclic order; triangles (0, 1, 2) and (2, 3, 0).
    void addQuad(const UIVertex& a, const UIVertex& b, const UIVertex& c, const UIVertex& d);
    // An axis-aligned rectangle, corners bottom-left, top-left, top-right, bottom-right, with
    // the texture coordinates of its bottom-left and top-right corners (v grows downwards).
    void addRect(Rect r, Color32 color, Vec2 uvBottomLeft = {0, 1}, Vec2 uvTopRight = {1, 0});
    // Indices valid for the vertex count; else rebuilt as quads (an effect changed the count).
    void repairIndices();
};

}  // namespace engine
