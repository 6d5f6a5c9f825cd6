#pragma once
// A gradient between four corner colours of a graphic's rectangle, multiplied into each
// vertex's colour; vertices outside the rectangle get an extrapolated colour.
#include <vector>

#include "toolkit/ui/UIGradientEffect.hpp"

namespace toolkit {

class UICornersGradient : public UIGradientEffect {
public:
    engine::Color m_topLeftColor = engine::Color::white();
    engine::Color m_topRightColor = engine::Color::white();
    engine::Color m_bottomRightColor = engine::Color::white();
    engine::Color m_bottomLeftColor = engine::Color::white();

    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;
};

}  // namespace toolkit
