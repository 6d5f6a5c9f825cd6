#pragma once
// What a camera-space canvas covers: the screen in pixels and the world rectangle the main
// camera shows on it. Screen pixels have their origin at the top-left corner, y down.
#include "engine/core/math.hpp"

namespace engine {

struct ScreenView {
    Vec2 pixelSize{1080, 1920};
    Vec2 worldCenter{0, 0};  // world point at the centre of the screen
    float worldHeight = 10;  // world units from the bottom to the top of the screen

    float worldPerPixel() const { return pixelSize.y > 0 ? worldHeight / pixelSize.y : 0; }
    Vec2 screenToWorld(Vec2 s) const {
        float k = worldPerPixel();
        return {worldCenter.x + (s.x - pixelSize.x / 2) * k, worldCenter.y + (pixelSize.y / 2 - s.y) * k};
    }
    Vec2 worldToScreen(Vec2 w) const {
        float k = worldPerPixel();
        if (k == 0) return {};
        return {pixelSize.x / 2 + (w.x - worldCenter.x) / k, pixelSize.y / 2 - (w.y - worldCenter.y) / k};
    }
    bool operator==(const ScreenView&) const = default;
};

}  // namespace engine
