#pragma once
// SpriteRenderer: draws a sprite at its object's transform, tinted by its colour and material.
// Sliced mode 9-slices the sprite by its border to fill `size` world units.
#include <optional>

#include "engine/render/render_component.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public RenderComponent {
public:
    const std::optional<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::optional<Sprite> s) {
        sprite_ = std::move(s);
        markSceneChanged();
    }
    Color color() const { return color_; }
    void setColor(Color c) { assignChanged(color_, c); }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlipX(bool on) { assignChanged(flipX_, on); }
    void setFlipY(bool on) { assignChanged(flipY_, on); }
    SpriteDrawMode drawMode() const { return mode_; }
    void setDrawMode(SpriteDrawMode m) { assignChanged(mode_, m); }
    // World size in Sliced mode; the sprite's own size in Simple mode.
    Vec2 size() const;
    void setSize(Vec2 s) { assignChanged(size_, s); }

    // Axis-aligned world bounds of the drawn quad (a point at the position without a sprite).
    Rect bounds() const;

    void collectDraw(DrawList& list) override;

private:
    // Local corners (before flips) of the drawn rectangle.
    Rect localRect() const;

    std::optional<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false, flipY_ = false;
    SpriteDrawMode mode_ = SpriteDrawMode::Simple;
    std::optional<Vec2> size_;
};

}  // namespace engine
