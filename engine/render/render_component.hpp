#pragma once
// RenderComponent: what sprite, line and mesh renderers share: sorting (layer, then order, then
// hierarchy), and a material shared with others until material() asks for an own copy.
#include <memory>

#include "engine/core/behaviour.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/material.hpp"

namespace engine {

class RenderComponent : public Behaviour, public Drawable {
public:
    int sortingLayer() const { return layer_; }
    void setSortingLayer(int layer) { assignChanged(layer_, layer); }
    int sortingOrder() const { return order_; }
    void setSortingOrder(int order) { assignChanged(order_, order); }

    // Null: the default "Sprites/Default" material.
    const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    void setSharedMaterial(std::shared_ptr<Material> m) {
        shared_ = std::move(m);
        ownsMaterial_ = false;
        markSceneChanged();
    }
    // This renderer's own material: a copy of the shared one made on first access, so editing
    // it changes no other renderer. Asking for it counts as a change to what is drawn.
    Material& material();
    // Uses `m` as this renderer's own material (no copy).
    void setMaterial(std::shared_ptr<Material> m) {
        shared_ = std::move(m);
        ownsMaterial_ = shared_ != nullptr;
        markSceneChanged();
    }
    // The material drawing uses.
    const Material& drawMaterial() const;

protected:
    // A command with this renderer's material, layer and order.
    DrawCommand command() const;

private:
    std::shared_ptr<Material> shared_;
    bool ownsMaterial_ = false;
    int layer_ = 0;
    int order_ = 0;
};

}  // namespace engine
