#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/render/sdl_handles.hpp"
#include "engine/render/soft_blit.hpp"

using namespace engine;

namespace {

SurfacePtr surface(int w, int h) { return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)); }

std::uint32_t& at(SDL_Surface& s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + y * s.pitch)[x];
}

// Texels with runs of transparent and opaque ones among translucent ones.
void scribble(SDL_Surface& s, std::mt19937& rng) {
    std::uniform_int_distribution<std::uint32_t> any(0, 0xFFFFFFFFu);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            std::uint32_t p = any(rng);
            if ((x / 5) % 3 == 0) p &= 0x00FFFFFFu;
            else if ((x / 7) % 3 == 1) p |= 0xFF000000u;
            at(s, x, y) = p;
        }
}

bool samePixels(SDL_Surface& a, SDL_Surface& b) {
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (at(a, x, y) != at(b, x, y)) return false;
    return true;
}

const PixelRect kNoClip{0, 0, 1 << 20, 1 << 20};

// Long rows go through the wide loops, shorter ones four pixels a step, tails one by one: every
// length must blend each pixel as a copy of that pixel alone does.
TEST(SoftBlitTest, RowsOfEveryLengthBlendEachPixelAsAloneAndSkippedTexelsLeaveTheTarget) {
    std::mt19937 rng(7);
    const Color32 mods[] = {{255, 255, 255, 255}, {200, 120, 40, 180}, {255, 255, 255, 0}};
    for (int n : {1, 3, 4, 5, 8, 17, 31, 32, 33, 47, 64, 100}) {
        for (const Color32& mod : mods) {
            auto src = surface(n, 1), row = surface(n, 1), alone = surface(n, 1);
            scribble(*src, rng);
            scribble(*row, rng);
            for (int x = 0; x < n; ++x) at(*alone, x, 0) = at(*row, x, 0);
            softCopy(*row, {0, 0, n, 1}, kNoClip, *src, {0, 0, n, 1}, mod);
            for (int x = 0; x < n; ++x) softCopy(*alone, {x, 0, 1, 1}, kNoClip, *src, {x, 0, 1, 1}, mod);
            EXPECT_TRUE(samePixels(*row, *alone)) << "copy of " << n << ", mod alpha " << int(mod.a);

            const Color32 fill{mod.r, mod.g, mod.b, 90};
            softFill(*row, {0, 0, n, 1}, kNoClip, fill);
            for (int x = 0; x < n; ++x) softFill(*alone, {x, 0, 1, 1}, kNoClip, fill);
            EXPECT_TRUE(samePixels(*row, *alone)) << "fill of " << n;
        }
    }
    // Transparent texels leave the target exactly as it was, whatever the tint.
    auto clear = surface(40, 1), target = surface(40, 1), before = surface(40, 1);
    SDL_FillRect(clear.get(), nullptr, 0x00FF00FFu);
    scribble(*target, rng);
    for (int x = 0; x < 40; ++x) at(*before, x, 0) = at(*target, x, 0);
    softCopy(*target, {0, 0, 40, 1}, kNoClip, *clear, {0, 0, 40, 1}, {10, 20, 30, 255});
    EXPECT_TRUE(samePixels(*target, *before));
}

struct SpreadCase {
    std::string name;
    int kind;  // 0 one texel, 1 one value a row, 2 one value a column, 3 any
    TexelSpread want;
};

// A copy told how its texels vary takes a shortcut: the pixels must be those of the full filter,
// magnified, minified and same size, clipped or not.
TEST(SoftBlitTest, CopiesToldTheirTexelSpreadGiveTheFullFiltersPixels) {
    std::mt19937 rng(11);
    const std::vector<SpreadCase> cases = {
        {"one texel", 0, {true, true}},
        {"a value a row", 1, {true, false}},
        {"a value a column", 2, {false, true}},
        {"texels of all kinds", 3, {false, false}},
    };
    std::uniform_int_distribution<std::uint32_t> any(0, 0xFFFFFFFFu);
    for (const SpreadCase& c : cases) {
        auto src = surface(12, 10);
        const std::uint32_t one = any(rng) | 0x40000000u;
        std::vector<std::uint32_t> rows(10), cols(12);
        for (auto& v : rows) v = any(rng);
        for (auto& v : cols) v = any(rng);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x)
                at(*src, x, y) = c.kind == 0 ? one : c.kind == 1 ? rows[static_cast<std::size_t>(y)]
                                             : c.kind == 2 ? cols[static_cast<std::size_t>(x)] : any(rng);
        const PixelRect from{1, 2, 8, 6};
        const TexelSpread spread = texelSpread(*src, from);
        EXPECT_EQ(spread.rowsUniform, c.want.rowsUniform) << c.name;
        EXPECT_EQ(spread.columnsUniform, c.want.columnsUniform) << c.name;
        const PixelRect sizes[] = {{3, 4, 8, 6}, {2, 1, 37, 29}, {5, 5, 3, 4}, {-6, -3, 30, 20}};
        const PixelRect clips[] = {kNoClip, {6, 7, 11, 5}};
        const Color32 mods[] = {{255, 255, 255, 255}, {230, 150, 90, 200}};
        for (const PixelRect& to : sizes)
            for (const PixelRect& clip : clips)
                for (const Color32& mod : mods) {
                    auto quick = surface(40, 32), full = surface(40, 32);
                    scribble(*quick, rng);
                    for (int y = 0; y < 32; ++y)
                        for (int x = 0; x < 40; ++x) at(*full, x, y) = at(*quick, x, y);
                    softCopy(*quick, to, clip, *src, from, mod, spread);
                    softCopy(*full, to, clip, *src, from, mod);
                    EXPECT_TRUE(samePixels(*quick, *full)) << c.name << " onto " << to.w << " x " << to.h;
                }
    }
}

// Filtered once and kept, a scaled copy is later drawn same-size: the pixels must be those of
// filtering while copying, clipped or not.
TEST(SoftBlitTest, AResampledSourceCopiedSameSizeGivesTheScaledCopysPixels) {
    std::mt19937 rng(5);
    auto src = surface(30, 26);
    scribble(*src, rng);
    const PixelRect from{2, 3, 26, 20};
    const PixelRect sizes[] = {{4, 5, 13, 10}, {-3, 2, 40, 31}, {7, 1, 9, 27}};
    const PixelRect clips[] = {kNoClip, {6, 7, 11, 5}};
    for (const PixelRect& to : sizes) {
        auto kept = surface(to.w, to.h);
        softResample(*src, from, *kept);
        for (const PixelRect& clip : clips) {
            auto quick = surface(48, 40), full = surface(48, 40);
            scribble(*quick, rng);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 48; ++x) at(*full, x, y) = at(*quick, x, y);
            const Color32 mod{230, 150, 90, 200};
            softCopy(*quick, to, clip, *kept, {0, 0, to.w, to.h}, mod);
            softCopy(*full, to, clip, *src, from, mod);
            EXPECT_TRUE(samePixels(*quick, *full)) << to.w << " x " << to.h;
        }
    }
}

// A mask's triangles reach any float: far off, huge or not numbers at all, they cover what they
// cover and never turn into out-of-range ints or writes outside the area.
TEST(SoftCoverageTest, TrianglesAnywhereCoverOnlyTheAreaTheyMeet) {
    const float far = 1e20f, nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vec2 a, b, c;
        int want;  // every pixel's coverage
    };
    for (const Case& t : {Case{"far away", {far, far}, {far + 1e15f, far}, {far, far + 1e15f}, 0},
                          Case{"huge, over it all", {-far, -far}, {far, -far}, {0, far}, 255},
                          Case{"not a number", {nan, 0}, {10, 0}, {0, 10}, 0},
                          Case{"flat", {0, 0}, {100, 100}, {200, 200}, 0}}) {
        SCOPED_TRACE(t.name);
        const Vertex v[3] = {{t.a, {}, {}}, {t.b, {}, {}}, {t.c, {}, {}}};
        std::vector<std::uint8_t> out(8 * 6 + 1, 7);
        softCoverage(nullptr, v, {}, {10, 20, 8, 6}, out.data());
        for (int i = 0; i < 8 * 6; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], t.want) << i;
        EXPECT_EQ(out.back(), 7);
    }
}

}  // namespace
