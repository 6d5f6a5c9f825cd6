#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/event.hpp"

using namespace engine;

namespace {

class Host : public Behaviour {};

// The vector and the engine are references inside the suspended coroutine, so both must outlive
// it. The first entry is written at once, the second after the wait.
Routine steps(std::vector<long>& frames, Engine& e, float wait, bool real = false) {
    frames.push_back(e.time().frameCount);
    if (real)
        co_await WaitRealSeconds{wait};
    else
        co_await WaitSeconds{wait};
    frames.push_back(e.time().frameCount);
}

Routine forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        engine.setFrameTime(0.1f);
        go = GameObject::create("host");
        host = go->addComponent<Host>();
        engine.frame();
    }
    void TearDown() override { Log::setStderr(true); }
    Engine engine;
    Handle<GameObject> go;
    Handle<Host> host;
};

TEST_F(RoutineTest, WaitsTable) {
    struct Case {
        float wait;
        bool real;
        float timeScale;
        int framesToResume;  // -1: never within 20 frames
    };
    // A wait of 0.25 s needs three frames, as two give just 0.2. Zero and negative waits resume on
    // the next frame. At time scale 0 a scaled wait never ends, while a real one of 0.2 s still
    // takes two frames.
    const Case cases[] = {
        {0.0f, false, 1, 1}, {-1.0f, false, 1, 1}, {0.25f, false, 1, 3}, {0.3f, false, 1, 3},
        {0.2f, false, 0, -1}, {0.2f, true, 0, 2},
        // Not a number: treated as no wait at all rather than one that never ends.
        {std::numeric_limits<float>::quiet_NaN(), false, 1, 1}, {std::numeric_limits<float>::quiet_NaN(), true, 1, 1},
    };
    for (auto& c : cases) {
        std::vector<long> frames;
        engine.time().timeScale = c.timeScale;
        host->startRoutine(steps(frames, engine, c.wait, c.real));
        long start = engine.time().frameCount;
        for (int i = 0; i < 20 && frames.size() < 2; ++i) engine.frame();
        engine.time().timeScale = 1;
        if (c.framesToResume < 0) {
            EXPECT_EQ(frames.size(), 1u) << "wait " << c.wait;
            // The waiting routine refers to this iteration's vector and would write to it after it
            // is gone if it resumed in a later case.
            host->stopAllRoutines();
        } else {
            ASSERT_EQ(frames.size(), 2u) << "wait " << c.wait;
            EXPECT_EQ(frames[1] - start, c.framesToResume) << "wait " << c.wait << " real " << c.real;
        }
    }
}

TEST_F(RoutineTest, EndsWithObjectDeactivationNotWithDisable) {
    int ticks = 0;
    host->startRoutine(forever(ticks));
    engine.runFrames(2);
    // One tick comes from the start itself and one from each of the two frames.
    EXPECT_EQ(ticks, 3);
    host->setEnabled(false);
    engine.runFrames(2);
    EXPECT_EQ(ticks, 5);
    go->setActive(false);
    engine.runFrames(2);
    // Deactivation ended the routine for good, so waking the object again leaves the count at 5.
    go->setActive(true);
    engine.runFrames(2);
    EXPECT_EQ(ticks, 5);
}

TEST_F(RoutineTest, StopByHandleAndRefusedOnInactiveHost) {
    int ticks = 0;
    auto h = host->startRoutine(forever(ticks));
    engine.frame();
    host->stopRoutine(h);
    engine.runFrames(3);
    EXPECT_EQ(ticks, 2);
    go->setActive(false);
    LogCapture cap;
    auto refused = host->startRoutine(forever(ticks));
    // A refused start returns an empty handle and logs an error.
    EXPECT_FALSE(refused.isSet());
    EXPECT_TRUE(cap.contains(LogLevel::Error, "inactive"));
}

// The first call is due after 0.2 s, which is frame 2, and then one follows every 0.3 s, at frames
// 5 and 8. A period of zero or NaN is refused with the result 0.
TEST_F(RoutineTest, InvokeRepeatingFirstAfterDelayThenEveryPeriod) {
    std::vector<long> calls;
    host->invokeRepeating([&] { calls.push_back(engine.time().frameCount); }, 0.2f, 0.3f);
    long start = engine.time().frameCount;
    engine.runFrames(8);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0] - start, 2);
    EXPECT_EQ(calls[1] - start, 5);
    EXPECT_EQ(calls[2] - start, 8);
    LogCapture cap;
    EXPECT_EQ(host->invokeRepeating([] {}, 0, 0), 0);
    EXPECT_TRUE(cap.contains(LogLevel::Error, "period"));
    EXPECT_EQ(host->invokeRepeating([] {}, 0, std::numeric_limits<float>::quiet_NaN()), 0);
}

// A call due on a frame's time comes on that frame, however long the run: frame times do not
// add up exactly, and the first call is also due one frame after the last of a stretch.
TEST_F(RoutineTest, InvokeRepeatingComesOnTheFrameItIsDueOnInLongRuns) {
    struct Case {
        float frame, delay, period;
    };
    for (Case c : {Case{0.1f, 1, 1}, Case{0.1f, 0.2f, 0.3f}, Case{0.1f, 0, 0.7f}, Case{1 / 60.0f, 0.5f, 0.25f},
                   Case{0.02f, 0.1f, 0.1f}}) {
        SCOPED_TRACE(testing::Message() << c.frame << " s frames, " << c.delay << " then every " << c.period);
        engine.setFrameTime(c.frame);
        auto h = GameObject::create("timed")->addComponent<Host>();
        std::vector<long> calls;
        const long start = engine.time().frameCount;
        h->invokeRepeating([&] { calls.push_back(engine.time().frameCount - start); }, c.delay, c.period);
        const int frames = 3000;
        engine.runFrames(frames);
        std::vector<long> want;
        // A delay of 0 runs in the frame it is asked in (none has passed): the next frame here.
        for (int k = 0;; ++k) {
            const long f = std::max(1L, std::lround((c.delay + k * c.period) / c.frame));
            if (f > frames) break;
            want.push_back(f);
        }
        EXPECT_EQ(calls, want);
        engine.destroyImmediate(h->gameObjectHandle());
    }
}

TEST_F(RoutineTest, MainThreadQueueRunsOtherThreadsWorkInTheFrame) {
    std::atomic<int> posted{0};
    int ran = 0;
    std::thread t([&] {
        for (int i = 0; i < 100; ++i) {
            // The job is queued here but runs inside engine.frame() on the main thread, so the
            // plain counter needs no lock. Joining first makes sure all 100 jobs are queued.
            engine.post([&] { ++ran; });
            ++posted;
        }
    });
    t.join();
    engine.frame();
    EXPECT_EQ(ran, 100);
}

TEST_F(RoutineTest, EventListenerBoundToComponentLapsesWhenItIsDestroyed) {
    Event<int> ev;
    std::vector<int> got;
    ev.addPersistentListener([&](int v) { got.push_back(v * 10); });
    ev.addListener(host.shared(), [&](int v) { got.push_back(v); });
    ev.addListener([&](int) { throw std::runtime_error("listener failed"); });
    LogCapture cap;
    ev.invoke(1);
    EXPECT_EQ(got, (std::vector<int>{10, 1}));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "listener failed"));
    destroy(go);
    engine.frame();
    // The fixture's handle still keeps the host's memory, so the bound listener must lapse because
    // the component is destroyed, not because it was freed. Only the persistent one adds its 20.
    ev.invoke(2);
    EXPECT_EQ(got, (std::vector<int>{10, 1, 20}));
}

}  // namespace
