#pragma once
// Mask: clips the graphics below it to its rect, for drawing and raycasts; the graphic on its
// own object is drawn only when showMaskGraphic is on. Graphics below it whose material
// compares the stencil "not equal" (InvertedMask) are drawn only outside its rect instead.
// When that graphic's texture is not opaque throughout (a round sprite), drawing also takes its
// shape: the graphics below show by its alpha, inverted ones by 1 - alpha, with a smooth edge.
// Raycasts keep to the rect.
#include "engine/core/behaviour.hpp"

namespace engine {

class Mask : public Behaviour {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void setShowMaskGraphic(bool on) { assignChanged(showMaskGraphic_, on); }

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
