/*
 * Turns a change of fit mode into a layout rebuild request, and during that rebuild writes the
 * measured min or preferred size into the object's own rect, one axis at a time (0 horizontal, 1
 * vertical).
 */
#include "engine/ui/content_size_fitter.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/ui/layout_utility.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

void ContentSizeFitter::setHorizontalFit(FitMode m) {
    if (m == fit_[0]) return;
    fit_[0] = m;
    setDirty();
}

void ContentSizeFitter::setVerticalFit(FitMode m) {
    if (m == fit_[1]) return;
    fit_[1] = m;
    setDirty();
}

void ContentSizeFitter::handleAxis(int axis) {
    RectTransform* rt = rectTransform();
    // An unconstrained axis is left untouched, so it keeps the size it already has.
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    float size = fit_[axis] == FitMode::MinSize ? layout::minSize(*rt, axis) : layout::preferredSize(*rt, axis);
    rt->setSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::setDirty() {
    if (!hasOwner()) return;
    if (auto* rt = rectTransform()) UISystem::markLayoutForRebuild(*rt);
}

}  // namespace engine
