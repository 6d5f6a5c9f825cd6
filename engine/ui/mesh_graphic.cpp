#include "engine/ui/mesh_graphic.hpp"

#include "engine/core/log.hpp"
#include "engine/render/material.hpp"

namespace engine {

void MeshGraphic::setMesh(const Mesh& mesh) {
    mesh_ = mesh;
    setVerticesDirty();
}

void MeshGraphic::setTexture(TextureRef texture) {
    texture_ = std::move(texture);
    setVerticesDirty();
}

void MeshGraphic::setMaterial(std::shared_ptr<Material> material, TextureRef texture) {
    Graphic::setMaterial(std::move(material));
    setTexture(std::move(texture));
}

void MeshGraphic::populateMesh(UIMesh& out) {
    if (mesh_.triangles.empty()) return;
    if (!mesh_.valid()) {
        Log::warning("MeshGraphic: the mesh has an index out of range or a broken triangle", objectName());
        return;
    }
    Color tint = color();
    if (const auto& m = material(); m && m->shader().tints()) tint = tint * m->color();
    out.vertices.resize(mesh_.vertices.size());
    for (std::size_t i = 0; i < mesh_.vertices.size(); ++i) {
        UIVertex& v = out.vertices[i];
        v.position = mesh_.vertices[i];
        const Color32 c = i < mesh_.colors.size() ? mesh_.colors[i] : Color32{};
        v.color = toColor32(toColor(c) * tint);
        if (i < mesh_.uv.size()) v.setUv(mesh_.uv[i]);
    }
    out.indices = mesh_.triangles;
}

}  // namespace engine
