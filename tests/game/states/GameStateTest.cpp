// Playing, paused and in-menu: the time scale, the level countdown and the touch input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "game/wordsearch/Ws_GameState_Manager.hpp"
#include "game/wordsearch/_TouchController.hpp"
#include "tests/game/states/LevelSceneFixture.hpp"

namespace gametest {
namespace {

using game::Ws_GameState_Manager;
using States = game::Ws_GameState_Manager::States;

class GameStateTest : public LevelSceneFixture {
protected:
    // Builds a new level scene and runs its first frame, in which the starts take place. It may be
    // called repeatedly in one test, since each call replaces the handles.
    void make() {
        build({}, [this] {
            auto go = engine::GameObject::create("States");
            touch = go->addComponent<game::_TouchController>();
            states = go->addComponent<Ws_GameState_Manager>();
            // Set while the scene is being built, so the reference is in place before the
            // manager's start runs.
            states->Touch = touch;
        });
        engine.frame();
    }
    engine::Handle<game::_TouchController> touch;
    engine::Handle<Ws_GameState_Manager> states;
};

TEST_F(GameStateTest, StartsPlayingWithoutTouchingTheTimeScale) {
    // Neither 0 nor 1, the values the state changes leave behind, so a write during start would
    // show.
    engine.time().timeScale = 0.5f;
    make();
    EXPECT_EQ(states->_CurrentState(), States::Playing);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.5f);
    EXPECT_TRUE(countdown->isRunning());
    EXPECT_TRUE(touch->_TouchOn());
}

TEST_F(GameStateTest, EachChangeRunsTheLeavingThenTheEnteringAction) {
    struct Row {
        std::vector<std::string> changes;
        States state;
        float timeScale;
        bool counting;  // countdown running and touch on
    };
    // The rows show which action does what. After Paused then InMenu the scale is still 0, so
    // leaving the pause does not restore it; entering Playing does. A repeated state is not
    // skipped, but InMenu twice must still end with countdown and touch off.
    const std::vector<Row> rows{
        {{"Paused"}, States::Paused, 0, true},  // pausing leaves input on
        {{"Paused", "Playing"}, States::Playing, 1, true},
        {{"InMenu"}, States::InMenu, 1, false},
        {{"Paused", "InMenu"}, States::InMenu, 0, false},
        {{"InMenu", "Paused"}, States::Paused, 0, true},  // leaving the menu restarts both, whatever follows
        {{"InMenu", "InMenu"}, States::InMenu, 1, false},
        {{"InMenu", "Playing"}, States::Playing, 1, true},
        {{"Paused", "Paused"}, States::Paused, 0, true},
    };
    for (const Row& row : rows) {
        // The time scale belongs to the engine and survives a scene load, so a row that ended
        // paused would pass its 0 on to the next.
        engine.time().timeScale = 1;
        make();
        for (const auto& c : row.changes) states->_ChangeState(c);
        const std::string where = ::testing::PrintToString(row.changes);
        EXPECT_EQ(states->_CurrentState(), row.state) << where;
        EXPECT_FLOAT_EQ(engine.time().timeScale, row.timeScale) << where;
        // Checks the running flag, not progress: in the Paused rows it stays true although the
        // time scale is 0.
        EXPECT_EQ(countdown->isRunning(), row.counting) << where;
        EXPECT_EQ(touch->_TouchOn(), row.counting) << where;
    }
}

TEST_F(GameStateTest, MenuHoldsTheCountdownWhereItIs) {
    make();
    // Twenty frames of 0.1 seconds take the countdown from 10 to about 8, so a hold is told apart
    // from a reset to the start value.
    runSeconds(2);
    const float before = countdown->current();
    states->_ChangeState("InMenu");
    // InMenu leaves the time scale at 1, so only stopping the countdown itself can keep its value.
    runSeconds(3);
    EXPECT_FLOAT_EQ(countdown->current(), before);
    states->_ChangeState("Playing");
    runSeconds(1);
    // The tolerance is half a frame, so resuming one frame early or late would fail.
    EXPECT_NEAR(countdown->current(), before - 1, 0.05f);
}

TEST_F(GameStateTest, UnknownNamesAreLoggedAndChangeNothing) {
    make();
    // Starts from InMenu because leaving it switches countdown and touch on; from Playing, a
    // leaving action run by mistake would go unseen.
    states->_ChangeState("InMenu");
    // Names must match exactly: a lower-case initial, an empty string and a trailing space are all
    // refused.
    for (const char* name : {"paused", "", "Bogus", "InMenu "}) {
        log.clear();
        states->_ChangeState(name);
        EXPECT_EQ(states->_CurrentState(), States::InMenu) << '"' << name << '"';
        EXPECT_FALSE(countdown->isRunning()) << "no leaving action ran for \"" << name << '"';
        EXPECT_FALSE(touch->_TouchOn());
        // The whole line is compared, so the refused name must appear unaltered, and exactly once.
        EXPECT_EQ(countLines(std::string("Não foi possível converter a string para um valor válido do enum: ") + name), 1);
    }
}

TEST_F(GameStateTest, MenuWithoutARegisteredCountdownStillSwitchesInput) {
    build({}, [this] {
        auto go = engine::GameObject::create("States");
        touch = go->addComponent<game::_TouchController>();
        states = go->addComponent<Ws_GameState_Manager>();
        states->Touch = touch;
        countdown->gameObject().setParent({});  // out of the canvas: the registry cannot find it
    });
    engine.frame();
    states->_ChangeState("InMenu");
    EXPECT_FALSE(touch->_TouchOn());
    // The manager cannot reach this countdown, so it keeps running, and that must not stop the
    // touch input from being switched.
    EXPECT_TRUE(countdown->isRunning());
    states->_ChangeState("Playing");
    EXPECT_TRUE(touch->_TouchOn());
}

}  // namespace
}  // namespace gametest
