#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiKitFixture.hpp"
#include "engine/core/rect_transform.hpp"
#include "toolkit/ui/_MenuMoveInQuad.hpp"

using engine::GameObject;
using engine::Handle;
using engine::Vec2;
using toolkit::_MenuMoveInQuad;

namespace {

class MenuDriftTest : public tkuitest::UiKitFixture {
protected:
    void makeDrift(std::function<void(_MenuMoveInQuad&)> configure = {}) {
        build([=, this] {
            auto go = GameObject::createUI("Element");
            rt = go->rectTransform();
            rt->setAnchoredPosition({50, -20});
            drift = go->addComponent<_MenuMoveInQuad>();
            drift->uiTransform = rt->self<engine::RectTransform>();
            if (configure) configure(*drift);
        });
    }
    Vec2 pos() const { return rt->anchoredPosition(); }

    engine::RectTransform* rt = nullptr;
    Handle<_MenuMoveInQuad> drift;
};

TEST_F(MenuDriftTest, SideTimes) {
    struct Case {
        bool proportional;
        float dx, dy, T, tx, ty;
    };
    const Case cases[] = {
        {false, 1000, 1000, 1, 0.25f, 0.25f},
        {false, 300, 100, 4, 1, 1},
        {true, 300, 100, 4, 1.5f, 0.5f},
        {true, 0, 0, 4, 0, 0},  // no length to share: no time, not a division by zero
        // A negative distance runs the side the other way and shares the lap by its length.
        {true, -300, 100, 4, 1.5f, 0.5f},
        {true, 300, -100, 4, 1.5f, 0.5f},
        {true, -100, -100, 4, 1, 1},
        {true, 300, -300, 4, 1, 1},
    };
    for (const Case& c : cases) {
        _MenuMoveInQuad d;
        d.ProportionalTimer = c.proportional;
        d.moveDistanceX = c.dx;
        d.moveDistanceY = c.dy;
        d.TotalMoveDuration = c.T;
        auto [tx, ty] = d.CalculateProportionalTimer();
        EXPECT_FLOAT_EQ(tx, c.tx) << c.dx << "," << c.dy << " proportional " << c.proportional;
        EXPECT_FLOAT_EQ(ty, c.ty) << c.dx << "," << c.dy << " proportional " << c.proportional;
    }
}

// Up, left, down, right: at each quarter of a lap the element stands on the next corner, and
// the laps repeat.
TEST_F(MenuDriftTest, DefaultLapVisitsTheCornersEveryQuarterSecond) {
    engine.setFrameTime(0.05f);
    makeDrift();
    const Vec2 o{50, -20};
    const Vec2 corners[] = {{o.x, o.y + 1000}, {o.x - 1000, o.y + 1000}, {o.x - 1000, o.y}, o};
    std::vector<Vec2> seen;
    for (int f = 0; f < 45; ++f) {
        engine.runFrames(1);
        seen.push_back(pos());
    }
    EXPECT_EQ(drift->InitialPosition().x, o.x);
    // The lap starts on the frame after the drift starts; find it, then every 5 frames a corner.
    int first = -1;
    for (int f = 0; f < 10 && first < 0; ++f)
        if (std::fabs(seen[f].y - corners[0].y) < 0.5f && std::fabs(seen[f].x - o.x) < 0.5f) first = f;
    ASSERT_GE(first, 0) << "never reached the first corner";
    for (int k = 0; k < 8 && first + 5 * k < static_cast<int>(seen.size()); ++k) {
        const Vec2 want = corners[k % 4], got = seen[first + 5 * k];
        EXPECT_NEAR(got.x, want.x, 0.5f) << "corner " << k;
        EXPECT_NEAR(got.y, want.y, 0.5f) << "corner " << k;
    }
    // Half-way up the first side, at constant speed.
    const Vec2 mid = seen[first - 2 >= 0 ? first - 2 : first + 18];
    EXPECT_NEAR(mid.x, o.x, 0.5f);
    // Linear easing: along the top side the element covers the same 200 units every frame.
    for (int k = 1; k < 5; ++k) EXPECT_NEAR(seen[first + k].x, o.x - 200 * k, 0.5f) << "frame " << k << " of the side";
}

TEST_F(MenuDriftTest, ProportionalSidesTakeTheirShareOfTheLap) {
    makeDrift([](_MenuMoveInQuad& d) {
        d.ProportionalTimer = true;
        d.moveDistanceX = 300;
        d.moveDistanceY = 100;
        d.TotalMoveDuration = 4;
    });
    engine.runFrames(1);  // the lap is made at the start
    EXPECT_FLOAT_EQ(drift->sequence().duration(), 4);
    // 0.5 s up, then 1.5 s left: 5 frames to the top, 15 more to the far corner.
    std::vector<Vec2> seen;
    for (int f = 0; f < 40; ++f) {
        engine.runFrames(1);
        seen.push_back(pos());
    }
    auto firstFrame = [&](auto pred) {
        for (std::size_t f = 0; f < seen.size(); ++f)
            if (pred(seen[f])) return static_cast<int>(f);
        return -1;
    };
    const int top = firstFrame([](Vec2 p) { return std::fabs(p.y - 80) < 1e-3f; });
    const int left = firstFrame([](Vec2 p) { return std::fabs(p.x + 250) < 1e-3f; });
    ASSERT_GE(top, 0);
    EXPECT_LE(top, 5);
    EXPECT_EQ(left - top, 15);
    EXPECT_TRUE(drift->sequence().isActive());  // endless
}

// A lap of no time would loop without end inside one frame: the element stays where it is.
TEST_F(MenuDriftTest, ALapOfNoTimeLeavesTheElementWhereItIs) {
    struct Case {
        bool proportional;
        float dx, dy, T;
    };
    for (Case c : {Case{true, 0, 0, 1}, Case{false, 100, 100, 0}}) {
        makeDrift([c](_MenuMoveInQuad& d) {
            d.ProportionalTimer = c.proportional;
            d.moveDistanceX = c.dx;
            d.moveDistanceY = c.dy;
            d.TotalMoveDuration = c.T;
        });
        engine.runFrames(10);
        EXPECT_FLOAT_EQ(pos().x, 50);
        EXPECT_FLOAT_EQ(pos().y, -20);
        EXPECT_FALSE(drift->sequence().isActive());
    }
    EXPECT_EQ(countLines("sem duração"), 2);
}

TEST_F(MenuDriftTest, WithoutItsElementItSaysSo) {
    build([] { GameObject::createUI("Element")->addComponent<_MenuMoveInQuad>(); });
    engine.runFrames(2);
    EXPECT_EQ(countLines("uiTransform"), 1);
}

}  // namespace
