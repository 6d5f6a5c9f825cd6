/*
 * Tests two state machines. The simple one maps enum members to entering and leaving actions, and
 * the tests change its state by value or by name while the actions write to a trace. Its members
 * are also addressed by position, counted in the order of their values, and its name tests read
 * strings against the member names. The class-based one drives a state object through prepare,
 * update and destroy as the engine runs frames, with the current state shared by the whole class.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.hpp"
#include "toolkit/core/_StateMachineClass.hpp"
#include "toolkit/core/_StateMachineSimple.hpp"

using namespace toolkit;

namespace {

enum class States { Paused = 0, Playing = 1, InMenu = 2 };
// Declared out of value order: positions follow the values.
enum class Shuffled { High = 20, Low = 10 };

}  // namespace

// The specialization has to sit outside the unnamed namespace, which is closed for it and opened
// again below. It must also come before the first machine that uses the enum.
template <>
struct engine::EnumMembers<States> {
    static constexpr std::array members{std::pair{States::Paused, "Paused"}, std::pair{States::Playing, "Playing"},
                                        std::pair{States::InMenu, "InMenu"}};
};
template <>
struct engine::EnumMembers<Shuffled> {
    static constexpr std::array members{std::pair{Shuffled::High, "High"}, std::pair{Shuffled::Low, "Low"}};
};

namespace {

class StateMachineTest : public tktest::CoreFixture {
protected:
    // Registers both actions of every state, each appending to `trace`.
    void traceAll(_StateMachineSimple<States>& m) {
        for (auto [s, name] : engine::EnumMembers<States>::members) {
            // A plain string is copied into both actions, because capturing a structured binding
            // directly is not allowed before C++20.
            std::string n = name;
            m._AddActions(s, [this, n] { trace.push_back("enter " + n); }, [this, n] { trace.push_back("leave " + n); });
        }
    }
    std::vector<std::string> trace;
};

TEST_F(StateMachineTest, StartsAtThePositionWithoutRunningActions) {
    // The number is a position, not an enum value. For `States` the two coincide, for `Shuffled`
    // they do not: position 0 is `Low`, which has the value 10 but is declared second.
    _StateMachineSimple<States> m(1);
    EXPECT_EQ(m._CurrentState(), States::Playing);
    traceAll(m);
    EXPECT_TRUE(trace.empty());
    _StateMachineSimple<Shuffled> s(0);
    EXPECT_EQ(s._CurrentState(), Shuffled::Low);
}

TEST_F(StateMachineTest, ChangingRunsLeaveThenEnterAlsoForTheSameState) {
    _StateMachineSimple<States> m(1);
    traceAll(m);
    m._ChangeState(States::Paused);
    // Changing to the current state is not skipped. It leaves "Paused" and enters it again, which
    // gives the third and fourth entries of the trace.
    m._ChangeState(States::Paused);
    m._ChangeState("InMenu");
    EXPECT_EQ(trace, (std::vector<std::string>{"leave Playing", "enter Paused", "leave Paused", "enter Paused",
                                               "leave Paused", "enter InMenu"}));
}

TEST_F(StateMachineTest, ActionsSeeTheStateTheySpeakFor) {
    _StateMachineSimple<States> m(1);
    std::vector<States> seen;
    m._AddActions(States::Playing, {}, [&] { seen.push_back(m._CurrentState()); });
    m._AddActions(States::Paused, [&] { seen.push_back(m._CurrentState()); });
    m._ChangeState(States::Paused);
    // The leaving action runs before the state is switched and the entering action after it, so
    // both read the state they were registered for.
    EXPECT_EQ(seen, (std::vector<States>{States::Playing, States::Paused}));
}

TEST_F(StateMachineTest, MissingAndReplacedActions) {
    _StateMachineSimple<States> m(0);
    int first = 0, second = 0, left = 0;
    m._AddActions(1, [&] { ++first; }, [&] { ++left; });
    // Registering again replaces the whole entry. Giving only an entering action also removes the
    // leaving one, so `left` stays 0.
    m._AddActions(1, [&] { ++second; });  // replaces both; no leaving action any more
    m._ChangeState(States::Playing);      // Paused has nothing registered: left silently
    m._ChangeState(States::InMenu);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(StateMachineTest, ActionMayReplaceItsOwnEntry) {
    _StateMachineSimple<States> m(1);
    int runs = 0;
    m._AddActions(States::Paused, [&] {
        ++runs;
        // The running action overwrites the entry it was started from, so the machine must be able
        // to finish the call after that. The second change finds an empty action and runs nothing.
        m._AddActions(States::Paused, {});
    });
    m._ChangeState(States::Paused);
    m._ChangeState(States::Paused);
    EXPECT_EQ(runs, 1);
}

TEST_F(StateMachineTest, NameTests) {
    // This text comes before the name that was looked up, with one leading "!" already taken off.
    const std::string noMember = "Não existe essa string no enum: ";
    struct Case {
        States state;
        std::string name;
        bool expected;
        std::string logged;  // empty: nothing logged
    };
    // One "!" negates the test, and a second one is taken as part of the name, so "!!Paused" looks
    // for "!Paused". An unknown name is false even when negated: "!Nope" does not turn into true.
    // Case must match, and numbers are not accepted as names.
    const Case cases[] = {
        {States::Paused, "Paused", true, ""},
        {States::Paused, "!Paused", false, ""},
        {States::Playing, "!Paused", true, ""},
        {States::InMenu, "!Paused", true, ""},
        {States::Playing, "!Nope", false, noMember + "Nope"},
        {States::Playing, "Nope", false, noMember + "Nope"},
        {States::Paused, "!!Paused", false, noMember + "!Paused"},
        {States::Playing, "playing", false, noMember + "playing"},
        {States::Playing, "1", false, noMember + "1"},
        {States::Playing, "", false, noMember},
    };
    for (auto& c : cases) {
        // The cast works because the values of `States` are 0, 1 and 2, the same as their
        // positions.
        _StateMachineSimple<States> m(static_cast<int>(c.state));
        // Building the machine must not affect the count, so the log is emptied just before the
        // call under test.
        log.clear();
        EXPECT_EQ(m._Is(c.name), c.expected) << c.name;
        auto lines = log.lines();
        if (c.logged.empty()) {
            EXPECT_TRUE(lines.empty()) << c.name;
        } else {
            ASSERT_EQ(lines.size(), 1u) << c.name;
            EXPECT_EQ(lines[0].text, c.logged);
            EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
        }
    }
}

TEST_F(StateMachineTest, AndOrStopAtTheDecidingName) {
    _StateMachineSimple<States> m(1);
    // With no names, "and" holds and "or" does not.
    EXPECT_TRUE(m._IsAnd({}));
    EXPECT_FALSE(m._IsOr({}));
    EXPECT_TRUE(m._IsOr({"Playing", "Nope"}));
    EXPECT_FALSE(m._IsAnd({"Paused", "Nope"}));
    // "Nope" would have been logged if it had been looked up. The empty log shows that "Playing"
    // settled the first test and "Paused" the second.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(m._IsAnd({"Playing", "!InMenu"}));
    // An unknown name counts as false and does not end an "or", so it is logged and the search
    // goes on to "Paused".
    EXPECT_FALSE(m._IsOr({"Nope", "Paused"}));
    EXPECT_TRUE(log.contains("Não existe essa string no enum: Nope"));
}

TEST_F(StateMachineTest, ChangeByNameAcceptsOnlyExactMemberNames) {
    _StateMachineSimple<States> m(1);
    traceAll(m);
    // Wrong case, a number, a trailing space and a list of names are all refused. The state stays
    // as it was and neither action runs.
    for (const char* bad : {"paused", "0", "Paused ", "InMenu,Paused"}) {
        log.clear();
        m._ChangeState(bad);
        EXPECT_EQ(m._CurrentState(), States::Playing);
        EXPECT_EQ(countLines(std::string("Não foi possível converter a string para um valor válido do enum: ") + bad), 1);
    }
    EXPECT_TRUE(trace.empty());
}

TEST_F(StateMachineTest, PositionsOutsideTheMembersAreRefused) {
    _StateMachineSimple<States> m(7);
    // Position 7 does not exist, so the machine falls back to position 0 and logs an error.
    EXPECT_EQ(m._CurrentState(), States::Paused);
    EXPECT_GE(log.count(engine::LogLevel::Error), 1);
    int runs = 0;
    // Registering at position -1 is refused too, and the action must not end up under another
    // state.
    m._AddActions(-1, [&] { ++runs; });
    m._ChangeState(States::Playing);
    EXPECT_EQ(runs, 0);
}

class CountingState : public _BaseStateClass {
public:
    explicit CountingState(std::vector<std::string>& t) : trace(t) {}
    void PrepareState() override { trace.push_back("prepare"); }
    void UpdateState() override { trace.push_back("update"); }
    void DestroyState() override { trace.push_back("destroy"); }
    // A reference to the fixture's list, so the entries can still be read after the machine has
    // let go of the state.
    std::vector<std::string>& trace;
};

TEST_F(StateMachineTest, StateMachineClassRunsItsSharedState) {
    auto arrow = engine::GameObject::create("arrow");
    auto go = engine::GameObject::create("machine");
    auto machine = go->addComponent<_StateMachineClass>();
    machine->SetaSair = arrow;
    engine.frame();
    // The machine hides its arrow object when it starts, which takes a frame.
    EXPECT_FALSE(arrow->activeSelf());

    auto state = std::make_shared<CountingState>(trace);
    machine->ChangeState(state);
    // The machine sets itself as owner during the change, so the state can reach it from then on.
    EXPECT_EQ(state->owner, machine);
    engine.frame();
    // Changing to null ends the current state, which adds "destroy". The frame after it must add
    // nothing, since no state is left to update.
    machine->ChangeState(nullptr);
    EXPECT_EQ(_StateMachineClass::currentState(), nullptr);
    engine.frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"prepare", "update", "destroy"}));
}

TEST_F(StateMachineTest, StateMachineClassWithoutArrowStarts) {
    engine::GameObject::create("machine")->addComponent<_StateMachineClass>();
    engine.frame();
    // `SetaSair` was never set here. Starting without it is allowed and logs no error.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

}  // namespace
