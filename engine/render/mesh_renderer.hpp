#pragma once
// MeshRenderer: draws a Mesh at its object's transform, with an optional texture; vertex
// colours are multiplied by the renderer's colour and its material's.
#include <utility>

#include "engine/render/mesh.hpp"
#include "engine/render/render_component.hpp"

namespace engine {

class MeshRenderer : public RenderComponent {
public:
    // The renderer keeps its own mesh, so that every change of it redraws: a new mesh that
    // differs, or an edit in place through editMesh.
    const Mesh& mesh() const { return mesh_; }
    void setMesh(Mesh m) { assignChanged(mesh_, std::move(m)); }
    template <class Edit>
    void editMesh(Edit&& edit) {
        std::forward<Edit>(edit)(mesh_);
        markSceneChanged();
    }
    const TextureRef& texture() const { return texture_; }
    void setTexture(TextureRef t) { assignChanged(texture_, std::move(t)); }
    Color color() const { return color_; }
    void setColor(Color c) { assignChanged(color_, c); }

    void collectDraw(DrawList& list) override;

private:
    Mesh mesh_;
    TextureRef texture_;
    Color color_ = Color::white();
};

}  // namespace engine
