#include "engine/render/soft_blit.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>

// The row loops below are written branch-free so that they vectorise; on x86-64 Linux with GCC
// they are also built for AVX2 and AVX-512 and picked at load time (8 to 16 pixels a step).
// Not under ThreadSanitizer (WS_NO_MULTIVERSIONING): its runtime crashes in the clones' resolver.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__) && !defined(WS_NO_MULTIVERSIONING)
#define WS_ROW_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define WS_ROW_CLONES
#endif

namespace engine {
namespace {

using u16 = std::uint16_t;
using u32 = std::uint32_t;

// v / 255 rounded, for v up to 255 * 255; 16-bit lanes suffice, which SSE2 multiplies natively.
inline u16 div255(u16 v) {
    v = static_cast<u16>(v + 128);
    return static_cast<u16>((v + (v >> 8)) >> 8);
}
inline u16 mul(u32 a, u32 b) { return div255(static_cast<u16>(a * b)); }

// Tints s by m and blends it over d. a = 0 and a = 255 come out exact without branches.
inline u32 blendPixel(u32 s, Color32 m, u32 d) {
    const u16 a = mul(s >> 24, m.a);
    const u16 r = mul((s >> 16) & 255, m.r), g = mul((s >> 8) & 255, m.g), b = mul(s & 255, m.b);
    const u16 ia = static_cast<u16>(255 - a);
    const u16 oa = static_cast<u16>(a + mul(d >> 24, ia));
    const u16 orr = div255(static_cast<u16>(r * a + ((d >> 16) & 255) * ia));
    const u16 og = div255(static_cast<u16>(g * a + ((d >> 8) & 255) * ia));
    const u16 ob = div255(static_cast<u16>(b * a + (d & 255) * ia));
    return (u32(oa) << 24) | (u32(orr) << 16) | (u32(og) << 8) | ob;
}

WS_ROW_CLONES void blendRow(u32* __restrict out, const u32* __restrict in, int n, Color32 m) {
    for (int x = 0; x < n; ++x) out[x] = blendPixel(in[x], m, out[x]);
}

WS_ROW_CLONES void fillRow(u32* __restrict out, int n, Color32 c) {
    const u32 s = (u32(255) << 24) | (u32(c.r) << 16) | (u32(c.g) << 8) | c.b;
    const Color32 m{255, 255, 255, c.a};
    for (int x = 0; x < n; ++x) out[x] = blendPixel(s, m, out[x]);
}

inline u32* rowOf(SDL_Surface& s, int y) {
    return reinterpret_cast<u32*>(static_cast<std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch);
}
inline const u32* rowOf(const SDL_Surface& s, int y) {
    return reinterpret_cast<const u32*>(static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch);
}

// Per destination column or row: the two source texels to mix and the weight (0..256) of the
// second. Magnified axes filter bilinearly; minified ones take the nearest texel, which costs
// less and looks the same at the scales drawn here.
struct Tap {
    int i0, i1;
    u32 w;
};

std::vector<Tap> taps(int dst0, int dstLen, int from, int to, int src0, int srcLen) {
    std::vector<Tap> out;
    out.reserve(static_cast<std::size_t>(to - from));
    const float step = static_cast<float>(srcLen) / static_cast<float>(dstLen);
    const bool filter = dstLen > srcLen;
    for (int i = from; i < to; ++i) {
        const float s = std::clamp((i - dst0 + 0.5f) * step - 0.5f, 0.0f, static_cast<float>(srcLen - 1));
        if (!filter) {
            const int n = static_cast<int>(s + 0.5f);
            out.push_back({src0 + n, src0 + n, 0});
            continue;
        }
        const int i0 = static_cast<int>(s);
        const int i1 = std::min(i0 + 1, srcLen - 1);
        out.push_back({src0 + i0, src0 + i1, static_cast<u32>(std::lround((s - i0) * 256))});
    }
    return out;
}

inline u32 mix(u32 a, u32 b, u32 w) {
    // Two channels at a time in 0x00FF00FF lanes.
    const u32 iw = 256 - w;
    const u32 rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const u32 ag = ((((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

PixelRect clipTo(const SDL_Surface& target, const PixelRect& dst, const PixelRect& clip) {
    return intersect(intersect(dst, clip), {0, 0, target.w, target.h});
}

}  // namespace

void softFill(SDL_Surface& target, const PixelRect& dst, const PixelRect& clip, Color32 c) {
    const PixelRect area = clipTo(target, dst, clip);
    if (area.empty() || c.a == 0) return;
    const u32 opaque = 0xFF000000u | (u32(c.r) << 16) | (u32(c.g) << 8) | c.b;
    for (int y = area.y; y < area.y + area.h; ++y) {
        u32* out = rowOf(target, y) + area.x;
        if (c.a == 255) std::fill_n(out, area.w, opaque);
        else fillRow(out, area.w, c);
    }
}

void softCopy(SDL_Surface& target, const PixelRect& dst, const PixelRect& clip, const SDL_Surface& source, const PixelRect& src,
              Color32 mod) {
    const PixelRect area = clipTo(target, dst, clip);
    if (area.empty() || src.empty() || mod.a == 0) return;
    if (src.w == dst.w && src.h == dst.h) {
        for (int y = area.y; y < area.y + area.h; ++y)
            blendRow(rowOf(target, y) + area.x, rowOf(source, src.y + (y - dst.y)) + src.x + (area.x - dst.x), area.w, mod);
        return;
    }
    const std::vector<Tap> cols = taps(dst.x, dst.w, area.x, area.x + area.w, src.x, src.w);
    const std::vector<Tap> rows = taps(dst.y, dst.h, area.y, area.y + area.h, src.y, src.h);
    std::vector<u32> line(static_cast<std::size_t>(area.w));
    for (int j = 0; j < area.h; ++j) {
        const Tap& ty = rows[static_cast<std::size_t>(j)];
        const u32* r0 = rowOf(source, ty.i0);
        const u32* r1 = rowOf(source, ty.i1);
        for (int i = 0; i < area.w; ++i) {
            const Tap& tx = cols[static_cast<std::size_t>(i)];
            u32 p = tx.w ? mix(r0[tx.i0], r0[tx.i1], tx.w) : r0[tx.i0];
            if (ty.w) p = mix(p, tx.w ? mix(r1[tx.i0], r1[tx.i1], tx.w) : r1[tx.i0], ty.w);
            line[static_cast<std::size_t>(i)] = p;
        }
        blendRow(rowOf(target, area.y + j) + area.x, line.data(), area.w, mod);
    }
}

}  // namespace engine
