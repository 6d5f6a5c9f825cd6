#include "toolkit/ui/UIGradient.hpp"

#include "toolkit/ui/UIGradientUtils.hpp"

namespace toolkit {

void UIGradient::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
    if (!enabled()) return;
    const engine::Rect r = UIGradientUtils::EffectRect(*this, warned_);
    if (!UIGradientUtils::HasArea(r)) return;
    engine::Vec2 dir = UIGradientUtils::RotationDir(m_angle);
    if (!m_ignoreRatio) dir = UIGradientUtils::CompensateAspectRatio(r, dir);
    const UIGradientUtils::Matrix2x3 M = UIGradientUtils::LocalPositionMatrix(r, dir);
    UIGradientUtils::TintEach(vertices, [&](std::size_t, const engine::UIVertex& v) {
        const float t = UIGradientUtils::Clamp01((M * v.position.xy()).y);
        return m_color2 + (m_color1 - m_color2) * t;
    });
}

}  // namespace toolkit
