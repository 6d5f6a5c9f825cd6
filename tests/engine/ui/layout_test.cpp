/*
 * Checks where layout groups put their children and when they do it. Tests build a group, change
 * it or its children, run engine.frame() so that the pending layout pass happens, and then compare
 * positions. placed() converts a child's world corners into distances from its parent's top-left
 * corner, so expected values read like a page, left to right and top to bottom. Until a frame has
 * run, children keep their old places.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "ui_fixture.hpp"

namespace engine::testing {
namespace {

// A child's rect relative to its parent's top-left corner: (left, top, width, height), y down.
struct Placed {
    float left, top, width, height;
};
Placed placed(const Handle<GameObject>& child) {
    RectTransform& parent = *child->parent()->rectTransform();
    const Rect p = parent.rect();
    const auto corners = child->rectTransform()->worldCorners();
    // Corner 1 is the top-left and corner 3 the bottom-right. Taking both into the parent's local
    // space keeps the canvas's own position and scale out of the numbers.
    const Vec2 tl = parent.inverseTransformPoint(corners[1]);
    const Vec2 br = parent.inverseTransformPoint(corners[3]);
    // Local y grows upwards, so the top is measured down from yMax, and the height is the upper y
    // minus the lower.
    return {tl.x - p.xMin(), p.yMax() - tl.y, br.x - tl.x, tl.y - br.y};
}

void expectAt(const Handle<GameObject>& child, float left, float top, float width, float height) {
    SCOPED_TRACE(child->name());
    const Placed p = placed(child);
    EXPECT_NEAR(p.left, left, 1e-3f);
    EXPECT_NEAR(p.top, top, 1e-3f);
    EXPECT_NEAR(p.width, width, 1e-3f);
    EXPECT_NEAR(p.height, height, 1e-3f);
}

class LayoutTest : public UiFixture {
protected:
    Handle<GridLayoutGroup> makeGrid(int children) {
        gridObject = box("Grid", {0, 0}, {400, 400});
        auto grid = gridObject->addComponent<GridLayoutGroup>();
        grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid->setConstraintCount(3);
        grid->setCellSize({100, 100});
        // Cells of 100 with gaps of 10 give the step of 110 that expectCell uses.
        grid->setSpacing({10, 10});
        // The order is left, right, top, bottom, so the first cell starts at (5, 7).
        grid->setPadding({5, 0, 7, 0});
        // The cells start at 10 by 10, a size that the grid must replace with its own cell size.
        for (int i = 0; i < children; ++i) cells.push_back(box("Cell " + std::to_string(i), {0, 0}, {10, 10}, gridObject));
        return grid;
    }
    // Where the k-th laid-out cell of makeGrid's grid goes.
    void expectCell(int cell, int k) { expectAt(cells[cell], 5 + 110.0f * (k % 3), 7 + 110.0f * (k / 3), 100, 100); }

    Handle<GameObject> gridObject;
    std::vector<Handle<GameObject>> cells;
};

TEST_F(LayoutTest, GridPlacesActiveChildrenAndSkipsTheOthers) {
    auto grid = makeGrid(7);
    cells[1]->setActive(false);
    cells[4]->addComponent<LayoutElement>()->setIgnoreLayout(true);
    engine.frame();

    // Inactive and ignored children still count as children; they are only missing from
    // rectChildren().
    EXPECT_EQ(gridObject->childCount(), 7);
    ASSERT_EQ(grid->rectChildren().size(), 5u);
    // Index k is the slot and the value is the cell in it. Cell 5 takes slot 3, the start of the
    // second row, at (5, 117).
    const int order[] = {0, 2, 3, 5, 6};
    for (int k = 0; k < 5; ++k) expectCell(order[k], k);
}

TEST_F(LayoutTest, RebuildIsDeferredUntilBeforeDrawing) {
    makeGrid(4);
    cells[1]->setActive(false);
    engine.frame();
    // With cell 1 inactive, cell 2 moves up into slot 1.
    expectCell(2, 1);

    cells[1]->setActive(true);
    expectCell(2, 1);  // nothing moves until the frame's layout pass
    engine.frame();
    expectCell(1, 1);
    expectCell(2, 2);
    expectCell(3, 3);

    // A new child is placed by the next pass too.
    cells.push_back(box("Late", {0, 0}, {10, 10}, gridObject));
    engine.frame();
    expectCell(4, 4);
}

TEST_F(LayoutTest, ResizingTheGroupRealignsItsChildren) {
    auto grid = makeGrid(3);
    grid->setChildAlignment(TextAnchor::UpperCenter);
    engine.frame();
    // 3 cells and 2 gaps take 320 of 400 (padding 5 on the left): 37.5 spare on each side.
    expectAt(cells[0], 5 + 37.5f, 7, 100, 100);
    // Nothing marks the group by hand here: the change of size alone has to cause the realignment.
    gridObject->rectTransform()->setSizeDelta({600, 400});
    engine.frame();
    // The spare width is now 600 - 5 - 320 = 275, half of it on each side.
    expectAt(cells[0], 5 + 137.5f, 7, 100, 100);
}

// A group written like a game's own grid: it places the children itself in the first pass.
class RowOfSquares : public LayoutGroup {
public:
    void calculateLayoutInputHorizontal() override {
        // Has to run before the loop reads rectChildren(), the list of children that take part.
        LayoutGroup::calculateLayoutInputHorizontal();
        passes.push_back("calcH");
        // Reads the hierarchy, not the layout list, so an inactive child is counted too.
        childCountSeen = rect().childCount();
        float side = rect().rect().height;
        for (std::size_t k = 0; k < rectChildren().size(); ++k) {
            // Squares as high as the row, side by side. Padding is not added, so the first stays
            // at 0 even when padding is set.
            setChildAlongAxis(*rectChildren()[k], 0, side * static_cast<float>(k), side);
            setChildAlongAxis(*rectChildren()[k], 1, 0, side);
        }
    }
    void calculateLayoutInputVertical() override { passes.push_back("calcV"); }
    void setLayoutHorizontal() override { passes.push_back("setH"); }
    void setLayoutVertical() override { passes.push_back("setV"); }
    std::vector<std::string> passes;
    int childCountSeen = -1;
};

TEST_F(LayoutTest, DerivedGroupSeesThePassesOncePerRebuild) {
    auto row = box("Row", {0, 0}, {500, 50});
    auto group = row->addComponent<RowOfSquares>();
    auto a = box("A", {0, 0}, {1, 1}, row);
    auto b = box("B", {0, 0}, {1, 1}, row);
    auto c = box("C", {0, 0}, {1, 1}, row);
    b->setActive(false);
    group->setPadding({1, 1, 1, 1});  // several marks in one frame...
    group->setDirty();
    engine.frame();  // ...one rebuild
    // The horizontal axis is finished before the vertical one starts, so heights may depend on
    // widths that are already set.
    EXPECT_EQ(group->passes, (std::vector<std::string>{"calcH", "setH", "calcV", "setV"}));
    EXPECT_EQ(group->childCountSeen, 3);
    expectAt(a, 0, 0, 50, 50);
    // C is the third child but the second one laid out, so k = 1 puts it at 50.
    expectAt(c, 50, 0, 50, 50);
    group->passes.clear();
    engine.frame();
    EXPECT_TRUE(group->passes.empty());  // nothing changed, nothing rebuilt
}

TEST_F(LayoutTest, ContentSizeFitterGrowsAGridToItsRows) {
    auto grid = makeGrid(10);
    // Left and top stay 5 and 7, so expectCell still holds for this grid.
    grid->setPadding({5, 5, 7, 3});
    auto fitter = gridObject->addComponent<ContentSizeFitter>();
    fitter->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    gridObject->rectTransform()->setPivot({0.5f, 1});  // grows downwards from its top edge
    engine.frame();
    // 4 rows of 100 with 3 gaps of 10, plus 7 + 3 padding.
    EXPECT_NEAR(gridObject->rectTransform()->rect().height, 440, 1e-3f);
    // The tenth cell stands alone in the fourth row, at 7 + 3 * 110 = 337 from the top.
    expectCell(9, 9);
}

TEST_F(LayoutTest, VerticalGroupStacksPreferredHeights) {
    auto column = box("Column", {0, 0}, {300, 1000});
    auto group = column->addComponent<VerticalLayoutGroup>();
    group->setSpacing(20);
    group->setPadding({10, 10, 30, 0});
    // The items need 300 of the column's 1000; with expansion on, the spare 700 would be shared
    // out and the heights would no longer be the preferred ones.
    group->setChildForceExpandHeight(false);
    std::vector<Handle<GameObject>> items;
    const float heights[] = {100, 50, 80};
    for (float h : heights) {
        items.push_back(box("Item", {0, 0}, {10, 10}, column));
        items.back()->addComponent<LayoutElement>()->setPreferredHeight(h);
    }
    engine.frame();
    expectAt(items[0], 10, 30, 280, 100);
    // Each top is the previous top plus its height and the spacing: 30 + 100 + 20 = 150, then 150
    // + 50 + 20 = 220. The width is 300 less 10 on each side.
    expectAt(items[1], 10, 150, 280, 50);
    expectAt(items[2], 10, 220, 280, 80);
}

}  // namespace
}  // namespace engine::testing
