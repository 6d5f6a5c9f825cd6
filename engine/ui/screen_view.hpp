#pragma once
// What a camera-space canvas covers: the screen in pixels and the world rectangle the main
// camera shows on it. Screen pixels have their origin at the top-left corner, y down.
#include "engine/core/math.hpp"

namespace engine {

struct ScreenView {
    Vec2 pixelSize{1080, 1920};
    Vec2 worldCenter{0, 0};  // world point at the centre of the screen
    float worldHeight = 10;  // world units from the bottom to the top of the screen
    // World units from the left to the right edge when a camera stretches its view over the
    // screen; 0 for square pixels, as wide as the height's scale makes it.
    float worldWidth = 0;

    float worldPerPixel() const { return pixelSize.y > 0 ? worldHeight / pixelSize.y : 0; }
    float worldPerPixelX() const { return worldWidth > 0 && pixelSize.x > 0 ? worldWidth / pixelSize.x : worldPerPixel(); }
    Vec2 screenToWorld(Vec2 s) const {
        const float kx = worldPerPixelX(), ky = worldPerPixel();
        return {worldCenter.x + (s.x - pixelSize.x / 2) * kx, worldCenter.y + (pixelSize.y / 2 - s.y) * ky};
    }
    Vec2 worldToScreen(Vec2 w) const {
        const float kx = worldPerPixelX(), ky = worldPerPixel();
        if (kx == 0 || ky == 0) return {};
        return {pixelSize.x / 2 + (w.x - worldCenter.x) / kx, pixelSize.y / 2 - (w.y - worldCenter.y) / ky};
    }
    bool operator==(const ScreenView&) const = default;
};

}  // namespace engine
