#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/behaviour.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/render_image.hpp"
#include "engine/render/surface_texture.hpp"
#include "engine/render/window_backend.hpp"
#include "render_fixture.hpp"

using namespace engine;
using namespace render_test;

namespace {

TEST_F(OffscreenTest, RedSpriteOnBlueBackgroundLandsOnItsPixels) {
    square("red", {0, 0}, Color{1, 0, 0, 1});
    frame();
    // One unit square at the origin: pixels 35..44 on both axes' middle.
    EXPECT_TRUE(near(px(40, 30), kRed));
    EXPECT_TRUE(near(px(35, 25), kRed));
    EXPECT_TRUE(near(px(44, 34), kRed));
    EXPECT_TRUE(near(px(34, 30), kBlue));
    EXPECT_TRUE(near(px(45, 30), kBlue));
    EXPECT_TRUE(near(px(40, 24), kBlue));
    EXPECT_TRUE(near(px(40, 35), kBlue));
    EXPECT_TRUE(near(px(0, 0), kBlue));
    EXPECT_EQ(renderer->lastFrame().drawn, 1);
    EXPECT_EQ(backend->stats().quadCopies, 1);  // the fast rectangle path, not triangles
}

TEST_F(OffscreenTest, SpriteFollowsCameraMovesAndWorldYUp) {
    square("red", {1, 2}, Color{1, 0, 0, 1});
    frame();
    EXPECT_TRUE(near(px(50, 10), kRed));  // (1, 2) is right of and above the centre
    cameraObject->transform().setPosition({1, 2, -10});
    frame();
    EXPECT_TRUE(near(px(40, 30), kRed));
    EXPECT_TRUE(near(px(50, 10), kBlue));
}

TEST_F(OffscreenTest, SortingLayerThenOrderThenHierarchyDecidesWhatIsOnTop) {
    struct Case {
        int layerA, orderA, layerB, orderB;
        bool aOnTop;  // A is created first
    };
    const Case cases[] = {
        {0, 0, 0, 0, false},   // same keys: the later object draws last
        {0, 1, 0, 0, true},    // higher order wins over hierarchy
        {1, -5, 0, 9, true},   // layer wins over order
        {0, 3, 2, 0, false},
    };
    for (const Case& c : cases) {
        // Both squares cover the same pixels, so the centre shows the one drawn last. The pair is
        // destroyed after each case, or it would lie among the next case's squares and could
        // change the result.
        auto a = square("a", {0, 0}, Color{1, 0, 0, 1});
        auto b = square("b", {0, 0}, Color{0, 1, 0, 1});
        a->setSortingLayer(c.layerA);
        a->setSortingOrder(c.orderA);
        b->setSortingLayer(c.layerB);
        b->setSortingOrder(c.orderB);
        frame();
        EXPECT_TRUE(near(px(40, 30), c.aOnTop ? kRed : kGreen)) << c.layerA << "/" << c.orderA << " vs " << c.layerB << "/" << c.orderB;
        engine.destroyImmediate(a->gameObjectHandle());
        engine.destroyImmediate(b->gameObjectHandle());
    }
}

TEST_F(OffscreenTest, OnlyActiveEnabledDrawablesOfBothScenesAreDrawn) {
    auto off = square("disabled", {-2, 0}, Color{1, 0, 0, 1});
    off->setEnabled(false);
    auto hidden = square("hidden", {2, 0}, Color{1, 0, 0, 1});
    hidden->gameObject().setActive(false);
    auto kept = square("kept", {0, 2}, Color{0, 1, 0, 1});
    engine.dontDestroyOnLoad(kept->gameObject());
    frame();
    EXPECT_TRUE(near(px(20, 30), kBlue));
    EXPECT_TRUE(near(px(60, 30), kBlue));
    EXPECT_TRUE(near(px(40, 10), kGreen));
}

TEST_F(OffscreenTest, TintAndMaterialColourMultiply) {
    auto sr = square("s", {0, 0}, Color{1, 1, 0, 1});
    sr->material().setColor(Color{1, 0.5f, 1, 1});
    frame();
    EXPECT_TRUE(near(px(40, 30), Color32{255, 128, 0, 255}));
    // Half transparent over blue.
    sr->setColor(Color{1, 0, 0, 0.5f});
    sr->material().setColor(Color::white());
    frame();
    EXPECT_TRUE(near(px(40, 30), Color32{128, 0, 127, 255}, 3));
}

// A texture of two halves: red on the left, green on the right.
std::shared_ptr<SurfaceTexture> halves() {
    auto tex = SurfaceTexture::create(4, 2);
    SDL_Surface* s = tex->surface();
    // The pitch is in bytes and can exceed the row's width, so it is divided by 4 to step in
    // 32-bit ARGB pixels; 0xFFFF0000 is opaque red.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = x < 2 ? 0xFFFF0000u : 0xFF00FF00u;
    return tex;
}

TEST_F(OffscreenTest, FlipsAndRotationsMapTheTextureTheRightWay) {
    struct Case {
        const char* name;
        bool flipX;
        float rotation;
        Color32 left, right;  // pixels left and right of the centre
    };
    // The 4 by 2 unit sprite covers columns 20..59, so columns 25 and 55 fall in different halves.
    // A half turn also swaps top and bottom, which does not show because the rows are equal, so it
    // must look like the flip.
    const Case cases[] = {
        {"plain", false, 0, kRed, kGreen},
        {"flipX", true, 0, kGreen, kRed},
        {"turned half", false, 180, kGreen, kRed},
    };
    for (const Case& c : cases) {
        auto go = GameObject::create(c.name);
        go->transform().setRotation(c.rotation);
        auto sr = go->addComponent<SpriteRenderer>();
        sr->setSprite(Sprite::fromTexture(halves(), 1));  // 4 x 2 units
        sr->setFlipX(c.flipX);
        frame();
        EXPECT_TRUE(near(px(25, 30), c.left, 8)) << c.name;
        EXPECT_TRUE(near(px(55, 30), c.right, 8)) << c.name;
        EXPECT_TRUE(near(px(40, 15), kBlue)) << c.name;  // above the sprite
        engine.destroyImmediate(go);
    }
}

// A quarter turn puts the texture's left half below its right half, at any scale: the edges of a
// scaled quad fall between pixels, which must not make it a mirrored copy of the upright one.
TEST_F(OffscreenTest, QuarterTurnsKeepTheirTurnAtAnyScale) {
    struct Case {
        float rotation, scale;
        Color32 above, below;  // pixels above and below the centre
    };
    const Case cases[] = {
        {90, 1, kGreen, kRed},    {90, 1.13f, kGreen, kRed},  {90, 0.87f, kGreen, kRed},
        {-90, 1, kRed, kGreen},   {-90, 1.13f, kRed, kGreen}, {270, 1.37f, kRed, kGreen},
    };
    for (const Case& c : cases) {
        auto go = GameObject::create("turned");
        go->transform().setRotation(c.rotation);
        go->transform().setLocalScale({c.scale, c.scale, 1});
        auto sr = go->addComponent<SpriteRenderer>();
        sr->setSprite(Sprite::fromTexture(halves(), 1));  // 4 x 2 units, 2 x 4 once turned
        frame();
        EXPECT_TRUE(near(px(40, 18), c.above, 8)) << c.rotation << " at scale " << c.scale;
        EXPECT_TRUE(near(px(40, 42), c.below, 8)) << c.rotation << " at scale " << c.scale;
        EXPECT_TRUE(near(px(25, 30), kBlue)) << c.rotation << " at scale " << c.scale;  // beside the turned sprite
        engine.destroyImmediate(go);
    }
}

// A side of 2 units turned by 45 degrees covers the points whose distances from the two axes add
// up to less than 1.414. Pixel (40, 17) has its centre at (0.05, 1.25), sum 1.3, inside; pixel
// (31, 21) is at (-0.85, 0.85), sum 1.7, outside, though the unrotated square would cover it.
TEST_F(OffscreenTest, RotatedSpriteCoversItsDiamondNotItsBox) {
    auto sr = square("diamond", {0, 0}, Color{1, 0, 0, 1}, 2);
    sr->transform().setRotation(45);
    frame();
    EXPECT_TRUE(near(px(40, 30), kRed));
    EXPECT_TRUE(near(px(40, 17), kRed));   // tip at 1.41 units up
    EXPECT_TRUE(near(px(31, 21), kBlue));  // corner of the unrotated square
}

TEST_F(OffscreenTest, SlicedSpriteKeepsItsCornersUnscaled) {
    auto go = GameObject::create("panel");
    auto sr = go->addComponent<SpriteRenderer>();
    sr->setSprite(sprites::roundedRect(20, 20, 8, 10));  // 2 x 2 units, corner radius 8 pixels
    sr->setDrawMode(SpriteDrawMode::Sliced);
    // The corners' centres lie 8 pixels in from either edge, the first at (18, 18). Plain scaling
    // by 3 across and 2 down would make pixel (13, 13) show the source near (1.2, 1.75), about 9.3
    // from that corner's centre at (8, 8) and so outside the radius.
    sr->setSize({6, 4});  // pixels 10..69 by 10..49
    frame();
    EXPECT_TRUE(near(px(40, 30), kWhite));
    EXPECT_TRUE(near(px(10, 30), kWhite));
    EXPECT_TRUE(near(px(69, 49), kBlue));  // outside the round corner
    EXPECT_TRUE(near(px(10, 10), kBlue));
    // 6.4 pixels from the corner's centre: inside with an 8-pixel radius, outside had the
    // corner been stretched three times wider.
    EXPECT_TRUE(near(px(13, 13), kWhite, 40));
    EXPECT_TRUE(near(px(9, 30), kBlue));
}

TEST_F(OffscreenTest, ChangedTexturesShowTheirNewPixelsAndUploadOncePerVersion) {
    auto tex = SurfaceTexture::create(2, 2);
    SDL_FillRect(tex->surface(), nullptr, 0xFFFF0000u);
    auto flat = GameObject::create("flat")->addComponent<SpriteRenderer>();
    flat->setSprite(Sprite::fromTexture(tex, 2));
    flat->transform().setPosition({-2, 0, 0});
    auto turned = GameObject::create("turned")->addComponent<SpriteRenderer>();
    turned->setSprite(Sprite::fromTexture(tex, 2));  // drawn as triangles: needs a device texture
    turned->transform().setPosition({2, 0, 0});
    turned->transform().setRotation(30);
    frame();
    EXPECT_TRUE(near(px(20, 30), kRed));
    EXPECT_TRUE(near(px(60, 30), kRed));
    EXPECT_EQ(backend->stats().uploads, 1);
    renderer->requestDraw();  // the same scene drawn again
    frame();
    EXPECT_EQ(backend->stats().uploads, 0);
    SDL_FillRect(tex->surface(), nullptr, 0xFF00FF00u);
    tex->touch();
    frame();
    EXPECT_TRUE(near(px(20, 30), kGreen));
    EXPECT_TRUE(near(px(60, 30), kGreen));
    EXPECT_EQ(backend->stats().uploads, 1);
}

// Emits prepared commands as they are.
struct RawDrawable : Behaviour, Drawable {
    std::vector<DrawCommand> commands;
    bool fail = false;
    // Commands are handed over from the component's own list, which stays as it is, so they are
    // submitted again each frame in the same order. With fail set, the throw comes before anything
    // has been added.
    void collectDraw(DrawList& list) override {
        if (fail) throw std::runtime_error("broken drawable");
        for (auto& c : commands) list.add(c);
    }
};

DrawCommand fullScreenWhite() {
    DrawCommand c;
    const Color32 w{255, 255, 255, 255};
    c.vertices = {{{-4, -3}, w, {0, 1}}, {{-4, 3}, w, {0, 0}}, {{4, 3}, w, {1, 0}}, {{4, -3}, w, {1, 1}}};
    c.indices = {0, 1, 2, 2, 3, 0};
    return c;
}

TEST_F(OffscreenTest, ClipAndExcludeRectsLimitThePixels) {
    struct Sample {
        int x, y;
        bool white;
    };
    struct Case {
        const char* name;
        std::optional<Rect> clip, exclude;
        std::vector<Sample> samples;
    };
    const Rect inner{-1, -1, 2, 2};  // pixels 30..49 across, 20..39 down
    // Rects are in world units with x and y at the lower-left corner. Samples sit on both sides of
    // the edges: the first clip starts at x = -2, pixel 20, so column 20 is white and column 19 is
    // not. In the last case the excluded part is cut out of the clipped one.
    const Case cases[] = {
        {"clip", Rect{-2, -1, 4, 2}, std::nullopt, {{20, 30, true}, {59, 20, true}, {19, 30, false}, {40, 19, false}, {40, 40, false}}},
        {"exclude", std::nullopt, inner, {{30, 20, false}, {49, 39, false}, {29, 30, true}, {50, 30, true}, {40, 19, true}, {40, 40, true}, {0, 0, true}}},
        {"both", Rect{-3, -2, 6, 4}, inner, {{40, 30, false}, {15, 30, true}, {40, 15, true}, {9, 30, false}, {40, 9, false}, {65, 45, true}}},
    };
    for (const Case& c : cases) {
        auto raw = GameObject::create(c.name)->addComponent<RawDrawable>();
        DrawCommand cmd = fullScreenWhite();
        cmd.clip = c.clip;
        cmd.exclude = c.exclude;
        raw->commands.push_back(cmd);
        frame();
        for (const Sample& s : c.samples)
            EXPECT_TRUE(near(px(s.x, s.y), s.white ? kWhite : kBlue)) << c.name << " at " << s.x << "," << s.y;
        engine.destroyImmediate(raw->gameObjectHandle());
    }
}

TEST_F(OffscreenTest, CommandsAreDrawnByLayerThenOrderThenSubmission) {
    // Many keys, repeated, in a scrambled submission; each command tagged by its place.
    auto raw = GameObject::create("raw")->addComponent<RawDrawable>();
    // Layers -1..1 and orders 0..4 give 15 keys, each used by four commands: 0, 15, 30 and 45 all
    // have layer -1 and order 0. The number i goes into the first vertex's u, where it identifies
    // the command after sorting.
    for (int i = 0; i < 60; ++i) {
        DrawCommand c = fullScreenWhite();
        c.layer = (i * 7) % 3 - 1;
        c.order = (i * 11) % 5;
        c.vertices[0].uv = {static_cast<float>(i), 0};
        raw->commands.push_back(c);
    }
    auto want = raw->commands;
    std::stable_sort(want.begin(), want.end(), [](const DrawCommand& a, const DrawCommand& b) {
        return std::pair(a.layer, a.order) < std::pair(b.layer, b.order);
    });
    for (int pass = 0; pass < 2; ++pass) {  // the second frame reuses the sorting scratch
        frame();
        const auto& got = renderer->drawList().commands();
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i].vertices[0].uv.x, want[i].vertices[0].uv.x) << "place " << i << ", pass " << pass;
    }
}

TEST_F(OffscreenTest, UnindexedAndOutOfRangeCommands) {
    auto raw = GameObject::create("raw")->addComponent<RawDrawable>();
    DrawCommand tri;  // vertices taken three by three: the lower-left half of the screen
    const Color32 g{0, 255, 0, 255};
    tri.vertices = {{{-4, -3}, g, {}}, {{-4, 3}, g, {}}, {{4, -3}, g, {}}};
    raw->commands.push_back(tri);
    DrawCommand bad = fullScreenWhite();
    // Index 7 with four vertices makes the second triangle invalid. The whole command must go:
    // pixel (5, 55) lies in its intact first triangle and would turn white, as order 1 puts it
    // above the green.
    bad.indices[4] = 7;
    bad.order = 1;
    raw->commands.push_back(bad);
    frame();
    EXPECT_TRUE(near(px(5, 55), kGreen));
    EXPECT_TRUE(near(px(75, 5), kBlue));
    EXPECT_EQ(renderer->lastFrame().rejected, 1);
}

TEST_F(OffscreenTest, AThrowingDrawableIsLoggedAndTheOthersStillDraw) {
    LogCapture log;
    auto raw = GameObject::create("broken")->addComponent<RawDrawable>();
    raw->fail = true;
    square("fine", {0, 0}, Color{1, 0, 0, 1});
    frame();
    EXPECT_TRUE(log.contains(LogLevel::Error, "broken drawable"));
    EXPECT_TRUE(near(px(40, 30), kRed));
}

TEST_F(OffscreenTest, LineRendererDrawsAWidthAndAColourGradient) {
    auto line = GameObject::create("line")->addComponent<LineRenderer>();
    line->setPositions({{-3, 0, 0}, {3, 0, 0}});  // pixels 10..69 across
    line->setWidth(2.5f);
    line->setWidthMultiplier(0.4f);  // 1 unit: rows 25..34
    line->setStartColor(Color{1, 0, 0, 1});
    line->setEndColor(Color{0, 1, 0, 1});
    frame();
    // The line is 60 pixels long from column 10. The centre of column 11 is 1.5 pixels along,
    // 0.025 of the way, which leaves red at about 249 and green at 6, within the tolerance of 6.
    EXPECT_TRUE(near(px(11, 30), Color32{247, 8, 0, 255}, 6));
    EXPECT_TRUE(near(px(68, 30), Color32{8, 247, 0, 255}, 6));
    EXPECT_TRUE(near(px(40, 30), Color32{128, 128, 0, 255}, 6));
    EXPECT_TRUE(near(px(40, 25), Color32{128, 128, 0, 255}, 6));
    EXPECT_TRUE(near(px(40, 34), Color32{128, 128, 0, 255}, 6));
    EXPECT_TRUE(near(px(40, 23), kBlue));
    EXPECT_TRUE(near(px(40, 36), kBlue));
    EXPECT_TRUE(near(px(8, 30), kBlue));
    EXPECT_TRUE(near(px(71, 30), kBlue));
}

TEST_F(OffscreenTest, LineInLocalSpaceFollowsItsObjectAndJoinsCornersWithAMiter) {
    auto go = GameObject::create("corner");
    go->transform().setPosition({0, -1, 0});
    auto line = go->addComponent<LineRenderer>();
    line->setUseWorldSpace(false);
    // Added to the object's position, the corner is at (0, -1), pixel (40, 40). With half a width
    // of 5 pixels the outer corner reaches (45, 45), so pixel (44, 44) is the last one the miter
    // fills; two square ends alone would leave it blue.
    line->setPositions({{-2, 0, 0}, {0, 0, 0}, {0, 2, 0}});  // world: left arm at y = -1
    line->setWidth(1);
    line->setColor(Color{1, 0, 0, 1});
    frame();
    EXPECT_TRUE(near(px(25, 40), kRed));   // left arm
    EXPECT_TRUE(near(px(40, 25), kRed));   // upper arm
    EXPECT_TRUE(near(px(44, 44), kRed));   // the outer corner, filled by the miter
    EXPECT_TRUE(near(px(25, 30), kBlue));  // where a world-space line would be
}

TEST_F(OffscreenTest, RoundCapsReachHalfAWidthPastTheEnds) {
    auto line = GameObject::create("capped")->addComponent<LineRenderer>();
    line->setPositions({{-2, 0, 0}, {2, 0, 0}});  // pixels 20..59 across, rows 25..34
    line->setWidth(1);
    line->setColor(Color{1, 0, 0, 1});
    frame();
    EXPECT_TRUE(near(px(17, 30), kBlue));  // square ends stop at the end points
    line->setNumCapVertices(8);
    frame();
    // The radius is half the width, 5 pixels. The centre of pixel (17, 30) is 2.5 pixels past the
    // end at 20 and inside; pixel (13, 30) is 6.5 past it; pixel (16, 25) is 3.5 past and 4.5 off
    // the axis, 5.7 in all, so outside.
    EXPECT_TRUE(near(px(17, 30), kRed));  // inside the round cap, left
    EXPECT_TRUE(near(px(62, 30), kRed));  // and right
    EXPECT_TRUE(near(px(13, 30), kBlue));  // beyond the radius
    EXPECT_TRUE(near(px(16, 25), kBlue));  // the cap's corner is cut round
}

TEST_F(OffscreenTest, DegenerateLinesDrawNothing) {
    auto line = GameObject::create("dot")->addComponent<LineRenderer>();
    line->setPositions({{1, 1, 0}, {1, 1, 0}});
    line->setColor(Color{1, 0, 0, 1});
    frame();
    // Two equal points give no direction to lay a width across. The line is dropped before
    // submission, so nothing counts as collected.
    EXPECT_EQ(renderer->lastFrame().collected, 0);
}

TEST_F(OffscreenTest, MeshRendererDrawsVertexColours) {
    Mesh mesh;
    mesh.vertices = {{-3, -2, 0}, {3, -2, 0}, {0, 2, 0}};
    mesh.colors = {{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}};
    mesh.triangles = {0, 1, 2};
    auto mr = GameObject::create("mesh")->addComponent<MeshRenderer>();
    mr->setMesh(mesh);
    frame();
    const Color32 low = px(40, 48), high = px(40, 13);
    EXPECT_GT(low.r, 200);
    EXPECT_GT(high.g, 200);
    EXPECT_TRUE(near(px(5, 48), kBlue));

    LogCapture log;
    mr->editMesh([](Mesh& m) { m.triangles = {0, 1, 5}; });  // an edit in place redraws
    frame();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "out of range"));
    EXPECT_TRUE(near(px(40, 48), kBlue));
}

// SDL's software rasteriser cuts vertex positions down to whole pixels; a window's device takes
// the pixels whose centres a triangle covers, as the offscreen copies of flat rectangles do. A
// shaded rectangle (drawn as triangles) and a flat one (copied) on the same rows cover the same
// pixels, whatever the fraction of their edges.
TEST_F(OffscreenTest, TrianglesAndCopiedRectanglesCoverThePixelsWhoseCentresTheyCover) {
    auto quad = [](float x0, float x1, float top, float bottom, Color32 a, Color32 b) {
        Mesh mesh;
        mesh.vertices = {{x0, top, 0}, {x1, top, 0}, {x1, bottom, 0}, {x0, bottom, 0}};
        mesh.colors = {a, a, b, b};
        mesh.triangles = {0, 1, 2, 0, 2, 3};
        return mesh;
    };
    for (float edge : {10.0f, 9.999f, 10.001f, 10.4f, 10.6f, 9.5f}) {
        SCOPED_TRACE(edge);
        // Pixel row p is world y = 3 - p / 10: the rectangles span rows edge .. edge + 20.
        const float top = 3 - edge / 10, bottom = 3 - (edge + 20) / 10;
        auto flat = GameObject::create("flat")->addComponent<MeshRenderer>();
        flat->setMesh(quad(-3, -1, top, bottom, kRed, kRed));
        auto shaded = GameObject::create("shaded")->addComponent<MeshRenderer>();
        shaded->setMesh(quad(1, 3, top, bottom, kRed, kGreen));
        frame();
        auto rows = [&](int x) {
            int first = -1, last = -1;
            for (int y = 0; y < 60; ++y)
                if (!near(px(x, y), kBlue)) {
                    if (first < 0) first = y;
                    last = y;
                }
            return std::pair{first, last};
        };
        const int want = static_cast<int>(std::floor(edge + 0.5f));
        EXPECT_EQ(rows(20), (std::pair{want, want + 19})) << "copied";
        EXPECT_EQ(rows(60), (std::pair{want, want + 19})) << "triangles";
        engine.destroyImmediate(flat->gameObjectHandle());
        engine.destroyImmediate(shaded->gameObjectHandle());
    }
}

// Post-render hooks on the camera.
struct WipeHook : Behaviour, PostRenderHook {
    Material material{Shader::find("CircleWipe")};
    void onRenderImage(const RenderImage& src, RenderImage& dst) override { blit(src, dst, material); }
};
struct ThrowingHook : Behaviour, PostRenderHook {
    void onRenderImage(const RenderImage&, RenderImage&) override { throw std::runtime_error("hook failed"); }
};

TEST_F(OffscreenTest, CircleWipeOnTheCameraPaintsOutsideARoundCircle) {
    auto wipe = cameraObject->addComponent<WipeHook>();
    wipe->material.setColor(Color::black());
    wipe->material.setFloat("_Radius", 0.25f);     // 20 pixels with these weights
    wipe->material.setFloat("_Horizontal", 80);
    wipe->material.setFloat("_Vertical", 60);
    frame();
    // The radius is 0.25 * 80 = 20 pixels around (40, 30). Probes 16.5 pixels out are inside and
    // those 24.5 out are outside, with the same distances across and down. A circle squashed to
    // the frame's 4:3, 20 by 15 pixels, would already be black at (40, 46).
    EXPECT_TRUE(near(px(40, 30), kBlue));
    EXPECT_TRUE(near(px(56, 30), kBlue));
    EXPECT_TRUE(near(px(40, 46), kBlue));
    EXPECT_TRUE(near(px(64, 30), kBlack));
    EXPECT_TRUE(near(px(40, 54), kBlack));
    EXPECT_TRUE(near(px(0, 0), kBlack));
    EXPECT_EQ(renderer->lastFrame().postPasses, 1);
    // Disabled: the frame stays as drawn.
    wipe->setEnabled(false);
    frame();
    EXPECT_TRUE(near(px(0, 0), kBlue));
}

TEST_F(OffscreenTest, AFailingHookLeavesTheFrameAndTheNextHookRuns) {
    LogCapture log;
    cameraObject->addComponent<ThrowingHook>();
    auto wipe = cameraObject->addComponent<WipeHook>();
    wipe->material.setColor(Color{1, 0, 0, 1});
    wipe->material.setFloat("_Radius", 0);
    frame();
    EXPECT_TRUE(log.contains(LogLevel::Error, "hook failed"));
    // Radius 0 with an opaque colour paints the whole frame, so red at the centre, where no sprite
    // is, can come from the second hook alone. The failing hook still counts as a pass.
    EXPECT_TRUE(near(px(40, 30), kRed));
    EXPECT_EQ(renderer->lastFrame().postPasses, 2);
}

TEST_F(OffscreenTest, ScreenshotWritesAPngOfTheLastFrame) {
    square("red", {0, 0}, Color{1, 0, 0, 1});
    frame();
    const auto path = std::filesystem::path(::testing::TempDir()) / "render_shots" / "frame.png";
    // A file from an earlier run could satisfy the checks below, so it goes first. The folder is
    // not made here; screenshot() has to create it when it is missing.
    std::filesystem::remove(path);
    ASSERT_TRUE(renderer->screenshot(path));
    std::ifstream f(path, std::ios::binary);
    char sig[8] = {};
    f.read(sig, 8);
    EXPECT_EQ(std::memcmp(sig, "\x89PNG\r\n\x1a\n", 8), 0);
    SurfacePtr back(IMG_Load(path.string().c_str()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 80);
    EXPECT_EQ(back->h, 60);
    // IMG_Load picks the pixel format to suit the file, while unpack() is given 32-bit ARGB
    // values, so the image is converted first.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(back.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    auto at = [&](int x, int y) { return RenderImage::unpack(static_cast<std::uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x]); };
    EXPECT_TRUE(near(at(40, 30), kRed));
    EXPECT_TRUE(near(at(2, 2), kBlue));
}

TEST_F(OffscreenTest, NoCameraClearsToBlack) {
    square("red", {0, 0}, Color{1, 0, 0, 1});
    camera->setEnabled(false);
    frame();
    EXPECT_FALSE(renderer->lastFrame().camera);
    EXPECT_TRUE(near(px(40, 30), kBlack));
}

TEST(NullBackendTest, CountsWhatWouldBeDrawnAndKeepsNoPixels) {
    Log::setStderr(false);
    Engine engine;
    auto b = std::make_unique<NullBackend>(540, 960);
    NullBackend* backend = b.get();
    Renderer& renderer = engine.emplaceService<Renderer>(std::move(b));
    GameObject::create("cam")->addComponent<Camera>();
    auto make = [](const char* name, Vec2 pos) {
        auto go = GameObject::create(name);
        go->transform().setPosition({pos.x, pos.y, 0});
        auto sr = go->addComponent<SpriteRenderer>();
        sr->setSprite(sprites::whiteSquare());
        return sr;
    };
    make("a", {0, 0});
    make("b", {1, 1});
    make("far", {100, 0});
    make("edge", {2.8125f, 0});  // straddles the right edge of the view
    make("off", {0, 0})->setEnabled(false);
    engine.runFrames(2);
    EXPECT_EQ(renderer.lastFrame().collected, 4);
    EXPECT_EQ(renderer.lastFrame().culled, 1);
    EXPECT_EQ(backend->stats().commands, 3);
    EXPECT_EQ(backend->stats().triangles, 6);
    // The second frame changed nothing: it reached the backend not at all.
    EXPECT_EQ(backend->totalCommands(), 3);
    EXPECT_EQ(backend->stats().frames, 1);
    LogCapture log;
    EXPECT_FALSE(renderer.screenshot(std::filesystem::path(::testing::TempDir()) / "null.png"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "keeps no pixels"));
    Log::setStderr(true);
}

TEST(BackendFactoryTest, MakesTheAskedKindAndOffscreenNeedsNoDisplay) {
    EXPECT_EQ(createBackend(BackendKind::Null, {.width = 10, .height = 20})->height(), 20);
    auto off = createBackend(BackendKind::Offscreen, {.width = 30, .height = 40});
    EXPECT_EQ(off->name(), "offscreen");
    EXPECT_EQ(off->width(), 30);
}

TEST_F(OffscreenTest, RendererKeepsTheMainCameraAtTheOutputSize) {
    backend->resize(100, 50);
    // The fixture does not call setPixelSize(); the renderer passes the backend's size to the main
    // camera during the frame.
    frame();
    EXPECT_EQ(camera->pixelWidth(), 100);
    EXPECT_EQ(camera->pixelHeight(), 50);
}

}  // namespace

// The window backend on SDL's dummy video driver: a real window and renderer (SDL's software
// one), no display needed.
class WindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        // Has to come before the backend is made, because SDL reads the hint when it starts video.
        // Override priority beats an SDL_VIDEODRIVER environment variable.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        Log::setStderr(true);
    }
};

TEST_F(WindowBackendTest, AMinimumSizeKeepsTheWindowFromShrinkingBelowIt) {
    for (bool limited : {false, true}) {
        SCOPED_TRACE(limited ? "with a minimum" : "without");
        BackendOptions o{.width = 400, .height = 500, .title = "test", .vsync = false};
        if (limited) o.minWidth = o.minHeight = 320;
        auto b = createBackend(BackendKind::Window, o);
        auto* window = dynamic_cast<WindowBackend*>(b.get());
        if (!window) GTEST_SKIP() << "SDL has no dummy video driver here";
        int w = 0, h = 0;
        SDL_GetWindowMinimumSize(window->window(), &w, &h);
        EXPECT_EQ(w, limited ? 320 : 0);
        EXPECT_EQ(h, limited ? 320 : 0);
        SDL_SetWindowSize(window->window(), 200, 100);
        SDL_GetWindowSize(window->window(), &w, &h);
        EXPECT_EQ(w, limited ? 320 : 200);
        EXPECT_EQ(h, limited ? 320 : 100);
    }
}

TEST_F(WindowBackendTest, DrawsKeepsTheLastFrameAndTakesPostRenderResults) {
    Engine engine;
    auto b = createBackend(BackendKind::Window, {.width = 80, .height = 60, .title = "test", .vsync = false});
    if (b->name().find("window") == std::string::npos) GTEST_SKIP() << "SDL has no dummy video driver here";
    Renderer& renderer = engine.emplaceService<Renderer>(std::move(b));
    auto camObj = GameObject::create("cam");
    auto cam = camObj->addComponent<Camera>();
    cam->setOrthographicSize(3);
    cam->setBackgroundColor(toColor(kBlue));
    auto sr = GameObject::create("s")->addComponent<SpriteRenderer>();
    sr->setSprite(sprites::whiteSquare(10, 10));
    sr->setColor(Color{1, 0, 0, 1});
    auto turned = GameObject::create("t")->addComponent<SpriteRenderer>();
    turned->setSprite(sprites::whiteSquare(10, 10));
    turned->setColor(Color{0, 1, 0, 1});
    turned->transform().setPosition({2.5f, 0, 0});
    turned->transform().setRotation(45);
    auto wipe = camObj->addComponent<WipeHook>();
    wipe->material.setColor(Color::black());
    wipe->material.setFloat("_Radius", 0.45f);
    engine.runFrames(2);

    RenderImage img;
    ASSERT_TRUE(renderer.backend().acquireFrame(img));  // after presenting
    ASSERT_EQ(img.width(), 80);
    EXPECT_TRUE(near(img.pixel(40, 30), kRed));
    EXPECT_TRUE(near(img.pixel(65, 30), kGreen));
    EXPECT_TRUE(near(img.pixel(20, 30), kBlue));
    EXPECT_TRUE(near(img.pixel(1, 1), kBlack));
    // One geometry call per run: the two sprites have textures of their own.
    EXPECT_EQ(renderer.lastFrame().runs, 2);
    EXPECT_EQ(renderer.backend().stats().drawCalls, 2);
    const auto path = std::filesystem::path(::testing::TempDir()) / "window_shot.png";
    EXPECT_TRUE(renderer.screenshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

// Sprites off the pixel grid (a layout's fractions): the window must cover the pixels the
// offscreen copies do, not a rectangle shifted or filtered by SDL's triangle rules.
TEST_F(WindowBackendTest, RectanglesOffThePixelGridCoverThePixelsAScreenshotShows) {
    auto picture = [](std::unique_ptr<RenderBackend> backend, RenderImage& out) {
        Engine engine;
        Renderer& renderer = engine.emplaceService<Renderer>(std::move(backend));
        auto cam = GameObject::create("cam")->addComponent<Camera>();
        cam->setOrthographicSize(3);
        cam->setBackgroundColor(toColor(kBlue));
        const Sprite patch = sprites::roundedRect(20, 20, 6, 10);
        for (int i = 0; i < 6; ++i) {
            auto sr = GameObject::create("s")->addComponent<SpriteRenderer>();
            sr->setSprite(patch);
            sr->setColor(Color{1, 0.5f, 0, 1});
            sr->transform().setPosition({-2.63f + 1.07f * static_cast<float>(i), 0.37f * static_cast<float>(i) - 1.1f, 0});
        }
        engine.runFrames(1);
        RenderImage frame;  // may be a view of the backend's pixels: copied before they go
        if (!renderer.backend().acquireFrame(frame)) return false;
        out.resize(frame.width(), frame.height());
        out.copyFrom(frame);
        return true;
    };
    auto window = createBackend(BackendKind::Window, {.width = 80, .height = 60, .title = "test", .vsync = false});
    if (window->name().find("window") == std::string::npos) GTEST_SKIP() << "SDL has no dummy video driver here";
    RenderImage shown, shot;
    ASSERT_TRUE(picture(std::move(window), shown));
    ASSERT_TRUE(picture(std::make_unique<OffscreenBackend>(80, 60), shot));
    int far = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) far += near(shown.pixel(x, y), shot.pixel(x, y), 8) ? 0 : 1;
    EXPECT_EQ(far, 0) << "pixels more than 8 apart";
}
