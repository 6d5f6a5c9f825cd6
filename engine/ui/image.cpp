/*
 * Turns a sprite and a colour into quads in local space, either one quad or up to nine cells cut
 * at the sprite's borders. Setters that affect only the drawing mark the vertices dirty; those
 * that can change the native size mark the layout too, because the preferred sizes are sprite
 * pixels divided by pixelsPerUnit(). The sliced path uses the same ratio for its borders, so
 * borders and native size scale together.
 */
#include "engine/ui/image.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

void Image::setSprite(std::optional<Sprite> s) {
    sprite_ = std::move(s);
    setAllDirty();
}

void Image::setType(Type t) {
    if (t == type_) return;
    type_ = t;
    setVerticesDirty();
}

void Image::setPreserveAspect(bool on) {
    if (on == preserveAspect_) return;
    preserveAspect_ = on;
    setVerticesDirty();
}

void Image::setFillCenter(bool on) {
    if (on == fillCenter_) return;
    fillCenter_ = on;
    setVerticesDirty();
}

// Anything not above 0.01, NaN included, becomes 0.01, so the multiplier cannot bring the divisor
// of the preferred sizes to zero.
void Image::setPixelsPerUnitMultiplier(float m) {
    ppuMultiplier_ = m > 0.01f ? m : 0.01f;
    setAllDirty();
}

// Both densities default to 100 when there is no sprite or canvas. A sprite of 200 on a canvas of
// 100 gives 2, so 64 sprite pixels take 32 canvas units.
float Image::pixelsPerUnit() const {
    float reference = 100;
    if (auto c = canvas()) reference = c->referencePixelsPerUnit();
    float ppu = sprite_ ? sprite_->pixelsPerUnit : 100;
    return ppu / reference * ppuMultiplier_;
}

float Image::preferredWidth() const { return sprite_ ? sprite_->rect.width / pixelsPerUnit() : 0; }
float Image::preferredHeight() const { return sprite_ ? sprite_->rect.height / pixelsPerUnit() : 0; }

void Image::setNativeSize() {
    if (!sprite_) return;
    if (auto* rt = rectTransform()) {
        // The anchors must meet before the size delta can stand for the full size; apart, it would
        // be added to the span between them.
        rt->setAnchorMax(rt->anchorMin());
        rt->setSizeDelta({preferredWidth(), preferredHeight()});
    }
    setAllDirty();
}

void Image::populateMesh(UIMesh& mesh) {
    const Color32 c = toColor32(color());
    // A sliced image whose sprite has no border is drawn as one quad, and only that path honours
    // preserveAspect_.
    if (type_ == Type::Sliced && sprite_ && sprite_->border.any())
        sliced(mesh, c);
    else
        simple(mesh, c);
}

void Image::simple(UIMesh& mesh, Color32 c) const {
    Rect r = rect();
    if (!sprite_) {
        mesh.addRect(r, c);
        return;
    }
    const Sprite& s = *sprite_;
    if (preserveAspect_ && s.rect.height > 0 && r.height > 0 && r.width > 0) {
        const float spriteRatio = s.rect.width / s.rect.height;
        const float rectRatio = r.width / r.height;
        const Vec2 pivot = rectTransform() ? rectTransform()->pivot() : Vec2{0.5f, 0.5f};
        // The side that is too long shrinks and the pivot divides the freed room: a 200x100 sprite
        // in a 100x100 rect becomes 100x50, and a pivot y of 0.5 adds 25 to y.
        if (spriteRatio > rectRatio) {
            float old = r.height;
            r.height = r.width / spriteRatio;
            r.y += (old - r.height) * pivot.y;
        } else {
            float old = r.width;
            r.width = r.height * spriteRatio;
            r.x += (old - r.width) * pivot.x;
        }
    }
    mesh.addRect(r, c, s.uvAt(s.rect.xMin(), s.rect.yMin()), s.uvAt(s.rect.xMax(), s.rect.yMax()));
}

void Image::sliced(UIMesh& mesh, Color32 c) const {
    const Sprite& s = *sprite_;
    const Rect r = rect();
    const float ppu = pixelsPerUnit();
    // Borders in canvas units, shrunk together when the rect is too small for both.
    float left = s.border.left / ppu, right = s.border.right / ppu;
    float bottom = s.border.bottom / ppu, top = s.border.top / ppu;
    // Borders of 30 and 30 in a width of 40 are scaled by 40 / 60 to 20 each, so they meet without
    // overlapping and leave no centre.
    if (float sum = left + right; sum > r.width && sum > 0) {
        left *= r.width / sum;
        right *= r.width / sum;
    }
    if (float sum = bottom + top; sum > r.height && sum > 0) {
        bottom *= r.height / sum;
        top *= r.height / sum;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    const Rect& sr = s.rect;
    // The cuts in the sprite stay at the full borders even when the drawn ones shrink, so a
    // squeezed corner still shows its whole picture.
    const float px[4] = {sr.xMin(), sr.xMin() + s.border.left, sr.xMax() - s.border.right, sr.xMax()};
    const float py[4] = {sr.yMin(), sr.yMin() + s.border.bottom, sr.yMax() - s.border.top, sr.yMax()};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            Rect cell{xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]};
            // Zero borders or a squeezed centre give cells without area, which add no quad.
            if (cell.width <= 0 || cell.height <= 0) continue;
            mesh.addRect(cell, c, s.uvAt(px[x], py[y]), s.uvAt(px[x + 1], py[y + 1]));
        }
    }
}

}  // namespace engine
