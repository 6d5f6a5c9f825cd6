#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddonsFixture.hpp"
#include "toolkit/addons/Sc_TouchDetector.hpp"

namespace tktest {
namespace {

using engine::Vec2;

// Records the detector's events by name. Gestures are given with y up, as the detector tells
// them; the engine's screen points grow downwards.
class SwipeTest : public AddonsFixture {
protected:
    void SetUp() override {
        AddonsFixture::SetUp();
        detector = engine::GameObject::create("Swipe")->addComponent<toolkit::Sc_TouchDetector>();
        const std::pair<engine::Event<>*, const char*> events[] = {
            {&detector->OnSwipeLeft, "left"}, {&detector->OnSwipeRight, "right"}, {&detector->OnSwipeUp, "up"},
            {&detector->OnSwipeDown, "down"}, {&detector->OnTouchDown, "touch"}};
        for (auto [event, name] : events) event->addListener([this, n = std::string(name)] { seen.push_back(n); });
        engine.frame();
    }
    static Vec2 screen(Vec2 upward) { return {upward.x, 500 - upward.y}; }
    void mouse(bool down, Vec2 upward) {
        input->queue(engine::MouseButtonEvent{0, down, screen(upward)});
        engine.frame();
    }
    void touch(std::int64_t id, engine::TouchPhase phase, Vec2 upward) {
        input->queue(engine::TouchEvent{id, phase, screen(upward)});
    }

    engine::Handle<toolkit::Sc_TouchDetector> detector;
    std::vector<std::string> seen;
};

TEST_F(SwipeTest, APressAndReleaseIsASwipeOnlyPastTheThresholdWithTiesGoingHorizontal) {
    const struct {
        float dx, dy;
        std::vector<std::string> events;
    } cases[] = {
        {20, 20, {"touch"}},
        {21, 21, {"touch", "right"}},
        {-21, -21, {"touch", "left"}},
        {10, 30, {"touch", "up"}},
        {10, -30, {"touch", "down"}},
        {-30, 5, {"touch", "left"}},
        {0, 0, {"touch"}},
        {0, -21, {"touch", "down"}},
    };
    for (const auto& c : cases) {
        seen.clear();
        mouse(true, {100, 100});
        mouse(false, {100 + c.dx, 100 + c.dy});
        EXPECT_EQ(seen, c.events) << c.dx << ", " << c.dy;
    }
}

TEST_F(SwipeTest, ASwipeMovesTheStartPointAShortOneKeepsBoth) {
    mouse(true, {100, 100});
    mouse(false, {150, 100});
    EXPECT_EQ(detector->fingerUpPosition, detector->fingerDownPosition);
    mouse(true, {0, 0});
    mouse(false, {5, 5});
    EXPECT_EQ(detector->fingerUpPosition.x, 0);
    EXPECT_EQ(detector->fingerDownPosition.x, 5);
}

TEST_F(SwipeTest, TouchesSwipeOnTheirEndAndShareOnePairOfPoints) {
    input->setSimulateMouseWithTouches(false);
    touch(1, engine::TouchPhase::Began, {100, 100});
    engine.frame();
    touch(1, engine::TouchPhase::Moved, {100, 160});
    engine.frame();
    EXPECT_TRUE(seen.empty());  // moving is no gesture yet
    touch(1, engine::TouchPhase::Ended, {100, 160});
    engine.frame();
    EXPECT_EQ(seen, std::vector<std::string>{"up"});

    // A second finger that began later overwrites the shared start point.
    seen.clear();
    touch(1, engine::TouchPhase::Began, {0, 0});
    engine.frame();
    touch(2, engine::TouchPhase::Began, {300, 300});
    engine.frame();
    touch(1, engine::TouchPhase::Ended, {0, 0});
    engine.frame();
    EXPECT_EQ(seen, std::vector<std::string>{"left"});  // (0,0) against (300,300): a tie, horizontal
}

TEST_F(SwipeTest, ASimulatedMouseAddsNoSecondSwipe) {
    touch(1, engine::TouchPhase::Began, {100, 100});
    engine.frame();
    touch(1, engine::TouchPhase::Ended, {40, 100});
    engine.frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"touch", "left"}));
}

}  // namespace
}  // namespace tktest
