#pragma once
// The frame the four gradient effects share: the interface library's rebuild callback hands the
// vertex list to ModifyMesh, which recolours it (a disabled effect leaves it alone). A misfit
// (a rect without area, a text mesh not of quads) is logged once per effect, not per rebuild.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/mesh_effect.hpp"

namespace toolkit {

class UIGradientEffect : public engine::MeshEffect {
public:
    virtual void ModifyMesh(std::vector<engine::UIVertex>& vertices) = 0;
    void modifyMesh(std::vector<engine::UIVertex>& vertices) override { ModifyMesh(vertices); }

protected:
    bool warned_ = false;
};

}  // namespace toolkit
