/*
 * Turns a sprite into one indexed draw command in world space. size() feeds localRect(), which
 * both bounds() and collectDraw() start from, so the reported bounds follow the drawn quad. Flips
 * are applied in local space, before the object's transform.
 */
#include "engine/render/sprite_renderer.hpp"

#include <algorithm>

#include "engine/core/transform.hpp"

namespace engine {

Vec2 SpriteRenderer::size() const {
    // Sliced mode without a size set falls back to the sprite's own size.
    if (mode_ == SpriteDrawMode::Sliced && size_) return *size_;
    return sprite_ ? sprite_->worldSize() : Vec2{};
}

Rect SpriteRenderer::localRect() const {
    const Vec2 s = size();
    const Vec2 pivot = sprite_ ? sprite_->pivot : Vec2{0.5f, 0.5f};
    // Places the pivot at the local origin: a 2 x 1 sprite with a centred pivot spans -1 to 1 by
    // -0.5 to 0.5.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect SpriteRenderer::bounds() const {
    const Affine2 m = transform().localToWorld();
    if (!sprite_) {
        const Vec2 p = m.apply({0, 0});
        return {p.x, p.y, 0, 0};
    }
    const Rect r = localRect();
    // A flip mirrors the rect about the pivot.
    const Rect flipped{flipX_ ? -r.xMax() : r.x, flipY_ ? -r.yMax() : r.y, r.width, r.height};
    return m.bounds(flipped);
}

void SpriteRenderer::collectDraw(DrawList& list) {
    if (!sprite_ || !sprite_->texture) return;
    const Sprite& sp = *sprite_;
    DrawCommand cmd = command();
    const Color32 col = cmd.material->tint(color_);
    if (col.a == 0) return;
    cmd.texture = sp.texture;

    const Rect r = localRect();
    // Column and row edges in local units and in texture pixels: 2 of each for Simple, 4 for
    // Sliced (borders shrunk together when the size is smaller than both).
    float xs[4], ys[4], us[4], vs[4];
    int nx = 2, ny = 2;
    xs[0] = r.xMin(), xs[1] = r.xMax(), ys[0] = r.yMin(), ys[1] = r.yMax();
    us[0] = sp.rect.xMin(), us[1] = sp.rect.xMax(), vs[0] = sp.rect.yMin(), vs[1] = sp.rect.yMax();
    if (mode_ == SpriteDrawMode::Sliced && sp.border.any()) {
        const SpriteBorder& b = sp.border;
        const float ppu = sp.pixelsPerUnit;
        const float bw = (b.left + b.right) / ppu, bh = (b.bottom + b.top) / ppu;
        // Borders of 0.2 + 0.2 units in a width of 0.2 give kx = 0.5, so each shrinks to 0.1 and
        // the middle column vanishes.
        const float kx = bw > r.width && bw > 0 ? r.width / bw : 1.0f;
        const float ky = bh > r.height && bh > 0 ? r.height / bh : 1.0f;
        nx = ny = 4;
        xs[3] = r.xMax(), xs[1] = r.xMin() + b.left / ppu * kx, xs[2] = r.xMax() - b.right / ppu * kx;
        ys[3] = r.yMax(), ys[1] = r.yMin() + b.bottom / ppu * ky, ys[2] = r.yMax() - b.top / ppu * ky;
        // Texture edges keep the full border widths, so shrunken corners still show their whole
        // art, squeezed.
        us[3] = sp.rect.xMax(), us[1] = sp.rect.xMin() + b.left, us[2] = sp.rect.xMax() - b.right;
        vs[3] = sp.rect.yMax(), vs[1] = sp.rect.yMin() + b.bottom, vs[2] = sp.rect.yMax() - b.top;
    }
    const Affine2 m = transform().localToWorld();
    // Only positions are negated; texture coordinates stay with their vertices, which mirrors the
    // image about the pivot.
    const float fx = flipX_ ? -1.0f : 1.0f, fy = flipY_ ? -1.0f : 1.0f;
    cmd.vertices.reserve(static_cast<std::size_t>(nx * ny));
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            cmd.vertices.push_back({m.apply({xs[i] * fx, ys[j] * fy}), col, sp.uvAt(us[i], vs[j])});
    for (int j = 0; j + 1 < ny; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;  // empty slice
            // Vertices are stored row by row, a being the cell's lower-left corner before flips:
            // with nx = 4, cell (1, 1) uses 5, 6, 10 and 9.
            const int a = j * nx + i, b = a + 1, c = a + nx + 1, d = a + nx;
            cmd.indices.insert(cmd.indices.end(), {a, b, c, c, d, a});
        }
    // A zero width or height leaves every cell empty, and then no command is added.
    if (!cmd.indices.empty()) list.add(std::move(cmd));
}

}  // namespace engine
