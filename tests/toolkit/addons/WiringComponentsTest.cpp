#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddonsFixture.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/button.hpp"
#include "toolkit/addons/Sc_ActiveAwake.hpp"
#include "toolkit/addons/Sc_ActiveMe.hpp"
#include "toolkit/addons/Sc_DestroyMe.hpp"
#include "toolkit/addons/Sc_ExecuteWhenIStart.hpp"
#include "toolkit/addons/Sc_FecharJogo.hpp"
#include "toolkit/addons/Sc_LoadScene.hpp"

namespace tktest {
namespace {

using engine::GameObject;
using engine::Handle;
using toolkit::Sc_LoadScene;

class WiringTest : public AddonsFixture {
protected:
    void SetUp() override {
        AddonsFixture::SetUp();
        for (const char* name : {"Start", "Menu", "Game_1"})
            engine.registerScene(name, [](engine::Scene&) {});
        engine.loadSceneNow("Start");
    }
    Handle<Sc_LoadScene> loader(const std::string& target) {
        auto l = GameObject::create("Loader")->addComponent<Sc_LoadScene>();
        l->SceneToCall = target;
        return l;
    }
};

TEST_F(WiringTest, SafeGoSceneFallsBackToSceneToCallOnlyForABlankName) {
    const struct {
        std::string name;
        std::string loaded;
    } cases[] = {{"", "Game_1"}, {"   ", "Game_1"}, {"\t\n", "Game_1"}, {"Menu", "Menu"}, {" Menu", "Start"}};
    for (const auto& c : cases) {
        engine.loadSceneNow("Start");
        loader("Game_1")->_SafeGoScene(c.name);
        engine.frame();
        // " Menu" is not blank: it goes to the engine as it is, which knows no such scene.
        EXPECT_EQ(engine.activeSceneName(), c.loaded) << '"' << c.name << '"';
    }
    loader("Game_1")->_SafeGoScene();
    engine.frame();
    EXPECT_EQ(engine.activeSceneName(), "Game_1");
}

TEST_F(WiringTest, PlainLoadResetsTheTimeScaleAndLeavesTweensRunningTheSafeOneStopsThem) {
    for (bool safe : {false, true}) {
        engine.loadSceneNow("Start");
        float value = 0;
        engine::tweens().to([&] { return value; }, [&](float v) { value = v; }, 100, 10);
        engine.time().timeScale = 0;
        auto l = loader("Menu");
        if (safe)
            l->_SafeGoScene();
        else
            l->_StartScene();
        engine.runFrames(3);
        EXPECT_EQ(engine.activeSceneName(), "Menu");
        EXPECT_EQ(engine.time().timeScale, 1);
        EXPECT_EQ(engine::tweens().activeCount(), safe ? 0 : 1) << "safe " << safe;
        if (!safe) {
            EXPECT_GT(value, 0);
        }
        engine::tweens().killAll();
    }
}

TEST_F(WiringTest, SetSceneNameRetargetsLaterLoadsWithoutLoading) {
    auto l = loader("Menu");
    l->_SetSceneName("Game_1");
    engine.frame();
    EXPECT_EQ(engine.activeSceneName(), "Start");
    l->_StartScene();
    engine.frame();
    EXPECT_EQ(engine.activeSceneName(), "Game_1");
}

TEST_F(WiringTest, DestroyMeWaitsForItsStartFlagOrACall) {
    auto idle = GameObject::create("Idle");
    idle->addComponent<toolkit::Sc_DestroyMe>()->TimeToDie = 0.1f;
    auto timed = GameObject::create("Timed");
    GameObject::create("Child", timed);
    auto t = timed->addComponent<toolkit::Sc_DestroyMe>();
    t->InitOnStart = true;
    t->TimeToDie = 0.5f;
    engine.runFrames(4);
    EXPECT_TRUE(idle.alive());
    EXPECT_TRUE(timed.alive());
    engine.runFrames(2);
    EXPECT_FALSE(timed.alive());
    EXPECT_EQ(engine.activeScene().find("Timed/Child"), nullptr);

    idle->getComponent<toolkit::Sc_DestroyMe>()->_DestroyMe(0);
    EXPECT_TRUE(idle.alive());
    engine.frame();
    EXPECT_FALSE(idle.alive());
}

TEST_F(WiringTest, ActiveMeSwitchesItsObject) {
    auto target = GameObject::create("Target");
    auto me = GameObject::create("Switch")->addComponent<toolkit::Sc_ActiveMe>();
    me->MyGameObject = target;
    me->ToActive = false;
    me->_ActiveMe();
    EXPECT_FALSE(target->activeSelf());
    me->_ActiveMe(true);
    EXPECT_TRUE(target->activeSelf());
    me->ToActive = true;
    target->setActive(false);
    me->_ActiveMe();
    EXPECT_TRUE(target->activeSelf());

    me->MyGameObject.reset();
    me->_ActiveMe(false);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
}

TEST_F(WiringTest, ActiveAwakeSwitchesItsListOnAtItsWakeAndSkipsMissingEntries) {
    auto a = GameObject::create("A");
    auto b = GameObject::create("B");
    a->setActive(false);
    auto gone = GameObject::create("Gone");
    engine.destroyImmediate(gone);
    engine.beginBatch();
    auto go = GameObject::create("Waker");
    go->addComponent<toolkit::Sc_ActiveAwake>()->GO_ToActive = {a, {}, gone, b};
    EXPECT_FALSE(a->activeSelf());
    engine.endBatch();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);

    engine.beginBatch();
    GameObject::create("Empty")->addComponent<toolkit::Sc_ActiveAwake>();
    engine.endBatch();
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
}

TEST_F(WiringTest, ExecuteWhenIStartRaisesOnceAtItsStartAlsoWhenFirstActivatedLate) {
    int raised = 0;
    auto sleeper = GameObject::create("Sleeper");
    sleeper->setActive(false);
    sleeper->addComponent<toolkit::Sc_ExecuteWhenIStart>()->ExecuteWhenStart.addPersistentListener([&] { ++raised; });
    engine.runFrames(2);
    EXPECT_EQ(raised, 0);
    sleeper->setActive(true);
    engine.runFrames(2);
    sleeper->setActive(false);
    sleeper->setActive(true);
    engine.runFrames(2);
    EXPECT_EQ(raised, 1);
}

TEST_F(WiringTest, FecharJogoQuitsOnEveryClickThroughOneListenerAndSkipsAMissingButton) {
    auto go = GameObject::create("Quit");
    auto button = go->addComponent<engine::Button>();
    auto fechar = go->addComponent<toolkit::Sc_FecharJogo>();
    engine.frame();
    EXPECT_EQ(button->onClick.listenerCount(), 1u);
    fechar->setEnabled(false);
    fechar->setEnabled(true);
    engine.frame();
    EXPECT_EQ(button->onClick.listenerCount(), 1u);
    EXPECT_FALSE(engine.quitRequested());
    button->press();
    EXPECT_TRUE(engine.quitRequested());

    // The listener goes with its component.
    engine::destroy(fechar);
    engine.frame();
    EXPECT_EQ(button->onClick.listenerCount(), 0u);

    GameObject::create("NoButton")->addComponent<toolkit::Sc_FecharJogo>();
    engine.frame();
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no button"));
}

}  // namespace
}  // namespace tktest
