#include "toolkit/ui/Sc_FlexibleGridLayout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/rect_transform.hpp"

namespace toolkit {
namespace {

// ceil(n / d) with the quotient in single precision; a divisor below 1 counts as 1 so that
// no count below 1 divides.
int ceilDiv(int n, int d) {
    float q = static_cast<float>(n) / static_cast<float>(std::max(d, 1));
    return static_cast<int>(std::ceil(q));
}

// The size of one of `count` cells sharing `total` with their gaps and the padding; never
// negative, so that a crowded group does not turn cells inside out.
float fittedSize(float total, int count, float spacing, float before, float after) {
    float c = static_cast<float>(std::max(count, 1));
    float size = total / c - (spacing / c) * (c - 1) - before / c - after / c;
    return std::max(size, 0.0f);
}

}  // namespace

void Sc_FlexibleGridLayout::calculateLayoutInputHorizontal() {
    LayoutGroup::calculateLayoutInputHorizontal();

    int n = gameObject().childCount();
    if (static_cast<int>(_FitType) <= static_cast<int>(FitType::Height)) {
        _FitX = true;
        _FitY = true;
        int k = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        _Rows = k;
        _Columns = k;
    }
    if (_FitType == FitType::FixedColumns || _FitType == FitType::Width) _Rows = ceilDiv(n, _Columns);
    if (_FitType == FitType::Height || _FitType == FitType::FixedRows) _Columns = ceilDiv(n, _Rows);

    engine::Vec2 size = rect().rect().size();
    int c = _Columns;
    int r = _Rows;
    const auto& pad = padding();
    if (_FitX)
        _CellSize.x = fittedSize(size.x, c, _Spacing.x, static_cast<float>(pad.left), static_cast<float>(pad.right));
    if (_FitY)
        _CellSize.y = fittedSize(size.y, r, _Spacing.y, static_cast<float>(pad.top), static_cast<float>(pad.bottom));

    // A count below 1 (no children, or a scene value out of range) places by one column.
    int columns = std::max(c, 1);
    const auto& children = rectChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        int k = static_cast<int>(i);
        int column = k % columns;
        int row = k / columns;
        float x = _CellSize.x * static_cast<float>(column) + _Spacing.x * static_cast<float>(column) +
                  static_cast<float>(pad.left);
        float y = _CellSize.y * static_cast<float>(row) + _Spacing.y * static_cast<float>(row) +
                  static_cast<float>(pad.top);
        setChildAlongAxis(*children[i], 0, x, _CellSize.x);
        setChildAlongAxis(*children[i], 1, y, _CellSize.y);
    }
}

}  // namespace toolkit
