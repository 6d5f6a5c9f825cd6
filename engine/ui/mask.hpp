#pragma once
// Mask: clips the graphics below it to its rect, for drawing and raycasts; the graphic on its
// own object is drawn only when showMaskGraphic is on. Graphics below it whose material
// compares the stencil "not equal" (InvertedMask) are drawn only outside its rect instead.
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
