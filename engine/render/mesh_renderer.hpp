#pragma once
// MeshRenderer: draws a Mesh at its object's transform, with an optional texture; vertex
// colours are multiplied by the renderer's colour and its material's.
#include <memory>

#include "engine/render/mesh.hpp"
#include "engine/render/render_component.hpp"

namespace engine {

class MeshRenderer : public RenderComponent {
public:
    // A mesh edited in place is drawn again after markSceneChanged().
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> m) {
        mesh_ = std::move(m);
        markSceneChanged();
    }
    const TextureRef& texture() const { return texture_; }
    void setTexture(TextureRef t) { assignChanged(texture_, std::move(t)); }
    Color color() const { return color_; }
    void setColor(Color c) { assignChanged(color_, c); }

    void collectDraw(DrawList& list) override;

private:
    std::shared_ptr<Mesh> mesh_;
    TextureRef texture_;
    Color color_ = Color::white();
};

}  // namespace engine
