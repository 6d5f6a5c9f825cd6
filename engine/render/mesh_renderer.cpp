#include "engine/render/mesh_renderer.hpp"

#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"

namespace engine {

bool Mesh::valid() const {
    if (triangles.size() % 3 != 0) return false;
    for (int i : triangles)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) return false;
    return true;
}

void MeshRenderer::collectDraw(DrawList& list) {
    if (mesh_.triangles.empty()) return;
    if (!mesh_.valid()) {
        Log::warning("MeshRenderer: the mesh has an index out of range or a broken triangle", objectName());
        return;
    }
    DrawCommand cmd = command();
    const Color tint = toColor(cmd.material->tint(color_));
    const Affine2 m = transform().localToWorld();
    cmd.texture = texture_;
    cmd.vertices.reserve(mesh_.vertices.size());
    for (std::size_t i = 0; i < mesh_.vertices.size(); ++i) {
        const Color32 c = i < mesh_.colors.size() ? mesh_.colors[i] : Color32{};
        const Vec2 uv = i < mesh_.uv.size() ? mesh_.uv[i] : Vec2{};
        cmd.vertices.push_back({m.apply(mesh_.vertices[i].xy()), toColor32(toColor(c) * tint), uv});
    }
    cmd.indices = mesh_.triangles;
    list.add(std::move(cmd));
}

}  // namespace engine
