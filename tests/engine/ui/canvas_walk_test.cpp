// The canvas works out each object's world matrix and rect once per walk, keeps each graphic's
// world-space vertices between draws and looks components up through the object's cache. These
// tests hold all of that to what the transforms and the component list say at the moment.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/text.hpp"
#include "ui_fixture.hpp"

namespace engine::testing {
namespace {

class CanvasWalkTest : public UiFixture {
protected:
    // Every vertex drawn, in order.
    std::vector<Vertex> drawnVertices() {
        std::vector<Vertex> out;
        const DrawList list = draw();
        for (auto& cmd : list.commands()) out.insert(out.end(), cmd.vertices.begin(), cmd.vertices.end());
        return out;
    }
    // What the transforms themselves say the graphics' vertices are, in drawing order.
    static void expectedVertices(const GameObject& go, std::vector<Vec2>& out) {
        if (!go.activeInHierarchy()) return;
        if (auto g = go.getComponent<Graphic>(); g && g->enabled()) {
            const Affine2 m = go.transform().localToWorld();
            for (auto& v : g->mesh().vertices) out.push_back(m.apply(v.position.xy()));
        }
        for (auto& c : go.children()) expectedVertices(*c, out);
    }
    void expectDrawnAsTransformsSay() {
        const auto drawn = drawnVertices();  // first: drawing fits the canvas to its view
        std::vector<Vec2> expected;
        expectedVertices(*canvasObject, expected);
        ASSERT_EQ(drawn.size(), expected.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            SCOPED_TRACE(i);
            // Bit for bit: the walk must do the transforms' own arithmetic.
            EXPECT_EQ(drawn[i].pos.x, expected[i].x);
            EXPECT_EQ(drawn[i].pos.y, expected[i].y);
        }
    }
    Handle<Image> image(const Handle<GameObject>& go) { return go->addComponent<Image>(); }
};

TEST_F(CanvasWalkTest, DrawsAndHitsExactlyWhereTheTransformsPutEachGraphic) {
    // A canvas under a moved, scaled, turned parent; stretched, pivoted, rotated and scaled
    // children; a plain Transform in the chain.
    auto holder = GameObject::create("Holder");
    holder->transform().setPosition({0.37f, -1.3f, 0});
    holder->transform().setLocalScale({1.7f, 0.6f, 1});
    holder->transform().setLocalRotation(11);
    canvasObject->setParent(holder, false);

    auto panel = box("Panel", {33.3f, -71.1f}, {-40, -60});
    panel->rectTransform()->setAnchors({0.1f, 0.2f}, {0.9f, 0.7f});
    panel->rectTransform()->setPivot({0.3f, 0.8f});
    panel->transform().setLocalRotation(17.5f);
    image(panel);
    auto inner = box("Inner", {-12.7f, 5.3f}, {80.5f, 41.25f}, panel);
    inner->rectTransform()->setAnchors({1, 0}, {1, 0.5f});
    inner->transform().setLocalScale({1.3f, 0.7f, 1});
    inner->transform().setLocalRotation(-33);
    image(inner);
    auto plain = GameObject::create("Plain", inner);
    plain->transform().setLocalPosition({3.5f, -2.25f, 0});
    plain->transform().setLocalRotation(5);
    auto deep = box("Deep", {7.1f, 9.9f}, {20, 30}, plain);
    image(deep);
    auto leaf = box("Leaf", {1.1f, -2.2f}, {-3, -4}, deep);
    leaf->rectTransform()->stretchToParent();
    leaf->rectTransform()->setSizeDelta({-3, -4});
    image(leaf);

    expectDrawnAsTransformsSay();

    // Raycasts agree with each graphic's own hit test, over a grid around the objects.
    const std::vector<Handle<GameObject>> objects{panel, inner, deep, leaf};
    for (float sx = 0; sx <= 1080; sx += 45) {
        for (float sy = 0; sy <= 1920; sy += 60) {
            const Vec2 screen{sx, sy};
            const Vec2 world = canvas->screenToWorld(screen);
            std::vector<GameObject*> expected;
            for (auto it = objects.rbegin(); it != objects.rend(); ++it)
                if ((*it)->getComponent<Graphic>()->raycastHit(world)) expected.push_back(it->get());
            std::vector<GameObject*> hit;
            for (auto& r : events().raycastAll(screen)) hit.push_back(r.gameObject.get());
            EXPECT_EQ(hit, expected) << "at " << sx << ", " << sy;
        }
    }
}

TEST_F(CanvasWalkTest, KeptWorldVerticesFollowEveryChangeTheyComeFrom) {
    auto panel = box("Panel", {0, 0}, {200, 100});
    auto img = image(panel);
    auto group = panel->addComponent<CanvasGroup>();
    auto child = box("Child", {10, 20}, {30, 40}, panel);
    image(child);
    expectDrawnAsTransformsSay();

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"the parent moves", [&] { panel->rectTransform()->setAnchoredPosition({55, -15}); }},
        {"the parent turns", [&] { panel->transform().setLocalRotation(30); }},
        {"the parent resizes", [&] { panel->rectTransform()->setSizeDelta({260, 90}); }},
        {"the canvas view changes", [&] {
             canvas->setView(ScreenView{{720, 1280}, {1, 2}, 12});
             canvas->fitToView();
         }},
        {"the child is re-anchored", [&] { child->rectTransform()->setAnchors({0, 0}, {0, 0}); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        expectDrawnAsTransformsSay();
    }

    // Colour multipliers: the tint, then the group's alpha, reach the kept vertices.
    img->setColor({1, 1, 1, 1});
    auto firstColor = [&] { return drawnVertices().front().color; };
    EXPECT_EQ(firstColor(), (Color32{255, 255, 255, 255}));
    img->setTint({0.5f, 1, 1, 1});
    EXPECT_EQ(firstColor(), toColor32(Color{0.5f, 1, 1, 1}));
    group->setAlpha(0.5f);
    EXPECT_EQ(firstColor(), toColor32(Color{0.5f, 1, 1, 0.5f}));
    img->setTint(Color::white());
    group->setAlpha(1);
    EXPECT_EQ(firstColor(), (Color32{255, 255, 255, 255}));
    img->setColor({0, 1, 0, 1});  // a rebuilt mesh
    EXPECT_EQ(firstColor(), (Color32{0, 255, 0, 255}));
}

TEST_F(CanvasWalkTest, LookupsFollowComponentsAddedAndRemovedBetweenDraws) {
    auto panel = box("Panel", {0, 0}, {200, 200});
    auto child = box("Child", {150, 0}, {100, 100}, panel);  // half outside the panel
    image(child);
    EXPECT_EQ(draw().commands().size(), 1u);
    EXPECT_FALSE(draw().commands()[0].clip.has_value());

    // A mask added after the object was drawn (and its lookups cached) clips at once.
    auto mask = panel->addComponent<Mask>();
    ASSERT_EQ(draw().commands().size(), 1u);  // the panel has no graphic of its own
    ASSERT_TRUE(draw().commands()[0].clip.has_value());
    EXPECT_EQ(*draw().commands()[0].clip, panel->rectTransform()->worldRect());

    // A graphic added is drawn; once destroyed (and removed at the end of the frame), it is not.
    auto panelImage = image(panel);
    EXPECT_EQ(draw().commands().size(), 2u);
    destroy(panelImage);
    engine.frame();
    EXPECT_EQ(draw().commands().size(), 1u);
    destroy(mask);
    engine.frame();
    ASSERT_EQ(draw().commands().size(), 1u);
    EXPECT_FALSE(draw().commands()[0].clip.has_value());

    // Many components of one kind on one object, each seen once, in order.
    auto crowd = box("Crowd", {0, 0}, {10, 10});
    for (int i = 0; i < 12; ++i) crowd->addComponent<CanvasGroup>()->setAlpha(0.9f);
    int seen = 0;
    crowd->forEachComponent<CanvasGroup>([&](const CanvasGroup&) { ++seen; });
    EXPECT_EQ(seen, 12);
    EXPECT_EQ(crowd->getComponents<CanvasGroup>().size(), 12u);
    EXPECT_NEAR(CanvasGroup::alphaFor(*crowd), std::pow(0.9f, 12.0f), 1e-5f);
}

TEST_F(CanvasWalkTest, RaycastsBetweenDrawsFollowEveryChangeSinceTheLastDraw) {
    // A raycast right after a draw may answer from what that draw walked past; any change made
    // since must be seen as a fresh walk would see it.
    auto back = box("Back", {0, 0}, {400, 400});
    auto backImage = image(back);
    auto front = box("Front", {0, 0}, {200, 200}, back);
    auto frontImage = image(front);
    auto group = back->addComponent<CanvasGroup>();
    const Vec2 centre = screenOf(back);
    auto names = [&] {
        std::vector<std::string> out;
        for (auto& r : events().raycastAll(centre)) out.push_back(r.gameObject->name());
        return out;
    };
    const std::vector<std::string> both{"Front", "Back"};
    EXPECT_EQ(names(), both);  // no draw yet: walked
    draw();
    EXPECT_EQ(names(), both);  // from the draw's walk: the same answer

    struct Step {
        const char* what;
        std::function<void()> change, undo;
        std::vector<std::string> expected;
    };
    const std::vector<Step> steps{
        {"the front moves away", [&] { front->rectTransform()->setAnchoredPosition({1000, 0}); },
         [&] { front->rectTransform()->setAnchoredPosition({0, 0}); }, {"Back"}},
        {"the front stops taking raycasts", [&] { frontImage->setRaycastTarget(false); },
         [&] { frontImage->setRaycastTarget(true); }, {"Back"}},
        {"the back is disabled", [&] { backImage->setEnabled(false); }, [&] { backImage->setEnabled(true); }, {"Front"}},
        {"the front is deactivated", [&] { front->setActive(false); }, [&] { front->setActive(true); }, {"Back"}},
        {"the group blocks no raycasts", [&] { group->setBlocksRaycasts(false); },
         [&] { group->setBlocksRaycasts(true); }, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        draw();
        step.change();
        EXPECT_EQ(names(), step.expected);
        draw();
        EXPECT_EQ(names(), step.expected);
        step.undo();
        EXPECT_EQ(names(), both);
    }

    // A graphic destroyed after the draw is gone from the answer, not a dangling target.
    draw();
    destroy(frontImage);
    engine.frame();
    EXPECT_EQ(names(), std::vector<std::string>{"Back"});
}

TEST_F(CanvasWalkTest, TextRebuildsWhenTheCanvasScaleChanges) {
    auto go = box("Label", {0, 0}, {600, 200});
    auto text = go->addComponent<Text>();
    text->setText("Abc");
    draw();
    const int built = text->rebuildCount();
    draw();
    EXPECT_EQ(text->rebuildCount(), built);  // nothing changed
    canvas->setView(ScreenView{{540, 960}, {0, 0}, 19.2f});  // half the pixels per unit
    canvas->fitToView();
    draw();
    EXPECT_EQ(text->rebuildCount(), built + 1);
    // Asked outside a draw, the text finds its canvas itself and agrees it is current.
    text->mesh();
    EXPECT_EQ(text->rebuildCount(), built + 1);
}

}  // namespace
}  // namespace engine::testing
