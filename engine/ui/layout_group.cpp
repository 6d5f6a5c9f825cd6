/*
 * Supplies what concrete layout groups share: gathering the children to place, turning an offset
 * into anchors and positions, and telling when a rebuild is due. The horizontal input pass refills
 * rectChildren_, so it has to run before a derived class reads that list. Totals stored through
 * setLayoutInputForAxis() are what the size getters report to an outer layout.
 * rememberLayoutState() takes the snapshot that layoutChanged() compares with.
 */
#include "engine/ui/layout_group.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/layout_utility.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

void LayoutGroup::setPadding(RectOffset p) {
    if (p == padding_) return;
    padding_ = p;
    setDirty();
}

void LayoutGroup::setChildAlignment(TextAnchor a) {
    if (a == childAlignment_) return;
    childAlignment_ = a;
    setDirty();
}

// Starts from an empty list, so children that were removed, deactivated or set to ignore layout
// drop out; children without a rect are skipped.
void LayoutGroup::calculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (auto& child : gameObject().children()) {
        if (!child->activeInHierarchy() || layout::ignoresLayout(*child)) continue;
        if (auto* rt = child->rectTransform()) rectChildren_.push_back(rt->self<RectTransform>());
    }
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos) {
    float size = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
    setChildAlongAxis(child, axis, pos, size);
}

// With both anchors on one edge the size delta is the size itself, and the pivot shifts the
// position. For size 100, pivot.x 0.5 and pos 10, x becomes 10 + 50 = 60; on the y axis, size 40
// with pivot.y 1 gives -10.
void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vec2 amin = child.anchorMin(), amax = child.anchorMax(), sd = child.sizeDelta(), ap = child.anchoredPosition();
    Vec2 pivot = child.pivot();
    if (axis == 0) {
        amin.x = amax.x = 0;  // left edge
        sd.x = size;
        ap.x = pos + size * pivot.x;
    } else {
        amin.y = amax.y = 1;  // top edge
        sd.y = size;
        ap.y = -pos - size * (1 - pivot.y);
    }
    child.setAnchors(amin, amax);
    child.setSizeDelta(sd);
    child.setAnchoredPosition(ap);
}

float LayoutGroup::getAlignmentOnAxis(int axis) const {
    return axis == 0 ? horizontalFraction(childAlignment_) : verticalFractionFromTop(childAlignment_);
}

// The alignment fraction splits the space left over: 300 wide, padding 10 on both sides and 200 of
// content leave 80, so a fraction of 0.5 starts at 10 + 40 = 50. Content that is too long makes
// the surplus negative, and the same fraction then starts it before the padding.
float LayoutGroup::getStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    Vec2 size = rect().rect().size();
    float available = axis == 0 ? size.x : size.y;
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * getAlignmentOnAxis(axis);
}

void LayoutGroup::setLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    if (axis == 0) {
        totalMin_.x = totalMin;
        totalPreferred_.x = totalPreferred;
        totalFlexible_.x = totalFlexible;
    } else {
        totalMin_.y = totalMin;
        totalPreferred_.y = totalPreferred;
        totalFlexible_.y = totalFlexible;
    }
}

void LayoutGroup::setDirty() {
    if (!hasOwner() || !isActiveAndEnabled()) return;
    UISystem::markLayoutForRebuild(rect());
}

std::vector<LayoutGroup::ChildState> LayoutGroup::childStates() const {
    std::vector<ChildState> out;
    out.reserve(gameObject().children().size());
    for (auto& child : gameObject().children()) {
        auto* rt = child->rectTransform();
        out.push_back({child.get(), child->activeSelf(), layout::ignoresLayout(*child), rt ? rt->sizeDelta() : Vec2{}});
    }
    return out;
}

bool LayoutGroup::layoutChanged() const {
    if (!hasOwner()) return false;
    if (rect().rect().size() != lastSize_) return true;
    // childStates() != lastChildren_, without building the list: this runs every frame.
    const auto& children = gameObject().children();
    if (children.size() != lastChildren_.size()) return true;
    // Comparing by index also catches a mere reordering of siblings. ignoresLayout() is tested
    // last because it has to search the child's components.
    for (std::size_t i = 0; i < children.size(); ++i) {
        const GameObject& child = *children[i];
        const ChildState& last = lastChildren_[i];
        if (last.object != &child || last.active != child.activeSelf()) return true;
        auto* rt = child.rectTransform();
        if (last.sizeDelta != (rt ? rt->sizeDelta() : Vec2{})) return true;
        if (last.ignored != layout::ignoresLayout(child)) return true;
    }
    return false;
}

void LayoutGroup::rememberLayoutState() {
    if (!hasOwner()) return;
    lastSize_ = rect().rect().size();
    lastChildren_ = childStates();
}

void LayoutGroup::onEnable() {
    UISystem::get().addLayoutGroup(*this);
    setDirty();
}

// Marks the rect directly, since setDirty() returns early for a group that is not active and
// enabled.
void LayoutGroup::onDisable() {
    UISystem::get().removeLayoutGroup(*this);
    // The parent's layout may have counted this group's sizes.
    UISystem::markLayoutForRebuild(rect());
}

}  // namespace engine
