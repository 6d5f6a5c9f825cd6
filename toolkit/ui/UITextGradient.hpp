#pragma once
// A two-colour gradient along m_angle drawn across every character of a text separately,
// whatever its place in the text: the text's mesh must hold four vertices per character.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/mesh_effect.hpp"

namespace toolkit {

class UITextGradient : public engine::MeshEffect {
public:
    engine::Color m_color1 = engine::Color::white();  // at gradient position 1
    engine::Color m_color2 = engine::Color::white();  // at gradient position 0
    float m_angle = 0;                                // degrees, -180 to 180

    // Rewrites the vertex colours at each rebuild of the graphic; a disabled effect leaves them.
    void ModifyMesh(std::vector<engine::UIVertex>& vertices);
    void modifyMesh(std::vector<engine::UIVertex>& vertices) override { ModifyMesh(vertices); }

private:
    bool warned_ = false;  // the misfit is logged once, not at every rebuild
};

}  // namespace toolkit
