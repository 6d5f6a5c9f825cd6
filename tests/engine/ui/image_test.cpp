/*
 * Checks the geometry that images generate, reading vertices straight from mesh() and, where
 * textures matter, the commands collected by draw(). Rects are centred on the origin, so a 200 by
 * 100 image runs from (-100, -50) to (100, 50). In each quad vertex 0 is the bottom-left corner
 * and vertex 2 the top-right, which is why these two are enough to pin down its rect and its uvs.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite.hpp"
#include "engine/render/surface_texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "ui_fixture.hpp"

namespace engine::testing {
namespace {

class ImageTest : public UiFixture {
protected:
    Handle<Image> image(Vec2 size) { return box("Image", {0, 0}, size)->addComponent<Image>(); }
    static Sprite sprite(int w, int h, SpriteBorder border = {}) {
        return Sprite::fromTexture(SurfaceTexture::create(w, h), 100, border);
    }
};

TEST_F(ImageTest, WithoutASpriteItIsOneFlatQuadInItsColour) {
    auto img = image({200, 100});
    img->setColor({1, 0, 0, 0.5f});
    const UIMesh& mesh = img->mesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Half alpha is 0.5 * 255 = 127.5, which becomes 128.
    EXPECT_EQ(mesh.vertices[0].color, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(mesh.vertices[0].position, (Vec3{-100, -50, 0}));
    EXPECT_EQ(mesh.vertices[2].position, (Vec3{100, 50, 0}));
    const DrawList list = draw();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_FALSE(list.commands()[0].texture);
}

TEST_F(ImageTest, SlicedKeepsTheCornersAtTheirSize) {
    auto img = image({300, 200});
    // The border reads left 10, bottom 20, right 30, top 40; four different values expose any
    // swapped sides.
    img->setSprite(sprite(64, 64, {10, 20, 30, 40}));
    img->setType(Image::Type::Sliced);
    const UIMesh& mesh = img->mesh();
    ASSERT_EQ(mesh.vertices.size(), 36u);  // nine quads
    // Bottom-left quad: 10 wide, 20 high, at the rect's corner, over the sprite's corner pixels.
    EXPECT_EQ(mesh.vertices[0].position, (Vec3{-150, -100, 0}));
    EXPECT_EQ(mesh.vertices[2].position, (Vec3{-140, -80, 0}));
    EXPECT_NEAR(mesh.vertices[2].uv().x, 10.0f / 64, 1e-6f);
    // v runs downwards, so 20 pixels above the sprite's bottom edge is 1 - 20/64 = 0.6875.
    EXPECT_NEAR(mesh.vertices[2].uv().y, 1 - 20.0f / 64, 1e-6f);
    // Top-right quad ends at the rect's corner, 30 by 40.
    const UIVertex* last = &mesh.vertices[32];
    // Vertex 32 opens the ninth quad; its corner is (150 - 30, 100 - 40).
    EXPECT_EQ(last[0].position, (Vec3{120, 60, 0}));
    EXPECT_EQ(last[2].position, (Vec3{150, 100, 0}));

    img->setFillCenter(false);
    // Eight quads of four vertices remain without the middle one.
    EXPECT_EQ(img->mesh().vertices.size(), 32u);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInsideTheRect) {
    auto img = image({400, 100});
    img->setSprite(sprite(50, 50));
    img->setPreserveAspect(true);
    const UIMesh& mesh = img->mesh();
    // A square sprite in a 400 by 100 rect is limited by the height, giving 100 by 100 in the
    // middle.
    EXPECT_EQ(mesh.vertices[0].position, (Vec3{-50, -50, 0}));
    EXPECT_EQ(mesh.vertices[2].position, (Vec3{50, 50, 0}));
    EXPECT_EQ(img->preferredWidth(), 50);  // native size at 100 pixels per unit
}

TEST_F(ImageTest, RawImageMapsItsUvRect) {
    auto raw = box("Raw", {0, 0}, {100, 100})->addComponent<RawImage>();
    raw->setTexture(SurfaceTexture::create(8, 8));
    raw->setUvRect({0.25f, 0.5f, 0.5f, 0.5f});  // the upper half's middle
    const UIMesh& mesh = raw->mesh();
    EXPECT_EQ(mesh.vertices[0].uv(), (Vec2{0.25f, 0.5f}));  // bottom-left
    // u is 0.25 + 0.5 and v is 1 - (0.5 + 0.5), since the uv rect counts from the bottom.
    EXPECT_EQ(mesh.vertices[2].uv(), (Vec2{0.75f, 0}));     // top-right, v down
    EXPECT_TRUE(draw().commands()[0].texture);
}

}  // namespace
}  // namespace engine::testing
