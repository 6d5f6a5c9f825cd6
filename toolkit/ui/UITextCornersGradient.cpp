#include "toolkit/ui/UITextCornersGradient.hpp"

#include "toolkit/ui/UIGradientUtils.hpp"

namespace toolkit {

void UITextCornersGradient::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
    if (!enabled() || !UIGradientUtils::FourPerCharacter(*this, vertices, warned_)) return;
    engine::Color corner[4];
    for (int k = 0; k < 4; ++k)
        corner[k] = UIGradientUtils::Bilerp(m_bottomLeftColor, m_bottomRightColor, m_topLeftColor, m_topRightColor,
                                            UIGradientUtils::VerticePositions()[k]);
    UIGradientUtils::TintEach(vertices, [&](std::size_t i, const engine::UIVertex&) { return corner[i % 4]; });
}

}  // namespace toolkit
