#include "engine/render/soft_blit.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The wide row loops below are written branch-free so that they vectorise; on x86-64 Linux with
// GCC they are also built for AVX2 and AVX-512 and picked at load time (8 to 16 pixels a step).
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

WS_ROW_CLONES void blendRowWide(u32* __restrict out, const u32* __restrict in, int n, Color32 m) {
    for (int x = 0; x < n; ++x) out[x] = blendPixel(in[x], m, out[x]);
}

WS_ROW_CLONES void fillRowWide(u32* __restrict out, int n, u32 s, Color32 m) {
    for (int x = 0; x < n; ++x) out[x] = blendPixel(s, m, out[x]);
}

// Rows are mostly short (glyphs, 9-slice corners): below this the wide loops would spend their
// time in their one-pixel tails, so four pixels a step with SSE2 serve them, with the same sums.
constexpr int kWide = 32;
constexpr int kWideStep = 16;

#if defined(__SSE2__)
inline __m128i div255x8(__m128i v) {
    v = _mm_add_epi16(v, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}

// Two pixels in 16-bit lanes (B, G, R, A each): blendPixel's sums.
inline __m128i blend2(__m128i s, __m128i m, __m128i d) {
    s = div255x8(_mm_mullo_epi16(s, m));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i dia = _mm_mullo_epi16(d, ia);
    const __m128i rgb = div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), dia));
    const __m128i alpha = _mm_add_epi16(a, div255x8(dia));
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    return _mm_or_si128(_mm_and_si128(alphaLanes, alpha), _mm_andnot_si128(alphaLanes, rgb));
}

inline __m128i lanesOf(Color32 m) { return _mm_set_epi16(m.a, m.r, m.g, m.b, m.a, m.r, m.g, m.b); }

// Four pixels of src over out; transparent texels leave what is under them, so four of them are
// skipped.
inline void blend4(u32* out, __m128i src, __m128i m) {
    const __m128i zero = _mm_setzero_si128();
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(src, _mm_set1_epi32(static_cast<int>(0xFF000000u))), zero)) == 0xFFFF)
        return;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    const __m128i lo = blend2(_mm_unpacklo_epi8(src, zero), m, _mm_unpacklo_epi8(d, zero));
    const __m128i hi = blend2(_mm_unpackhi_epi8(src, zero), m, _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(lo, hi));
}
#endif

void blendRow(u32* __restrict out, const u32* __restrict in, int n, Color32 m) {
    int x = 0;
    if (n >= kWide) {
        x = n / kWideStep * kWideStep;
        blendRowWide(out, in, x, m);
    }
#if defined(__SSE2__)
    const __m128i mm = lanesOf(m);
    for (; x + 4 <= n; x += 4) blend4(out + x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)), mm);
#endif
    for (; x < n; ++x) out[x] = blendPixel(in[x], m, out[x]);
}

void fillRow(u32* __restrict out, int n, Color32 c) {
    const u32 s = (u32(255) << 24) | (u32(c.r) << 16) | (u32(c.g) << 8) | c.b;
    const Color32 m{255, 255, 255, c.a};
    int x = 0;
    if (n >= kWide) {
        x = n / kWideStep * kWideStep;
        fillRowWide(out, x, s, m);
    }
#if defined(__SSE2__)
    const __m128i mm = lanesOf(m), src = _mm_set1_epi32(static_cast<int>(s));
    for (; x + 4 <= n; x += 4) blend4(out + x, src, mm);
#endif
    for (; x < n; ++x) out[x] = blendPixel(s, m, out[x]);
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

void taps(Tap* out, int dst0, int dstLen, int from, int to, int src0, int srcLen) {
    const float step = static_cast<float>(srcLen) / static_cast<float>(dstLen);
    const bool filter = dstLen > srcLen;
    for (int i = from; i < to; ++i, ++out) {
        const float s = std::clamp((i - dst0 + 0.5f) * step - 0.5f, 0.0f, static_cast<float>(srcLen - 1));
        if (!filter) {
            const int n = static_cast<int>(s + 0.5f);
            *out = {src0 + n, src0 + n, 0};
            continue;
        }
        const int i0 = static_cast<int>(s);
        const int i1 = std::min(i0 + 1, srcLen - 1);
        *out = {src0 + i0, src0 + i1, static_cast<u32>(std::lround((s - i0) * 256))};
    }
}

// A copy's scratch: on the stack for the small copies most of a frame is made of.
template <class T, std::size_t N>
class Scratch {
public:
    explicit Scratch(std::size_t n) {
        if (n > N) heap_.resize(n);
        data_ = n > N ? heap_.data() : inline_;
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    T* data() { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }

private:
    T inline_[N];
    std::vector<T> heap_;
    T* data_;
};

inline u32 mix(u32 a, u32 b, u32 w) {
    // Two channels at a time in 0x00FF00FF lanes.
    const u32 iw = 256 - w;
    const u32 rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const u32 ag = ((((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

// The source pixel tinted by m: what blendPixel blends, as a colour fillRow takes.
inline Color32 tinted(u32 s, Color32 m) {
    return {static_cast<std::uint8_t>(mul((s >> 16) & 255, m.r)), static_cast<std::uint8_t>(mul((s >> 8) & 255, m.g)),
            static_cast<std::uint8_t>(mul(s & 255, m.b)), static_cast<std::uint8_t>(mul(s >> 24, m.a))};
}

// Blends colour c over n pixels; opaque colours are stored as they are, which is what blending
// them gives.
inline void fillBlended(u32* out, int n, Color32 c) {
    if (c.a == 0) return;
    if (c.a == 255) std::fill_n(out, n, 0xFF000000u | (u32(c.r) << 16) | (u32(c.g) << 8) | c.b);
    else fillRow(out, n, c);
}

PixelRect clipTo(const SDL_Surface& target, const PixelRect& dst, const PixelRect& clip) {
    return intersect(intersect(dst, clip), {0, 0, target.w, target.h});
}

}  // namespace

TexelSpread texelSpread(const SDL_Surface& source, const PixelRect& src) {
    TexelSpread t{true, true};
    if (src.empty()) return t;
    const u32* first = rowOf(source, src.y) + src.x;
    for (int y = src.y; y < src.y + src.h && (t.rowsUniform || t.columnsUniform); ++y) {
        const u32* row = rowOf(source, y) + src.x;
        for (int x = 1; x < src.w && t.rowsUniform; ++x) t.rowsUniform = row[x] == row[0];
        if (y != src.y && t.columnsUniform) t.columnsUniform = std::equal(row, row + src.w, first);
    }
    return t;
}

void softFill(SDL_Surface& target, const PixelRect& dst, const PixelRect& clip, Color32 c) {
    const PixelRect area = clipTo(target, dst, clip);
    if (area.empty()) return;
    for (int y = area.y; y < area.y + area.h; ++y) fillBlended(rowOf(target, y) + area.x, area.w, c);
}

void softCopy(SDL_Surface& target, const PixelRect& dst, const PixelRect& clip, const SDL_Surface& source, const PixelRect& src,
              Color32 mod, TexelSpread spread) {
    const PixelRect area = clipTo(target, dst, clip);
    if (area.empty() || src.empty() || mod.a == 0) return;
    // Filtering equal texels gives them back unchanged, so these shortcuts change no pixel.
    if (spread.rowsUniform && spread.columnsUniform) {
        const Color32 c = tinted(rowOf(source, src.y)[src.x], mod);
        for (int y = area.y; y < area.y + area.h; ++y) fillBlended(rowOf(target, y) + area.x, area.w, c);
        return;
    }
    const bool same = src.w == dst.w && src.h == dst.h;
    if (same && !spread.columnsUniform) {
        for (int y = area.y; y < area.y + area.h; ++y)
            blendRow(rowOf(target, y) + area.x, rowOf(source, src.y + (y - dst.y)) + src.x + (area.x - dst.x), area.w, mod);
        return;
    }
    Scratch<Tap, 128> rows(static_cast<std::size_t>(area.h));
    taps(rows.data(), dst.y, dst.h, area.y, area.y + area.h, src.y, src.h);
    if (spread.rowsUniform) {  // one colour a row: filter down the first column only
        for (int j = 0; j < area.h; ++j) {
            const Tap& ty = rows[static_cast<std::size_t>(j)];
            const u32 a = rowOf(source, ty.i0)[src.x], b = rowOf(source, ty.i1)[src.x];
            fillBlended(rowOf(target, area.y + j) + area.x, area.w, tinted(ty.w ? mix(a, b, ty.w) : a, mod));
        }
        return;
    }
    Scratch<Tap, 128> cols(static_cast<std::size_t>(area.w));
    taps(cols.data(), dst.x, dst.w, area.x, area.x + area.w, src.x, src.w);
    Scratch<u32, 128> line(static_cast<std::size_t>(area.w));
    auto filterRow = [&](const Tap& ty) {
        const u32* r0 = rowOf(source, ty.i0);
        const u32* r1 = rowOf(source, ty.i1);
        for (int i = 0; i < area.w; ++i) {
            const Tap& tx = cols[static_cast<std::size_t>(i)];
            u32 p = tx.w ? mix(r0[tx.i0], r0[tx.i1], tx.w) : r0[tx.i0];
            if (ty.w) p = mix(p, tx.w ? mix(r1[tx.i0], r1[tx.i1], tx.w) : r1[tx.i0], ty.w);
            line[static_cast<std::size_t>(i)] = p;
        }
    };
    if (spread.columnsUniform) {  // every row the same: filter one, blend it on each
        filterRow({src.y, src.y, 0});
        for (int j = 0; j < area.h; ++j) blendRow(rowOf(target, area.y + j) + area.x, line.data(), area.w, mod);
        return;
    }
    for (int j = 0; j < area.h; ++j) {
        filterRow(rows[static_cast<std::size_t>(j)]);
        blendRow(rowOf(target, area.y + j) + area.x, line.data(), area.w, mod);
    }
}

void softResample(const SDL_Surface& source, const PixelRect& src, SDL_Surface& out) {
    const int w = out.w, h = out.h;
    if (src.empty() || w <= 0 || h <= 0) return;
    Scratch<Tap, 128> cols(static_cast<std::size_t>(w)), rows(static_cast<std::size_t>(h));
    taps(cols.data(), 0, w, 0, w, src.x, src.w);
    taps(rows.data(), 0, h, 0, h, src.y, src.h);
    for (int j = 0; j < h; ++j) {
        const Tap& ty = rows[static_cast<std::size_t>(j)];
        const u32* r0 = rowOf(source, ty.i0);
        const u32* r1 = rowOf(source, ty.i1);
        u32* line = rowOf(out, j);
        for (int i = 0; i < w; ++i) {
            const Tap& tx = cols[static_cast<std::size_t>(i)];
            u32 p = tx.w ? mix(r0[tx.i0], r0[tx.i1], tx.w) : r0[tx.i0];
            if (ty.w) p = mix(p, tx.w ? mix(r1[tx.i0], r1[tx.i1], tx.w) : r1[tx.i0], ty.w);
            line[i] = p;
        }
    }
}

namespace {

// The source's alpha at uv (0..1, v down), filtered between the four nearest texels.
float alphaAt(const SDL_Surface& source, float u, float v) {
    const float fx = std::clamp(u * static_cast<float>(source.w) - 0.5f, 0.0f, static_cast<float>(source.w - 1));
    const float fy = std::clamp(v * static_cast<float>(source.h) - 0.5f, 0.0f, static_cast<float>(source.h - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, source.w - 1), y1 = std::min(y0 + 1, source.h - 1);
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    auto a = [&](int x, int y) {
        const auto* row = reinterpret_cast<const u32*>(static_cast<const std::uint8_t*>(source.pixels) + y * source.pitch);
        return static_cast<float>(row[x] >> 24);
    };
    const float top = a(x0, y0) + (a(x1, y0) - a(x0, y0)) * tx;
    const float bottom = a(x0, y1) + (a(x1, y1) - a(x0, y1)) * tx;
    return top + (bottom - top) * ty;
}

}  // namespace

void softCoverage(const SDL_Surface* source, std::span<const Vertex> vertices, std::span<const int> indices,
                  const PixelRect& area, std::uint8_t* out) {
    if (area.empty()) return;
    std::fill_n(out, static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h), std::uint8_t{0});
    const std::size_t corners = indices.empty() ? vertices.size() / 3 * 3 : indices.size() / 3 * 3;
    auto vertexAt = [&](std::size_t k) -> const Vertex* {
        const std::size_t i = indices.empty() ? k : static_cast<std::size_t>(indices[k]);
        return i < vertices.size() ? &vertices[i] : nullptr;
    };
    for (std::size_t k = 0; k < corners; k += 3) {
        const Vertex *a = vertexAt(k), *b = vertexAt(k + 1), *c = vertexAt(k + 2);
        if (!a || !b || !c) continue;
        const float area2 = (b->pos.x - a->pos.x) * (c->pos.y - a->pos.y) - (b->pos.y - a->pos.y) * (c->pos.x - a->pos.x);
        if (!(std::fabs(area2) > 1e-6f)) continue;
        const float minX = std::min({a->pos.x, b->pos.x, c->pos.x}), maxX = std::max({a->pos.x, b->pos.x, c->pos.x});
        const float minY = std::min({a->pos.y, b->pos.y, c->pos.y}), maxY = std::max({a->pos.y, b->pos.y, c->pos.y});
        if (!std::isfinite(minX + maxX + minY + maxY)) continue;
        // Pixels whose centres may fall inside, within the area (clamped first: far corners
        // would not fit an int).
        auto within = [](float v, int lo, int hi) {
            return static_cast<int>(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi)));
        };
        const int x0 = within(std::floor(minX - 0.5f), area.x, area.x + area.w - 1);
        const int x1 = within(std::ceil(maxX - 0.5f), area.x, area.x + area.w - 1);
        const int y0 = within(std::floor(minY - 0.5f), area.y, area.y + area.h - 1);
        const int y1 = within(std::ceil(maxY - 0.5f), area.y, area.y + area.h - 1);
        if (minX - 0.5f > static_cast<float>(area.x + area.w) || maxX + 0.5f < static_cast<float>(area.x) ||
            minY - 0.5f > static_cast<float>(area.y + area.h) || maxY + 0.5f < static_cast<float>(area.y))
            continue;
        const float inv = 1.0f / area2;
        constexpr float kEdge = -1e-5f;  // a centre on the edge two triangles share is in both
        for (int y = y0; y <= y1; ++y) {
            const float py = static_cast<float>(y) + 0.5f;
            std::uint8_t* row = out + static_cast<std::size_t>(y - area.y) * static_cast<std::size_t>(area.w);
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                const float wa = ((b->pos.x - px) * (c->pos.y - py) - (b->pos.y - py) * (c->pos.x - px)) * inv;
                const float wb = ((c->pos.x - px) * (a->pos.y - py) - (c->pos.y - py) * (a->pos.x - px)) * inv;
                const float wc = 1.0f - wa - wb;
                if (wa < kEdge || wb < kEdge || wc < kEdge) continue;
                float alpha = 255;
                if (source) {
                    const float u = wa * a->uv.x + wb * b->uv.x + wc * c->uv.x;
                    const float v = wa * a->uv.y + wb * b->uv.y + wc * c->uv.y;
                    alpha = alphaAt(*source, u, v);
                }
                const auto cov = static_cast<std::uint8_t>(std::clamp(std::lround(alpha), 0L, 255L));
                std::uint8_t& o = row[x - area.x];
                o = std::max(o, cov);  // overlapping triangles cover once
            }
        }
    }
}

void softMix(SDL_Surface& target, const PixelRect& area, const std::uint32_t* before, const std::uint8_t* coverage) {
    for (int y = 0; y < area.h; ++y) {
        u32* row = reinterpret_cast<u32*>(static_cast<std::uint8_t*>(target.pixels) + (area.y + y) * target.pitch) + area.x;
        const u32* was = before + static_cast<std::size_t>(y) * static_cast<std::size_t>(area.w);
        const std::uint8_t* cov = coverage + static_cast<std::size_t>(y) * static_cast<std::size_t>(area.w);
        for (int x = 0; x < area.w; ++x) {
            const u32 c = cov[x], ic = 255 - c, now = row[x], old = was[x];
            u32 mixed = 0;
            for (int shift = 0; shift < 32; shift += 8)
                mixed |= u32(div255(static_cast<u16>(((now >> shift) & 255) * c + ((old >> shift) & 255) * ic))) << shift;
            row[x] = mixed;
        }
    }
}

}  // namespace engine
