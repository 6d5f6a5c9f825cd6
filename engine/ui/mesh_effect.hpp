#pragma once
// MeshEffect: a component beside a Graphic that rewrites the graphic's vertex list at every
// mesh rebuild (gradients, outlines). Only enabled effects run, in component order.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/ui/ui_vertex.hpp"

namespace engine {

class Graphic;

class MeshEffect : public Behaviour {
public:
    virtual void modifyMesh(std::vector<UIVertex>& vertices) = 0;

    // The graphic on the same object; empty when there is none.
    Handle<Graphic> graphic() const;

    void onEnable() override;
    void onDisable() override;
    // Call after changing a setting so the graphic rebuilds.
    void setGraphicDirty();
};

}  // namespace engine
