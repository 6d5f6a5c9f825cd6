#pragma once
// Image: draws a sprite in its rect, whole (simple) or 9-sliced by the sprite's border so the
// corners keep their size (sliced). Without a sprite it is a white quad tinted by its colour.
// Its preferred size is the sprite's native size in canvas units.
#include <optional>

#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_element_source.hpp"

namespace engine {

class Image : public Graphic, public LayoutElementSource {
public:
    enum class Type { Simple, Sliced };

    const std::optional<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::optional<Sprite> s);
    Type type() const { return type_; }
    void setType(Type t);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on);
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool on);
    // Scales the sprite's pixels per unit (sliced borders get thinner as it grows).
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void setPixelsPerUnitMultiplier(float m);
    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    // Sizes the rect to the sprite's native size.
    void setNativeSize();

    TextureRef mainTexture() const override { return sprite_ ? sprite_->texture : nullptr; }

    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void populateMesh(UIMesh& mesh) override;

private:
    void simple(UIMesh& mesh, Color32 c) const;
    void sliced(UIMesh& mesh, Color32 c) const;

    std::optional<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    float ppuMultiplier_ = 1;
};

}  // namespace engine
