#pragma once
// A two-colour gradient along m_angle drawn across every character of a text separately,
// whatever its place in the text: the text's mesh must hold four vertices per character.
#include <vector>

#include "toolkit/ui/UIGradientEffect.hpp"

namespace toolkit {

class UITextGradient : public UIGradientEffect {
public:
    engine::Color m_color1 = engine::Color::white();  // at gradient position 1
    engine::Color m_color2 = engine::Color::white();  // at gradient position 0
    float m_angle = 0;                                // degrees, -180 to 180

    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;
};

}  // namespace toolkit
