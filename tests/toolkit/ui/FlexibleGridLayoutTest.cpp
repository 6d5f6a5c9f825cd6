/*
 * Checks how a grid layout derives its row and column counts and cell size from a fit type, the
 * number of children, spacing and padding, and where it then puts each child. A test builds a
 * panel with make, adjusts the grid's fields, runs one frame through layout and reads the results.
 * The grid writes the derived counts and sizes back into its own fields, so these are both input
 * and output. Child positions are converted to offsets from the panel's top-left corner, with top
 * growing downwards, so they can be compared with plain row and column arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiKitFixture.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/ui/rect_offset.hpp"
#include "toolkit/ui/Sc_FlexibleGridLayout.hpp"

using engine::GameObject;
using engine::Handle;
using Fit = toolkit::Sc_FlexibleGridLayout::FitType;

namespace {

// top is measured downwards from the panel's upper edge, unlike anchoredPosition, whose y grows
// upwards.
struct Place {
    float left, top, width, height;
};

// A child's rect relative to the group's top-left corner.
Place placeOf(const engine::RectTransform& rt) {
    // The anchored position locates the pivot, so the part of the size left of it and above it is
    // taken off. A 100 by 100 cell with pivot (0.5, 0.5) at (50, -50) gives left 50 - 50 = 0 and
    // top 50 - 50 = 0.
    engine::Vec2 s = rt.sizeDelta(), p = rt.pivot(), a = rt.anchoredPosition();
    return {a.x - s.x * p.x, -a.y - s.y * (1 - p.y), s.x, s.y};
}

class FlexibleGridLayoutTest : public tkuitest::UiKitFixture {
protected:
    void make(engine::Vec2 size, int children, Fit fit, int rows = 0, int columns = 0) {
        build([=, this] {
            auto panel = GameObject::createUI("Cells");
            panel->rectTransform()->setSizeDelta(size);
            // Tests call make repeatedly in a loop, so the handles of the previous case must go or
            // cell(0) would still mean an old child.
            cells.clear();
            for (int i = 0; i < children; ++i) cells.push_back(GameObject::createUI("Cell", panel));
            grid = panel->addComponent<toolkit::Sc_FlexibleGridLayout>();
            grid->_FitType = fit;
            grid->_Rows = rows;
            grid->_Columns = columns;
        });
    }
    // The layout runs as part of a frame, so changed fields have no effect on the cells until this
    // is called.
    void layout() { engine.frame(); }
    Place cell(int i) const { return placeOf(*cells[static_cast<std::size_t>(i)]->rectTransform()); }

    Handle<toolkit::Sc_FlexibleGridLayout> grid;
    std::vector<Handle<GameObject>> cells;
};

// Ten children need the square root of 10 rounded up, which is 4, for the leading count. Uniform
// uses 4 for both, Width keeps 4 columns and needs 10 / 4 rounded up = 3 rows, and Height swaps
// the two. The probe is a child index: 9 in a grid of 4 columns is row 9 / 4 = 2, column 9 % 4 =
// 1.
TEST_F(FlexibleGridLayoutTest, FitTypesDeriveCountsAndPlaceByColumns) {
    struct Case {
        const char* name;
        Fit fit;
        int children, rowsIn, columnsIn;
        int rows, columns;
        int probe, probeRow, probeColumn;
    };
    const Case cases[] = {
        {"uniform 10", Fit::Uniform, 10, 0, 0, 4, 4, 9, 2, 1},
        {"width 10", Fit::Width, 10, 0, 0, 3, 4, 9, 2, 1},
        {"height 10", Fit::Height, 10, 0, 0, 4, 3, 9, 3, 0},
        {"fixed rows 2", Fit::FixedRows, 10, 2, 0, 2, 5, 7, 1, 2},
        {"fixed columns 7 of 49", Fit::FixedColumns, 49, 0, 7, 7, 7, 8, 1, 1},
        {"fixed columns 5 of 23", Fit::FixedColumns, 23, 0, 5, 5, 5, 22, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make({1200, 1200}, c.children, c.fit, c.rowsIn, c.columnsIn);
        // The fixed types don't switch fitting on by themselves, so the test does. The comparison
        // relies on FixedRows and FixedColumns standing after the other fit types in the enum.
        if (c.fit >= Fit::FixedRows) grid->_FitX = grid->_FitY = true;
        layout();
        EXPECT_EQ(grid->_Rows, c.rows);
        EXPECT_EQ(grid->_Columns, c.columns);
        // With no spacing or padding, the 1200 by 1200 panel is simply divided by the expected
        // counts.
        float w = 1200.0f / static_cast<float>(c.columns), h = 1200.0f / static_cast<float>(c.rows);
        EXPECT_FLOAT_EQ(grid->_CellSize.x, w);
        EXPECT_FLOAT_EQ(grid->_CellSize.y, h);
        Place p = cell(c.probe);
        EXPECT_FLOAT_EQ(p.left, w * static_cast<float>(c.probeColumn));
        EXPECT_FLOAT_EQ(p.top, h * static_cast<float>(c.probeRow));
        EXPECT_FLOAT_EQ(p.width, w);
        EXPECT_FLOAT_EQ(p.height, h);
    }
}

TEST_F(FlexibleGridLayoutTest, TenFixedColumnsOfAHundredCellsFillA1080WideRectWithSpacingAndPadding) {
    make({1080, 1620}, 100, Fit::FixedColumns, 0, 10);
    grid->_FitX = grid->_FitY = true;
    grid->_Spacing = {5, 10};
    grid->setPadding(engine::RectOffset{10, 20, 30, 40});
    layout();
    EXPECT_EQ(grid->_Rows, 10);
    // 1080 = 10 cells + 9 gaps of 5 + 10 left + 20 right.
    EXPECT_FLOAT_EQ(grid->_CellSize.x, 100.5f);
    // 1620 = 10 cells + 9 gaps of 10 + 30 top + 40 bottom.
    EXPECT_FLOAT_EQ(grid->_CellSize.y, 146);
    // With ten columns, index 15 is row 1, column 5. Five steps of 100.5 + 5 after the left
    // padding give left 537.5, and one step of 146 + 10 after the top padding gives top 186.
    Place first = cell(0), sixth = cell(15), last = cell(99);
    EXPECT_FLOAT_EQ(first.left, 10);
    EXPECT_FLOAT_EQ(first.top, 30);
    EXPECT_FLOAT_EQ(sixth.left, 10 + 5 * (100.5f + 5));
    EXPECT_FLOAT_EQ(sixth.top, 30 + 146 + 10);
    // The last cell must end exactly where the right and bottom padding begin, at 1060 and 1580;
    // an extra gap after the last cell would shift both.
    EXPECT_FLOAT_EQ(last.left + last.width, 1080 - 20);
    EXPECT_FLOAT_EQ(last.top + last.height, 1620 - 40);
}

TEST_F(FlexibleGridLayoutTest, SevenColumnsWithSpacingFillExactly700) {
    make({700, 100}, 7, Fit::FixedColumns, 0, 7);
    grid->_FitX = true;
    grid->_CellSize = {0, 33};
    grid->_Spacing = {10, 0};
    layout();
    // Six gaps of 10 leave 640 for seven cells, about 91.428 each. That is no exact float, hence
    // the tolerance here and at the right edge.
    EXPECT_NEAR(grid->_CellSize.x, 91.428f, 1e-3f);
    EXPECT_FLOAT_EQ(grid->_CellSize.y, 33);  // not fitted: the scene's height stands
    EXPECT_NEAR(cell(6).left + cell(6).width, 700, 1e-3f);
}

TEST_F(FlexibleGridLayoutTest, FitFlagsStayAfterSwitchingToAFixedType) {
    make({400, 400}, 4, Fit::Uniform);
    layout();
    // Nothing in the test sets these flags: the Uniform pass turns them on, and the later switch
    // must not clear them.
    EXPECT_TRUE(grid->_FitX);
    EXPECT_TRUE(grid->_FitY);
    grid->_FitType = Fit::FixedColumns;
    grid->_Columns = 4;
    // A layout has already run, so the grid is marked for another pass after its fields change.
    grid->setDirty();
    layout();
    EXPECT_TRUE(grid->_FitX);
    EXPECT_EQ(grid->_Rows, 1);
    // Four children in four columns make one row, and 400 / 4 = 100.
    EXPECT_FLOAT_EQ(grid->_CellSize.x, 100);
}

TEST_F(FlexibleGridLayoutTest, InactiveChildCountsButIsNotPlaced) {
    make({300, 300}, 5, Fit::FixedColumns, 0, 2);
    grid->_FitX = grid->_FitY = true;
    // The child is switched off before the first layout, so it never receives a place.
    cells[1]->setActive(false);
    layout();
    EXPECT_EQ(grid->_Rows, 3);  // five children, two columns
    EXPECT_FLOAT_EQ(cell(2).left, 150);  // takes the free place of the inactive one
    EXPECT_FLOAT_EQ(cell(2).top, 0);
    // Two columns of 150 and three rows of 100: the active children 0, 2, 3 and 4 fill the places
    // in order, so child 3 opens the second row.
    EXPECT_FLOAT_EQ(cell(3).left, 0);
    EXPECT_FLOAT_EQ(cell(3).top, 100);
}

// A zero count would lead to a division by zero, and a negative one to cells of negative size;
// each case must still give finite cells within the 500 by 400 panel.
TEST_F(FlexibleGridLayoutTest, EmptyGroupsAndCountsBelowOneStayFiniteAndInsideTheRect) {
    struct Case {
        const char* name;
        Fit fit;
        int children, rowsIn, columnsIn;
    };
    const Case cases[] = {
        {"uniform, no children", Fit::Uniform, 0, 0, 0},
        {"width, no children", Fit::Width, 0, 0, 0},
        {"height, no children", Fit::Height, 0, 0, 0},
        {"fixed columns 0, no children", Fit::FixedColumns, 0, 0, 0},
        {"fixed columns 0", Fit::FixedColumns, 5, 0, 0},
        {"fixed columns -3", Fit::FixedColumns, 5, 0, -3},
        {"fixed rows 0", Fit::FixedRows, 5, 0, 0},
        {"fixed rows -2", Fit::FixedRows, 5, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make({500, 400}, c.children, c.fit, c.rowsIn, c.columnsIn);
        grid->_FitX = grid->_FitY = true;
        layout();
        EXPECT_TRUE(std::isfinite(grid->_CellSize.x));
        EXPECT_TRUE(std::isfinite(grid->_CellSize.y));
        for (int i = 0; i < c.children; ++i) {
            SCOPED_TRACE(i);
            Place p = cell(i);
            EXPECT_GE(p.left, 0);
            EXPECT_GE(p.top, 0);
            // The small tolerance absorbs float rounding when cell widths are added up to the far
            // edge.
            EXPECT_LE(p.left + p.width, 500 + 1e-3f);
            EXPECT_LE(p.top + p.height, 400 + 1e-3f);
        }
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    }
}

}  // namespace
