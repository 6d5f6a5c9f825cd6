/*
 * Drives a dependency check component through a headless engine and asserts what it logs, when the
 * log line appears and whether application() gets a value. The order of calls matters: the
 * analytics service goes in first, a frame starts the component, waitIdle lets the request finish,
 * and a later frame delivers the outcome. Level events go through a static call that works before
 * and after that outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analytics/analytics.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "toolkit/ads/_FireBaseCheckHealth.hpp"
#include "toolkit/ads/_FireBaseParameter.hpp"

using namespace engine;
using namespace toolkit;
using analytics::DependencyStatus;

namespace {

struct CheckCase {
    const char* name;
    DependencyStatus result;
    LogLevel level;
    std::string line;
    bool appSet;
};

// Each row: a level starts before the check completes, the check's outcome is logged once,
// and a later level still sends its event.
TEST(FireBase, CheckOutcomeAndLevelStartEvents) {
    const std::vector<CheckCase> table = {
        {"available", DependencyStatus::Available, LogLevel::Info, "FireBase OK!", true},
        {"missing", DependencyStatus::UnavailableMissing, LogLevel::Error,
         "Could not resolve all Firebase dependencies: UnavailableMissing", false},
        {"updating", DependencyStatus::UnavailableUpdating, LogLevel::Error,
         "Could not resolve all Firebase dependencies: UnavailableUpdating", false},
    };
    Log::setStderr(false);
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        // A new engine for each row keeps the event counts independent. With one shared service,
        // the second row would see 3 events where 1 is expected.
        Engine engine;
        auto& sdk = engine.emplaceService<analytics::Analytics>("");
        // Must be set before the first frame, because the component asks for the check there.
        sdk.setCheckResult(c.result);
        LogCapture capture;
        auto check = GameObject::create("FireBase")->addComponent<_FireBaseCheckHealth>();

        engine.frame();  // its start asks for the check
        _FireBaseParameter::_SetLevelHere(3);
        ASSERT_EQ(sdk.events().size(), 1u) << "sent at once, not after the check";
        sdk.waitIdle();
        EXPECT_TRUE(capture.lines().empty()) << "the outcome waits for the main thread";
        EXPECT_FALSE(check->application());

        // No frame has run since waitIdle, so the finished result is delivered only here.
        engine.runFrames(2);
        auto lines = capture.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, c.level);
        EXPECT_EQ(lines[0].text, c.line);
        EXPECT_EQ(check->application().has_value(), c.appSet);

        _FireBaseParameter::_SetLevelHere(12);
        auto events = sdk.events();
        ASSERT_EQ(events.size(), 2u);
        for (auto& e : events) {
            EXPECT_EQ(e.name, "LevelStarted");
            EXPECT_EQ(e.parameter, analytics::EventLevelStart);
        }
        EXPECT_EQ(events[0].value, 3);
        EXPECT_EQ(events[1].value, 12);
    }
    Log::setStderr(true);
}

TEST(FireBase, CheckOfADestroyedComponentIsDropped) {
    Log::setStderr(false);
    Engine engine;
    auto& sdk = engine.emplaceService<analytics::Analytics>("");
    LogCapture capture;
    auto go = GameObject::create("FireBase");
    auto check = go->addComponent<_FireBaseCheckHealth>();
    engine.frame();  // the check is asked for
    // Destroys the object between the request and its delivery, so the finished result has no live
    // component to reach.
    engine.destroyImmediate(go);
    sdk.waitIdle();
    engine.frame();
    EXPECT_FALSE(capture.contains("FireBase OK!"));
    EXPECT_FALSE(check->application());
    Log::setStderr(true);
}

}  // namespace
