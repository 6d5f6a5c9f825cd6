/*
 * Runs the 2D physics helpers against a real physics service, which the fixture adds before each
 * test. The tests place colliders and bodies, step the engine and read the outcome from the picked
 * component, the body's velocity or the events the emitter relayed. Picking goes from the pointer
 * through the main camera into the world, so it needs an input service and a camera tagged as main
 * besides the colliders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CoreFixture.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/camera.hpp"
#include "toolkit/core/Sc_OnCollisionEmitter.hpp"
#include "toolkit/core/_Func.hpp"
#include "toolkit/core/_Raycast2D.hpp"
#include "toolkit/core/_Rigidbody2D.hpp"

using namespace toolkit;
using engine::GameObject;
using engine::Handle;

namespace {

class Cell : public engine::Behaviour {};

class PhysicsExtensionsTest : public tktest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // A frame of 0.02 s fixes how far bodies travel in a given number of frames, which the
        // emitter test depends on.
        engine.setFrameTime(0.02f);
        engine.emplaceService<engine::Physics2D>();
    }
    // A 2 x 2 box at (x, 0), with a Cell when asked.
    Handle<GameObject> box(const std::string& name, float x, bool cell) {
        auto go = GameObject::create(name);
        go->transform().setPosition({x, 0, 0});
        go->addComponent<engine::BoxCollider2D>()->setSize({2, 2});
        if (cell) go->addComponent<Cell>();
        return go;
    }
};

TEST_F(PhysicsExtensionsTest, PointerPicksTheComponentUnderIt) {
    auto& input = engine.emplaceService<engine::Input>();
    EXPECT_FALSE(_Func::CameraMain().isSet());
    // Without a main camera the pointer has no world position. The pick returns an unset handle,
    // and the missing camera is logged.
    EXPECT_FALSE(_Raycast2D::_AnyUIMousePos<Cell>().isSet());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "main camera"));

    auto camGo = GameObject::create("camera");
    camGo->transform().setPosition({0, 0, -10});
    auto cam = camGo->addComponent<engine::Camera>();
    cam->setTaggedMain(true);
    EXPECT_EQ(_Func::CameraMain(), cam);

    // Every box reaches one unit either side of its centre: "bare" spans -1 to 1, "cell" -0.5 to
    // 1.5 and "far" 19 to 21. The points below are chosen from these spans.
    auto bare = box("bare", 0, false);
    auto cell = box("cell", 0.5f, true)->getComponent<Cell>();
    auto far = box("far", 20, true);
    auto pointAt = [&](engine::Vec2 world) {
        input.queue(engine::MouseMoveEvent{cam->worldToScreen(world)});
        // The move is only queued, so a frame has to run before the pick can see the new pointer
        // position.
        engine.frame();
    };
    pointAt({0.2f, 0});  // inside "bare" and "cell": the one carrying a Cell answers
    EXPECT_EQ(_Raycast2D::_AnyUIMousePos<Cell>(), cell);
    pointAt({-0.8f, 0});  // "bare" alone
    EXPECT_FALSE(_Raycast2D::_AnyUIMousePos<Cell>().isSet());
    pointAt({10, 0});  // nothing
    EXPECT_FALSE(_Raycast2D::_AnyUIMousePos<Cell>().isSet());
    pointAt({20, 0});
    EXPECT_EQ(_Raycast2D::_AnyUIMousePos<Cell>(), far->getComponent<Cell>());
}

TEST_F(PhysicsExtensionsTest, ResetedForceDropsTheOldVelocity) {
    auto go = GameObject::create("body");
    auto rb = go->addComponent<engine::Rigidbody2D>();
    // Gravity would add its own vertical speed and blur the checks on `y`.
    rb->setGravityScale(0);
    go->addComponent<engine::CircleCollider2D>();
    rb->setVelocity({5, 0});
    engine.frame();
    _Rigidbody2D::_AddResetedForce(*rb, {0, 2}, _Rigidbody2D::ForceMode2D::Impulse);
    // The impulse shows in the velocity at once: the old 5 along x is gone and only the upward
    // push is left.
    EXPECT_FLOAT_EQ(rb->velocity().x, 0);
    EXPECT_GT(rb->velocity().y, 0);
    _Rigidbody2D::_AddResetedForce(*rb, {3, 0});
    // In the default mode the old velocity is cleared at once, but the new push is checked only
    // after a frame, since a force acts over a physics step.
    EXPECT_FLOAT_EQ(rb->velocity().y, 0);
    engine.frame();
    EXPECT_GT(rb->velocity().x, 0);
}

TEST_F(PhysicsExtensionsTest, EmitterRelaysEnterOnceThenStayAndNotTheExit) {
    auto zone = GameObject::create("zone");
    auto trigger = zone->addComponent<engine::BoxCollider2D>();
    trigger->setSize({2, 2});
    trigger->setTrigger(true);
    auto emitter = zone->addComponent<Sc_OnCollisionEmitter>();
    std::vector<std::string> heard;
    auto record = [&](const char* what) {
        return [&heard, what](const Handle<engine::Collider2D>& other, const Handle<GameObject>& self) {
            heard.push_back(std::string(what) + " " + other->gameObject().name() + " " + self->name());
        };
    };
    emitter->Trigger2DEvent.addPersistentListener(record("enter"));
    emitter->Trigger2DEventStay.addPersistentListener(record("stay"));

    auto mover = GameObject::create("mover");
    auto rb = mover->addComponent<engine::Rigidbody2D>();
    rb->setGravityScale(0);
    // The circle starts at the origin, well inside the 2 x 2 trigger, so contact begins without
    // any movement.
    mover->addComponent<engine::CircleCollider2D>()->setRadius(0.25f);
    engine.runFrames(5);
    // Stops the test here if too few events came, because `heard[0]` would otherwise read past the
    // end.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard[0], "enter mover zone");
    for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_EQ(heard[i], "stay mover zone");

    // At 100 units a second, five frames of 0.02 s carry the body 10 units, far beyond the
    // trigger's edge at 1. From then on the list must stop growing: the stays end and the exit
    // adds no entry.
    rb->setVelocity({100, 0});
    engine.runFrames(5);
    auto n = heard.size();
    engine.runFrames(5);
    EXPECT_EQ(heard.size(), n);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "enter mover zone"), 1);
}

}  // namespace
