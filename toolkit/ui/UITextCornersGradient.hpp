#pragma once
// Four corner colours given to every character of a text: a character's top-left vertex takes
// m_topLeftColor, and so on. The text's mesh must hold four vertices per character.
#include <vector>

#include "toolkit/ui/UIGradientEffect.hpp"

namespace toolkit {

class UITextCornersGradient : public UIGradientEffect {
public:
    engine::Color m_topLeftColor = engine::Color::white();
    engine::Color m_topRightColor = engine::Color::white();
    engine::Color m_bottomRightColor = engine::Color::white();
    engine::Color m_bottomLeftColor = engine::Color::white();

    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;
};

}  // namespace toolkit
