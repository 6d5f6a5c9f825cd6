/*
 * Turns distance formulas into white sprites and can paint them all into one PNG. Each accessor
 * describes a shape as a field over points in pixels, negative inside and positive outside, and
 * bake samples it once per pixel to get the alpha. The result stays in a function-local static, so
 * the first call pays for the drawing and later calls return the same object. The contact sheet
 * takes the opposite path: it reads those alphas back from the surfaces, resamples or 9-slices
 * them on the CPU and blends a tint over an opaque sheet.
 */
#include "app/art/GameArt.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include <SDL.h>
#include <SDL_image.h>

#include "app/art/Sdf.hpp"
#include "engine/core/log.hpp"
#include "engine/render/surface_texture.hpp"

namespace app::art {

using engine::Sprite;
using engine::SpriteBorder;
using engine::Vec2;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kIcon = 128;
// Width of the soft edge, in texture pixels.
constexpr float kEdge = 1.25f;

// Distance in pixels of a point given in pixels from the texture's centre, y up.
using Field = std::function<float(Vec2)>;

// A strength of 0, the default, leaves the glow out.
struct Glow {
    float strength = 0;  // alpha just outside the shape
    float radius = 0;    // pixels until it fades out
};

// Alpha is a ramp kEdge wide centred on the outline: a distance of 0 gives 0.5, -0.625 or less
// gives 1, and 0.625 or more gives 0. A field must therefore return real pixel distances near its
// edge, or the edge turns out too hard or too blurred.
Sprite bake(int w, int h, const Field& field, SpriteBorder border = {}, Glow glow = {}) {
    auto tex = engine::SurfaceTexture::create(w, h);
    SDL_Surface* s = tex->surface();
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // Samples at pixel centres and flips y, since rows run down and fields expect y up. In
            // a 128 px texture the top left pixel is (-63.5, 63.5).
            const Vec2 p{x + 0.5f - w / 2.0f, h / 2.0f - (y + 0.5f)};
            const float d = field(p);
            float a = std::clamp(0.5f - d / kEdge, 0.0f, 1.0f);
            if (glow.strength > 0 && d > 0 && d < glow.radius) {
                // The glow falls off with the square of the remaining distance: strength 0.5 and
                // radius 18 give 0.125 at 9 px.
                const float t = 1 - d / glow.radius;
                // Fades before the texture's edge so the glow never ends in a hard line.
                const float edge = std::min(w / 2.0f - std::fabs(p.x), h / 2.0f - std::fabs(p.y));
                const float fade = std::clamp(edge / 6.0f, 0.0f, 1.0f);
                // Taking the larger value keeps the glow from thinning the shape's own soft edge
                // where the two overlap.
                a = std::max(a, glow.strength * t * t * fade);
            }
            // Transparent pixels stay white too, so filtering between neighbours doesn't pull a
            // dark fringe into the edge.
            row[x] = (std::uint32_t(std::lround(a * 255)) << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(s);
    tex->touch();
    return Sprite::fromTexture(std::move(tex), 100, border);
}

Sprite icon(const Field& field, Glow glow = {}) { return bake(kIcon, kIcon, field, {}, glow); }

Vec2 polar(Vec2 centre, float radius, float angle) {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

float deg(float d) { return d * kPi / 180; }

// Polynomial smooth minimum: joins shapes with a fillet of about k pixels.
float smoothUnite(float a, float b, float k) {
    // Where the inputs differ by k or more, h is 0 or 1 and this is a plain minimum. Where they
    // are equal the result is k / 4 lower, so k = 6 adds 1.5 px of filling at the seam. k must not
    // be 0.
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1 - h);
}

// Frame sprites: a rounded box filling the texture, border covering the corners and their edge.
Sprite frame(int w, int h, float radius) {
    // Rounded up to whole pixels so that the curve and its soft edge stay out of the stretched
    // middle. Radius 24 gives 26; the pill's 60 gives 62, which leaves 4 of its 128 rows to
    // stretch.
    const float b = std::ceil(radius + kEdge);
    // The box is exactly as large as the texture, so the outermost pixel centres on a straight
    // side lie 0.5 px inside it and get alpha 0.9.
    return bake(w, h, [=](Vec2 p) { return Sdf::box(p, {0, 0}, {w / 2.0f, h / 2.0f}, radius); }, {b, b, b, b});
}

}  // namespace

const Sprite& GameArt::cell() {
    static const Sprite s = frame(kIcon, kIcon, 24);
    return s;
}

const Sprite& GameArt::panel() {
    static const Sprite s = frame(256, 256, 52);
    return s;
}

const Sprite& GameArt::pill() {
    // Nearly a capsule: a short straight side keeps the vertical slice exact.
    static const Sprite s = frame(256, 128, 60);
    return s;
}

const Sprite& GameArt::star() {
    static const Sprite s = [] {
        std::vector<Vec2> poly;
        // Ten corners, 36 degrees apart from the top, alternate between the outer and inner
        // radius. A star reaches higher than it does low, so its centre sits at y = -2: the tips
        // span 42 down to about -37.6.
        for (int i = 0; i < 10; ++i) poly.push_back(polar({0, -2}, i % 2 == 0 ? 44.0f : 19.0f, deg(90 + 36.0f * i)));
        // Subtracting from a distance grows the shape by that much and rounds its outer corners.
        return icon([poly](Vec2 p) { return Sdf::polygon(p, poly) - 2.5f; }, {0.5f, 18});
    }();
    return s;
}

const Sprite& GameArt::sparkle() {
    static const Sprite s = [] {
        // Astroid: four concave sides meeting in sharp tips, taller than wide.
        std::vector<Vec2> poly;
        constexpr int n = 96;
        // With 96 steps the points 0, 24, 48 and 72 land exactly on the four tips, so none is cut
        // short.
        for (int i = 0; i < n; ++i) {
            const float t = 2 * kPi * i / n;
            const float c = std::cos(t), sn = std::sin(t);
            poly.push_back({44 * c * c * c, 56 * sn * sn * sn});
        }
        // The upper and lower tips reach 56 px and the glow 14 more, beyond the texture's half
        // height of 64. The fade near the border in bake is what ends it softly there.
        return icon(
            [poly](Vec2 p) {
                return smoothUnite(Sdf::polygon(p, poly), Sdf::circle(p, {0, 0}, 9), 6);
            },
            {0.4f, 14});
    }();
    return s;
}

const Sprite& GameArt::trophy() {
    static const Sprite s = icon([](Vec2 p) {
        const Vec2 o{0, 4};
        // Moving the sample point down moves the drawing up, so the coordinates below are relative
        // to a spot 4 px above the centre.
        p = p - o;
        // The circle is centred on the box's lower side and has its half width, 33, so the
        // straight walls run into the round bottom without a step.
        float cup = Sdf::unite(Sdf::box(p, {0, 32}, {33, 16}), Sdf::circle(p, {0, 16}, 33));
        cup = Sdf::unite(cup, Sdf::box(p, {0, 49}, {38, 5}, 2.5f));
        const float handles = Sdf::unite(Sdf::arc(p, {-32, 26}, 15, deg(95), deg(265), 5),
                                         Sdf::arc(p, {32, 26}, 15, deg(-85), deg(85), 5));
        float stand = Sdf::box(p, {0, -24}, {6, 10});
        // From here stand contains the cup as well, which gives the stem a fillet where it meets
        // the bowl.
        stand = smoothUnite(stand, cup, 6);
        stand = Sdf::unite(stand, Sdf::box(p, {0, -37}, {17, 5}, 2));
        stand = Sdf::unite(stand, Sdf::box(p, {0, -50}, {28, 6}, 3));
        // A star cut from the bowl.
        std::array<Vec2, 10> mark;
        for (int i = 0; i < 10; ++i) mark[i] = polar({0, 22}, i % 2 == 0 ? 15.0f : 6.5f, deg(90 + 36.0f * i));
        // The star is cut last, from the finished union. Cut from cup alone it would be filled
        // again, because stand carries its own copy of the bowl.
        return Sdf::subtract(Sdf::unite(Sdf::unite(cup, handles), stand), Sdf::polygon(p, mark) - 0.5f);
    });
    return s;
}

const Sprite& GameArt::clock() {
    static const Sprite s = icon([](Vec2 p) {
        // The dial sits 6 px low to leave room for the crown, whose top is at 59.5 of the
        // available 64.
        const Vec2 c{0, -6};
        float d = Sdf::outline(Sdf::circle(p, c, 44), 5);
        d = Sdf::unite(d, Sdf::box(p, {0, 47}, {6, 5}));
        d = Sdf::unite(d, Sdf::box(p, {0, 55}, {14, 4.5f}, 2));
        d = Sdf::unite(d, Sdf::capsule(p, polar(c, 50, deg(45)), polar(c, 55, deg(45)), 5));
        for (int i = 0; i < 4; ++i) d = Sdf::unite(d, Sdf::capsule(p, polar(c, 30, deg(90.0f * i)), polar(c, 33, deg(90.0f * i)), 3));
        d = Sdf::unite(d, Sdf::capsule(p, c, polar(c, 26, deg(90)), 4.5f));
        // Angles run anticlockwise from the right, so 20 degrees points this shorter hand a little
        // above three o'clock.
        d = Sdf::unite(d, Sdf::capsule(p, c, polar(c, 18, deg(20)), 4.5f));
        return Sdf::unite(d, Sdf::circle(p, c, 7));
    });
    return s;
}

const Sprite& GameArt::pause() {
    static const Sprite s = icon([](Vec2 p) {
        return Sdf::unite(Sdf::box(p, {-19, 0}, {11, 40}, 5), Sdf::box(p, {19, 0}, {11, 40}, 5));
    });
    return s;
}

const Sprite& GameArt::play() {
    static const Sprite s = icon([](Vec2 p) {
        // Between the box's and the centroid's centre, where it looks centred; corners rounded by
        // growing a smaller triangle.
        static constexpr std::array<Vec2, 3> tri{Vec2{-27, 36}, Vec2{-27, -36}, Vec2{37, 0}};
        // Growing by 6 moves the left side from -27 to -33 and the tip from 37 to 43.
        return Sdf::polygon(p, tri) - 6;
    });
    return s;
}

const Sprite& GameArt::hint() {
    static const Sprite s = icon([](Vec2 p) {
        const Vec2 c{0, 10};
        static constexpr std::array<Vec2, 4> neck{Vec2{-20, -4}, Vec2{20, -4}, Vec2{13, -24}, Vec2{-13, -24}};
        float bulb = smoothUnite(Sdf::circle(p, c, 28), Sdf::polygon(p, neck), 6);
        // Reflection on the glass.
        bulb = Sdf::subtract(bulb, Sdf::arc(p, c, 17, deg(105), deg(165), 3.5f));
        float d = bulb;
        // The three bands of the base are kept 2 to 3 px apart, and 3 px from the neck, so that
        // they stay separate shapes.
        d = Sdf::unite(d, Sdf::box(p, {0, -31}, {14, 4}, 3.5f));
        d = Sdf::unite(d, Sdf::box(p, {0, -42}, {12, 4}, 3.5f));
        d = Sdf::unite(d, Sdf::box(p, {0, -51}, {6, 3}, 3));
        // The rays mirror each other about the vertical and leave out the underside, where the
        // base is. With their round ends they start 33 px from the centre, 5 px clear of the
        // glass.
        for (float a : {90.0f, 35.0f, 145.0f, -10.0f, 190.0f})
            d = Sdf::unite(d, Sdf::capsule(p, polar(c, 37, deg(a)), polar(c, 47, deg(a)), 4));
        return d;
    });
    return s;
}

const Sprite& GameArt::lock() {
    static const Sprite s = icon([](Vec2 p) {
        p = p - Vec2{0, 2};
        float d = Sdf::box(p, {0, -20}, {37, 29}, 8);
        d = Sdf::unite(d, Sdf::arc(p, {0, 16}, 22, 0, kPi, 6.5f));
        // Straight legs carry on from the ends of the half circle at y = 16 and run down to y = 2,
        // into the body, whose top is at 9. They share the arc's 6.5 so the outline doesn't step.
        d = Sdf::unite(d, Sdf::box(p, {-22, 10}, {6.5f, 8}));
        d = Sdf::unite(d, Sdf::box(p, {22, 10}, {6.5f, 8}));
        static constexpr std::array<Vec2, 4> slot{Vec2{-3.5f, -16}, Vec2{3.5f, -16}, Vec2{5.5f, -34}, Vec2{-5.5f, -34}};
        const float keyhole = Sdf::unite(Sdf::circle(p, {0, -14}, 8.5f), Sdf::polygon(p, slot) - 1);
        return Sdf::subtract(d, keyhole);
    });
    return s;
}

const Sprite& GameArt::check() {
    static const Sprite s = icon([](Vec2 p) {
        const Vec2 a{-38, -1}, b{-14, -26}, c{40, 28};
        // Both strokes end at b, so their round ends overlap and form a rounded corner.
        return Sdf::unite(Sdf::capsule(p, a, b, 8.5f), Sdf::capsule(p, b, c, 8.5f));
    });
    return s;
}

const Sprite& GameArt::menu() {
    static const Sprite s = icon([](Vec2 p) {
        // Starts larger than any distance in the texture, so the first bar replaces it.
        float d = 1e9f;
        for (float y : {30.0f, 0.0f, -30.0f}) d = Sdf::unite(d, Sdf::capsule(p, {-38, y}, {38, y}, 7));
        return d;
    });
    return s;
}

const Sprite& GameArt::music() {
    static const Sprite s = icon([](Vec2 p) {
        p = p - Vec2{-4, 0};
        // Head: an ellipse tilted up to the right.
        const Vec2 h{-14, -36};
        const float ca = std::cos(deg(22)), sa = std::sin(deg(22));
        // Turns the sample point by -22 degrees about the head's centre, which makes the upright
        // ellipse appear tilted by +22.
        const Vec2 q{h.x + (p.x - h.x) * ca + (p.y - h.y) * sa, h.y - (p.x - h.x) * sa + (p.y - h.y) * ca};
        float d = Sdf::ellipse(q, h, {20, 14});
        d = Sdf::unite(d, Sdf::box(p, {2, 8}, {4.5f, 44}));
        // Flag: the area between two curves leaving the stem's top and meeting in a point.
        static const std::vector<Vec2> flag = [] {
            auto bezier = [](Vec2 a, Vec2 b, Vec2 c, Vec2 e, float t) {
                const float u = 1 - t;
                return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + e * (t * t * t);
            };
            std::vector<Vec2> v;
            constexpr int n = 16;
            for (int i = 0; i <= n; ++i) v.push_back(bezier({2, 52}, {6, 32}, {40, 30}, {30, -6}, float(i) / n));
            // Walks the lower curve backwards to close the outline. It skips i = n, the tip
            // already added by the upper curve, and i = 0, so the closing edge runs hidden inside
            // the stem.
            for (int i = n - 1; i > 0; --i) v.push_back(bezier({2, 30}, {8, 20}, {30, 14}, {30, -6}, float(i) / n));
            return v;
        }();
        d = Sdf::unite(d, Sdf::polygon(p, flag) - 1.5f);
        return d;
    });
    return s;
}

const Sprite& GameArt::speaker() {
    static const Sprite s = icon([](Vec2 p) {
        p = p - Vec2{4, 0};
        static constexpr std::array<Vec2, 4> cone{Vec2{-28, 15}, Vec2{-4, 36}, Vec2{-4, -36}, Vec2{-28, -15}};
        float d = Sdf::unite(Sdf::box(p, {-36, 0}, {10, 15}, 3), Sdf::polygon(p, cone) - 1.5f);
        d = Sdf::unite(d, Sdf::arc(p, {-6, 0}, 20, deg(-45), deg(45), 5));
        d = Sdf::unite(d, Sdf::arc(p, {-6, 0}, 36, deg(-48), deg(48), 5));
        return d;
    });
    return s;
}

const Sprite& GameArt::globe() {
    static const Sprite s = icon([](Vec2 p) {
        constexpr float r = 47;
        const float disc = Sdf::circle(p, {0, 0}, r);
        float d = Sdf::outline(disc, 4.5f);
        float lines = Sdf::outline(Sdf::ellipse(p, {0, 0}, {20, r}), 3.5f);
        lines = Sdf::unite(lines, Sdf::box(p, {0, 0}, {r, 3.5f}));
        lines = Sdf::unite(lines, Sdf::box(p, {0, 0}, {3.5f, r}));
        lines = Sdf::unite(lines, Sdf::box(p, {0, 24}, {r, 3.5f}));
        lines = Sdf::unite(lines, Sdf::box(p, {0, -24}, {r, 3.5f}));
        // The bars are as long as the full diameter, but 24 px from the middle the disc is only
        // about 40.4 px to each side. Intersecting with the disc trims what would stick out.
        return Sdf::unite(d, Sdf::intersect(lines, disc));
    });
    return s;
}

const Sprite& GameArt::back() {
    static const Sprite s = icon([](Vec2 p) {
        const Vec2 tip{-37, 0};
        float d = Sdf::capsule(p, tip, {38, 0}, 7.5f);
        d = Sdf::unite(d, Sdf::capsule(p, tip, {-7, 30}, 7.5f));
        return Sdf::unite(d, Sdf::capsule(p, tip, {-7, -30}, 7.5f));
    });
    return s;
}

const Sprite& GameArt::cross() {
    static const Sprite s = icon([](Vec2 p) {
        return Sdf::unite(Sdf::capsule(p, {-32, -32}, {32, 32}, 8.5f), Sdf::capsule(p, {-32, 32}, {32, -32}, 8.5f));
    });
    return s;
}

// Draws whatever sprite hasn't been asked for yet. The pointers refer to the accessors' statics,
// so they outlive the returned vector.
std::vector<GameArt::Entry> GameArt::all() {
    return {{"cell", &cell()},       {"panel", &panel()},     {"pill", &pill()},     {"star", &star()},
            {"sparkle", &sparkle()}, {"trophy", &trophy()},   {"clock", &clock()},   {"pause", &pause()},
            {"play", &play()},       {"hint", &hint()},       {"lock", &lock()},     {"check", &check()},
            {"menu", &menu()},       {"music", &music()},     {"speaker", &speaker()}, {"globe", &globe()},
            {"back", &back()},       {"cross", &cross()}};
}

namespace {

struct Rgb {
    float r, g, b;
};
constexpr Rgb kParchment{0.953f, 0.906f, 0.788f};
constexpr Rgb kInk{0.290f, 0.180f, 0.102f};
constexpr Rgb kPurple{0.365f, 0.165f, 0.525f};
constexpr Rgb kGold{0.812f, 0.627f, 0.180f};
constexpr Rgb kWhite{1, 1, 1};

// pitch counts bytes, hence the step through a byte pointer before the cast. There is no bounds
// check: callers must clip or clamp, and the surface must have 32-bit pixels.
std::uint32_t* pixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch) + x;
}

float alphaAt(SDL_Surface* s, int x, int y) {
    // Repeats the border pixels outwards, so the filter may ask for neighbours just outside the
    // surface.
    x = std::clamp(x, 0, s->w - 1);
    y = std::clamp(y, 0, s->h - 1);
    return (*pixelAt(s, x, y) >> 24) / 255.0f;
}

float bilinear(SDL_Surface* s, float x, float y) {
    // Whole coordinates mean pixel centres here, which is why draw subtracts 0.5. floor also keeps
    // negative input right: -0.5 gives index -1 and weight 0.5, where a cast would give 0.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = x - fx, ty = y - fy;
    const float top = alphaAt(s, ix, iy) * (1 - tx) + alphaAt(s, ix + 1, iy) * tx;
    const float bottom = alphaAt(s, ix, iy + 1) * (1 - tx) + alphaAt(s, ix + 1, iy + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

// Destination pixel centre to source coordinate along one axis, 9-sliced when borders are given.
float mapAxis(float d, float size, float source, float lo, float hi, float borderScale) {
    if (lo <= 0 && hi <= 0) return d * source / size;
    // Shrinks the borders when both don't fit. Two borders of 26 in 48 px give 48 / 52, about
    // 0.92. Each axis is worked out alone, so the corners can then be squeezed in one direction.
    const float scale = std::min(borderScale, size / (lo + hi));
    if (d < lo * scale) return d / scale;
    if (d > size - hi * scale) return source - (size - d) / scale;
    // The middle is stretched over what the borders leave. With size 200, source 128, borders of
    // 26 and scale 1, d = 100 gives 26 + 74 / 148 * 76 = 64, the source's centre. If nothing is
    // left, returning lo avoids a division by zero.
    const float mid = size - (lo + hi) * scale;
    return mid > 0 ? lo + (d - lo * scale) / mid * (source - lo - hi) : lo;
}

// Draws a tinted sprite into dst over [x, x+w) x [y, y+h) (rows down), 9-sliced if it has a
// border, the border scaled like an Image's pixels-per-unit multiplier would.
void draw(SDL_Surface* dst, const Sprite& sprite, int x, int y, int w, int h, Rgb tint, float borderScale = 1) {
    SDL_Surface* src = sprite.texture->surface();
    const SpriteBorder& b = sprite.border;
    // Downscaling by more than the filter's reach would alias; average a small box instead.
    const float stepX = static_cast<float>(src->w) / w, stepY = static_cast<float>(src->h) / h;
    const bool sliced = b.any();
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            float a = 0;
            if (sliced) {
                const float sx = mapAxis(i + 0.5f, static_cast<float>(w), static_cast<float>(src->w), b.left, b.right, borderScale);
                // Rows run down, so the top border is the low end of this axis.
                const float sy = mapAxis(j + 0.5f, static_cast<float>(h), static_cast<float>(src->h), b.top, b.bottom, borderScale);
                a = bilinear(src, sx - 0.5f, sy - 0.5f);
            } else {
                // One sample per source pixel covered: 128 px drawn at 32 averages 4 x 4 samples.
                // Enlarging rounds to less than 1 and is held at one sample.
                const int nx = std::max(1, static_cast<int>(std::round(stepX))), ny = std::max(1, static_cast<int>(std::round(stepY)));
                for (int v = 0; v < ny; ++v)
                    for (int u = 0; u < nx; ++u)
                        a += bilinear(src, i * stepX + (u + 0.5f) * stepX / nx - 0.5f, j * stepY + (v + 0.5f) * stepY / ny - 0.5f);
                a /= static_cast<float>(nx * ny);
            }
            const int px = x + i, py = y + j;
            // Clips before pixelAt, so a sprite may hang over the edge of dst.
            if (a <= 0 || px < 0 || py < 0 || px >= dst->w || py >= dst->h) continue;
            std::uint32_t* out = pixelAt(dst, px, py);
            // Moves one channel from its old value towards the tint by a, then shifts it back into
            // place. Tint and a must stay within 0 to 1, or the result would spill into the next
            // channel.
            auto mix = [a](std::uint32_t c, int shift, float t) {
                const float old = ((c >> shift) & 0xFF) / 255.0f;
                return std::uint32_t(std::lround((old + (t - old) * a) * 255)) << shift;
            };
            *out = 0xFF000000u | mix(*out, 16, tint.r) | mix(*out, 8, tint.g) | mix(*out, 0, tint.b);
        }
    }
}

}  // namespace

bool GameArt::writeContactSheet(const std::filesystem::path& path) {
    constexpr int cols = 6, cellW = 176, cellH = 232, demoH = 300;
    const auto entries = all();
    // Rounds up so a partly filled last row still counts: 18 sprites in 6 columns give 3 rows, and
    // the sheet is 1056 x 996.
    const int rows = static_cast<int>((entries.size() + cols - 1) / cols);
    const int width = cols * cellW, height = rows * cellH + demoH;
    // The owning pointer releases the surface on every return. The format has to match the shifts
    // used in draw: alpha on top, then red, green and blue.
    engine::SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!sheet) {
        engine::Log::error(std::string("cannot create the contact sheet: ") + SDL_GetError());
        return false;
    }
    SDL_Surface* s = sheet.get();
    SDL_LockSurface(s);
    const std::uint32_t parchment = 0xFF000000u | std::uint32_t(kParchment.r * 255) << 16 |
                                    std::uint32_t(kParchment.g * 255) << 8 | std::uint32_t(kParchment.b * 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) *pixelAt(s, x, y) = parchment;

    const Rgb tints[] = {kInk, kPurple, kGold};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Sprite& sp = *entries[i].sprite;
        const int cx = static_cast<int>(i % cols) * cellW, cy = static_cast<int>(i / cols) * cellH;
        const int w = static_cast<int>(sp.rect.width), h = static_cast<int>(sp.rect.height);
        // Native size, scaled to fit the cell; then how it reads at 64 px.
        const float fit = std::min(1.0f, 144.0f / static_cast<float>(std::max(w, h)));
        // A 256 px panel gets fit 0.5625 and becomes 144 px, while a 128 px icon keeps its size.
        // The same factor goes to draw as the border scale, so corners shrink with their frame.
        const int dw = static_cast<int>(w * fit), dh = static_cast<int>(h * fit);
        draw(s, sp, cx + (cellW - dw) / 2, cy + 8 + (144 - dh) / 2, dw, dh, tints[i % 3], fit);
        // Sprites at least twice as wide as tall, such as the pill, get 96 x 48 so they aren't
        // squashed into a square.
        const int sw = w >= 2 * h ? 96 : 64, sh = w >= 2 * h ? 48 : 64;
        draw(s, sp, cx + cellW / 2 - sw - 4, cy + 160 + (64 - sh) / 2, sw, sh, kInk, static_cast<float>(sh) / h);
        // Frames stop here; the rest previews an icon in white on a small button.
        if (sp.border.any()) continue;
        draw(s, GameArt::pill(), cx + cellW / 2 + 4, cy + 164, 76, 56, kPurple, 0.4f);
        // Offsets 22 and 12 centre the 32 px icon on the 76 x 56 pill.
        draw(s, sp, cx + cellW / 2 + 4 + 22, cy + 164 + 12, 32, 32, kWhite);
    }

    // Frames stretched the way the game uses them, with icons on top.
    const int y0 = rows * cellH + 16;
    draw(s, GameArt::panel(), 16, y0, 420, 268, kPurple, 0.6f);
    // Inset by 16 on each side, so the purple panel below shows as a 16 px rim. Later calls paint
    // over earlier ones, so the order is the stacking order.
    draw(s, GameArt::panel(), 32, y0 + 16, 388, 236, kParchment, 0.5f);
    for (int i = 0; i < 4; ++i) {
        draw(s, GameArt::cell(), 52 + i * 88, y0 + 40, 76, 76, i == 1 ? kGold : kInk, 0.6f);
    }
    draw(s, GameArt::star(), 52 + 88 + 6, y0 + 46, 64, 64, kWhite);
    // Scaling the border by height over source height keeps the pill's ends round at this size.
    draw(s, GameArt::pill(), 52, y0 + 140, 348, 88, kGold, 88.0f / 128);
    draw(s, GameArt::play(), 52 + 150, y0 + 152, 64, 64, kWhite);
    draw(s, GameArt::pill(), 460, y0, 260, 72, kPurple, 72.0f / 128);
    // The two borders of 62 need 124 px, so at 120 mapAxis scales them down and no middle remains.
    draw(s, GameArt::pill(), 460, y0 + 90, 120, 120, kInk);
    draw(s, GameArt::cell(), 600, y0 + 90, 200, 48, kGold);
    draw(s, GameArt::cell(), 600, y0 + 150, 30, 30, kInk, 0.25f);
    draw(s, GameArt::sparkle(), 760, y0 + 10, 48, 48, kGold);
    draw(s, GameArt::star(), 820, y0 + 0, 96, 96, kGold);
    draw(s, GameArt::trophy(), 840, y0 + 120, 128, 128, kGold);
    draw(s, GameArt::sparkle(), 940, y0 + 110, 32, 32, kGold);
    // Direct pixel access ends before the surface is passed to SDL_image.
    SDL_UnlockSurface(s);

    if (IMG_SavePNG(s, path.string().c_str()) != 0) {
        engine::Log::error("cannot write the contact sheet '" + path.string() + "': " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace app::art
