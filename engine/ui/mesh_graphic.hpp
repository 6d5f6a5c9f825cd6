#pragma once
// MeshGraphic: an interface graphic that draws a mesh given in code (charts, custom shapes)
// instead of its rect. Positions are in the object's local rect space, like every graphic's
// vertices; it goes through the canvas as any graphic does (masks, groups, effects, order).
// A vertex's colour is its own (white when the mesh has none) times the graphic's colour and,
// when the material's shader tints, the material's colour.
#include <memory>

#include "engine/render/draw_list.hpp"
#include "engine/render/mesh.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

class MeshGraphic : public Graphic {
public:
    // A copy is kept; the graphic rebuilds. A mesh with a broken triangle draws nothing.
    void setMesh(const Mesh& mesh);
    const Mesh& sourceMesh() const { return mesh_; }

    void setTexture(TextureRef texture);
    void setMaterial(std::shared_ptr<Material> material, TextureRef texture);
    TextureRef mainTexture() const override { return texture_; }

protected:
    void populateMesh(UIMesh& mesh) override;

private:
    Mesh mesh_;
    TextureRef texture_;
};

}  // namespace engine
