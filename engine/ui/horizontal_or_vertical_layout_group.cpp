/*
 * Measures a row or column of children and then places them, with the same code for both
 * orientations. The axis (0 horizontal, 1 vertical) and isVertical together tell whether a call
 * works along the line of children or across it. calcAlongAxis stores totals that
 * setChildrenAlongAxis reads back when working along the line, so it must run first for that axis.
 * Both get child sizes from childSizes, which keeps measuring and placing consistent.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.hpp"

#include <algorithm>

#include "engine/ui/layout_utility.hpp"

namespace engine {
namespace {
float axisOf(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void HorizontalOrVerticalLayoutGroup::setSpacing(float s) {
    if (s == spacing_) return;
    spacing_ = s;
    setDirty();
}

void HorizontalOrVerticalLayoutGroup::setFlag(bool& flag, bool on) {
    if (flag == on) return;
    flag = on;
    setDirty();
}

void HorizontalOrVerticalLayoutGroup::childSizes(RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    // A child that is not controlled counts its own size as both minimum and preferred.
    if (!control_[axis]) {
        min = axisOf(child.sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = layout::minSize(child, axis);
        preferred = layout::preferredSize(child, axis);
        flexible = layout::flexibleSize(child, axis);
    }
    // Force expand only raises the value: a child with 0 gets a share of 1, while one that asks
    // for 3 keeps 3.
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::calcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True across the line: a row on the vertical axis or a column on the horizontal one.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (auto& child : rectChildren()) {
        float min, preferred, flexible;
        childSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the line the group needs the room of its largest child; along it, sizes and
            // gaps add up.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop counts a gap after each child, so the last one is taken back; an empty group has
    // none to remove.
    if (!alongOtherAxis && !rectChildren().empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // A child may prefer less than its minimum, so the preferred total is kept from falling below
    // the minimum total.
    totalPreferred = std::max(totalMin, totalPreferred);
    setLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::setChildrenAlongAxis(int axis, bool isVertical) {
    const float size = axisOf(rect().rect().size(), axis);
    const float alignment = getAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    const int n = static_cast<int>(children.size());
    // Reversing changes which child takes each slot, while the slots themselves are still filled
    // from the left or top.
    auto childAt = [&](int i) -> RectTransform& { return *children[static_cast<std::size_t>(reverse_ ? n - 1 - i : i)]; };

    if (alongOtherAxis) {
        const float inner = size - static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
        for (int i = 0; i < n; ++i) {
            RectTransform& child = childAt(i);
            float min, preferred, flexible;
            childSizes(child, axis, min, preferred, flexible);
            // A flexible child fills the inner size, another stops at its preferred size, and
            // neither goes below its minimum: inner 80, minimum 20 and preferred 50 give 50, or 80
            // when flexible. The inner max keeps the clamp range valid if the preferred size is
            // smaller than the minimum.
            float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            float start = getStartOffset(axis, required);
            if (control_[axis]) {
                setChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is aligned in the room computed for it: room 100,
                // size 40 and alignment 0.5 give an offset of 30.
                float offsetInCell = (required - axisOf(child.sizeDelta(), axis)) * alignment;
                setChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float flexibleMultiplier = 0;
    const float surplus = size - totalPreferredSize(axis);
    if (surplus > 0) {
        // Without flexible children the whole line moves by the alignment; the stored total
        // includes padding, which getStartOffset takes separately, so it is subtracted. Otherwise
        // the surplus is shared by weight: 60 over a total of 3 gives 20 per unit.
        if (totalFlexibleSize(axis) == 0)
            pos = getStartOffset(axis, totalPreferredSize(axis) -
                                           static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical()));
        else if (totalFlexibleSize(axis) > 0)
            flexibleMultiplier = surplus / totalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // When room is short, children all stop at the same fraction between minimum and preferred:
    // totals of 100 and 200 in a size of 150 give 0.5. Equal totals are skipped to avoid dividing
    // by zero.
    if (totalMinSize(axis) != totalPreferredSize(axis))
        minMaxLerp = std::clamp((size - totalMinSize(axis)) / (totalPreferredSize(axis) - totalMinSize(axis)), 0.0f, 1.0f);
    for (int i = 0; i < n; ++i) {
        RectTransform& child = childAt(i);
        float min, preferred, flexible;
        childSizes(child, axis, min, preferred, flexible);
        float childSize = lerpf(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control_[axis]) {
            setChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - axisOf(child.sizeDelta(), axis)) * alignment;
            setChildAlongAxis(child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing_;
    }
}

}  // namespace engine
