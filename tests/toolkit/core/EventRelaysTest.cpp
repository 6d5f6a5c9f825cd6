/*
 * Checks that three kinds of event relay pass a call on exactly when they are told to. The emitter
 * and start manager tests add a component, register listeners that record into locals, call the
 * component's methods by hand and compare the record. The table tests go through static functions
 * of `_EventM`, which work on whichever registry component is alive, so one has to be added to an
 * object first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.hpp"
#include "toolkit/core/Sc_OnCollisionEmitter.hpp"
#include "toolkit/core/_EventM.hpp"
#include "toolkit/core/_StartManager.hpp"

using namespace toolkit;
using engine::GameObject;
using engine::Handle;

namespace {

class EventRelaysTest : public tktest::CoreFixture {};

// The engine's physics calls these moments; here they are called as it would.
TEST_F(EventRelaysTest, EmittersNameThemselvesInEveryEvent) {
    auto a = GameObject::create("a");
    auto b = GameObject::create("b");
    auto ea = a->addComponent<Sc_OnCollisionEmitter>();
    auto eb = b->addComponent<Sc_OnCollisionEmitter>();
    std::vector<std::string> heard;
    // The returned lambda takes its first argument as `auto`, so one builder serves both the
    // collision and the trigger events. It copies `what`, because the parameter is gone once
    // `handler` returns.
    auto handler = [&](const std::string& what) {
        return [&heard, what](const auto&, const Handle<GameObject>& emitter) { heard.push_back(what + " " + emitter->name()); };
    };
    for (auto& e : {ea, eb}) {
        e->Collision2DEvent.addPersistentListener(handler("collision"));
        e->Trigger2DEvent.addPersistentListener(handler("enter"));
        e->Trigger2DEventStay.addPersistentListener(handler("stay"));
    }
    engine::Collision2D hit;
    Handle<engine::Collider2D> other;
    ea->onTriggerEnter2D(other);
    ea->onTriggerStay2D(other);
    ea->onTriggerStay2D(other);
    ea->onTriggerExit2D(other);
    eb->onCollisionEnter2D(hit);
    eb->onCollisionExit2D(hit);
    // Six calls give four entries: neither the trigger exit nor the collision exit raises an
    // event.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter a", "stay a", "stay a", "collision b"}));
}

TEST_F(EventRelaysTest, StartManagerRaisesOnlyWhenInvoked) {
    auto go = GameObject::create("s");
    auto sm = go->addComponent<_StartManager>();
    int awakes = 0, starts = 0;
    sm->OnAwake.addPersistentListener([&] { ++awakes; });
    sm->OnStart.addPersistentListener([&] { ++starts; });
    engine.runFrames(2);
    EXPECT_EQ(awakes + starts, 0);
    sm->_Awake();
    sm->_Start();
    // A second call raises the event again, so there is no once-only guard: one awake, two starts.
    sm->_Start();
    EXPECT_EQ(awakes, 1);
    EXPECT_EQ(starts, 2);
}

TEST_F(EventRelaysTest, EventTableByName) {
    GameObject::create("events")->addComponent<_EventM>();
    _EventM::_CallEvent("missing");
    _EventM::_RemoveAction("missing", 1);
    // Id 0 means the action was refused. The three calls on an unregistered name leave one error
    // between them.
    EXPECT_EQ(_EventM::_AddAction("missing", [] {}), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);

    std::string order;
    _EventM::_RegisterEvent("go");
    int first = _EventM::_AddAction("go", [&] { order += "1"; });
    _EventM::_AddAction("go", [&] { order += "2"; });
    _EventM::_RegisterEvent("go");  // already there: listeners stay
    _EventM::_CallEvent("go");
    _EventM::_RemoveAction("go", first);
    _EventM::_CallEvent("go");
    // The first call runs both listeners in order, giving "12". After `first` is removed, the
    // second call adds just "2".
    EXPECT_EQ(order, "122");
}

TEST_F(EventRelaysTest, EventTableWithoutALiveRegistryLogsInsteadOfThrowing) {
    auto go = GameObject::create("events");
    go->addComponent<_EventM>();
    _EventM::_RegisterEvent("go");
    int calls = 0;
    _EventM::_AddAction("go", [&] { ++calls; });
    engine::destroy(go);
    engine.frame();  // the registry is gone; its handle stays in _EventM::_()
    log.clear();
    EXPECT_NO_THROW({
        _EventM::_RegisterEvent("go");
        EXPECT_EQ(_EventM::_AddAction("go", [&] { ++calls; }), 0);
        _EventM::_RemoveAction("go", 1);
        _EventM::_CallEvent("go");
    });
    EXPECT_EQ(calls, 0);
    // One error for each of the four calls above. The log was cleared after the destruction so
    // that nothing earlier is counted.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 4);
}

}  // namespace
