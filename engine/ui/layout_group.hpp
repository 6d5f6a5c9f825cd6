#pragma once
// LayoutGroup: base of the components that place the children of their object. The laid-out
// children are the active children whose LayoutElement does not ignore layout, in sibling
// order; the object's child count still includes the others. A rebuild runs four passes:
// calculateLayoutInputHorizontal (children first; the base collects the laid-out children),
// setLayoutHorizontal, calculateLayoutInputVertical, setLayoutVertical (parents first).
// Rebuilds are deferred: setDirty() (and enabling, child changes, resizing) marks the group and
// the UISystem rebuilds it once before drawing.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/ui/layout_controller.hpp"
#include "engine/ui/layout_element_source.hpp"
#include "engine/ui/rect_offset.hpp"
#include "engine/ui/text_anchor.hpp"

namespace engine {

class LayoutGroup : public Behaviour, public LayoutElementSource, public LayoutController {
public:
    const RectOffset& padding() const { return padding_; }
    void setPadding(RectOffset p);
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor a);

    // The laid-out children found by the last collection step.
    const std::vector<Handle<RectTransform>>& rectChildren() const { return rectChildren_; }

    void calculateLayoutInputHorizontal() override;  // the collection step; derived passes call it first
    void calculateLayoutInputVertical() override = 0;
    float minWidth() const override { return totalMin_.x; }
    float preferredWidth() const override { return totalPreferred_.x; }
    float flexibleWidth() const override { return totalFlexible_.x; }
    float minHeight() const override { return totalMin_.y; }
    float preferredHeight() const override { return totalPreferred_.y; }
    float flexibleHeight() const override { return totalFlexible_.y; }

    // Marks the layout for the deferred rebuild.
    void setDirty();
    // Polled by the UISystem: children, their active flags, sizes or the group's rect changed
    // since the last rebuild.
    bool layoutChanged() const;
    void rememberLayoutState();

    void onEnable() override;
    void onDisable() override;

protected:
    RectTransform& rect() const { return *rectTransform(); }
    // Places a child along one axis (0 = x, 1 = y) from the group's left or top edge, `pos`
    // units in, keeping its size or giving it `size`: the child is anchored at that edge.
    void setChildAlongAxis(RectTransform& child, int axis, float pos);
    void setChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    // Start of content `requiredSpaceWithoutPadding` long on an axis, by the child alignment.
    float getStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float getAlignmentOnAxis(int axis) const;
    void setLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float totalMinSize(int axis) const { return axis == 0 ? totalMin_.x : totalMin_.y; }
    float totalPreferredSize(int axis) const { return axis == 0 ? totalPreferred_.x : totalPreferred_.y; }
    float totalFlexibleSize(int axis) const { return axis == 0 ? totalFlexible_.x : totalFlexible_.y; }

private:
    struct ChildState {
        const GameObject* object;
        bool active;
        bool ignored;
        Vec2 sizeDelta;
        bool operator==(const ChildState&) const = default;
    };
    std::vector<ChildState> childStates() const;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<Handle<RectTransform>> rectChildren_;
    Vec2 totalMin_, totalPreferred_, totalFlexible_;
    std::vector<ChildState> lastChildren_;
    Vec2 lastSize_{-1, -1};
};

}  // namespace engine
