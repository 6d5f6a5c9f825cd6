/*
 * Checks what TweenManager guarantees while its list of tweens changes under it. Tweens are
 * updated in the order they were created, and callbacks may create, kill or throw in the middle of
 * that pass. New tweens wait for the next update, killed ones stop at once, and an exception is
 * logged without ending the frame. The remaining tests cover the defaults given to new tweens and
 * a tween that cannot be made.
 */
#include "engine/tween/tween_manager.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {
namespace {

struct ManagerTest : ::testing::Test {
    TweenManager tweens;
    float values[4] = {0, 0, 0, 0};

    // The lambdas hold a reference to the array slot, not the index, so the fixture's array has to
    // stay in place while the tween lives.
    TweenHandle linear(int i, float end, float duration) {
        float& v = values[i];
        return tweens.to([&v] { return v; }, [&v](float x) { v = x; }, end, duration).setEase(Ease::Linear);
    }
};

TEST_F(ManagerTest, TweensCreatedInsideACallbackFirstMoveAtTheNextUpdate) {
    TweenHandle made;
    linear(0, 1, 0.5f).onComplete([&] { made = linear(1, 10, 1); });
    linear(2, 1, 1);  // after the first in the list: must not see the new one run this frame
    tweens.update(0.5f, 0.5f);
    EXPECT_TRUE(made.isActive());
    EXPECT_FALSE(made.hasStarted());
    EXPECT_EQ(values[1], 0);
    // The tween in slot 0 has completed and is gone, which leaves slot 2 and the new one.
    EXPECT_EQ(tweens.activeCount(), 2);
    tweens.update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(values[1], 5);
}

TEST_F(ManagerTest, KillInsideACallbackStopsThatTweenAtOnce) {
    TweenHandle later;
    TweenHandle self = linear(0, 1, 1);
    // Both handles are captured by reference, so the closure sees the tween that is assigned to
    // `later` further down.
    self.onUpdate([&] {
        later.kill();
        self.kill();
    });
    self.onComplete([] { FAIL() << "killed tweens do not complete"; });
    later = linear(1, 1, 1);
    // A full second would also complete the tween. The update callback runs after the value is
    // written but before completion, so killing there still prevents onComplete.
    tweens.update(1, 1);
    EXPECT_EQ(values[0], 1);  // moved this frame, then killed from its own update callback
    EXPECT_EQ(values[1], 0);  // later in the list: killed before its turn
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(ManagerTest, KillAllInsideACallbackIsSafeAndSparesTweensCreatedAfterIt) {
    int completes = 0;
    TweenHandle after;
    // Created before the tween that calls killAll(), so it has already moved 0.5 of its 2 s when
    // it is killed.
    linear(1, 1, 2).onComplete([&] { ++completes; });
    linear(0, 1, 0.5f).onComplete([&] {
        tweens.killAll();
        after = linear(3, 1, 1);
    });
    linear(2, 1, 2).onComplete([&] { ++completes; });
    Sequence seq = tweens.sequence();
    seq.appendInterval(1);
    tweens.update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(values[1], 0.25f);
    EXPECT_EQ(values[2], 0);  // its turn came after the kill
    EXPECT_FALSE(seq.isActive());
    EXPECT_EQ(tweens.activeCount(), 1);
    // Two more seconds carry the clock past the end of both 2 s tweens, so a survivor would have
    // raised the count.
    for (int i = 0; i < 4; ++i) tweens.update(0.5f, 0.5f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(values[3], 1);
    EXPECT_FALSE(after.isActive());
}

TEST_F(ManagerTest, KillAllWithCompleteEndsEveryTweenFirst) {
    int completes = 0;
    linear(0, 1, 1).onComplete([&] { ++completes; });
    // Being paused or kept after completion does not spare a tween: killAll(true) still takes it
    // to 5, calls onComplete and then removes it.
    linear(1, 5, 3).setAutoKill(false).pause().onComplete([&] { ++completes; });
    TweenHandle endless = linear(2, 1, 1).setLoops(-1);
    TweenHandle spawned;
    // The new tween uses the same slot and is still alive afterwards, so killAll() deals with the
    // tweens that existed when it was called.
    linear(3, 2, 1).onComplete([&] { spawned = linear(3, 0, 1); });
    tweens.update(0.25f, 0.25f);
    tweens.killAll(true);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 5);
    EXPECT_FLOAT_EQ(values[2], 0.25f);  // endless loops have no end to jump to
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(endless.isActive());
    EXPECT_TRUE(spawned.isActive());  // created by a completion during killAll
    EXPECT_EQ(tweens.activeCount(), 1);
}

TEST_F(ManagerTest, ThrowingCallbacksAreLoggedAndTheFrameGoesOn) {
    LogCapture log;
    int otherCompletes = 0;
    TweenHandle thrower = linear(0, 1, 1).setLoops(2).onStepComplete([] { throw std::runtime_error("step boom"); });
    linear(1, 1, 1).onComplete([&] { ++otherCompletes; });
    TweenHandle badSetter =
        tweens.to([] { return 0.0f; }, [](float) { throw std::runtime_error("setter boom"); }, 1, 1);
    // The thrown int is not derived from std::exception, so catching that type alone would let it
    // escape from the update.
    TweenHandle badGetter = tweens.to([]() -> float { throw 42; }, [](float) {}, 1, 1);
    TweenHandle badCheck = tweens.to([] { return 0.0f; }, [](float) {}, 1, 1, []() -> bool { throw 1; });
    // This frame logs four errors: the loop end, the setter, the getter and the check. The half
    // step after it adds none, because the three broken tweens are gone and the first is in
    // mid-loop.
    tweens.update(1, 1);
    tweens.update(0.5f, 0.5f);
    EXPECT_EQ(otherCompletes, 1);
    EXPECT_TRUE(thrower.isActive());  // a failing callback does not stop its tween
    EXPECT_FLOAT_EQ(values[0], 0.5f);
    EXPECT_TRUE(log.contains(LogLevel::Error, "step boom"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "setter boom"));
    // A tween that cannot read, write or check its target ends after one report.
    EXPECT_FALSE(badSetter.isActive());
    EXPECT_FALSE(badGetter.isActive());
    EXPECT_FALSE(badCheck.isActive());
    EXPECT_EQ(log.count(LogLevel::Error), 4);
    tweens.update(1, 1);
    EXPECT_EQ(log.count(LogLevel::Error), 5);  // the second loop's end throws again
}

TEST_F(ManagerTest, UpdateCalledFromACallbackIsIgnored) {
    // If the inner call ran, the value would pass 0.25, and each nested update could call back
    // again.
    linear(0, 1, 1).onUpdate([&] { tweens.update(0.25f, 0.25f); });
    tweens.update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(values[0], 0.25f);
}

TEST_F(ManagerTest, DefaultsApplyToNewTweens) {
    tweens.defaults().paused = true;
    tweens.defaults().autoKill = false;
    tweens.defaults().ease = Ease::Linear;
    // Built without the fixture's helper, which sets the ease itself and would hide the default.
    TweenHandle h = tweens.to([&] { return values[0]; }, [&](float v) { values[0] = v; }, 1, 1);
    tweens.update(0.5f, 0.5f);
    EXPECT_EQ(values[0], 0);
    h.play();
    tweens.update(0.5f, 0.5f);
    // Linear gives 0.5 at half time where OutQuad would give 0.75, so the default ease was taken
    // over.
    EXPECT_FLOAT_EQ(values[0], 0.5f);
    tweens.update(1, 1);
    EXPECT_TRUE(h.isActive());
    EXPECT_TRUE(h.isComplete());
}

TEST_F(ManagerTest, MissingGetterOrSetterGivesADeadHandle) {
    LogCapture log;
    // The getter is default-constructed and holds nothing to call. The tween is refused when it is
    // created rather than at its first update.
    TweenHandle h = tweens.to(TweenManager::Getter<float>{}, [](float) {}, 1, 1);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(tweens.activeCount(), 0);
    EXPECT_TRUE(log.contains(LogLevel::Error, "getter and a setter"));
}

}  // namespace
}  // namespace engine
