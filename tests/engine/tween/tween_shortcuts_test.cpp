#include "engine/tween/tween_shortcuts.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"

namespace engine {
namespace {

// Each shortcut drives its own target half-way and to its end, and leaves the rest alone.
class TweenShortcutsTest : public ::testing::Test {
public:
    void SetUp() override {
        go = GameObject::createUI("Target");
        rt = go->rectTransform();
        rt->setAnchoredPosition({10, 20});
        mover = GameObject::create("Mover");
        mover->transform().setPosition({1, 2, 3});
        image = go->addComponent<Image>();
        image->setColor({0.2f, 0.4f, 0.6f, 1});
        group = go->addComponent<CanvasGroup>();
    }
    void run(TweenHandle h, float seconds) {
        h.setEase(Ease::Linear);
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) tweens.update(0.1f, 0.1f);
    }

    Engine engine{EngineConfig{}};
    TweenManager tweens;
    Handle<GameObject> go, mover;
    RectTransform* rt = nullptr;
    Handle<Image> image;
    Handle<CanvasGroup> group;
};

TEST_F(TweenShortcutsTest, EachShortcutMovesOnlyItsTarget) {
    struct Case {
        std::string name;
        std::function<TweenHandle(TweenShortcutsTest&)> make;
        std::function<void(TweenShortcutsTest&)> checkHalf;
    };
    const Case cases[] = {
        {"anchor both", [](auto& t) { return tweenAnchorPos(*t.rt, {30, 40}, 1, &t.tweens); },
         [](auto& t) {
             EXPECT_NEAR(t.rt->anchoredPosition().x, 20, 1e-3);
             EXPECT_NEAR(t.rt->anchoredPosition().y, 30, 1e-3);
         }},
        {"anchor x", [](auto& t) { return tweenAnchorPosX(*t.rt, 30, 1, &t.tweens); },
         [](auto& t) {
             EXPECT_NEAR(t.rt->anchoredPosition().x, 20, 1e-3);
             EXPECT_FLOAT_EQ(t.rt->anchoredPosition().y, 20);
         }},
        {"anchor y", [](auto& t) { return tweenAnchorPosY(*t.rt, 40, 1, &t.tweens); },
         [](auto& t) {
             EXPECT_FLOAT_EQ(t.rt->anchoredPosition().x, 10);
             EXPECT_NEAR(t.rt->anchoredPosition().y, 30, 1e-3);
         }},
        {"position", [](auto& t) { return tweenPosition(t.mover->transform(), {3, 4, 5}, 1, &t.tweens); },
         [](auto& t) {
             const Vec3 p = t.mover->transform().position();
             EXPECT_NEAR(p.x, 2, 1e-4);
             EXPECT_NEAR(p.y, 3, 1e-4);
             EXPECT_NEAR(p.z, 4, 1e-4);
         }},
        {"position x", [](auto& t) { return tweenPositionX(t.mover->transform(), 3, 1, &t.tweens); },
         [](auto& t) {
             const Vec3 p = t.mover->transform().position();
             EXPECT_NEAR(p.x, 2, 1e-4);
             EXPECT_NEAR(p.y, 2, 1e-4);
             EXPECT_NEAR(p.z, 3, 1e-4);
         }},
        {"position y", [](auto& t) { return tweenPositionY(t.mover->transform(), 4, 1, &t.tweens); },
         [](auto& t) {
             const Vec3 p = t.mover->transform().position();
             EXPECT_NEAR(p.x, 1, 1e-4);
             EXPECT_NEAR(p.y, 3, 1e-4);
         }},
        {"colour", [](auto& t) { return tweenColor(*t.image, {0.4f, 0.6f, 0.8f, 0}, 1, &t.tweens); },
         [](auto& t) {
             EXPECT_NEAR(t.image->color().r, 0.3f, 1e-4);
             EXPECT_NEAR(t.image->color().a, 0.5f, 1e-4);
         }},
        {"graphic alpha", [](auto& t) { return tweenAlpha(*t.image, 0, 1, &t.tweens); },
         [](auto& t) {
             EXPECT_FLOAT_EQ(t.image->color().r, 0.2f);
             EXPECT_NEAR(t.image->color().a, 0.5f, 1e-4);
         }},
        {"group alpha", [](auto& t) { return tweenAlpha(*t.group, 0, 1, &t.tweens); },
         [](auto& t) { EXPECT_NEAR(t.group->alpha(), 0.5f, 1e-4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto h = c.make(*this);
        run(h, 0.5f);
        c.checkHalf(*this);
        run(h, 0.6f);
        EXPECT_FALSE(h.isActive());  // complete and killed
    }
}

// A tween whose target is destroyed ends quietly instead of writing to a zombie.
TEST_F(TweenShortcutsTest, ATweenOfADestroyedTargetEndsQuietly) {
    LogCapture log;
    auto alpha = tweenAlpha(*image, 0, 1, &tweens);
    auto move = tweenAnchorPosX(*rt, 100, 1, &tweens);
    run(alpha, 0.2f);
    engine.destroyImmediate(go);
    run(alpha, 0.2f);
    EXPECT_FALSE(alpha.isActive());
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(log.contains(LogLevel::Error, ""));
}

}  // namespace
}  // namespace engine
