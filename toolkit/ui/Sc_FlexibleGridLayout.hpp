#pragma once
// A layout group that arranges its children in rows and columns, deriving the counts from the
// number of children or taking one as fixed, and optionally stretching the cells to fill its
// rect. The board's cell panel carries one; the level manager writes _Columns.
//   auto grid = panel->addComponent<toolkit::Sc_FlexibleGridLayout>();
//   grid->_FitType = toolkit::Sc_FlexibleGridLayout::FitType::FixedColumns;
//   grid->_Columns = 10; grid->_FitX = grid->_FitY = true;
#include <string>

#include "engine/core/math.hpp"
#include "engine/ui/layout_group.hpp"
#include "toolkit/core/I_UIidentifier.hpp"

namespace toolkit {

class Sc_FlexibleGridLayout : public engine::LayoutGroup, public I_UIidentifier {
public:
    enum class FitType : int { Uniform = 0, Width = 1, Height = 2, FixedRows = 3, FixedColumns = 4 };

    // Scene values; the counts, cell size and fit flags are also written by the layout pass.
    std::string ID;
    FitType _FitType = FitType::Uniform;
    int _Rows = 0;
    int _Columns = 0;
    engine::Vec2 _CellSize{0, 0};
    engine::Vec2 _Spacing{0, 0};
    bool _FitX = false;
    bool _FitY = false;

    std::string Identifier() const override { return ID; }

    // Does all the work: counts, cell size and every laid-out child's place.
    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override {}
    void setLayoutHorizontal() override {}
    void setLayoutVertical() override {}

    // The group asks no size of an enclosing layout.
    float minWidth() const override { return 0; }
    float preferredWidth() const override { return 0; }
    float flexibleWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return 0; }
    float flexibleHeight() const override { return 0; }
};

}  // namespace toolkit
