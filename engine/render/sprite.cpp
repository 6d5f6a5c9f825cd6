#include "engine/render/sprite.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.hpp"
#include "engine/render/surface_texture.hpp"
#include "engine/services/safe_file.hpp"

namespace engine {

Sprite Sprite::fromTexture(TextureRef texture, float pixelsPerUnit, SpriteBorder border) {
    Sprite s;
    // Read the size before the move below, which leaves texture null.
    s.rect = {0, 0, static_cast<float>(texture ? texture->width() : 0), static_cast<float>(texture ? texture->height() : 0)};
    s.texture = std::move(texture);
    s.pixelsPerUnit = pixelsPerUnit;
    s.border = border;
    return s;
}

Vec2 Sprite::uvAt(float px, float py) const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0};
    // Turns y up into v down: in a texture 64 pixels high, py = 16 gives v = 0.75.
    return {px / texture->width(), 1.0f - py / texture->height()};
}

namespace sprites {
namespace {

// Far above any image a game of this size would pack; a larger file is refused unread.
constexpr std::uintmax_t kMaxImageBytes = std::uintmax_t{64} << 20;

// Fills a white texture whose alpha is the coverage of a shape given by its signed distance in
// pixels (negative inside); one pixel of soft edge.
Sprite shape(int w, int h, float ppu, SpriteBorder border, const std::function<float(float, float)>& distance) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    auto tex = SurfaceTexture::create(w, h);
    SDL_Surface* s = tex->surface();
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // Sampled at the pixel centre: distance 0 gives alpha 128, -0.5 or less 255, and 0.5
            // or more 0.
            const float cover = std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            // Colour stays white even at alpha 0, so filtering across the edge adds no dark
            // fringe.
            row[x] = (std::uint32_t(std::lround(cover * 255)) << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(s);
    return Sprite::fromTexture(std::move(tex), ppu, border);
}

// The point is relative to the box centre; hw and hh are half sizes. With hw = hh = 10 and r = 4,
// the point (10, 0) gives 4 + 0 - 4 = 0, on the outline.
float roundedBoxDistance(float px, float py, float hw, float hh, float r) {
    const float qx = std::fabs(px) - (hw - r), qy = std::fabs(py) - (hh - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // Clamping keeps the nearest point between a and b; a zero-length segment uses a instead of
    // dividing by zero.
    const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).length();
}

}  // namespace

Sprite whiteSquare(int size, float pixelsPerUnit) {
    return shape(size, size, pixelsPerUnit, {}, [](float, float) { return -1.0f; });
}

Sprite roundedRect(int width, int height, int radius, float pixelsPerUnit) {
    const float hw = width / 2.0f, hh = height / 2.0f;
    // Capped at half the shorter side: 10 x 20 with radius 8 gets r = 5.
    const float r = std::clamp(static_cast<float>(radius), 0.0f, std::min(hw, hh));
    const float b = std::ceil(r);
    return shape(width, height, pixelsPerUnit, {b, b, b, b},
                 [=](float x, float y) { return roundedBoxDistance(x - hw, y - hh, hw, hh, r); });
}

Sprite circle(int diameter, float pixelsPerUnit) {
    const float r = diameter / 2.0f;
    return shape(diameter, diameter, pixelsPerUnit, {}, [=](float x, float y) { return std::hypot(x - r, y - r) - r; });
}

Sprite ring(int diameter, int thickness, float pixelsPerUnit) {
    const float r = diameter / 2.0f;
    const float t = std::clamp(static_cast<float>(thickness), 1.0f, r);
    // Distance from the band's middle circle less half its width: diameter 20 and thickness 4
    // cover radii 6 to 10.
    return shape(diameter, diameter, pixelsPerUnit, {},
                 [=](float x, float y) { return std::fabs(std::hypot(x - r, y - r) - (r - t / 2)) - t / 2; });
}

Sprite star(int size, int points, float innerRatio, float pixelsPerUnit) {
    points = std::max(points, 3);
    const float outer = size / 2.0f, inner = outer * std::clamp(innerRatio, 0.05f, 1.0f);
    // Corners alternate between tip and notch: 5 points give 10 corners, 36 degrees apart.
    std::vector<Vec2> poly;
    for (int i = 0; i < points * 2; ++i) {
        // First tip straight up (rows grow downwards here).
        const float a = std::numbers::pi_v<float> * (i / static_cast<float>(points) - 0.5f);
        const float r = i % 2 == 0 ? outer : inner;
        poly.push_back({outer + r * std::cos(a), outer + r * std::sin(a)});
    }
    return shape(size, size, pixelsPerUnit, {}, [poly](float x, float y) {
        const Vec2 p{x, y};
        float d = 1e9f;
        bool inside = false;
        for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
            d = std::min(d, segmentDistance(p, poly[j], poly[i]));
            // Even-odd test: each edge crossed to the right of p toggles inside. The first
            // condition also skips horizontal edges, which would make the division below one by
            // zero.
            if ((poly[i].y > y) != (poly[j].y > y) &&
                x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
                inside = !inside;
        }
        return inside ? -d : d;
    });
}

std::optional<Sprite> load(const std::filesystem::path& path, float pixelsPerUnit, SpriteBorder border) {
    const std::filesystem::path full = path.is_relative() ? std::filesystem::path(WS_SOURCE_ASSETS) / path : path;
    std::vector<uint8_t> bytes;
    std::string why;
    if (safe_file::read(full, kMaxImageBytes, bytes, why) != safe_file::ReadStatus::Read) {
        Log::error("cannot load the image '" + full.string() + "': " + why);
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr raw(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!raw) {
        Log::error("cannot load the image '" + full.string() + "': " + IMG_GetError());
        return std::nullopt;
    }
    SurfacePtr argb(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) {
        Log::error("cannot convert the image '" + full.string() + "': " + SDL_GetError());
        return std::nullopt;
    }
    return Sprite::fromTexture(std::make_shared<SurfaceTexture>(std::move(argb)), pixelsPerUnit, border);
}

}  // namespace sprites
}  // namespace engine
