/*
 * Scrolls a tall content inside a 600 by 600 view by drag, wheel and normalized position. Since
 * the content hangs from the view's top edge, its anchored y is the distance scrolled: 0 at the
 * top and 1500 - 600 = 900 at the end. Inertia is off, so the content rests where the input leaves
 * it and can be read without running frames.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "ui_fixture.hpp"

namespace engine::testing {
namespace {

class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        view = box("View", {0, 0}, {600, 600});
        view->addComponent<Image>();
        scroll = view->addComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        content = box("Content", {0, 0}, {600, 1500}, view);
        RectTransform& rt = *content->rectTransform();
        rt.setAnchors({0.5f, 1}, {0.5f, 1});
        rt.setPivot({0.5f, 1});  // top edge at the view's top
        scroll->setContent(rt.self<RectTransform>());
    }
    float contentY() const { return content->rectTransform()->anchoredPosition().y; }
    // A positive dy moves the finger up and scrolls further down the content.
    void dragBy(float dy) {
        const Vec2 start = screenOf(view);
        press(start);
        move(start + Vec2{30, -dy});  // screen y grows downwards; sideways movement is ignored
        release(start + Vec2{30, -dy});
    }
    void wheel(float steps) { events().processPointer({screenOf(view), false, false, false, {0, steps}, false}); }

    Handle<GameObject> view, content;
    Handle<ScrollRect> scroll;
};

TEST_F(ScrollRectTest, DragsStayWithinTheContent) {
    struct Step {
        float drag, y;
    };
    // Each step starts where the last one ended: 300 + 2000 stops at 900, 900 - 100 gives 800, and
    // 800 - 5000 stops at 0.
    const Step steps[] = {{300, 300}, {2000, 900}, {-100, 800}, {-5000, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.drag);
        dragBy(s.drag);
        EXPECT_NEAR(contentY(), s.y, 1e-3f);
        EXPECT_EQ(content->rectTransform()->anchoredPosition().x, 0);
    }
    EXPECT_TRUE(view->getComponent<RectMask2D>());  // the view clips what scrolls out
}

TEST_F(ScrollRectTest, WheelScrollsAndReportsTheNormalizedPosition) {
    std::vector<float> positions;
    scroll->onValueChanged.addListener([&](Vec2 p) { positions.push_back(p.y); });
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // at the top
    wheel(-3);  // three steps down
    // One wheel step moves the content by 20.
    EXPECT_NEAR(contentY(), 60, 1e-3f);
    ASSERT_EQ(positions.size(), 1u);
    // The normalized position runs from 1 at the top to 0 at the end, so 60 of 900 gives about
    // 0.933.
    EXPECT_NEAR(positions[0], 1 - 60.0f / 900, 1e-4f);
    wheel(10);  // back up, and no further than the top
    EXPECT_NEAR(contentY(), 0, 1e-3f);
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(contentY(), 900, 1e-3f);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewDoesNotMove) {
    // 400 high in a view of 600 leaves no distance to scroll, so both kinds of input must keep it
    // at 0.
    content->rectTransform()->setSizeDelta({600, 400});
    dragBy(200);
    EXPECT_NEAR(contentY(), 0, 1e-3f);
    wheel(-5);
    EXPECT_NEAR(contentY(), 0, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
