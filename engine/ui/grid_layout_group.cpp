/*
 * Sizes and places children in a uniform grid, in two stages. The input methods report the space
 * the grid needs from the child count, cell size and constraint; then the horizontal layout pass
 * only sizes the children, and the vertical pass counts columns and rows from the rect and sets
 * both coordinates. A flexible grid derives its height from the rect's current width, so that
 * width must be settled before calculateLayoutInputVertical runs. The setters mark the layout
 * dirty only when a value really changes.
 */
#include "engine/ui/grid_layout_group.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

void GridLayoutGroup::setCellSize(Vec2 s) {
    if (s == cellSize_) return;
    cellSize_ = s;
    setDirty();
}

void GridLayoutGroup::setSpacing(Vec2 s) {
    if (s == spacing_) return;
    spacing_ = s;
    setDirty();
}

void GridLayoutGroup::setStartCorner(Corner c) {
    if (c == startCorner_) return;
    startCorner_ = c;
    setDirty();
}

void GridLayoutGroup::setStartAxis(Axis a) {
    if (a == startAxis_) return;
    startAxis_ = a;
    setDirty();
}

void GridLayoutGroup::setConstraint(Constraint c) {
    if (c == constraint_) return;
    constraint_ = c;
    setDirty();
}

// Clamped before the comparison, so the count can serve as a divisor in the passes below, and
// passing 0 when it is already 1 changes nothing.
void GridLayoutGroup::setConstraintCount(int n) {
    n = std::max(1, n);
    if (n == constraintCount_) return;
    constraintCount_ = n;
    setDirty();
}

void GridLayoutGroup::calculateLayoutInputHorizontal() {
    LayoutGroup::calculateLayoutInputHorizontal();
    const float n = static_cast<float>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Division rounded up; the 0.001 keeps float error from adding a column to an exact
        // result. With 3 rows, 6 children give 2 columns and 7 give 3.
        minColumns = preferredColumns = static_cast<int>(std::ceil(n / static_cast<float>(constraintCount_) - 0.001f));
    } else {
        // A flexible grid can shrink to one column but prefers a roughly square block: 10 children
        // give ceil(3.16) = 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(n)));
    }
    const float pad = static_cast<float>(padding().horizontal());
    // Each column counts a cell and a gap, then one gap is taken back because none follows the
    // last column: 3 columns of 100 with spacing 10 and no padding need 330 - 10 = 320.
    setLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::calculateLayoutInputVertical() {
    const int n = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(constraintCount_) - 0.001f));
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        float width = rect().rect().width;
        // Columns that fit the current width. Spacing is added once since the last column needs no
        // gap: width 320 without padding, cells of 100 and spacing 10 give floor(330.001 / 110) =
        // 3, and the 0.001 keeps such an exact fit from rounding down to 2.
        int cellCountX = std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding().horizontal()) + spacing_.x + 0.001f) /
                                                                  (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cellCountX)));
    }
    float space = static_cast<float>(padding().vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    setLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::setCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    const int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes on the horizontal pass, positions on the vertical one (which knows the rows).
        for (auto& child : children) {
            // With both anchors on one point, the size delta is the cell's size itself and does
            // not vary with the parent's.
            child->setAnchors({0, 1}, {0, 1});
            child->setSizeDelta(cellSize_);
        }
        return;
    }
    const Vec2 size = rect().rect().size();
    auto fit = [](float space, float pad, float cell, float gap) {
        // Cells that take no room fit without limit, and the division is avoided; the clamps below
        // bring the count down to what the children use.
        if (cell + gap <= 0) return INT_MAX;
        return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
    };
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        cellCountX = fit(size.x, static_cast<float>(padding().horizontal()), cellSize_.x, spacing_.x);
        cellCountY = fit(size.y, static_cast<float>(padding().vertical()), cellSize_.y, spacing_.y);
    }
    // The declaration order of Corner matters here: the remainder by 2 selects the right side and
    // the quotient the lower side, so LowerLeft, value 2, gives 0 and 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    auto ceilDiv = [](int a, int b) { return b <= 0 ? 1 : a / b + (a % b != 0 ? 1 : 0); };
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Only the cells in use are aligned: 2 children where 5 columns fit give actualX = 2, so
        // the start offset is worked out for two columns. The inner max keeps the clamp range
        // valid when there are no children.
        actualX = std::clamp(cellCountX, 1, std::max(1, n));
        actualY = std::clamp(cellCountY, 1, std::max(1, ceilDiv(n, cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, n));
        actualX = std::clamp(cellCountX, 1, std::max(1, ceilDiv(n, cellsPerMainAxis)));
    }
    const Vec2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                        static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    const Vec2 start{getStartOffset(0, required.x), getStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis_ == Axis::Horizontal) {
            // The index runs along the start axis first: with 3 cells per row, child 4 goes to
            // column 1, row 1.
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the index within the used block, so of 3 columns, column 0 becomes 2 and filling
        // starts at the far side.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        setChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px), cellSize_.x);
        setChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py), cellSize_.y);
    }
}

}  // namespace engine
