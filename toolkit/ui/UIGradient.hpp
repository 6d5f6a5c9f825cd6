#pragma once
// A two-colour gradient over a graphic's rectangle along m_angle: at 0 from m_color2 at the
// bottom edge to m_color1 at the top, at 90 from the left edge to the right. Each vertex's own
// colour is multiplied by the gradient's. With m_ignoreRatio off the direction is corrected for
// the rectangle's aspect ratio.
#include <vector>

#include "toolkit/ui/UIGradientEffect.hpp"

namespace toolkit {

class UIGradient : public UIGradientEffect {
public:
    engine::Color m_color1 = engine::Color::white();  // at gradient position 1
    engine::Color m_color2 = engine::Color::white();  // at gradient position 0
    float m_angle = 0;                                // degrees, -180 to 180
    bool m_ignoreRatio = true;

    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;
};

}  // namespace toolkit
