#pragma once
// A gradient between four corner colours of a graphic's rectangle, multiplied into each
// vertex's colour; vertices outside the rectangle get an extrapolated colour.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/mesh_effect.hpp"

namespace toolkit {

class UICornersGradient : public engine::MeshEffect {
public:
    engine::Color m_topLeftColor = engine::Color::white();
    engine::Color m_topRightColor = engine::Color::white();
    engine::Color m_bottomRightColor = engine::Color::white();
    engine::Color m_bottomLeftColor = engine::Color::white();

    // Rewrites the vertex colours at each rebuild of the graphic; a disabled effect leaves them.
    void ModifyMesh(std::vector<engine::UIVertex>& vertices);
    void modifyMesh(std::vector<engine::UIVertex>& vertices) override { ModifyMesh(vertices); }

private:
    bool warned_ = false;  // the misfit is logged once, not at every rebuild
};

}  // namespace toolkit
