// Masks take the shape of their graphic's alpha on the offscreen backend: a round sprite cuts a
// round hole in an inverted mask's curtain, or shows a plain mask's children only inside it,
// with a smooth edge; an opaque rectangle keeps to the clip rects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/offscreen_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/inverted_mask.hpp"
#include "engine/ui/mask.hpp"

using namespace engine;

namespace {

constexpr Color32 kScene{230, 200, 40, 255};  // what lies below
constexpr Color32 kChild{200, 30, 30, 255};   // what the plain mask encloses

// A 200 x 200 offscreen canvas, one canvas unit a pixel; a 100-pixel mask at its centre whose
// round sprite is 20 texels across, so its edge is filtered over a few pixels.
class ShapedMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        auto b = std::make_unique<OffscreenBackend>(200, 200);
        backend = b.get();
        engine.emplaceService<Renderer>(std::move(b));
        auto cam = GameObject::create("Main Camera");
        cam->transform().setPosition({0, 0, -10});
        auto camera = cam->addComponent<Camera>();
        camera->setTaggedMain(true);
        camera->setOrthographicSize(100);
        camera->setBackgroundColor(toColor(Color32{0, 0, 255, 255}));
        canvasObject = GameObject::createUI("Canvas");
        canvasObject->addComponent<Canvas>();
        image(canvasObject, "Scene", {200, 200}, kScene);
    }
    void TearDown() override { Log::setStderr(true); }

    Handle<Image> image(Handle<GameObject> parent, const std::string& name, Vec2 size, Color32 c) {
        auto go = GameObject::createUI(name, parent);
        go->rectTransform()->setSizeDelta(size);
        auto img = go->addComponent<Image>();
        img->setColor(toColor(c));
        return img;
    }
    // The mask at the centre, its graphic hidden; `round`: the circle sprite, else a plain image.
    Handle<GameObject> mask(bool round) {
        auto hole = image(canvasObject, "Hole", {100, 100}, {255, 255, 255, 255});
        if (round) hole->setSprite(sprites::circle(20));
        hole->gameObjectHandle()->addComponent<Mask>()->setShowMaskGraphic(false);
        return hole->gameObjectHandle();
    }
    // The pixel at a distance from the centre along the diagonal towards the top-left.
    Color32 atRadius(float r) {
        const int p = static_cast<int>(std::lround(100 - r / std::sqrt(2.0f) - 0.5f));
        return backend->pixel(p, p);
    }
    // How far c lies from `from` towards `to`, 0..1, by its largest channel difference.
    static float share(Color32 c, Color32 from, Color32 to) {
        const int channels[3][3] = {{c.r, from.r, to.r}, {c.g, from.g, to.g}, {c.b, from.b, to.b}};
        float best = 0, span = 0;
        for (const auto& ch : channels)
            if (std::abs(ch[2] - ch[1]) > span) {
                span = static_cast<float>(std::abs(ch[2] - ch[1]));
                best = static_cast<float>(ch[0] - ch[1]) / static_cast<float>(ch[2] - ch[1]);
            }
        return best;
    }

    Engine engine;
    OffscreenBackend* backend = nullptr;
    Handle<GameObject> canvasObject;
};

TEST_F(ShapedMaskTest, InvertedRoundMaskShowsWhatIsBelowThroughARoundHole) {
    auto hole = mask(true);
    auto curtainGo = GameObject::createUI("Curtain", hole);
    curtainGo->rectTransform()->setSizeDelta({200, 200});
    auto curtain = curtainGo->addComponent<InvertedMask>();
    curtain->setColor({0, 0, 0, 1});
    engine.runFrames(1);

    const Color32 dark{0, 0, 0, 255};
    struct Case {
        float radius;
        float lo, hi;  // share of the dark curtain
    };
    const Case cases[] = {
        {0, 0, 0.01f},       // the centre
        {44, 0, 0.01f},      // just inside the edge
        {50, 0.2f, 0.8f},    // on the edge: blended
        {58, 0.99f, 1},      // just outside, still inside the mask's rect
        {120, 0.99f, 1},     // outside the mask's rect
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        const float s = share(atRadius(c.radius), kScene, dark);
        EXPECT_GE(s, c.lo);
        EXPECT_LE(s, c.hi);
    }
    // Round all the way: along the axes too, and the rect's corner is dark.
    EXPECT_LE(share(backend->pixel(100, 100 - 44), kScene, dark), 0.02f);
    EXPECT_LE(share(backend->pixel(100 + 44, 100), kScene, dark), 0.02f);
    EXPECT_EQ(backend->pixel(52, 52), dark);
    EXPECT_GT(backend->stats().coverageMixes, 0);
}

TEST_F(ShapedMaskTest, PlainRoundMaskShowsItsChildOnlyInsideTheCircle) {
    auto hole = mask(true);
    image(hole, "Child", {200, 200}, kChild);
    engine.runFrames(1);

    struct Case {
        float radius;
        float lo, hi;  // share of the child
    };
    const Case cases[] = {
        {0, 0.99f, 1}, {44, 0.99f, 1}, {50, 0.2f, 0.8f}, {58, 0, 0.01f}, {120, 0, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        const float s = share(atRadius(c.radius), kScene, kChild);
        EXPECT_GE(s, c.lo);
        EXPECT_LE(s, c.hi);
    }
}

TEST_F(ShapedMaskTest, OpaqueRectangularMaskKeepsToItsClipRect) {
    auto hole = mask(false);
    image(hole, "Child", {200, 200}, kChild);
    engine.runFrames(1);
    EXPECT_EQ(backend->stats().coverageMixes, 0);
    EXPECT_EQ(backend->pixel(52, 52), kChild);   // the rect's corner
    EXPECT_EQ(backend->pixel(48, 48), kScene);   // outside it
    for (const DrawCommand& cmd : Renderer::find()->drawList().commands()) EXPECT_FALSE(cmd.coverage);
}

}  // namespace
