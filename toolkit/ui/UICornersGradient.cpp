#include "toolkit/ui/UICornersGradient.hpp"

#include "toolkit/ui/UIGradientUtils.hpp"

namespace toolkit {

void UICornersGradient::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
    if (!enabled()) return;
    const engine::Rect r = UIGradientUtils::EffectRect(*this, warned_);
    if (!UIGradientUtils::HasArea(r)) return;
    const UIGradientUtils::Matrix2x3 M = UIGradientUtils::LocalPositionMatrix(r, {1, 0});
    UIGradientUtils::TintEach(vertices, [&](std::size_t, const engine::UIVertex& v) {
        return UIGradientUtils::Bilerp(m_bottomLeftColor, m_bottomRightColor, m_topLeftColor, m_topRightColor,
                                       M * v.position.xy());
    });
}

}  // namespace toolkit
