#pragma once
// Reads the layout sizes of a rect from the LayoutElementSource components on its object:
// the value of the highest priority that has one (>= 0), the largest among equals.
#include "engine/core/rect_transform.hpp"

namespace engine {

namespace layout {

float minSize(const RectTransform& rect, int axis);
float preferredSize(const RectTransform& rect, int axis);  // at least the min size
float flexibleSize(const RectTransform& rect, int axis);
// Whether an enabled LayoutElement on the object asks to be left out of layouts.
bool ignoresLayout(const GameObject& go);

}  // namespace layout

}  // namespace engine
