/*
 * Exercises shader lookup, material parameters and the way blit() runs a frame through a material.
 * The material tests change a copy and then read the source, to show which objects share state and
 * which do not. The circle wipe tests start from a small grey frame, a target filled with another
 * colour and a wipe material; a test sets the radius, colour or weights, blits, and reads the
 * target's pixels.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_image.hpp"
#include "engine/render/sprite_renderer.hpp"

using namespace engine;

namespace {

TEST(ShaderTest, FindsBuiltInsByExactNameOnly) {
    for (const char* name : {"Sprites/Default", "UI/Default", "Copy", "CircleWipe"}) {
        ASSERT_NE(Shader::find(name), nullptr) << name;
        EXPECT_EQ(Shader::find(name)->name(), name);
    }
    EXPECT_EQ(Shader::find("circlewipe"), nullptr);
    EXPECT_EQ(Shader::find(""), nullptr);
}

TEST(MaterialTest, CopyIsIndependentOfItsSource) {
    Material a(Shader::find("CircleWipe"));
    a.setFloat("_Radius", 1.2f);
    a.setInt("_StencilComp", 8);
    a.setColor(Color{1, 0, 0, 1});
    Material b(a);
    b.setFloat("_Radius", 0.5f);
    b.setInt("_StencilComp", 6);
    b.setColor(Color{0, 1, 0, 1});
    b.setFloat("_Vertical", 2);
    EXPECT_FLOAT_EQ(a.getFloat("_Radius"), 1.2f);
    EXPECT_EQ(a.getInt("_StencilComp"), 8);
    EXPECT_EQ(a.color(), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(a.hasFloat("_Vertical"));
    EXPECT_EQ(b.shaderName(), "CircleWipe");
    EXPECT_FLOAT_EQ(b.getFloat("_Radius"), 0.5f);
    // Missing parameters give the fallback; the colour defaults to white.
    EXPECT_FLOAT_EQ(Material().getFloat("_Nope", -1), -1);
    EXPECT_EQ(Material().color(), Color::white());
}

TEST(MaterialTest, UnknownShaderNameIsKeptButDrawsAsTheDefault) {
    Material m(std::string_view("Custom/Thing"));
    EXPECT_EQ(m.shaderName(), "Custom/Thing");
    // Compared by address: the fallback is the one built-in instance, while shaderName() still
    // returns the unknown name.
    EXPECT_EQ(&m.shader(), &Shader::spritesDefault());
}

TEST(MaterialTest, RendererMaterialIsAnOwnCopyOfTheSharedOne) {
    Engine engine;
    auto shared = std::make_shared<Material>();
    shared->setColor(Color{0, 0, 1, 1});
    auto a = GameObject::create("a")->addComponent<SpriteRenderer>();
    auto b = GameObject::create("b")->addComponent<SpriteRenderer>();
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);
    // The first call of material() clones the shared material for a; b still draws with the shared
    // one, so its colour stays blue.
    a->material().setColor(Color{1, 0, 0, 1});
    EXPECT_EQ(shared->color(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(b->drawMaterial().color(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(a->drawMaterial().color(), (Color{1, 0, 0, 1}));
    // Later accesses edit the same copy; assigning a material uses it as is.
    EXPECT_EQ(&a->material(), &a->material());
    auto flash = std::make_shared<Material>();
    b->setMaterial(flash);
    EXPECT_EQ(&b->material(), flash.get());
}

// A 40 x 20 frame of grey pixels, run through a circle wipe.
class CircleWipeTest : public ::testing::Test {
protected:
    CircleWipeTest() : src(40, 20), dst(40, 20), wipe(Shader::find("CircleWipe")) {
        src.fill({100, 100, 100, 255});
        dst.fill({1, 2, 3, 4});  // must all be overwritten
        wipe.setColor(Color::black());
    }
    // Counts exact opaque black. Neither the grey source nor the target's initial fill matches it,
    // so a pixel counts when the wipe painted it.
    int painted() const {
        int n = 0;
        for (int y = 0; y < dst.height(); ++y)
            for (int x = 0; x < dst.width(); ++x) n += dst.pixel(x, y) == Color32{0, 0, 0, 255};
        return n;
    }
    RenderImage src, dst;
    Material wipe;
};

TEST_F(CircleWipeTest, OpenRadiusCopiesAndClosedRadiusPaintsAll) {
    struct Case {
        float radius;
        int painted;
    };
    for (Case c : {Case{1.2f, 0}, Case{0, 40 * 20}}) {
        wipe.setFloat("_Radius", c.radius);
        blit(src, dst, wipe);
        EXPECT_EQ(painted(), c.painted) << "radius " << c.radius;
        // A count of 0 would also result from a target left untouched, so a copied pixel is
        // checked as well.
        if (c.painted == 0) {
            EXPECT_EQ(dst.pixel(0, 0), (Color32{100, 100, 100, 255}));
        }
    }
}

TEST_F(CircleWipeTest, PaintsOnlyOutsideTheEllipse) {
    // Weights 40:20 (the frame's own proportions) make the circle round in pixels: radius
    // 0.25 is 10 pixels.
    wipe.setFloat("_Radius", 0.25f);
    wipe.setFloat("_Horizontal", 40);
    wipe.setFloat("_Vertical", 20);
    blit(src, dst, wipe);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // Offset of the pixel's centre from the frame's centre (20, 10). Pixel (31, 10) has dx
            // = 11.5 and dy = 0.5, so it is outside the radius of 10 and must be black.
            const float dx = x + 0.5f - 20, dy = y + 0.5f - 10;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (std::fabs(d - 10) < 0.75f) continue;  // the edge itself may go either way
            const Color32 want = d < 10 ? Color32{100, 100, 100, 255} : Color32{0, 0, 0, 255};
            EXPECT_EQ(dst.pixel(x, y), want) << x << "," << y;
        }
}

TEST_F(CircleWipeTest, TranslucentColourBlendsOverTheFrame) {
    wipe.setFloat("_Radius", 0);
    wipe.setColor(Color{0, 0, 0, 0.5f});
    blit(src, dst, wipe);
    const Color32 p = dst.pixel(3, 3);
    // Half of 100 remains under black at alpha 0.5; the tolerance of 1 leaves the rounding open.
    // The alpha stays that of the opaque frame.
    EXPECT_NEAR(p.r, 50, 1);
    EXPECT_EQ(p.a, 255);
}

TEST(BlitTest, CopyAndShaderlessMaterialsCopyTheFrame) {
    // dst starts empty, so blit() has to give it the source's size.
    RenderImage src(7, 5), dst;
    src.fill({9, 8, 7, 255});
    // The far corner with an alpha of 4: it must arrive unchanged, neither blended nor made
    // opaque.
    src.setPixel(6, 4, {1, 2, 3, 4});
    for (const Material& m : {Material(Shader::find("Copy")), Material()}) {
        blit(src, dst, m);
        ASSERT_EQ(dst.width(), 7);
        EXPECT_EQ(dst.pixel(0, 0), (Color32{9, 8, 7, 255}));
        EXPECT_EQ(dst.pixel(6, 4), (Color32{1, 2, 3, 4}));
    }
}

}  // namespace
