#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/inverted_mask.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "ui_fixture.hpp"

namespace engine::testing {
namespace {

// These checks are non-fatal, so one call reports every side that is off. A failure is reported at
// a line in here, which is why callers that loop over cases set a SCOPED_TRACE first.
void expectRectNear(Rect actual, Rect expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.width, expected.width, tol);
    EXPECT_NEAR(actual.height, expected.height, tol);
}

using CanvasTest = UiFixture;

TEST_F(CanvasTest, ScalerFitsTheCanvasOverTheWholeView) {
    struct Case {
        Vec2 screen;
        float match;
        float factor;
        Vec2 canvasSize;
        CanvasScaler::ScreenMatchMode mode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    };
    constexpr auto expand = CanvasScaler::ScreenMatchMode::Expand;
    const Case cases[] = {
        {{540, 960}, 0, 0.5f, {1080, 1920}},
        {{1080, 1920}, 0, 1, {1080, 1920}},
        {{1920, 1080}, 0, 1920.0f / 1080, {1080, 607.5f}},
        {{1920, 1080}, 1, 1080.0f / 1920, {1920 * 1920.0f / 1080, 1920}},
        {{1920, 1080}, 0.5f, 1, {1920, 1080}},
        // Expanding keeps the whole reference on screen: a tall phone adds height, a landscape
        // window adds width, and the reference shape itself is unchanged.
        {{540, 960}, 0.5f, 0.5f, {1080, 1920}, expand},
        {{540, 1260}, 0.5f, 0.5f, {1080, 2520}, expand},
        {{1920, 1080}, 0.5f, 1080.0f / 1920, {1920 * 1920.0f / 1080, 1920}, expand},
        {{768, 1024}, 0.5f, 1024.0f / 1920, {768 * 1920.0f / 1024, 1920}, expand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        const ScreenView view{c.screen, {3, -2}, 10};
        canvas->setView(view);
        scaler->setMatchWidthOrHeight(c.match);
        scaler->setScreenMatchMode(c.mode);
        canvas->fitToView();
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f);
        const Vec2 size = canvasObject->rectTransform()->rect().size();
        EXPECT_NEAR(size.x, c.canvasSize.x, 0.05f);
        EXPECT_NEAR(size.y, c.canvasSize.y, 0.05f);
        // The canvas covers exactly what the camera shows.
        const float worldWidth = 10 * c.screen.x / c.screen.y;
        expectRectNear(canvasObject->rectTransform()->worldRect(), {3 - worldWidth / 2, -7, worldWidth, 10});
    }
}

TEST_F(CanvasTest, ANewScreenSizeRaisesRefittedAndWhatItsListenersPlaceIsLaidOutInTheSameFrame) {
    scaler->setScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    // A listener that gives a grid the canvas's width; the grid sizes its cells from it.
    auto list = box("List", {0, 0}, {100, 100});
    auto grid = list->addComponent<GridLayoutGroup>();
    grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    auto cell = box("Cell", {0, 0}, {10, 10}, list);
    int raised = 0;
    canvas->refitted.addListener([&] {
        ++raised;
        const float w = canvasObject->rectTransform()->rect().width;
        list->rectTransform()->setSizeDelta({w, 100});
        grid->setCellSize({w / 2, 50});
    });
    engine.frame();
    EXPECT_EQ(raised, 0) << "the same screen fits the same";
    canvas->setView(ScreenView{{1920, 1080}, {0, 0}, 19.2f});
    const auto before = engine.changeCount();
    engine.frame();
    EXPECT_EQ(raised, 1);
    EXPECT_GT(engine.changeCount(), before);
    const float wide = 1920.0f * 1920 / 1080;
    EXPECT_NEAR(cell->rectTransform()->rect().width, wide / 2, 0.01f) << "laid out before this frame is drawn";
    engine.frame();
    EXPECT_EQ(raised, 1);
    canvas->setView(ScreenView{{960, 540}, {0, 0}, 19.2f});
    engine.frame();
    EXPECT_EQ(raised, 1) << "a change of pixels alone (same canvas size, same world) is no refit";
    canvas->setView(ScreenView{{960, 540}, {1, 0}, 9.6f});
    engine.frame();
    EXPECT_EQ(raised, 2) << "a new place in the world is";
}

TEST_F(CanvasTest, FollowsTheMainCameraSoScreenPointsAgree) {
    auto camObject = GameObject::create("Main Camera");
    auto cam = camObject->addComponent<Camera>();
    cam->setTaggedMain(true);
    cam->setPixelSize(540, 960);
    cam->setOrthographicSize(5);
    camObject->transform().setPosition({1, 2, -10});
    // With no explicit view the canvas takes its view from the camera tagged main, so the camera
    // is fully set up before the fit. Orthographic size 5 is half the visible height: 10 world
    // units cover 960 pixels.
    canvas->setView(std::nullopt);
    canvas->fitToView();

    auto button = box("Button", {100, 200}, {50, 50});
    const Vec2 center = button->rectTransform()->transformPoint({0, 0});
    const Vec2 onScreen = cam->worldToScreen(center);
    // 540 pixels show 1080 canvas units: half a pixel per unit, y down from the top.
    EXPECT_NEAR(onScreen.x, 270 + 100 * 0.5f, 1e-3f);
    EXPECT_NEAR(onScreen.y, 480 - 200 * 0.5f, 1e-3f);
    // The canvas must invert the camera's own mapping. The button's centre lands on pixel (320,
    // 380) and has to come back to the same world point, or pointer hits would drift from what is
    // shown.
    const Vec2 back = canvas->screenToWorld(onScreen);
    EXPECT_NEAR(back.x, center.x, 1e-4f);
    EXPECT_NEAR(back.y, center.y, 1e-4f);
}

// A camera whose custom box is stretched over a screen of another shape stretches the world;
// the canvas over it is stretched back, so that a square of canvas units is a square of pixels
// and covers the screen edge to edge.
TEST_F(CanvasTest, ThroughAStretchingCameraCanvasUnitsStaySquareOnScreen) {
    auto camObject = GameObject::create("Main Camera");
    auto cam = camObject->addComponent<Camera>();
    cam->setTaggedMain(true);
    camObject->transform().setPosition({2, 0, -10});
    canvas->setView(std::nullopt);
    for (Vec2 pixels : {Vec2{1280, 720}, Vec2{540, 1260}, Vec2{540, 960}}) {
        cam->setPixelSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
        cam->setCustomProjection({-3.375f, 3.375f, -6, 6, 0.3f, 1000});  // a 9:16 box at any screen
        canvas->fitToView();
        auto square = box("Square", {100, -50}, {200, 200});
        const Rect r = square->rectTransform()->rect();
        const Vec2 a = cam->worldToScreen(square->rectTransform()->transformPoint({r.x, r.y}));
        const Vec2 b = cam->worldToScreen(square->rectTransform()->transformPoint({r.xMax(), r.yMax()}));
        EXPECT_NEAR(std::fabs(b.x - a.x), std::fabs(b.y - a.y), 0.01f) << pixels.x << " x " << pixels.y;
        const Rect whole = canvasObject->rectTransform()->rect();
        const Vec2 low = cam->worldToScreen(canvasObject->rectTransform()->transformPoint({whole.x, whole.y}));
        const Vec2 high = cam->worldToScreen(canvasObject->rectTransform()->transformPoint({whole.xMax(), whole.yMax()}));
        EXPECT_NEAR(low.x, 0, 0.01f) << pixels.x << " x " << pixels.y;
        EXPECT_NEAR(high.x, pixels.x, 0.01f) << pixels.x << " x " << pixels.y;
        EXPECT_NEAR(low.y, pixels.y, 0.01f) << pixels.x << " x " << pixels.y;
        EXPECT_NEAR(high.y, 0, 0.01f) << pixels.x << " x " << pixels.y;
        // A tap lands back where it was drawn.
        const Vec2 centre = square->rectTransform()->transformPoint(r.center());
        const Vec2 back = canvas->screenToWorld(cam->worldToScreen(centre));
        EXPECT_NEAR(back.x, centre.x, 1e-3f);
        EXPECT_NEAR(back.y, centre.y, 1e-3f);
        engine.destroyImmediate(square);
    }
}

TEST_F(CanvasTest, RectTransformsResolveAnchorsInsideTheCanvas) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
        Rect expected;  // in canvas units, origin at the canvas centre
    };
    // The canvas spans -540..540 by -960..960. For the top-left case the pivot sits at (-540 + 10,
    // 960 - 20) = (-530, 940), and the rect hangs 50 down from it to y = 890. On a stretched axis
    // sizeDelta is added to the anchor span, so -40 gives a width of 1080 - 40 = 1040.
    const Case cases[] = {
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {-530, 890, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {-520, -930, 1040, 1860}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 200}, {-490, -930, 980, 200}},
        {"centre, pivot bottom-right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {200, 100}, {-200, 0, 200, 100}},
    };
    RectTransform& canvasRect = *canvasObject->rectTransform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto go = GameObject::createUI(c.name, canvasObject);
        RectTransform& rt = *go->rectTransform();
        rt.setAnchors(c.anchorMin, c.anchorMax);
        rt.setPivot(c.pivot);
        rt.setAnchoredPosition(c.pos);
        rt.setSizeDelta(c.sizeDelta);
        const auto corners = rt.worldCorners();
        // Corner 0 is the bottom-left and corner 2 the top-right. Going back through the canvas's
        // inverse transform takes the world scale out, so the table can stay in canvas units.
        const Vec2 bl = canvasRect.inverseTransformPoint(corners[0]);
        const Vec2 tr = canvasRect.inverseTransformPoint(corners[2]);
        expectRectNear({bl.x, bl.y, tr.x - bl.x, tr.y - bl.y}, c.expected, 0.01f);
    }
}

// Order is depth first, a parent before its children and siblings as they were added: A, A1, B.
// The inactive object and the disabled component give no command, so five images leave three
// commands.
TEST_F(CanvasTest, DrawsGraphicsInHierarchyOrderOnTheCanvasSorting) {
    canvas->setSortingLayer(2);
    canvas->setSortingOrder(7);
    auto a = box("A", {0, 0}, {100, 100});
    a->addComponent<Image>()->setColor({1, 0, 0, 1});
    auto a1 = box("A1", {0, 0}, {50, 50}, a);
    a1->addComponent<Image>()->setColor({0, 1, 0, 1});
    auto hidden = box("Hidden", {0, 0}, {50, 50}, a);
    hidden->addComponent<Image>()->setColor({1, 1, 0, 1});
    hidden->setActive(false);
    auto b = box("B", {0, 0}, {100, 100});
    b->addComponent<Image>()->setColor({0, 0, 1, 1});
    auto disabled = box("Disabled", {0, 0}, {100, 100});
    disabled->addComponent<Image>()->setEnabled(false);

    DrawList list = draw();
    // This has to be fatal, because the loop below indexes the commands.
    ASSERT_EQ(list.commands().size(), 3u);
    const Color32 expected[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (std::size_t i = 0; i < 3; ++i) {
        const DrawCommand& cmd = list.commands()[i];
        EXPECT_EQ(cmd.vertices.front().color, expected[i]) << i;
        EXPECT_EQ(cmd.layer, 2);
        EXPECT_EQ(cmd.order, 7);
        EXPECT_FALSE(cmd.clip);
        EXPECT_FALSE(cmd.exclude);
    }
    // 100 canvas units are one world unit on this screen.
    const DrawCommand& first = list.commands()[0];
    ASSERT_EQ(first.vertices.size(), 4u);
    EXPECT_NEAR(first.vertices[0].pos.x, -0.5f, 1e-5f);
    EXPECT_NEAR(first.vertices[0].pos.y, -0.5f, 1e-5f);
    EXPECT_NEAR(first.vertices[2].pos.x, 0.5f, 1e-5f);
    EXPECT_NEAR(first.vertices[2].pos.y, 0.5f, 1e-5f);
}

TEST_F(CanvasTest, CanvasGroupAlphaMultipliesDownTheTree) {
    struct Case {
        const char* name;
        float outer, inner;
        bool innerIgnoresParents;
        float graphicAlpha;
        std::uint8_t expected;
    };
    // Expected bytes are the alpha product times 255, rounded: 0.5 * 0.5 gives 63.75, so 64; the
    // inner 0.5 alone gives 127.5, so 128; 0.5 * 0.8 gives 102.
    const Case cases[] = {
        {"nested groups multiply", 0.5f, 0.5f, false, 1, 64},
        {"ignoring parent groups", 0.5f, 0.5f, true, 1, 128},
        {"with the graphic's own alpha", 0.5f, 1, false, 0.8f, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto outer = box("Outer", {0, 0}, {100, 100});
        outer->addComponent<CanvasGroup>()->setAlpha(c.outer);
        auto inner = box("Inner", {0, 0}, {100, 100}, outer);
        auto group = inner->addComponent<CanvasGroup>();
        group->setAlpha(c.inner);
        group->setIgnoreParentGroups(c.innerIgnoresParents);
        inner->addComponent<Image>()->setColor({1, 1, 1, c.graphicAlpha});
        DrawList list = draw();
        ASSERT_EQ(list.commands().size(), 1u);
        for (const Vertex& v : list.commands()[0].vertices) EXPECT_EQ(v.color.a, c.expected);
        // The tree must be gone before the next case draws, or its image would add a second
        // command and fail the count.
        engine.destroyImmediate(outer);
    }
}

TEST_F(CanvasTest, TweeningAGraphicsAlphaFadesWhatIsDrawn) {
    auto image = box("Curtain", {0, 0}, {100, 100})->addComponent<Image>();
    // The tween reads and writes through the handle, heading for alpha 0 over half a second, and
    // the last lambda tells it whether the image still exists.
    tweens()
        .to([image] { return image->color().a; }, [image](float a) { image->setAlpha(a); }, 0.0f, 0.5f,
            [image] { return image.alive(); })
        .setEase(Ease::Linear);
    std::vector<int> alphas;
    for (int i = 0; i < 40; ++i) {
        engine.frame();
        DrawList list = draw();
        // A fully faded image may produce no command at all, so an empty list counts as alpha 0.
        alphas.push_back(list.commands().empty() ? 0 : list.commands()[0].vertices[0].color.a);
    }
    EXPECT_TRUE(std::is_sorted(alphas.rbegin(), alphas.rend()));  // never brighter again
    EXPECT_GT(alphas[5], 0);
    EXPECT_LT(alphas[5], 255);
    EXPECT_EQ(alphas.back(), 0);
}

// Zero group alpha removes the command altogether instead of emitting invisible vertices, yet it
// does not affect hit testing, so an unseen panel can still catch input.
TEST_F(CanvasTest, FullyTransparentGroupDrawsNothingButStillTakesRaycasts) {
    auto panel = box("Panel", {0, 0}, {100, 100});
    panel->addComponent<CanvasGroup>()->setAlpha(0);
    panel->addComponent<Image>();
    EXPECT_TRUE(draw().commands().empty());
    EXPECT_EQ(events().raycastAll(screenOf(panel)).size(), 1u);
}

TEST_F(CanvasTest, MasksClipTheirChildrenForDrawingAndRaycasts) {
    auto viewport = box("Viewport", {0, 0}, {200, 200});
    viewport->addComponent<RectMask2D>();
    auto inside = box("Content", {150, 0}, {200, 200}, viewport);  // half sticks out on the right
    inside->addComponent<Image>();

    DrawList list = draw();
    ASSERT_EQ(list.commands().size(), 1u);
    ASSERT_TRUE(list.commands()[0].clip);
    expectRectNear(*list.commands()[0].clip, {-1, -1, 2, 2});

    // In world units the content covers x 0.5 to 2.5 and the viewport -1 to 1. Both points lie on
    // the content, but only 0.75 is also inside the viewport. The viewport has no graphic of its
    // own, so it adds no hit.
    const Vec2 visible = canvas->worldToScreen({0.75f, 0});
    const Vec2 clipped = canvas->worldToScreen({1.75f, 0});
    EXPECT_EQ(events().raycastAll(visible).size(), 1u);
    EXPECT_TRUE(events().raycastAll(clipped).empty());
}

TEST_F(CanvasTest, InvertedMaskDrawsOnlyOutsideItsMask) {
    auto hole = box("Hole", {0, 0}, {200, 200});
    hole->addComponent<Image>()->setColor({0, 1, 0, 1});
    hole->addComponent<Mask>();
    auto curtain = box("Curtain", {0, 0}, {1000, 1000}, hole);
    auto inverted = curtain->addComponent<InvertedMask>();
    inverted->setColor({0, 0, 0, 1});
    auto masked = box("Masked", {0, 0}, {1000, 1000}, hole);
    masked->addComponent<Image>();

    auto material = inverted->materialForRendering();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->getInt("_StencilComp"), InvertedMask::kStencilNotEqual);

    DrawList list = draw();
    // The commands are the hole's own image, the curtain and the masked image, in that order, and
    // the indices below rely on it.
    ASSERT_EQ(list.commands().size(), 3u);
    const DrawCommand& curtainCmd = list.commands()[1];
    // Both children sit under the same mask and get the same rect, the curtain as an area to leave
    // out and the ordinary image as an area to stay within.
    ASSERT_TRUE(curtainCmd.exclude);
    expectRectNear(*curtainCmd.exclude, {-1, -1, 2, 2});
    EXPECT_FALSE(curtainCmd.clip);
    ASSERT_TRUE(curtainCmd.material);
    // The changed stencil comparison must reach the draw command too, not just the material the
    // component returns when asked.
    EXPECT_EQ(curtainCmd.material->getInt("_StencilComp"), 6);
    const DrawCommand& maskedCmd = list.commands()[2];
    EXPECT_FALSE(maskedCmd.exclude);
    ASSERT_TRUE(maskedCmd.clip);
    expectRectNear(*maskedCmd.clip, {-1, -1, 2, 2});

    // Raycasts see what is drawn: the curtain only outside the hole.
    const auto outside = events().raycastAll(canvas->worldToScreen({3, 3}));
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside[0].gameObject, curtain);
    const auto inside = events().raycastAll(canvas->worldToScreen({0.5f, 0.5f}));
    // Hits come topmost first, the reverse of drawing order. The curtain also covers this point
    // but is cut out there, so the masked image is followed directly by the hole.
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(inside[0].gameObject, masked);
    EXPECT_EQ(inside[1].gameObject, hole);
}

// With no mask above it there is no area to exclude, and the result is no command, not a curtain
// over the full rect.
TEST_F(CanvasTest, InvertedMaskWithoutAMaskDrawsNothing) {
    box("Curtain", {0, 0}, {1000, 1000})->addComponent<InvertedMask>();
    EXPECT_TRUE(draw().commands().empty());
}

}  // namespace
}  // namespace engine::testing
