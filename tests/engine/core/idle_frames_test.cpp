// When the engine next needs a frame with no input, and how long a window loop waits.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "engine/audio/countdown.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/frame_pacing.hpp"
#include "engine/core/log.hpp"

using namespace engine;

namespace {

class Host : public Behaviour {};

Routine waitScaled(float s) { co_await WaitSeconds{s}; }
Routine waitReal(float s) { co_await WaitRealSeconds{s}; }
Routine everyFrame() {
    for (;;) co_await NextFrame{};
}

class IdleFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        engine.setFrameTime(0.1f);
        host = GameObject::create("host")->addComponent<Host>();
        engine.frame();  // the host has started; nothing else is pending
    }
    void TearDown() override { Log::setStderr(true); }

    Engine engine{EngineConfig{}};
    Handle<Host> host;
};

TEST_F(IdleFramesTest, NothingWaitingNeedsNoFrame) { EXPECT_EQ(engine.nextFrameDue(), std::nullopt); }

TEST_F(IdleFramesTest, OnlyAStartThatCanRunNeedsAFrame) {
    auto idle = GameObject::create("idle")->addComponent<Host>();
    idle->setEnabled(false);  // its start waits for it to be enabled
    auto hidden = GameObject::create("hidden");
    hidden->setActive(false);
    hidden->addComponent<Host>();
    engine.frame();
    EXPECT_EQ(engine.nextFrameDue(), std::nullopt);
    idle->setEnabled(true);
    EXPECT_EQ(engine.nextFrameDue(), std::optional<float>(0.0f));
    engine.frame();
    EXPECT_EQ(engine.nextFrameDue(), std::nullopt);
}

TEST(IdleFrames, TheEarliestTimedWaitDecidesInRealSeconds) {
    Log::setStderr(false);
    struct Case {
        const char* name;
        float timeScale;
        std::function<void(Engine&, Host&)> arrange;
        std::optional<float> due;
    };
    const Case cases[] = {
        {"scaled wait", 1, [](Engine&, Host& h) { h.startRoutine(waitScaled(2)); }, 2.0f},
        {"scaled wait at half speed", 0.5f, [](Engine&, Host& h) { h.startRoutine(waitScaled(2)); }, 4.0f},
        {"scaled wait with time stopped", 0, [](Engine&, Host& h) { h.startRoutine(waitScaled(2)); }, std::nullopt},
        {"real wait ignores the scale", 0.5f, [](Engine&, Host& h) { h.startRoutine(waitReal(3)); }, 3.0f},
        {"a routine waiting a frame", 1, [](Engine&, Host& h) { h.startRoutine(everyFrame()); }, 0.0f},
        {"invoke", 1, [](Engine&, Host& h) { h.invoke([] {}, 1.5f); }, 1.5f},
        {"the earlier of two", 1,
         [](Engine&, Host& h) {
             h.invokeRepeating([] {}, 5, 1);
             h.startRoutine(waitScaled(0.5f));
         },
         0.5f},
        {"timed destroy", 1, [](Engine&, Host& h) { destroy(h.gameObjectHandle(), 2.5f); }, 2.5f},
        {"requested scaled", 0.5f, [](Engine& e, Host&) { e.requestFrameIn(1); }, 2.0f},
        {"requested real", 0.5f, [](Engine& e, Host&) { e.requestFrameIn(1, false); }, 1.0f},
        {"posted work", 1, [](Engine& e, Host&) { e.post([] {}); }, 0.0f},
        {"a scene to load", 1,
         [](Engine& e, Host&) {
             e.registerScene("next", [](Scene&) {});
             e.loadScene("next");
         },
         0.0f},
    };
    for (const Case& c : cases) {
        Engine e{EngineConfig{}};
        e.setFrameTime(0.1f);
        auto h = GameObject::create("host")->addComponent<Host>();
        e.frame();
        e.time().timeScale = c.timeScale;
        c.arrange(e, *h);
        auto due = e.nextFrameDue();
        ASSERT_EQ(due.has_value(), c.due.has_value()) << c.name;
        if (due) {
            EXPECT_NEAR(*due, *c.due, 1e-4f) << c.name;
        }
    }
    Log::setStderr(true);
}

TEST_F(IdleFramesTest, ARequestedFrameIsForgottenOnceItCame) {
    engine.requestFrameIn(0.25f);
    engine.frame();
    engine.frame();
    ASSERT_TRUE(engine.nextFrameDue());
    EXPECT_NEAR(*engine.nextFrameDue(), 0.05f, 1e-4f);
    engine.frame();
    EXPECT_EQ(engine.nextFrameDue(), std::nullopt);
}

TEST_F(IdleFramesTest, PostingWorkWakesTheLoopFromAnyThread) {
    std::atomic<int> wakes{0};
    engine.setWakeHandler([&] { ++wakes; });
    std::thread([&] { engine.post([] {}); }).join();
    EXPECT_EQ(wakes.load(), 1);
    EXPECT_EQ(engine.nextFrameDue(), std::optional<float>(0.0f));
    engine.frame();
    EXPECT_EQ(engine.nextFrameDue(), std::nullopt);
}

TEST_F(IdleFramesTest, ACountdownAsksForAFrameWhenItsLabelChangesNext) {
    auto cd = GameObject::create("clock")->addComponent<Countdown>();
    cd->countdownFrom = 10;
    cd->format = Countdown::Format::Seconds;
    std::string label;
    cd->labelWriter = [&](const std::string& s) { label = s; };
    cd->startCountdown();
    engine.setFrameTime(0.3f);
    engine.frame();  // starts
    engine.frame();  // 9.7 left: "10" until 9.0
    ASSERT_TRUE(engine.nextFrameDue());
    EXPECT_EQ(label, "10");
    EXPECT_NEAR(*engine.nextFrameDue(), cd->current() - 9.0f, 1e-3f);
}

TEST(FramePacing, WaitsOutThePeriodAndIdlesOnlyWhenNothingWasDrawn) {
    const FramePacing p{0.016};
    struct Case {
        const char* name;
        double start, now;
        bool presented;
        std::optional<double> due;
        double sleepUntil, wakeBy;
    };
    const Case cases[] = {
        {"drawn, quick: sleep out the period", 10, 10.004, true, std::nullopt, 10.016, 10.016},
        {"drawn, slow: no wait at all", 10, 10.030, true, std::nullopt, 10.030, 10.030},
        {"drawn after a vsync wait: nothing left", 10, 10.016, true, 0.0, 10.016, 10.016},
        {"idle, nothing due: wait for events, at most the idle cap", 10, 10.002, false, std::nullopt, 10.016,
         10.002 + FramePacing::kMaxIdle},
        {"idle, a wake-up soon", 10, 10.002, false, 0.2, 10.016, 10.202},
        {"idle, a wake-up within the period", 10, 10.002, false, 0.005, 10.016, 10.016},
        {"idle, the next frame has work", 10, 10.002, false, 0.0, 10.016, 10.016},
        {"idle, a wake-up far off is capped", 10, 10.002, false, 30.0, 10.016, 10.002 + FramePacing::kMaxIdle},
    };
    for (const Case& c : cases) {
        const FrameWait w = p.next(c.start, c.now, c.presented, c.due);
        EXPECT_NEAR(w.sleepUntil, c.sleepUntil, 1e-9) << c.name;
        EXPECT_NEAR(w.wakeBy, c.wakeBy, 1e-9) << c.name;
        EXPECT_GE(w.wakeBy, w.sleepUntil) << c.name;
    }
}

}  // namespace
