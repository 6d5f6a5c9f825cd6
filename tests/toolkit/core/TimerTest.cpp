/*
 * Runs a clock and a repeating loop through engine frames and compares what they did, and when.
 * The clock steps once a second: it changes its time, hands the formatted text to the label, then
 * calls the tick, and a count-down that has reached zero or less calls the finish. The tests read
 * these moments from one shared list, where a normal step leaves two entries. Neither timer moves
 * unless frames are run after _Start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CoreFixture.hpp"
#include "toolkit/core/_TimerClock.hpp"
#include "toolkit/core/_TimerLoop.hpp"

using namespace toolkit;
using engine::GameObject;
using engine::Handle;

namespace {

class TimerTest : public tktest::HostFixture {
protected:
    // A clock that records its texts and its tick and finish moments in `events`.
    _TimerClock makeClock(_eTimeType type, _eTimeDirection dir, float t) {
        // The three callbacks append to the same list, so a comparison covers their order as well
        // as their number. They capture the fixture and not the clock, which lets them run after
        // the clock is gone.
        return _TimerClock([this] { events.push_back("tick"); }, *host,
                           [this](const std::string& s) { events.push_back(s); }, type, dir,
                           [this] { events.push_back("finish"); }, t);
    }
    std::vector<std::string> events;
};

TEST_F(TimerTest, FormatTable) {
    struct Case {
        float time;
        _eTimeType type;
        const char* text;
    };
    // Fractions are cut toward zero, so 59.9 shows 59 and -0.5 shows 00. Without an hours field
    // the minutes run on past 59: 3725 = 62 * 60 + 5 gives 62:05, and with hours 01:02:05. The
    // seconds form drops whole minutes, so 90 shows 30.
    const Case cases[] = {
        {0, _eTimeType::SecondsAndMinutes, "00:00"},          {59.9f, _eTimeType::SecondsAndMinutes, "00:59"},
        {90, _eTimeType::SecondsAndMinutes, "01:30"},         {3725, _eTimeType::SecondsAndMinutes, "62:05"},
        {7500, _eTimeType::SecondsAndMinutes, "125:00"},      {0, _eTimeType::SecondsAndMinutesAndhours, "00:00:00"},
        {59.9f, _eTimeType::SecondsAndMinutesAndhours, "00:00:59"},
        {90, _eTimeType::SecondsAndMinutesAndhours, "00:01:30"},
        {3725, _eTimeType::SecondsAndMinutesAndhours, "01:02:05"},
        {7500, _eTimeType::SecondsAndMinutesAndhours, "02:05:00"},
        {3, _eTimeType::Seconds, "03"},                       {59.9f, _eTimeType::Seconds, "59"},
        {-0.5f, _eTimeType::Seconds, "00"},                   {-1, _eTimeType::Seconds, "-01"},
        {90, _eTimeType::Seconds, "30"},
        // Times that are not numbers, or beyond any clock, still give a defined text.
        {std::nanf(""), _eTimeType::Seconds, "00"},
        {std::nanf(""), _eTimeType::SecondsAndMinutesAndhours, "00:00:00"},
        {std::numeric_limits<float>::infinity(), _eTimeType::Seconds, "00"},
    };
    for (auto& c : cases) EXPECT_EQ(_TimerClock::Format(c.time, c.type), c.text) << c.time;
}

TEST_F(TimerTest, CountDownWritesTicksAndFinishesRightAfterTheLastTick) {
    auto clock = makeClock(_eTimeType::Seconds, _eTimeDirection::CountDown, 3);
    clock._Start();
    // The first step comes a full second after the start: nine frames bring nothing and the tenth
    // takes the time from 3 to 2.
    engine.runFrames(9);
    EXPECT_TRUE(events.empty());
    engine.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"02", "tick"}));
    runSeconds(2);
    EXPECT_EQ(events, (std::vector<std::string>{"02", "tick", "01", "tick", "00", "tick", "finish"}));
    runSeconds(3);
    // Three steps of two entries and one finish make 7; a routine still running would have added
    // more.
    EXPECT_EQ(events.size(), 7u);
}

TEST_F(TimerTest, CountDownFromAFractionEndsBelowZero) {
    auto clock = makeClock(_eTimeType::Seconds, _eTimeDirection::CountDown, 2.5f);
    clock._Start();
    runSeconds(4);
    // The time goes 2.5, 1.5, 0.5, -0.5. At 0.5 the text is already 00 but the time is still above
    // zero, so a third step follows and shows 00 again before the finish.
    EXPECT_EQ(events, (std::vector<std::string>{"01", "tick", "00", "tick", "00", "tick", "finish"}));
    EXPECT_FLOAT_EQ(clock.Time(), -0.5f);
}

TEST_F(TimerTest, CountDownFromZeroOrLessFinishesInsideStart) {
    for (float t : {0.0f, -2.0f}) {
        events.clear();
        auto clock = makeClock(_eTimeType::Seconds, _eTimeDirection::CountDown, t);
        clock._Start();
        // No frame has run yet, so the finish comes from _Start itself, without any text or tick.
        EXPECT_EQ(events, (std::vector<std::string>{"finish"}));
        runSeconds(2);
        EXPECT_EQ(events.size(), 1u);
    }
}

TEST_F(TimerTest, CountUpNeverFinishes) {
    auto clock = makeClock(_eTimeType::SecondsAndMinutesAndhours, _eTimeDirection::CountUp, 3599);
    clock._Start();
    runSeconds(1);
    // 3599 + 1 = 3600 seconds, which carries over into the hours field.
    EXPECT_EQ(events, (std::vector<std::string>{"01:00:00", "tick"}));
    runSeconds(3);
    EXPECT_EQ(events.size(), 8u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "finish"), 0);
}

TEST_F(TimerTest, ResetRestartsWithOneRoutine) {
    auto clock = makeClock(_eTimeType::Seconds, _eTimeDirection::CountDown, 3);
    clock._Start();
    // Stopping half way through the second period matters: an old routine that survived the reset
    // would step half a second later and put extra entries between the expected ones.
    runSeconds(1.5f);
    events.clear();
    clock._ResetTimeValue(10);
    runSeconds(3);
    EXPECT_EQ(events, (std::vector<std::string>{"09", "tick", "08", "tick", "07", "tick"}));
}

TEST_F(TimerTest, StopKeepsTimeAndStopBeforeStartDoesNothing) {
    auto clock = makeClock(_eTimeType::Seconds, _eTimeDirection::CountDown, 5);
    clock._Stop();
    clock._Start();
    runSeconds(1);
    clock._Stop();
    runSeconds(3);
    EXPECT_EQ(events, (std::vector<std::string>{"04", "tick"}));
    // The stop leaves the time at 4 and does not put back the starting 5.
    EXPECT_FLOAT_EQ(clock.Time(), 4);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(TimerTest, ClockWithoutLabelFailsAtItsFirstStepAndReportsIt) {
    _TimerClock clock({}, *host, {}, _eTimeType::Seconds, _eTimeDirection::CountDown, {}, 3);
    clock._Start();
    runSeconds(3);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    // The time has already gone from 3 to 2 when the empty label function fails. That failure ends
    // the routine, so three seconds give one error and one step.
    EXPECT_FLOAT_EQ(clock.Time(), 2);
}

TEST_F(TimerTest, ClockOutlivedByItsRoutineIsSafe) {
    {
        auto clock = makeClock(_eTimeType::Seconds, _eTimeDirection::CountDown, 2);
        clock._Start();
    }
    // The clock object is destroyed before its first step, yet the whole count-down arrives.
    // Whatever its callbacks refer to must therefore outlive the routine, not just the clock.
    runSeconds(3);
    EXPECT_EQ(events, (std::vector<std::string>{"01", "tick", "00", "tick", "finish"}));
}

TEST_F(TimerTest, ClockStopsForGoodWhenItsHostObjectIsDeactivated) {
    auto clock = makeClock(_eTimeType::Seconds, _eTimeDirection::CountUp, 0);
    clock._Start();
    // Both switches happen before the next frame, so the routine has to end at the deactivation
    // itself; reactivating the object does not bring it back.
    hostGo->setActive(false);
    hostGo->setActive(true);
    runSeconds(3);
    EXPECT_TRUE(events.empty());
}

TEST_F(TimerTest, LoopCallsEveryPeriodAndKeepsItsPeriodUntilRestarted) {
    std::vector<float> at;
    float start = engine.time().time;
    _TimerLoop loop(*host, 2, [&] { at.push_back(engine.time().time - start); });
    loop._Stop();  // nothing held: nothing happens
    loop._Start();
    runSeconds(3);
    // Unlike the clock's, this reset does not restart anything: the running loop keeps its period
    // of 2, and 3 + 3.5 seconds hold the calls at 2, 4 and 6.
    loop._ResetTimeValue(5);
    runSeconds(3.5f);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 2, 1e-3f);
    EXPECT_NEAR(at[1], 4, 1e-3f);
    EXPECT_NEAR(at[2], 6, 1e-3f);

    loop._Stop();
    at.clear();
    start = engine.time().time;
    // The new start picks up the period of 5 set earlier, so 11 seconds hold calls at 5 and 10.
    loop._Start();
    runSeconds(11);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0], 5, 1e-3f);
    EXPECT_NEAR(at[1], 10, 1e-3f);
}

TEST_F(TimerTest, LoopRunsAtMostOncePerFrame) {
    int calls = 0;
    // The period would fit about ten times into a frame of a tenth of a second; the missed calls
    // are not made up for.
    _TimerLoop loop(*host, 0.01f, [&] { ++calls; });
    loop._Start();
    engine.runFrames(5);
    EXPECT_EQ(calls, 5);
}

}  // namespace
