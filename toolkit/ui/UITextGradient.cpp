#include "toolkit/ui/UITextGradient.hpp"

#include "toolkit/ui/UIGradientUtils.hpp"

namespace toolkit {

void UITextGradient::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
    if (!enabled() || !UIGradientUtils::FourPerCharacter(*this, vertices, warned_)) return;
    const UIGradientUtils::Matrix2x3 M = UIGradientUtils::LocalPositionMatrix({0, 0, 1, 1}, UIGradientUtils::RotationDir(m_angle));
    // One colour per corner of a character, the same for every character.
    engine::Color corner[4];
    for (int k = 0; k < 4; ++k) {
        const float t = UIGradientUtils::Clamp01((M * UIGradientUtils::VerticePositions()[k]).y);
        corner[k] = m_color2 + (m_color1 - m_color2) * t;
    }
    UIGradientUtils::TintEach(vertices, [&](std::size_t i, const engine::UIVertex&) { return corner[i % 4]; });
}

}  // namespace toolkit
