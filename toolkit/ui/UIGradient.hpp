#pragma once
// A two-colour gradient over a graphic's rectangle along m_angle: at 0 from m_color2 at the
// bottom edge to m_color1 at the top, at 90 from the left edge to the right. Each vertex's own
// colour is multiplied by the gradient's. With m_ignoreRatio off the direction is corrected for
// the rectangle's aspect ratio.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/mesh_effect.hpp"

namespace toolkit {

class UIGradient : public engine::MeshEffect {
public:
    engine::Color m_color1 = engine::Color::white();  // at gradient position 1
    engine::Color m_color2 = engine::Color::white();  // at gradient position 0
    float m_angle = 0;                                // degrees, -180 to 180
    bool m_ignoreRatio = true;

    // Rewrites the vertex colours at each rebuild of the graphic; a disabled effect leaves them.
    void ModifyMesh(std::vector<engine::UIVertex>& vertices);
    void modifyMesh(std::vector<engine::UIVertex>& vertices) override { ModifyMesh(vertices); }

private:
    bool warned_ = false;  // the misfit is logged once, not at every rebuild
};

}  // namespace toolkit
