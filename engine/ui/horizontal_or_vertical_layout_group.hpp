#pragma once
// Shared maths of the row and column layouts: children one after another along the main axis
// with spacing, each either keeping its size or sized from its layout sizes (control child
// size), with spare room shared by flexible sizes (force expand counts every child as
// flexible) or left to the child alignment.
#include "engine/ui/layout_group.hpp"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float s);
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void setChildForceExpandWidth(bool on) { setFlag(forceExpand_[0], on); }
    void setChildForceExpandHeight(bool on) { setFlag(forceExpand_[1], on); }
    bool childControlWidth() const { return control_[0]; }
    bool childControlHeight() const { return control_[1]; }
    void setChildControlWidth(bool on) { setFlag(control_[0], on); }
    void setChildControlHeight(bool on) { setFlag(control_[1], on); }
    bool reverseArrangement() const { return reverse_; }
    void setReverseArrangement(bool on) { setFlag(reverse_, on); }

protected:
    void calcAlongAxis(int axis, bool isVertical);
    void setChildrenAlongAxis(int axis, bool isVertical);

private:
    void setFlag(bool& flag, bool on);
    void childSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    float spacing_ = 0;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {true, true};
    bool reverse_ = false;
};

}  // namespace engine
