/*
 * Inspects the game's sprites pixel by pixel, as nothing else would show a flaw in a drawn shape.
 * The first test covers every sprite for size, colour, soft edges and centring, the second checks
 * that the three frames can be stretched, and the third writes the contact sheet and reads it
 * back. The pixel helpers read the texture's surface directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

#include "app/art/GameArt.hpp"
#include "engine/render/sdl_handles.hpp"

using app::art::GameArt;
using engine::Sprite;

namespace {

// Steps down by the pitch in bytes, since rows may be padded, and only then across in 32-bit
// pixels. It relies on surfaces with four bytes per pixel and, for alpha(), on alpha in the top
// byte.
std::uint32_t pixel(const Sprite& s, int x, int y) {
    SDL_Surface* surf = s.texture->surface();
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surf->pixels) + y * surf->pitch)[x];
}
int alpha(const Sprite& s, int x, int y) { return static_cast<int>(pixel(s, x, y) >> 24); }

TEST(GameArt, EverySpriteIsAWhiteShapeWithSoftEdgesInsideItsTexture) {
    for (const auto& [name, sp] : GameArt::all()) {
        SCOPED_TRACE(std::string(name));
        ASSERT_TRUE(sp->texture);
        const int w = sp->texture->width(), h = sp->texture->height();
        EXPECT_TRUE(w == 128 || w == 256);
        EXPECT_TRUE(h == 128 || h == 256);
        EXPECT_EQ(sp->rect, (engine::Rect{0, 0, float(w), float(h)}));
        EXPECT_FLOAT_EQ(sp->pixelsPerUnit, 100);

        int opaque = 0, clear = 0, soft = 0, coloured = 0;
        // The bounds start inside out, so the first pixel that counts sets all four.
        int left = w, right = -1, top = h, bottom = -1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int a = alpha(*sp, x, y);
                opaque += a == 255;
                clear += a == 0;
                soft += a > 0 && a < 255;
                // Clear pixels must be white too. A dark colour under zero alpha could bleed into
                // the edges when the texture is filtered.
                coloured += (pixel(*sp, x, y) & 0xFFFFFF) != 0xFFFFFF;
                // Half alpha marks the shape's outline, so the soft rim does not shift the
                // measured bounds.
                if (a > 127) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // At least a fiftieth of the area must be solid: for 128x128 that means more than 327
        // pixels.
        EXPECT_GT(opaque, w * h / 50);
        EXPECT_GT(clear, 0);
        EXPECT_GT(soft, 0) << "edges are not anti-aliased";
        EXPECT_EQ(coloured, 0) << "colour must come from the tint";
        // Shapes sit in the middle of their texture.
        EXPECT_NEAR((left + right + 1) / 2.0, w / 2.0, w * 0.05);
        // The 1 is added because the last row is inclusive: rows 28 to 99 of 128 give (28 + 99 +
        // 1) / 2 = 64, the exact middle. The tolerance is 5 percent of the side.
        EXPECT_NEAR((top + bottom + 1) / 2.0, h / 2.0, h * 0.05);

        if (!sp->border.any()) {
            // Nothing cut off at the texture's edge.
            int edge = 0;
            for (int i = 0; i < w; ++i) edge = std::max({edge, alpha(*sp, i, 0), alpha(*sp, i, h - 1)});
            for (int i = 0; i < h; ++i) edge = std::max({edge, alpha(*sp, 0, i), alpha(*sp, w - 1, i)});
            EXPECT_LT(edge, 8);
        }
    }
}

TEST(GameArt, FramesStretchCleanlyWhenNineSliced) {
    for (const Sprite* sp : {&GameArt::cell(), &GameArt::panel(), &GameArt::pill()}) {
        const int w = sp->texture->width(), h = sp->texture->height();
        const auto& b = sp->border;
        ASSERT_TRUE(b.any());
        // Each border stays below half the side, so a middle band is left to stretch and the loops
        // below have something to compare.
        EXPECT_LT(b.left, w / 2.0f);
        EXPECT_LT(b.right, w / 2.0f);
        EXPECT_LT(b.top, h / 2.0f);
        EXPECT_LT(b.bottom, h / 2.0f);
        // Corners are rounded; the middle bands repeat one row and one column, so stretching
        // them shows no seam.
        EXPECT_EQ(alpha(*sp, 0, 0), 0);
        EXPECT_EQ(alpha(*sp, w - 1, h - 1), 0);
        EXPECT_EQ(alpha(*sp, w / 2, h / 2), 255);
        // The bands between the borders, end excluded: a width of 128 with borders of 40 would
        // give columns 40 to 87. Each pixel there is compared with the first one of its band.
        const int x0 = int(b.left), x1 = w - int(b.right), y0 = int(b.top), y1 = h - int(b.bottom);
        int worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = x0; x < x1; ++x) worst = std::max(worst, std::abs(alpha(*sp, x, y) - alpha(*sp, x0, y)));
        for (int x = 0; x < w; ++x)
            for (int y = y0; y < y1; ++y) worst = std::max(worst, std::abs(alpha(*sp, x, y) - alpha(*sp, x, y0)));
        // One step of alpha is allowed for rounding.
        EXPECT_LE(worst, 1) << w << "x" << h;
    }
}

TEST(GameArt, ContactSheetIsWrittenAsAPng) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "game_art_sheet.png";
    ASSERT_TRUE(GameArt::writeContactSheet(path));
    // Reading the file back shows that it holds a decodable image, which the writer's own answer
    // would not prove.
    engine::SurfacePtr back(IMG_Load(path.string().c_str()));
    ASSERT_TRUE(back);
    EXPECT_GT(back->w, 512);
    EXPECT_GT(back->h, 512);
}

}  // namespace
