#include "engine/input/pointer.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

using namespace engine;

namespace {

// What the pointer reader made of one frame.
struct Seen {
    PointerDevice device;
    bool pressed, moved, held, released, cancelled;
    Vec2 position;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{device " << int(s.device) << ", pressed " << s.pressed << ", moved " << s.moved << ", held "
              << s.held << ", released " << s.released << ", cancelled " << s.cancelled << ", at " << s.position.x
              << "," << s.position.y << "}";
}

Seen seen(const Pointer& p) { return {p.device, p.pressed, p.moved, p.held, p.released, p.cancelled, p.position}; }

class PointerTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setStderr(false); }
    void TearDown() override { Log::setStderr(true); }

    Pointer frame(std::vector<InputEvent> events = {}) {
        for (auto& e : events) input.queue(e);
        engine.frame();
        return readPointer();
    }

    Engine engine;
    Input& input = engine.emplaceService<Input>();
};

constexpr auto T = PointerDevice::Touch;
constexpr auto M = PointerDevice::Mouse;
constexpr auto N = PointerDevice::None;

TEST_F(PointerTest, FirstTouchPhasesBecomePressMoveReleaseEditorOrNot) {
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor);
        engine.setRunsInEditor(editor);
        EXPECT_EQ(seen(frame({TouchEvent{1, TouchPhase::Began, {10, 20}}})), (Seen{T, true, false, true, false, false, {10, 20}}));
        EXPECT_EQ(seen(frame()), (Seen{T, false, false, true, false, false, {10, 20}}));  // stationary: only held
        EXPECT_EQ(seen(frame({TouchEvent{1, TouchPhase::Moved, {30, 20}}})), (Seen{T, false, true, true, false, false, {30, 20}}));
        EXPECT_EQ(seen(frame({TouchEvent{1, TouchPhase::Ended, {40, 20}}})), (Seen{T, false, false, false, true, false, {40, 20}}));
        // The mouse simulated from that touch is never read on top of it; after it, in the editor
        // the mouse stands in (its button is up), elsewhere nothing.
        EXPECT_EQ(seen(frame()).device, editor ? M : N);
    }
}

TEST_F(PointerTest, ACancelledTouchIsNeitherReleasedNorHeld) {
    frame({TouchEvent{1, TouchPhase::Began, {10, 20}}});
    EXPECT_EQ(seen(frame({TouchEvent{1, TouchPhase::Cancelled, {12, 20}}})), (Seen{T, false, false, false, false, true, {12, 20}}));
}

TEST_F(PointerTest, MouseStandsInOnlyInTheEditorAndMovesEveryHeldFrameFromThePress) {
    input.setSimulateMouseWithTouches(false);
    EXPECT_EQ(seen(frame({MouseButtonEvent{0, true, {5, 6}}})).device, N);
    frame({MouseButtonEvent{0, false, {5, 6}}});

    engine.setRunsInEditor(true);
    EXPECT_EQ(seen(frame({MouseButtonEvent{0, true, {5, 6}}})), (Seen{M, true, true, true, false, false, {5, 6}}));
    EXPECT_EQ(seen(frame()), (Seen{M, false, true, true, false, false, {5, 6}}));
    EXPECT_EQ(seen(frame({MouseButtonEvent{0, false, {7, 6}}})), (Seen{M, false, false, false, true, false, {7, 6}}));
    // A touch wins over the mouse while it lasts.
    EXPECT_EQ(seen(frame({TouchEvent{3, TouchPhase::Began, {1, 2}}, MouseButtonEvent{0, true, {9, 9}}})).device, T);
}

TEST_F(PointerTest, ReadsNothingWithoutAnInputSystem) {
    Engine bare;
    EXPECT_EQ(readPointer().device, N);
}

}  // namespace
