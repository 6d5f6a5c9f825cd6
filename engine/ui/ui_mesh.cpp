/*
 * Appends vertices and triangles to a mesh and rebuilds the index list when it no longer fits the
 * vertices.
 */
#include "engine/ui/ui_mesh.hpp"

namespace engine {

int UIMesh::addVertex(const UIVertex& v) {
    vertices.push_back(v);
    return static_cast<int>(vertices.size()) - 1;
}

void UIMesh::addTriangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void UIMesh::addQuad(const UIVertex& a, const UIVertex& b, const UIVertex& c, const UIVertex& d) {
    // The other corners follow directly, so they are i + 1 to i + 3.
    int i = addVertex(a);
    addVertex(b);
    addVertex(c);
    addVertex(d);
    addTriangle(i, i + 1, i + 2);
    addTriangle(i + 2, i + 3, i);
}

void UIMesh::addRect(Rect r, Color32 color, Vec2 uv0, Vec2 uv1) {
    UIVertex v;
    v.color = color;
    UIVertex bl = v, tl = v, tr = v, br = v;
    bl.position = {r.xMin(), r.yMin()};
    tl.position = {r.xMin(), r.yMax()};
    tr.position = {r.xMax(), r.yMax()};
    br.position = {r.xMax(), r.yMin()};
    bl.setUv(uv0);
    tl.setUv({uv0.x, uv1.y});
    tr.setUv(uv1);
    br.setUv({uv1.x, uv0.y});
    addQuad(bl, tl, tr, br);
}

// Keeps the indices if they form whole triangles, are all in range and are not missing while
// vertices exist. Otherwise 8 vertices give 0 1 2, 2 3 0, 4 5 6, 6 7 4; one to three left over get
// no triangle.
void UIMesh::repairIndices() {
    const int n = static_cast<int>(vertices.size());
    bool ok = indices.size() % 3 == 0;
    for (int i : indices)
        if (i < 0 || i >= n) ok = false;
    if (ok && !(indices.empty() && n > 0)) return;
    indices.clear();
    for (int q = 0; q + 3 < n; q += 4) {
        addTriangle(q, q + 1, q + 2);
        addTriangle(q + 2, q + 3, q);
    }
}

}  // namespace engine
