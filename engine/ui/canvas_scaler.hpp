#pragma once
// CanvasScaler: scales a root canvas from a reference resolution (1080 x 1920, portrait),
// matching the screen's width, height or a mix (0 = width, 1 = height, geometric blend between),
// or expanding: the largest scale at which the whole reference area fits on the screen, so a
// layout made for the reference shape stays on screen at any shape and the extra room is added
// along one axis only.
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
    ScreenMatchMode screenMatchMode() const { return mode_; }
    void setScreenMatchMode(ScreenMatchMode m) { mode_ = m; }
    Vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vec2 r) { reference_ = r; }
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = clamp01(m); }
    // Sprite pixels per world unit at scale 1 (sprites' native size in canvas units).
    float referencePixelsPerUnit() const { return referencePpu_; }
    void setReferencePixelsPerUnit(float ppu) { referencePpu_ = ppu; }

    // Screen pixels per canvas unit for a screen of this size.
    float scaleFactorFor(Vec2 screenPixels) const;

private:
    Vec2 reference_{1080, 1920};
    ScreenMatchMode mode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0;
    float referencePpu_ = 100;
};

}  // namespace engine
