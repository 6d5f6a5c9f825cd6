/*
 * Checks sprites from the pixels up to world space. The shape factories are probed at chosen
 * pixels through alphaAt, a PNG is saved and loaded back, and a renderer's bounds are followed as
 * pivot, scale, position and flip come into play. Sizes in world units come from pixels divided by
 * the pixels-per-unit value given to the sprite.
 */
#include <gtest/gtest.h>

#include <functional>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/surface_texture.hpp"

using namespace engine;

namespace {

// Reads the surface as 32-bit pixels with alpha in the top byte. The pitch is in bytes, so it is
// divided by 4 to step whole rows of pixels, which also covers rows with padding.
int alphaAt(const Sprite& s, int x, int y) {
    SDL_Surface* surf = s.texture->surface();
    return static_cast<const std::uint32_t*>(surf->pixels)[y * surf->pitch / 4 + x] >> 24;
}

TEST(SpriteFactoryTest, ShapesCoverTheirInsideAndLeaveTheirOutsideClear) {
    struct Probe {
        int x, y;
        bool opaque;
    };
    struct Case {
        const char* name;
        std::function<Sprite()> make;
        int width, height;
        std::vector<Probe> probes;
    };
    // Probes sit on both sides of an edge. For the circle of 20, pixel (2,2) has its middle 7.5
    // from the centre on each axis, about 10.6 away and past the radius of 10. For the ring,
    // (10,1) lies in the 4-pixel band while (10,6) is already in the hole. The star has a point at
    // the top and a notch at the bottom, so (20,38) is clear.
    const Case cases[] = {
        {"white square", [] { return sprites::whiteSquare(4); }, 4, 4, {{0, 0, true}, {3, 3, true}}},
        {"rounded rect", [] { return sprites::roundedRect(40, 20, 8); }, 40, 20,
         {{20, 10, true}, {20, 0, true}, {0, 10, true}, {0, 0, false}, {39, 19, false}, {3, 3, true}}},
        {"circle", [] { return sprites::circle(20); }, 20, 20, {{10, 10, true}, {0, 0, false}, {10, 0, true}, {2, 2, false}}},
        {"ring", [] { return sprites::ring(20, 4); }, 20, 20, {{10, 10, false}, {10, 1, true}, {1, 10, true}, {10, 6, false}, {0, 0, false}}},
        {"star", [] { return sprites::star(40, 5, 0.4f); }, 40, 40,
         {{20, 20, true}, {20, 3, true}, {2, 20, false}, {20, 38, false}, {0, 0, false}}},
    };
    for (const Case& c : cases) {
        const Sprite s = c.make();
        ASSERT_TRUE(s.texture) << c.name;
        EXPECT_EQ(s.texture->width(), c.width) << c.name;
        EXPECT_EQ(s.texture->height(), c.height) << c.name;
        for (const Probe& p : c.probes) {
            const int a = alphaAt(s, p.x, p.y);
            // The gap between 30 and 200 leaves room for softened edges; a probe must be clearly
            // in or clearly out.
            if (p.opaque) EXPECT_GT(a, 200) << c.name << " at " << p.x << "," << p.y;
            else EXPECT_LT(a, 30) << c.name << " at " << p.x << "," << p.y;
        }
    }
    EXPECT_FLOAT_EQ(sprites::roundedRect(40, 20, 8).border.left, 8);
}

TEST(SpriteFactoryTest, LoadsAPngAndLogsAMissingOne) {
    auto tex = SurfaceTexture::create(3, 2);
    // Each channel has a different value, so a swap of channels on the way through the PNG would
    // show.
    static_cast<std::uint32_t*>(tex->surface()->pixels)[0] = 0xFF102030u;
    const auto path = std::filesystem::path(::testing::TempDir()) / "sprite_load.png";
    ASSERT_EQ(IMG_SavePNG(tex->surface(), path.string().c_str()), 0);
    auto s = sprites::load(path, 50);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rect, (Rect{0, 0, 3, 2}));
    // 3 pixels at 50 pixels per unit make 0.06 units.
    EXPECT_FLOAT_EQ(s->worldSize().x, 0.06f);
    EXPECT_EQ(s->texture->surface()->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(static_cast<const std::uint32_t*>(s->texture->surface()->pixels)[0], 0xFF102030u);

    Log::setStderr(false);
    LogCapture log;
    EXPECT_FALSE(sprites::load(std::filesystem::path(::testing::TempDir()) / "no_such.png"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "no_such.png"));
    Log::setStderr(true);
}

TEST(SpriteRendererTest, BoundsFollowPivotScaleAndPosition) {
    Engine engine;
    auto go = GameObject::create("s");
    go->transform().setPosition({3, 1, 0});
    go->transform().setLocalScale({2, 2, 1});
    auto sr = go->addComponent<SpriteRenderer>();
    // With no sprite set, the bounds are an empty rect at the object's position.
    EXPECT_EQ(sr->bounds(), (Rect{3, 1, 0, 0}));
    Sprite sprite = Sprite::fromTexture(SurfaceTexture::create(10, 20), 10);  // 1 x 2 units
    sprite.pivot = {0, 0};
    sr->setSprite(sprite);
    // The 1 x 2 sprite is doubled by the scale to 2 x 4, and pivot (0,0) puts its corner on the
    // position (3,1).
    EXPECT_EQ(sr->bounds(), (Rect{3, 1, 2, 4}));
    sr->setFlipX(true);  // mirrors around the pivot
    // Mirrored around x = 3, the span from 3 to 5 becomes 1 to 3; the height is untouched.
    EXPECT_EQ(sr->bounds(), (Rect{1, 1, 2, 4}));
}

}  // namespace
