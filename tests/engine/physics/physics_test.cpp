#include <gtest/gtest.h>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"

using namespace engine;

namespace {

struct Counter : Behaviour {
    int collisionEnter = 0, triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    void onCollisionEnter2D(const Collision2D&) override { ++collisionEnter; }
    void onTriggerEnter2D(const Handle<Collider2D>&) override { ++triggerEnter; }
    void onTriggerStay2D(const Handle<Collider2D>&) override { ++triggerStay; }
    void onTriggerExit2D(const Handle<Collider2D>&) override { ++triggerExit; }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        physics = &engine.emplaceService<Physics2D>();
        engine.setFrameTime(0.02f);
    }
    void TearDown() override { Log::setStderr(true); }
    Engine engine;
    Physics2D* physics = nullptr;
};

TEST_F(PhysicsTest, FallingBodyHitsGroundOnce) {
    auto ground = GameObject::create("ground");
    ground->addComponent<BoxCollider2D>()->setSize({10, 1});
    auto ball = GameObject::create("ball");
    ball->transform().setPosition({0, 3, 0});
    ball->addComponent<Rigidbody2D>();
    ball->addComponent<CircleCollider2D>()->setRadius(0.5f);
    auto counter = ball->addComponent<Counter>();
    engine.runFrames(120);
    EXPECT_EQ(counter->collisionEnter, 1);
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.1f);
}

TEST_F(PhysicsTest, TriggerEnterStayEveryFixedStepAndExit) {
    auto zone = GameObject::create("zone");
    auto box = zone->addComponent<BoxCollider2D>();
    box->setSize({2, 2});
    box->setTrigger(true);
    auto zoneCounter = zone->addComponent<Counter>();
    auto mover = GameObject::create("mover");
    mover->transform().setPosition({0, 0, 0});
    auto rb = mover->addComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    mover->addComponent<CircleCollider2D>()->setRadius(0.25f);
    engine.runFrames(5);
    EXPECT_EQ(zoneCounter->triggerEnter, 1);
    EXPECT_GE(zoneCounter->triggerStay, 3);
    rb->setVelocity({100, 0});
    engine.runFrames(5);
    EXPECT_EQ(zoneCounter->triggerExit, 1);
    EXPECT_EQ(zoneCounter->triggerEnter, 1);
}

TEST_F(PhysicsTest, PointAndRayQueriesReturnAllHits) {
    for (int i = 0; i < 3; ++i) {
        auto go = GameObject::create("b" + std::to_string(i));
        go->transform().setPosition({static_cast<float>(i) * 3, 0, 0});
        go->addComponent<BoxCollider2D>()->setSize({2, 2});
    }
    auto under = physics->overlapPointAll({0.5f, 0.5f});
    ASSERT_EQ(under.size(), 1u);
    EXPECT_EQ(under[0]->gameObject().name(), "b0");
    EXPECT_TRUE(physics->overlapPointAll({1.5f, 0}).empty());
    auto hits = physics->raycastAll({-5, 0}, {1, 0}, 20);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "b0");
    EXPECT_EQ(hits[2].collider->gameObject().name(), "b2");
    EXPECT_NEAR(hits[0].distance, 4, 0.01f);
    // Disabled colliders are not found.
    hits[1].collider->setEnabled(false);
    EXPECT_EQ(physics->raycastAll({-5, 0}, {1, 0}, 20).size(), 2u);
}

TEST_F(PhysicsTest, ScaledParentScalesTheBox) {
    auto parent = GameObject::create("p");
    parent->transform().setLocalScale({2, 2, 1});
    auto child = GameObject::create("c", parent);
    child->addComponent<BoxCollider2D>()->setSize({1, 1});
    EXPECT_EQ(physics->overlapPointAll({0.9f, 0.9f}).size(), 1u);
    EXPECT_TRUE(physics->overlapPointAll({1.1f, 0}).empty());
}

}  // namespace
