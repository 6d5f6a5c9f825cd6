/*
 * Each setter drops an unchanged value; otherwise it stores the value and marks the object's rect
 * for a layout rebuild, a step skipped while there is no owner or no rect.
 */
#include "engine/ui/layout_element.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

void LayoutElement::setIgnoreLayout(bool on) {
    if (on == ignoreLayout_) return;
    ignoreLayout_ = on;
    setDirty();
}

void LayoutElement::setLayoutPriority(int p) {
    if (p == priority_) return;
    priority_ = p;
    setDirty();
}

void LayoutElement::set(float& field, float v) {
    if (field == v) return;
    field = v;
    setDirty();
}

void LayoutElement::setDirty() {
    if (!hasOwner()) return;
    if (auto* rt = rectTransform()) UISystem::markLayoutForRebuild(*rt);
}

}  // namespace engine
