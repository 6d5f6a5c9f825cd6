#include "engine/ui/canvas_scaler.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::scaleFactorFor(Vec2 screen) const {
    if (reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    if (mode_ == ScreenMatchMode::Expand) return std::min(screen.x / reference_.x, screen.y / reference_.y);
    // Blend in log space so that a 2x wider and 2x shorter screen averages to 1.
    float logW = std::log2(screen.x / reference_.x);
    float logH = std::log2(screen.y / reference_.y);
    return std::exp2(lerpf(logW, logH, match_));
}

}  // namespace engine
