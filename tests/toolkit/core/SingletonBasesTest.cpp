/*
 * Compares the singleton base classes by who keeps the static accessor `_()` when a second
 * instance appears, and by how long the holder lives. Small subclasses count their set-ups, so a
 * test can tell a real registration from a repeated or refused one. Waking a component registers
 * it and then runs its `AwakeInstance`. Scene loads are run directly to see which instances are
 * replaced, kept or dropped.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "CoreFixture.hpp"
#include "toolkit/core/_ImortalSystems.hpp"
#include "toolkit/core/_Instance.hpp"
#include "toolkit/core/_InstanceInLowMemory.hpp"
#include "toolkit/core/_InstancePersist.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

using namespace toolkit;
using engine::GameObject;

namespace {

class Reseted : public _ResetedInstance<Reseted> {
public:
    int setUps = 0;

protected:
    void AwakeInstance() override { ++setUps; }
};

// Like the level manager: its own wake step runs after the base's.
class OwnWake : public _ResetedInstance<OwnWake> {
public:
    int setUps = 0;
    int ownSteps = 0;

protected:
    void OnWake() override {
        // The base step does the registration and calls `AwakeInstance`. Leaving it out would keep
        // the instance from registering.
        _ResetedInstance::OnWake();
        ++ownSteps;
    }
    void AwakeInstance() override { ++setUps; }
};

class FailingSetUp : public _ResetedInstance<FailingSetUp> {
public:
    bool fail = true;
    int setUps = 0;

protected:
    void AwakeInstance() override {
        // Counted before the throw, so a failed attempt shows in the total as well.
        ++setUps;
        if (fail) throw std::runtime_error("set-up failed");
    }
};

class First : public _Instance<First> {
public:
    int setUps = 0;
    int reloads = 0;
    void StartReload() override { ++reloads; }

protected:
    void AwakeInstance() override { ++setUps; }
};

class Persist : public _InstancePersist<Persist> {
public:
    int setUps = 0;
    int state = 0;

protected:
    void AwakeInstance() override { ++setUps; }
};

class Other : public engine::Behaviour {};

class LowMemory : public _InstanceInLowMemory<LowMemory> {
public:
    // Counts constructions, which is how the test notices instances that are made and dropped
    // again at once.
    LowMemory() { ++created; }
    inline static int created = 0;

protected:
    // The instance may live only while one of these scenes is active.
    std::vector<std::string> SceneNames() const override { return {"Menu", "Level"}; }
};

class SingletonTest : public tktest::CoreFixture {};

TEST_F(SingletonTest, ResetedInstanceKeepsTheLastToWakeAndDestroysNothing) {
    auto a = GameObject::create("a")->addComponent<Reseted>();
    auto b = GameObject::create("b")->addComponent<Reseted>();
    engine.frame();
    // Both instances ran their set-up. The later one takes over the accessor, while the earlier
    // one stays alive and keeps its object.
    EXPECT_EQ(a->setUps, 1);
    EXPECT_EQ(b->setUps, 1);
    EXPECT_EQ(Reseted::_(), b);
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
}

TEST_F(SingletonTest, ForceAwakeRerunsSetUpOnlyAfterFalseAwaked) {
    auto m = GameObject::create("m")->addComponent<OwnWake>();
    EXPECT_EQ(m->setUps, 1);
    m->_ForceAwake();
    // The instance still counts as awake and still holds the accessor, so the set-up is not
    // repeated.
    EXPECT_EQ(m->setUps, 1);
    EXPECT_EQ(m->ownSteps, 2);  // the override's own part runs again all the same
    // Clears the awake mark, so the next forced wake goes through the full set-up.
    m->_FalseAwaked();
    m->_ForceAwake();
    EXPECT_EQ(m->setUps, 2);
    EXPECT_EQ(m->ownSteps, 3);
}

TEST_F(SingletonTest, ForceAwakeOnAnInstanceThatLostTheAccessorTakesItBack) {
    auto a = GameObject::create("a")->addComponent<Reseted>();
    auto b = GameObject::create("b")->addComponent<Reseted>();
    ASSERT_EQ(Reseted::_(), b);
    a->_ForceAwake();
    EXPECT_EQ(Reseted::_(), a);
    // No `_FalseAwaked` was needed here: losing the accessor to `b` is enough for the set-up to
    // run again.
    EXPECT_EQ(a->setUps, 2);
}

TEST_F(SingletonTest, FailedSetUpRegistersAgainAtTheNextWakeStep) {
    auto f = GameObject::create("f")->addComponent<FailingSetUp>();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "set-up failed"));
    // The accessor is filled although the set-up threw. Code that reads it can therefore meet an
    // instance whose set-up is incomplete.
    EXPECT_EQ(FailingSetUp::_(), f);
    f->fail = false;
    f->_ForceAwake();
    // The failed attempt was the first and the forced wake is the second. Once that one succeeds,
    // a further forced wake changes nothing.
    EXPECT_EQ(f->setUps, 2);
    f->_ForceAwake();
    EXPECT_EQ(f->setUps, 2);
}

TEST_F(SingletonTest, ReloadingTheSceneRegistersTheNewInstance) {
    engine.registerScene("S", [](engine::Scene&) { GameObject::create("r")->addComponent<Reseted>(); });
    engine.loadSceneNow("S");
    auto first = Reseted::_();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->setUps, 1);
    engine.loadSceneNow("S");
    auto second = Reseted::_();
    ASSERT_TRUE(second);
    // The second load builds a new object, so a handle saved before it is dead. Read the accessor
    // again after a load.
    EXPECT_NE(first, second);
    EXPECT_FALSE(first);  // destroyed with its scene
    EXPECT_EQ(second->setUps, 1);
}

TEST_F(SingletonTest, SecondFirstWinsInstanceDestroysItsWholeObject) {
    auto a = GameObject::create("a")->addComponent<First>();
    auto bGo = GameObject::create("b");
    auto other = bGo->addComponent<Other>();
    auto child = GameObject::create("child", bGo);
    auto b = bGo->addComponent<First>();
    EXPECT_EQ(First::_(), a);
    // The loser is refused as soon as it wakes and its set-up never runs, but its object lives
    // until the end of the frame.
    EXPECT_EQ(b->setUps, 0);
    engine.frame();
    EXPECT_FALSE(bGo);
    // The unrelated component and the child go too, because the object is destroyed and not just
    // the duplicate component.
    EXPECT_FALSE(other);
    EXPECT_FALSE(child);
    EXPECT_TRUE(a);
    EXPECT_EQ(First::_(), a);
    EXPECT_EQ(a->setUps, 1);
}

TEST_F(SingletonTest, FirstWinsInstanceHearsEachSceneLoadOnceWhileEnabled) {
    engine.registerScene("S", [](engine::Scene&) {});
    auto go = GameObject::create("f");
    // Without this the loads below would destroy `f` along with its scene.
    engine.dontDestroyOnLoad(*go);
    auto f = go->addComponent<First>();
    f->setEnabled(false);
    // Switching off and on before the first load must not subscribe twice, or `reloads` would be 2
    // after a single load.
    f->setEnabled(true);
    engine.loadSceneNow("S");
    EXPECT_EQ(f->reloads, 1);
    f->setEnabled(false);
    engine.loadSceneNow("S");
    EXPECT_EQ(f->reloads, 1);
    f->setEnabled(true);
    engine.loadSceneNow("S");
    EXPECT_EQ(f->reloads, 2);
}

TEST_F(SingletonTest, PersistentWinnerSurvivesLoadsAndLaterCopiesGo) {
    engine.registerScene("A", [](engine::Scene&) {
        auto root = GameObject::create("systems");
        root->addComponent<Persist>();
        GameObject::create("below", root);
    });
    engine.loadSceneNow("A");
    auto winner = Persist::_();
    ASSERT_TRUE(winner);
    // A marker value: if a later copy took over the accessor, `state` would read 0 again.
    winner->state = 7;
    auto below = winner->gameObject().find("below");

    engine.loadSceneNow("A");
    engine.frame();  // the copy's destruction is deferred to the end of the frame
    EXPECT_EQ(Persist::_(), winner);
    EXPECT_TRUE(winner);
    EXPECT_TRUE(below);
    EXPECT_EQ(winner->state, 7);
    EXPECT_EQ(winner->setUps, 1);
    // The winner has moved to the persistent scene and the copy has been destroyed, so the active
    // scene has no such object left.
    EXPECT_FALSE(engine.activeScene().find("systems"));
}

TEST_F(SingletonTest, ImortalSystemsKeepsItsObjectOnce) {
    engine.registerScene("A", [](engine::Scene&) { GameObject::create("root")->addComponent<_ImortalSystems>(); });
    engine.loadSceneNow("A");
    auto kept = _ImortalSystems::_();
    engine.loadSceneNow("A");
    engine.frame();
    EXPECT_TRUE(kept);
    EXPECT_EQ(_ImortalSystems::_(), kept);
    // A single root shows that the second load did not leave another copy beside the first.
    EXPECT_EQ(engine.persistentScene().roots().size(), 1u);
}

TEST_F(SingletonTest, LowMemoryInstanceLivesOnlyInListedScenes) {
    for (const char* name : {"Menu", "Level", "Other"}) engine.registerScene(name, [](engine::Scene&) {});
    engine.loadSceneNow("Other");
    LowMemory::_();  // drops one an earlier engine may have left
    // The counter is static and outlives each test. It is reset after the read above, which may
    // itself have made an instance.
    LowMemory::created = 0;
    EXPECT_EQ(LowMemory::_(), nullptr);
    EXPECT_EQ(LowMemory::_(), nullptr);
    EXPECT_EQ(LowMemory::created, 2);  // each read in an unlisted scene makes and drops one

    engine.loadSceneNow("Menu");
    auto a = LowMemory::_();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(LowMemory::_(), a);
    engine.loadSceneNow("Level");
    // Moving between two listed scenes keeps the same instance.
    EXPECT_EQ(LowMemory::_(), a);
    int before = LowMemory::created;
    engine.loadSceneNow("Other");  // the load itself drops it
    engine.loadSceneNow("Menu");
    auto b = LowMemory::_();
    // `a` still holds the old instance, so its memory cannot have been reused and the two pointers
    // must differ.
    EXPECT_NE(b, a);
    // Just one construction since `before`: the two loads make none, and the first read back in
    // "Menu" makes one.
    EXPECT_EQ(LowMemory::created, before + 1);
    EXPECT_NE(a, nullptr);  // a caller's copy stays valid
}

}  // namespace
