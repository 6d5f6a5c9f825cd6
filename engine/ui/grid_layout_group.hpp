#pragma once
// GridLayoutGroup: places the laid-out children in cells of one size, filling rows (or columns)
// from a start corner. The column (or row) count is fixed or follows from the rect's size.
#include "engine/ui/layout_group.hpp"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 s);
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 s);
    Corner startCorner() const { return startCorner_; }
    void setStartCorner(Corner c);
    Axis startAxis() const { return startAxis_; }
    void setStartAxis(Axis a);
    Constraint constraint() const { return constraint_; }
    void setConstraint(Constraint c);
    int constraintCount() const { return constraintCount_; }
    void setConstraintCount(int n);  // at least 1

    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override;
    void setLayoutHorizontal() override { setCellsAlongAxis(0); }
    void setLayoutVertical() override { setCellsAlongAxis(1); }

private:
    void setCellsAlongAxis(int axis);

    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
