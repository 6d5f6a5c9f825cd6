/*
 * Checks in which order the engine calls component callbacks, and that the order holds when
 * callbacks themselves create, move or destroy objects. Tracer components append "tag:phase"
 * strings to the vector that a global pointer selects, then run an optional hook that does the
 * disturbing. Tests build objects or scenes, run frames, and compare or count the strings. Since
 * destroy() and loadScene() take effect during a frame, a test has to call engine.frame() before
 * it looks at their outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/template.hpp"
#include "engine/core/transform.hpp"

using namespace engine;

namespace {

// Null means that nobody is collecting, and tracers then log nothing. Whoever sets it must clear
// it before the vector goes away.
std::vector<std::string>* g_trace = nullptr;

// Writes every lifecycle call as "name:phase".
class Tracer : public Behaviour {
public:
    explicit Tracer(std::string tag = "t") : tag_(std::move(tag)) {}
    // The entry is written before the hook runs, here and in the other callbacks, so it is in the
    // trace even if the hook throws or destroys the object.
    void awake() override { log("awake"); if (onAwake) onAwake(*this); }
    void onEnable() override { log("enable"); }
    void start() override { log("start"); if (onStart) onStart(*this); }
    void fixedUpdate() override { log("fixed"); if (onFixed) onFixed(*this); }
    void update() override { log("update"); if (onUpdate) onUpdate(*this); }
    void lateUpdate() override { log("late"); if (onLate) onLate(*this); }
    void onDisable() override { log("disable"); if (onDisableFn) onDisableFn(*this); }
    void onDestroy() override { log("destroy"); if (onDestroyFn) onDestroyFn(*this); }
    // Hooks are usually assigned after addComponent() returns. On an active object awake has
    // already run by then, so tests that use this hook first deactivate the object or build it
    // inside a template.
    std::function<void(Tracer&)> onAwake;
    std::function<void(Tracer&)> onStart;
    std::function<void(Tracer&)> onFixed;
    std::function<void(Tracer&)> onUpdate;
    std::function<void(Tracer&)> onLate;
    std::function<void(Tracer&)> onDisableFn;
    std::function<void(Tracer&)> onDestroyFn;
    std::string tag_;

private:
    void log(const char* phase) {
        if (g_trace) g_trace->push_back(tag_ + ":" + phase);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        g_trace = &trace;
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so callbacks caused by the engine's own
        // destruction are not recorded.
        g_trace = nullptr;
        Log::setStderr(true);
    }
    // Keeps the entries of one tag and cuts the prefix: for "a", the entry "a:awake" becomes
    // "awake". The colon is part of the match, so "a" does not pick up entries of a longer tag
    // such as "ab".
    std::vector<std::string> only(const std::string& tag) {
        std::vector<std::string> out;
        for (auto& s : trace)
            if (s.rfind(tag + ":", 0) == 0) out.push_back(s.substr(tag.size() + 1));
        return out;
    }
    std::vector<std::string> trace;
    // Declared after the trace, so it is destroyed first and the vector outlives the components.
    Engine engine{EngineConfig{}};
};

// Awake and enable happen inside addComponent(), while start waits for the first frame. With this
// frame time each frame has one fixed step. The third frame still runs fixed, update and late on
// the object before disable and destroy, because destroy() only takes effect at its end.
TEST_F(LifecycleTest, FrameOrderOfOneComponent) {
    auto go = GameObject::create("a");
    go->addComponent<Tracer>("a");
    engine.setFrameTime(0.02f);
    engine.runFrames(2);
    destroy(go);
    engine.frame();
    EXPECT_EQ(only("a"), (std::vector<std::string>{"awake", "enable", "start", "fixed", "update", "late", "fixed",
                                                   "update", "late", "fixed", "update", "late", "disable",
                                                   "destroy"}));
}

// An inactive object holds back awake, whereas a disabled component on an active object gets awake
// but neither enable nor start. Switching the object off and on again must not repeat awake.
TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivationAndDisabledBehaviourStillWakes) {
    auto go = GameObject::create("a");
    go->setActive(false);
    auto t = go->addComponent<Tracer>("a");
    auto d = go->addComponent<Tracer>("d");
    d->setEnabled(false);
    engine.frame();
    EXPECT_TRUE(only("a").empty());
    go->setActive(true);
    EXPECT_EQ(only("a"), (std::vector<std::string>{"awake", "enable"}));
    EXPECT_EQ(only("d"), (std::vector<std::string>{"awake"}));
    go->setActive(false);
    go->setActive(true);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:awake"), 1);
    engine.frame();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "d:start"), 0);  // start waits until enabled
    d->setEnabled(true);
    engine.frame();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "d:start"), 1);
}

TEST_F(LifecycleTest, ComponentAddedDuringWakeGetsItsOwnWake) {
    auto go = GameObject::create("a");
    go->setActive(false);
    auto t = go->addComponent<Tracer>("a");
    // The new component arrives while its object is in the middle of waking. It must be woken
    // exactly once: neither missed by the pass under way nor woken both by that pass and by
    // addComponent().
    t->onAwake = [](Tracer& self) { self.gameObject().addComponent<Tracer>("late"); };
    go->setActive(true);
    EXPECT_EQ(only("late"), (std::vector<std::string>{"awake", "enable"}));
}

TEST_F(LifecycleTest, ObjectActivatedDuringWakeIsWoken) {
    auto other = GameObject::create("o");
    other->setActive(false);
    other->addComponent<Tracer>("o");
    auto go = GameObject::create("a");
    go->setActive(false);
    auto t = go->addComponent<Tracer>("a");
    // Activation here is nested: the second object is woken from inside the first one's awake, and
    // its callbacks have run by the time the outer setActive() returns, with no frame needed.
    t->onAwake = [other](Tracer&) { other->setActive(true); };
    go->setActive(true);
    EXPECT_EQ(only("o"), (std::vector<std::string>{"awake", "enable"}));
}

TEST_F(LifecycleTest, SceneLoadWakesEverythingBeforeAnyStart) {
    engine.registerScene("s", [](Scene&) {
        for (int i = 0; i < 5; ++i) {
            auto go = GameObject::create("o" + std::to_string(i));
            go->addComponent<Tracer>("o" + std::to_string(i));
        }
    });
    engine.loadSceneNow("s");
    engine.frame();
    auto firstStart = std::find_if(trace.begin(), trace.end(), [](auto& s) { return s.find(":start") != std::string::npos; });
    // Searching backwards finds the last awake, and base() of that reverse iterator points one
    // past it. If the last awake is at index 8 and the first start at 10, the comparison below is
    // 9 < 11. The added 1 makes up for the shift.
    auto lastAwake = std::find_if(trace.rbegin(), trace.rend(), [](auto& s) { return s.find(":awake") != std::string::npos; });
    ASSERT_NE(firstStart, trace.end());
    EXPECT_LT(std::distance(trace.begin(), lastAwake.base()), std::distance(trace.begin(), firstStart) + 1);
}

TEST(LifecycleShuffle, ShuffledWakeOrderStillWakesAllBeforeStart) {
    Log::setStderr(false);
    std::vector<std::string> trace;
    g_trace = &trace;
    {
        // The fixed seed makes the shuffled order the same on each run, so the check that it
        // differs from the declared order can't fail by chance. The inner braces end the engine's
        // life while the trace and its pointer are still valid.
        Engine e(EngineConfig{.seed = 7, .shuffleWakeOrder = true});
        e.registerScene("s", [](Scene&) {
            for (int i = 0; i < 20; ++i) GameObject::create("o" + std::to_string(i))->addComponent<Tracer>(std::to_string(i));
        });
        e.loadSceneNow("s");
        // Copied before any frame has run. The 40 entries are therefore all awake or enable, which
        // shows that loading alone wakes the whole scene without starting anything.
        std::vector<std::string> wakes(trace.begin(), trace.end());
        std::vector<std::string> sorted = wakes;
        EXPECT_EQ(wakes.size(), 40u);  // awake + enable for each of the 20
        std::vector<std::string> order;
        for (auto& w : wakes)
            if (w.find(":awake") != std::string::npos) order.push_back(w);
        std::vector<std::string> declared;
        for (int i = 0; i < 20; ++i) declared.push_back(std::to_string(i) + ":awake");
        EXPECT_NE(order, declared);
        // Together with the inequality above, this says that the same 20 objects were woken, each
        // once, in another order.
        EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), declared.begin()));
        e.frame();
    }
    g_trace = nullptr;
    Log::setStderr(true);
}

// Three requests cover the same tree, the last one for a child already doomed through its parent.
// All disables come before the first destroy, and within each phase the child precedes the parent.
TEST_F(LifecycleTest, DestroyRequestedTwiceRunsOnceAndChildrenFirst) {
    auto parent = GameObject::create("p");
    parent->addComponent<Tracer>("p");
    auto child = GameObject::create("c", parent);
    child->addComponent<Tracer>("c");
    engine.frame();
    trace.clear();
    destroy(parent);
    destroy(parent);
    destroy(child);
    EXPECT_TRUE(parent);  // deferred to the end of the frame
    engine.frame();
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_TRUE(parent.isSet());  // the plain test still sees the zombie
    // The frame first adds fixed, update or late entries, so only the last four strings belong to
    // the destruction.
    std::vector<std::string> tail(trace.end() - 4, trace.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"c:disable", "p:disable", "c:destroy", "p:destroy"}));
    EXPECT_THROW(parent->setActive(true), MissingReferenceError);
}

// The first frame brings scaled time to 0.05 of the 0.1 s delay. Five frames at scale 0 add
// nothing, and two more reach 0.15, clearly past the limit rather than right on it.
TEST_F(LifecycleTest, TimedDestroyFollowsScaledTime) {
    auto go = GameObject::create("a");
    destroy(go, 0.1f);
    engine.setFrameTime(0.05f);
    engine.frame();
    EXPECT_TRUE(go);
    engine.time().timeScale = 0;
    engine.runFrames(5);
    EXPECT_TRUE(go);
    engine.time().timeScale = 1;
    engine.runFrames(2);
    EXPECT_FALSE(go);
}

// An exception costs only the callback that threw. The other component's update still runs in both
// frames, and so does the faulty component's own late update.
TEST_F(LifecycleTest, ThrowInCallbackIsLoggedAndFrameGoesOn) {
    LogCapture cap;
    auto go = GameObject::create("a");
    auto bad = go->addComponent<Tracer>("bad");
    bad->onUpdate = [](Tracer&) { throw std::runtime_error("boom"); };
    go->addComponent<Tracer>("good");
    engine.runFrames(2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "good:update"), 2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "bad:late"), 2);
    EXPECT_TRUE(cap.contains(LogLevel::Error, "boom"));
}

TEST_F(LifecycleTest, SceneLoadsRequestedTwiceEndInOneLoadAndPersistentObjectsSurvive) {
    int builds = 0;
    std::vector<std::string> loaded;
    engine.registerScene("a", [&](Scene&) { ++builds; GameObject::create("inA"); });
    engine.registerScene("b", [&](Scene&) { ++builds; GameObject::create("inB"); });
    engine.sceneLoaded.addListener([&](const std::string& n) { loaded.push_back(n); });
    engine.loadSceneNow("a");
    auto keep = GameObject::create("keep");
    engine.dontDestroyOnLoad(*keep);
    // Both requests wait for the next frame, and the later one replaces the earlier. So "a" is not
    // built again, and the build count goes from 1 to 2 rather than 3.
    engine.loadScene("a");
    engine.loadScene("b");
    EXPECT_EQ(engine.activeSceneName(), "a");
    engine.frame();
    EXPECT_EQ(engine.activeSceneName(), "b");
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(loaded, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(keep);
    EXPECT_TRUE(engine.activeScene().find("inB"));
    EXPECT_FALSE(engine.activeScene().find("inA"));
    engine.reloadScene();
    engine.frame();
    EXPECT_EQ(builds, 3);
    LogCapture cap;
    // A name that was never registered is logged as an error and leaves the current scene in
    // place.
    engine.loadScene("nope");
    engine.frame();
    EXPECT_EQ(engine.activeSceneName(), "b");
    EXPECT_TRUE(cap.contains(LogLevel::Error, "nope"));
}

TEST_F(LifecycleTest, TemplateInstanceIsNamedCloneAndWokenAfterItIsBuilt) {
    auto parent = GameObject::create("panel");
    GameObject::create("first", parent);
    bool childSeenAtWake = false;
    // The tracer is added before its "Label" child exists, yet finds it in awake, so waking has to
    // wait until the whole builder is done. That also gives the builder time to set the hook.
    Template tmpl{"Cell", [&](GameObject& root) {
                      auto t = root.addComponent<Tracer>("cell");
                      t->onAwake = [&](Tracer& self) { childSeenAtWake = self.gameObject().find("Label").alive(); };
                      GameObject::create("Label", root.handle());
                  }};
    auto inst = instantiate(tmpl, parent);
    EXPECT_EQ(inst->name(), "Cell(Clone)");
    // Index 0 is the "first" object created above, so the instance was appended after the existing
    // child.
    EXPECT_EQ(parent->child(1), inst);
    EXPECT_TRUE(childSeenAtWake);
}

// For each tag: every onEnable is matched by an onDisable, and onDestroy comes once, last.
::testing::AssertionResult balancedLifecycle(const std::vector<std::string>& trace, const std::string& tag) {
    // A running count goes up on enable and down on disable. The sequence enable, disable, enable,
    // destroy fails at destroy because the count is 1. A trace without a destroy passes even if
    // still enabled, and so does a tag with no entries, which is why callers often count the
    // destroys as well.
    int enabled = 0, destroys = 0;
    for (auto& s : trace) {
        if (s.rfind(tag + ":", 0) != 0) continue;
        std::string phase = s.substr(tag.size() + 1);
        if (destroys) return ::testing::AssertionFailure() << tag << ": " << phase << " after destroy";
        if (phase == "enable") ++enabled;
        if (phase == "disable" && --enabled < 0) return ::testing::AssertionFailure() << tag << ": disable without enable";
        if (phase == "destroy") {
            ++destroys;
            if (enabled) return ::testing::AssertionFailure() << tag << ": destroyed while enabled";
        }
    }
    return ::testing::AssertionSuccess();
}

// For each of four phases a new object destroys itself from inside that callback and then throws.
// The engine has to log the exception although the component is already destroyed, keep the second
// object running for both frames, and not call destroy again.
TEST_F(LifecycleTest, CallbackMayDestroyItsOwnObjectAtOnce) {
    LogCapture cap;
    engine.setFrameTime(0.02f);
    auto other = GameObject::create("other");
    other->addComponent<Tracer>("other");
    using Hook = std::function<void(Tracer&)> Tracer::*;
    const std::pair<const char*, Hook> phases[] = {
        {"start", &Tracer::onStart}, {"fixed", &Tracer::onFixed}, {"update", &Tracer::onUpdate}, {"late", &Tracer::onLate}};
    for (auto& [phase, hook] : phases) {
        trace.clear();
        cap.clear();
        {
            // No handle kept here: the scene alone owns the object.
            auto t = GameObject::create("self")->addComponent<Tracer>("self");
            (*t).*hook = [](Tracer& self) {
                Engine::current().destroyImmediate(self.gameObjectHandle());
                self.tag_ += "";  // the component is still valid memory inside its own callback
                // Thrown after the destruction on purpose, so the error path also runs on a
                // component that is already dead.
                throw std::runtime_error("after destroy");
            };
        }
        engine.runFrames(2);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "self:destroy"), 1) << phase;
        EXPECT_TRUE(cap.contains(LogLevel::Error, "after destroy")) << phase;
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "other:late"), 2) << phase;
        EXPECT_FALSE(engine.activeScene().find("self")) << phase;
    }
}

// Destruction is requested again while the same object is already being torn down, once from
// disable and once from destroy. The sibling component "b" and the child "c" must also see each of
// the two callbacks exactly once.
TEST_F(LifecycleTest, DestroyAtOnceFromItsOwnDisableOrDestroyRunsEachCallbackOnce) {
    using Hook = std::function<void(Tracer&)> Tracer::*;
    for (Hook hook : {&Tracer::onDisableFn, &Tracer::onDestroyFn}) {
        trace.clear();
        auto go = GameObject::create("a");
        auto a = go->addComponent<Tracer>("a");
        go->addComponent<Tracer>("b");
        GameObject::create("c", go)->addComponent<Tracer>("c");
        engine.frame();
        bool once = false;
        (*a).*hook = [&once](Tracer& self) {
            // exchange() returns the old value: false on the first call, which goes on, and true
            // afterwards. A repeated callback would thus show up as a wrong count instead of
            // endless recursion.
            if (std::exchange(once, true)) return;
            Engine::current().destroyImmediate(self.gameObjectHandle());
        };
        destroy(go);
        engine.frame();
        for (const char* tag : {"a", "b", "c"}) {
            EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string(tag) + ":destroy"), 1) << tag;
            EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string(tag) + ":disable"), 1) << tag;
            EXPECT_TRUE(balancedLifecycle(trace, tag));
        }
        EXPECT_FALSE(go);
    }
}

TEST_F(LifecycleTest, ChildMovedOutOfADestroyedTreeLivesOnAndCanBeDestroyedLater) {
    auto parent = GameObject::create("p");
    auto t = parent->addComponent<Tracer>("p");
    auto child = GameObject::create("c", parent);
    child->addComponent<Tracer>("c");
    engine.frame();
    // The child leaves while its parent's tree is being disabled, and an empty handle makes it a
    // root. It must then drop out of the destruction, yet still accept a destroy() of its own
    // later.
    t->onDisableFn = [child](Tracer&) { child->setParent({}); };  // keep the effect, drop its holder
    destroy(parent);
    engine.frame();
    EXPECT_FALSE(parent);
    EXPECT_TRUE(child);
    EXPECT_TRUE(engine.activeScene().find("c"));
    destroy(child);
    engine.frame();
    EXPECT_FALSE(child);
    EXPECT_TRUE(balancedLifecycle(trace, "c"));
}

// Each case changes the tree from inside the walk that disables it, by adding components or by
// removing a child. The four original tracers must still be disabled exactly once, whether the
// root is deactivated or destroyed.
TEST_F(LifecycleTest, DisableCallbacksMayChangeTheTreeBeingDisabled) {
    struct Case {
        const char* name;
        bool destroyRoot;       // else: deactivate it
        bool addComponents;     // the root's first tracer adds components in onDisable
        bool childDestroysSelf; // the first child destroys its own object at once in onDisable
    };
    const Case cases[] = {
        {"deactivate, add components", false, true, false},
        {"destroy, add components", true, true, false},
        {"deactivate, child destroys itself", false, false, true},
        {"destroy, child destroys itself", true, false, true},
    };
    for (auto& c : cases) {
        trace.clear();
        auto root = GameObject::create("root");
        auto r = root->addComponent<Tracer>("r");
        root->addComponent<Tracer>("r2");
        Handle<Tracer> c1;
        {
            auto child = GameObject::create("c1", root);
            c1 = child->addComponent<Tracer>("c1");
        }
        GameObject::create("c2", root)->addComponent<Tracer>("c2");
        engine.frame();
        if (c.addComponents)
            r->onDisableFn = [](Tracer& self) {
                for (int i = 0; i < 8; ++i) self.gameObject().addComponent<Tracer>("x" + std::to_string(i));
            };
        if (c.childDestroysSelf)
            c1->onDisableFn = [](Tracer& self) { Engine::current().destroyImmediate(self.gameObjectHandle()); };
        // This handle was kept just to set the hook. Dropping it leaves no test handle on the
        // child, so its memory isn't held by the test when it destroys itself in onDisable.
        c1.reset();
        if (c.destroyRoot)
            destroy(root);
        else
            root->setActive(false);
        engine.frame();
        for (const char* tag : {"r", "r2", "c1", "c2"}) {
            EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string(tag) + ":disable"), 1) << c.name << " " << tag;
            EXPECT_TRUE(balancedLifecycle(trace, tag)) << c.name;
        }
        // The components added during the disable get no fixed sequence to match. Whatever
        // callbacks they receive must merely be balanced.
        for (int i = 0; i < 8; ++i) EXPECT_TRUE(balancedLifecycle(trace, "x" + std::to_string(i))) << c.name;
        // A destroyed root tests false here. A deactivated one is still alive and has to be
        // removed before the next case.
        if (root) destroy(root);
        engine.frame();
    }
}

TEST_F(LifecycleTest, ZombieChildOutlivingItsParentHasNoParent) {
    Handle<GameObject> child;
    {
        auto parent = GameObject::create("p");
        parent->addComponent<Tracer>("p");
        child = GameObject::create("c", parent);
        destroy(parent);
    }
    engine.frame();  // the parent's memory goes with its last handle; the child's stays with ours
    ASSERT_TRUE(child.isSet());
    EXPECT_FALSE(child);
    // The child is read after its parent's memory is gone, so the link upwards must have been
    // cleared. Otherwise this call and the search through the parents below would follow a
    // dangling pointer.
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_FALSE(child->parentHandle().isSet());
    EXPECT_FALSE(child->getComponentInParent<Tracer>().isSet());
}

TEST_F(LifecycleTest, ObjectsCreatedWhileASceneUnloadsGoWithIt) {
    Handle<GameObject> spawned;
    engine.registerScene("a", [&](Scene&) {
        auto t = GameObject::create("spawner")->addComponent<Tracer>("spawner");
        t->onDestroyFn = [&](Tracer&) {
            // Created while scene "a" is being torn down, this object must neither survive nor
            // slip into "b". The root count of 1 further down leaves room for "inB" alone.
            spawned = GameObject::create("spawned");
            spawned->addComponent<Tracer>("spawned");
        };
    });
    engine.registerScene("b", [](Scene&) { GameObject::create("inB"); });
    engine.loadSceneNow("a");
    engine.frame();
    engine.loadScene("b");
    engine.frame();
    ASSERT_TRUE(spawned.isSet());
    EXPECT_FALSE(spawned);
    EXPECT_TRUE(balancedLifecycle(trace, "spawned"));
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "spawned:destroy"), 1);
    EXPECT_EQ(engine.activeScene().roots().size(), 1u);
    // Destroying an object that is already dead is accepted and must not bring on a second round
    // of callbacks.
    destroy(spawned);
    engine.frame();
}

TEST_F(LifecycleTest, SceneLoadRequestedInsideABuilderFollowsThatBuild) {
    for (bool atOnce : {false, true}) {
        std::vector<std::string> loaded;
        // The listener from the previous round refers to a vector that no longer exists, so it is
        // removed before a new one is added.
        engine.sceneLoaded.clear();
        engine.sceneLoaded.addListener([&](const std::string& n) { loaded.push_back(n + ":" + engine.activeSceneName()); });
        engine.registerScene("a", [&](Scene& s) {
            GameObject::create("a1");
            if (atOnce)
                engine.loadSceneNow("b");
            else
                engine.loadScene("b");
            GameObject::create("a2");
            EXPECT_EQ(s.name(), "a");
        });
        engine.registerScene("b", [](Scene&) { GameObject::create("b1"); });
        engine.loadSceneNow("a");
        EXPECT_EQ(engine.activeSceneName(), "a") << atOnce;
        EXPECT_TRUE(engine.activeScene().find("a1")) << atOnce;
        EXPECT_TRUE(engine.activeScene().find("a2")) << atOnce;
        engine.frame();
        EXPECT_EQ(engine.activeSceneName(), "b") << atOnce;
        EXPECT_TRUE(engine.activeScene().find("b1")) << atOnce;
        EXPECT_FALSE(engine.activeScene().find("a2")) << atOnce;
        EXPECT_EQ(loaded, (std::vector<std::string>{"a:a", "b:b"})) << atOnce;
    }
}

TEST_F(LifecycleTest, ReparentedTreeKeepsOneSceneAndPersistenceAcrossLoads) {
    engine.registerScene("x", [](Scene&) { GameObject::create("inX"); });
    engine.loadSceneNow("x");
    auto keep = GameObject::create("keep");
    engine.dontDestroyOnLoad(*keep);
    auto s = GameObject::create("s");
    auto g = GameObject::create("g", s);
    // A child takes over the scene of its new parent, and its whole subtree moves along. That is
    // why "g" is checked too, though only "s" was moved.
    s->setParent(keep);
    EXPECT_EQ(s->scene(), &engine.persistentScene());
    EXPECT_EQ(g->scene(), &engine.persistentScene());
    engine.loadSceneNow("x");
    EXPECT_TRUE(s);
    EXPECT_TRUE(g);
    EXPECT_EQ(g->scene(), &engine.persistentScene());
    // Taken out of a kept object, it stays kept.
    s->setParent({});
    engine.loadSceneNow("x");
    EXPECT_TRUE(s);
    EXPECT_TRUE(engine.persistentScene().find("s/g"));
    // Put under an object of the scene, it goes with that scene.
    auto inX = engine.activeScene().find("inX");
    s->setParent(inX);
    EXPECT_EQ(g->scene(), &engine.activeScene());
    engine.loadSceneNow("x");
    EXPECT_FALSE(s);
    EXPECT_FALSE(g);
}

// An empty handle and a handle to a destroyed object both test false. isSet() and the exception
// type tell them apart: NullReferenceError for the first, MissingReferenceError for the second.
TEST(Handles, TwoNullTests) {
    Log::setStderr(false);
    Engine e;
    Handle<GameObject> none;
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.isSet());
    EXPECT_THROW(none->name(), NullReferenceError);
    auto go = GameObject::create("x");
    auto t = go->addComponent<Tracer>();
    // Destroys the component alone. Its object stays alive, and getComponent() no longer finds the
    // dead tracer on it.
    e.destroy(Handle<Component>(t));
    e.frame();
    EXPECT_FALSE(t);
    EXPECT_TRUE(t.isSet());
    EXPECT_EQ(t->tag_, "t");  // a zombie's own data is still readable
    EXPECT_THROW(t->gameObject(), MissingReferenceError);
    EXPECT_FALSE(go->getComponent<Tracer>());
    Log::setStderr(true);
}

}  // namespace
