#include "engine/input/input.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

using namespace engine;

namespace {

// What one frame showed of the first touch and mouse button 0.
struct Seen {
    int touches;
    std::optional<TouchPhase> phase;
    // On the frame of a press down and held are both true; on the frame of a release up is true
    // and held is already false.
    bool down, held, up;
    Vec2 mouse;
    bool operator==(const Seen&) const = default;
};

// GoogleTest prints both sides of a failed comparison through this operator. A missing phase shows
// as "-".
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{touches " << s.touches << ", phase "
              << (s.phase ? std::string(EnumTraits<TouchPhase>::name(*s.phase)) : std::string("-")) << ", down "
              << s.down << ", held " << s.held << ", up " << s.up << ", mouse " << s.mouse.x << "," << s.mouse.y
              << "}";
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setStderr(false); }
    void TearDown() override { Log::setStderr(true); }

    // Queued events take effect in the engine frame that follows, so the state is read after it.
    // The phase is read only when a touch exists, because touch(0) throws on an empty list.
    Seen frame(std::vector<InputEvent> events = {}) {
        for (auto& e : events) input.queue(e);
        engine.frame();
        std::optional<TouchPhase> phase;
        if (input.touchCount() > 0) phase = input.touch(0).phase;
        return {input.touchCount(),          phase, input.getMouseButtonDown(0), input.getMouseButton(0),
                input.getMouseButtonUp(0), input.mousePosition()};
    }

    Engine engine;
    // Bound while the fixture is constructed, so engine has to be declared above it.
    Input& input = engine.emplaceService<Input>();
};

constexpr auto Began = TouchPhase::Began;
constexpr auto Moved = TouchPhase::Moved;
constexpr auto Stationary = TouchPhase::Stationary;
constexpr auto Ended = TouchPhase::Ended;

TEST_F(InputTest, MouseIsSimulatedFromTheFirstTouchAcrossFrames) {
    struct Step {
        std::vector<InputEvent> events;
        Seen expected;
    };
    // Two moves in one frame collapse into the last position, (30, 40). The ended touch stays
    // listed for its own frame and is gone in the next, while the mouse keeps the last place, (35,
    // 45).
    const Step steps[] = {
        {{TouchEvent{7, Began, {10, 20}}}, {1, Began, true, true, false, {10, 20}}},
        {{}, {1, Stationary, false, true, false, {10, 20}}},
        {{TouchEvent{7, Moved, {15, 20}}, TouchEvent{7, Moved, {30, 40}}}, {1, Moved, false, true, false, {30, 40}}},
        {{TouchEvent{7, Ended, {35, 45}}}, {1, Ended, false, false, true, {35, 45}}},
        {{}, {0, std::nullopt, false, false, false, {35, 45}}},
    };
    int n = 0;
    for (auto& s : steps) {
        SCOPED_TRACE("frame " + std::to_string(++n));
        EXPECT_EQ(frame(s.events), s.expected);
    }
}

TEST_F(InputTest, TouchMovesReportTheirDeltaSinceTheLastFrame) {
    frame({TouchEvent{1, Began, {10, 10}}});
    frame({TouchEvent{1, Moved, {12, 10}}, TouchEvent{1, Moved, {20, 5}}});
    // The delta spans both moves of the frame: (20, 5) minus (10, 10) is (10, -5), not the (8, -5)
    // of the last move alone.
    EXPECT_EQ(input.touch(0).deltaPosition, Vec2(10, -5));
    frame();
    EXPECT_EQ(input.touch(0).deltaPosition, Vec2(0, 0));
}

TEST_F(InputTest, ASecondChangeInOneFrameWaitsForTheNextFrame) {
    // A quick tap and a quick click, both between two frames.
    EXPECT_EQ(frame({TouchEvent{3, Began, {5, 5}}, TouchEvent{3, Ended, {6, 6}}}), (Seen{1, Began, true, true, false, {5, 5}}));
    // The end was queued together with the beginning but shows one frame later, so a reader that
    // looks once per frame sees both the press and the release.
    EXPECT_EQ(frame(), (Seen{1, Ended, false, false, true, {6, 6}}));
    EXPECT_EQ(frame(), (Seen{0, std::nullopt, false, false, false, {6, 6}}));

    // The press and the move to (2, 2) fit into one frame. The release would be a second change of
    // the same button, so it waits, and the move to (4, 4) queued after it may not overtake it.
    EXPECT_EQ(frame({MouseButtonEvent{0, true, {1, 1}}, MouseMoveEvent{{2, 2}}, MouseButtonEvent{0, false, {3, 3}},
                     MouseMoveEvent{{4, 4}}}),
              (Seen{0, std::nullopt, true, true, false, {2, 2}}));
    EXPECT_EQ(frame(), (Seen{0, std::nullopt, false, false, true, {4, 4}}));  // the move behind the up waited too
}

TEST_F(InputTest, OnlyTheFirstTouchDrivesTheMouse) {
    // Device ids 100 and 200 become finger ids 0 and 1, in the order the touches began.
    frame({TouchEvent{100, Began, {1, 1}}, TouchEvent{200, Began, {50, 50}}});
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(1).fingerId, 1);
    EXPECT_EQ(input.mousePosition(), Vec2(1, 1));

    // The second finger moves and lifts, yet the button stays held and the pointer stays at (1,
    // 1), where the first finger is.
    frame({TouchEvent{200, Moved, {60, 60}}, TouchEvent{200, Ended, {60, 60}}});
    EXPECT_TRUE(input.getMouseButton(0));
    EXPECT_FALSE(input.getMouseButtonUp(0));
    EXPECT_EQ(input.mousePosition(), Vec2(1, 1));

    frame({TouchEvent{100, Ended, {2, 2}}});
    EXPECT_TRUE(input.getMouseButtonUp(0));
    frame({TouchEvent{300, Began, {9, 9}}});  // the lowest free finger id again
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_TRUE(input.getMouseButtonDown(0));
}

TEST_F(InputTest, SimulationCanBeSwitchedOff) {
    input.setSimulateMouseWithTouches(false);
    EXPECT_EQ(frame({TouchEvent{1, Began, {4, 4}}}), (Seen{1, Began, false, false, false, {0, 0}}));
}

TEST_F(InputTest, KeyDownOnlyOnTheFramePressed) {
    struct Step {
        std::vector<InputEvent> events;
        bool down, held, up;
    };
    // A press and a release of the same key in one frame are spread over two, as with touches: the
    // sixth step reports the press and the empty seventh one the release.
    const Step steps[] = {
        {{KeyEvent{Key::Return, true}}, true, true, false},
        {{KeyEvent{Key::Return, true, true}}, false, true, false},  // an auto-repeat
        {{}, false, true, false},
        {{KeyEvent{Key::Return, false}}, false, false, true},
        {{}, false, false, false},
        {{KeyEvent{Key::Return, true}, KeyEvent{Key::Return, false}}, true, true, false},
        {{}, false, false, true},
    };
    int n = 0;
    for (auto& s : steps) {
        SCOPED_TRACE("frame " + std::to_string(++n));
        frame(s.events);
        EXPECT_EQ(input.getKeyDown(Key::Return), s.down);
        EXPECT_EQ(input.getKey(Key::Return), s.held);
        EXPECT_EQ(input.getKeyUp(Key::Return), s.up);
        EXPECT_FALSE(input.getKeyDown(Key::KeypadEnter));
    }
}

TEST_F(InputTest, TextAndWheelBelongToTheirFrame) {
    frame({TextEvent{"An"}, MouseWheelEvent{{0, 1}}, TextEvent{"á"}, MouseWheelEvent{{0, 2}}});
    // Text pieces are joined and wheel steps summed over the frame, so (0, 1) and (0, 2) give (0,
    // 3). The next frame starts both from nothing.
    EXPECT_EQ(input.inputString(), "Aná");
    EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, 3));
    frame();
    EXPECT_EQ(input.inputString(), "");
    EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, 0));
}

TEST(InputOrder, StateIsBuiltBeforeOtherSystemsFrameBegin) {
    struct Reader : System {
        void frameBegin() override { sawDown = Engine::current().service<Input>().getKeyDown(Key::Escape); }
        bool sawDown = false;
    };
    Engine engine;
    auto& reader = engine.emplaceService<Reader>();  // registered first, still runs after Input
    auto& input = engine.emplaceService<Input>();
    input.queue(KeyEvent{Key::Escape, true});
    engine.frame();
    EXPECT_TRUE(reader.sawDown);
}

TEST_F(InputTest, TouchIndexOutOfRangeThrows) {
    // With one touch, index 0 is the sole valid one; both its upper neighbour and a negative index
    // must throw.
    frame({TouchEvent{1, Began, {0, 0}}});
    EXPECT_THROW(input.touch(1), std::out_of_range);
    EXPECT_THROW(input.touch(-1), std::out_of_range);
}

TEST_F(InputTest, ABurstOfThousandsOfTouchesGetsTheLowestFreeFingerIds) {
    constexpr int kBurst = 3000;
    auto fingerIds = [&] {
        std::vector<int> ids;
        for (int i = 0; i < input.touchCount(); ++i) ids.push_back(input.touch(i).fingerId);
        return ids;
    };
    for (int i = 0; i < kBurst; ++i) input.queue(TouchEvent{1000 + i, Began, {float(i), 0}});
    engine.frame();
    ASSERT_EQ(input.touchCount(), kBurst);
    auto ids = fingerIds();
    for (int i = 0; i < kBurst; ++i) ASSERT_EQ(ids[static_cast<std::size_t>(i)], i);
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), Vec2(0, 0));  // the first touch drives the mouse

    // Every even touch ends; the next frame drops them and a new burst fills their ids, lowest first.
    for (int i = 0; i < kBurst; i += 2) input.queue(TouchEvent{1000 + i, Ended, {float(i), 0}});
    engine.frame();
    for (int i = 0; i < kBurst / 2; ++i) input.queue(TouchEvent{900000 + i, Began, {0, float(i)}});
    engine.frame();
    ASSERT_EQ(input.touchCount(), kBurst);
    ids = fingerIds();
    std::vector<int> fresh(ids.begin() + kBurst / 2, ids.end());
    for (int i = 0; i < kBurst / 2; ++i) ASSERT_EQ(fresh[static_cast<std::size_t>(i)], 2 * i);
    // And a touch of the first burst is still found by its id.
    input.queue(TouchEvent{1000 + kBurst - 1, Moved, {5, 5}});
    engine.frame();
    EXPECT_EQ(input.touch(kBurst / 2 - 1).phase, Moved);
}

// Quick taps queued faster than frames come play out one change per finger per frame, in arrival
// order; a waiting event is tried a bounded number of times, not once for every frame it waits.
TEST_F(InputTest, ABacklogOfTapsOnManyFingersPlaysInOrderTryingEachEventABoundedNumberOfTimes) {
    constexpr int kFingers = 1000, kTaps = 20;
    for (int t = 0; t < kTaps; ++t)
        for (int f = 0; f < kFingers; ++f) {
            input.queue(TouchEvent{f, Began, {float(f), float(t)}});
            input.queue(TouchEvent{f, Ended, {float(f), float(t)}});
        }
    const std::uint64_t events = 2 * kFingers * kTaps;
    int frames = 0;
    do {
        engine.frame();
        const int step = frames++;
        if (step >= 2 * kTaps) break;
        SCOPED_TRACE("frame " + std::to_string(frames));
        ASSERT_EQ(input.touchCount(), kFingers);
        for (int f = 0; f < kFingers; ++f) {
            const Touch& t = input.touch(f);
            ASSERT_EQ(t.fingerId, f);
            ASSERT_EQ(t.phase, step % 2 == 0 ? Began : Ended);
            ASSERT_EQ(t.position, Vec2(float(f), float(step / 2)));  // each finger's taps in order
        }
        EXPECT_EQ(input.getMouseButtonDown(0), step % 2 == 0);  // finger 0 drives the mouse
        EXPECT_EQ(input.getMouseButtonUp(0), step % 2 == 1);
    } while (true);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.waitingCount(), 0u);
    EXPECT_LE(input.eventsTried(), 2 * events);
}

}  // namespace
