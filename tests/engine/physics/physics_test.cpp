/*
 * Runs small scenes through the 2D physics service and checks contact callbacks, point and ray
 * queries, and how bodies follow transforms. The tests build game objects with colliders and
 * rigidbodies, advance the engine by frames of a set length and read counters, positions or query
 * hits. Several query without running a frame first, so shapes have to be brought up to date by
 * the query itself. Tests that loop over variants destroy their objects and run one more frame, so
 * that the next variant starts in an empty world.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.hpp"
#include <random>

#include "engine/core/engine.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"

using namespace engine;

namespace {

// Counts the contact callbacks its object receives, so a test can tell one meeting from a repeated
// one.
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
        // With a set frame time the simulated time depends on the number of frames, not on the
        // machine: 120 frames are 2.4 seconds.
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
    // The ball goes on touching the ground after it lands, and that lasting contact must not count
    // as a new one.
    EXPECT_EQ(counter->collisionEnter, 1);
    // At rest the centre is half the ground's height plus the radius above 0: 0.5 + 0.5 = 1.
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
    // Without gravity the mover stays inside the zone until it is given a velocity.
    rb->setGravityScale(0);
    mover->addComponent<CircleCollider2D>()->setRadius(0.25f);
    engine.runFrames(5);
    EXPECT_EQ(zoneCounter->triggerEnter, 1);
    // A lower bound, because the frames that build the contact and report its start need not
    // report a stay as well.
    EXPECT_GE(zoneCounter->triggerStay, 3);
    // At 100 units a second the mover covers 2 units per frame. It is clear of the zone beyond 1 +
    // 0.25 = 1.25, so one exit is due well within the five frames.
    rb->setVelocity({100, 0});
    engine.runFrames(5);
    EXPECT_EQ(zoneCounter->triggerExit, 1);
    EXPECT_EQ(zoneCounter->triggerEnter, 1);
}

TEST_F(PhysicsTest, PointAndRayQueriesReturnAllHits) {
    for (int i = 0; i < 3; ++i) {
        auto go = GameObject::create("b" + std::to_string(i));
        // The centres are 0, 3 and 6 and the boxes 2 wide, so they cover -1 to 1, 2 to 4 and 5 to
        // 7. The point at x = 1.5 falls into the first gap.
        go->transform().setPosition({static_cast<float>(i) * 3, 0, 0});
        go->addComponent<BoxCollider2D>()->setSize({2, 2});
    }
    auto under = physics->overlapPointAll({0.5f, 0.5f});
    ASSERT_EQ(under.size(), 1u);
    EXPECT_EQ(under[0]->gameObject().name(), "b0");
    EXPECT_TRUE(physics->overlapPointAll({1.5f, 0}).empty());
    auto hits = physics->raycastAll({-5, 0}, {1, 0}, 20);
    ASSERT_EQ(hits.size(), 3u);
    // Hits come nearest first. The ray starts at -5 and meets the first box at -1, a distance of
    // 4.
    EXPECT_EQ(hits[0].collider->gameObject().name(), "b0");
    EXPECT_EQ(hits[2].collider->gameObject().name(), "b2");
    EXPECT_NEAR(hits[0].distance, 4, 0.01f);
    // Disabled colliders are not found.
    hits[1].collider->setEnabled(false);
    // No frame runs after the middle box is disabled, so the query has to notice the change by
    // itself.
    EXPECT_EQ(physics->raycastAll({-5, 0}, {1, 0}, 20).size(), 2u);
}

TEST_F(PhysicsTest, ScaledParentScalesTheBox) {
    auto parent = GameObject::create("p");
    parent->transform().setLocalScale({2, 2, 1});
    auto child = GameObject::create("c", parent);
    child->addComponent<BoxCollider2D>()->setSize({1, 1});
    // The parent doubles the unit box, so it reaches 1 from the centre instead of 0.5: 0.9 is
    // inside and 1.1 outside.
    EXPECT_EQ(physics->overlapPointAll({0.9f, 0.9f}).size(), 1u);
    EXPECT_TRUE(physics->overlapPointAll({1.1f, 0}).empty());
}

// Destroys the other side's object at once when they meet.
struct Killer : Behaviour {
    int enters = 0;
    void onCollisionEnter2D(const Collision2D& c) override {
        // Counted before the other object goes, so a second call for the same meeting would show
        // up as 2.
        ++enters;
        Engine::current().destroyImmediate(c.collider->gameObjectHandle());
    }
};

TEST_F(PhysicsTest, ContactCallbackMayDestroyTheOtherSideAtOnce) {
    // The first pass keeps the test's own handle to the ground, the second drops it before the
    // contact, so the destroyed object is then not held alive from here.
    for (bool keepHandles : {true, false}) {
        LogCapture cap;
        // The ball's collider is older, so its side of the pair is told first.
        auto ball = GameObject::create("ball");
        // The ball's lower edge is at 0.7 and the ground's top at 0.5, so it meets the ground
        // after a short fall.
        ball->transform().setPosition({0, 1.2f, 0});
        ball->addComponent<CircleCollider2D>()->setRadius(0.5f);
        ball->addComponent<Rigidbody2D>();
        auto killer = ball->addComponent<Killer>();
        Handle<GameObject> ground = GameObject::create("ground");
        ground->addComponent<BoxCollider2D>()->setSize({10, 1});
        ground->addComponent<Counter>();
        // A second pair meeting in the same step must still hear of it.
        auto ball2 = GameObject::create("ball2");
        // Far from the first ground, which ends at x = 5, and the same height above its own, so
        // both pairs meet in the same step.
        ball2->transform().setPosition({100, 1.2f, 0});
        ball2->addComponent<CircleCollider2D>()->setRadius(0.5f);
        ball2->addComponent<Rigidbody2D>();
        auto counter2 = ball2->addComponent<Counter>();
        auto ground2 = GameObject::create("ground2");
        ground2->transform().setPosition({100, 0, 0});
        ground2->addComponent<BoxCollider2D>()->setSize({10, 1});
        if (!keepHandles) ground.reset();
        engine.runFrames(60);
        EXPECT_EQ(killer->enters, 1) << keepHandles;
        EXPECT_EQ(counter2->collisionEnter, 1) << keepHandles;
        // The destroyed ground had a Counter that was still to be told of the contact. Skipping it
        // must be silent, with no error logged.
        EXPECT_EQ(cap.count(LogLevel::Error), 0) << keepHandles;
        EXPECT_FALSE(engine.activeScene().find("ground")) << keepHandles;
        // The ground is already gone by the killer's hand; the rest is removed here, so the second
        // pass can use the same places and names.
        for (auto& go : {ball, ball2, ground2}) destroy(go);
        engine.frame();
    }
}

TEST_F(PhysicsTest, ContactsBetweenKeptObjectsGoOnAcrossASceneLoad) {
    // The new scene holds one unrelated object, so what is left of the contact can come only from
    // the two objects kept across the load.
    engine.registerScene("next", [](Scene&) { GameObject::create("other"); });
    auto zone = GameObject::create("zone");
    auto box = zone->addComponent<BoxCollider2D>();
    box->setSize({2, 2});
    box->setTrigger(true);
    auto counter = zone->addComponent<Counter>();
    auto mover = GameObject::create("mover");
    auto rb = mover->addComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    mover->addComponent<CircleCollider2D>()->setRadius(0.25f);
    engine.dontDestroyOnLoad(*zone);
    engine.dontDestroyOnLoad(*mover);
    engine.runFrames(5);
    ASSERT_EQ(counter->triggerEnter, 1);
    engine.loadSceneNow("next");
    // Read after the load, so that the stays counted below come from the new scene's frames.
    int stays = counter->triggerStay;
    engine.runFrames(5);
    EXPECT_GT(counter->triggerStay, stays);
    rb->setVelocity({100, 0});
    engine.runFrames(5);
    EXPECT_EQ(counter->triggerExit, 1);
    // Still 1: the load must not end the contact and begin it again, which would give a second
    // enter.
    EXPECT_EQ(counter->triggerEnter, 1);
}

TEST_F(PhysicsTest, BodyTakesTheCollidersOfItsTreeWhicheverComesFirst) {
    // The three orders in which a body and a collider of its tree can come together. In the last
    // one the body has already lived for three frames without any shape.
    enum class Order { BodyAfterOwnCollider, BodyAfterChildCollider, ChildColliderAfterBody };
    for (Order order : {Order::BodyAfterOwnCollider, Order::BodyAfterChildCollider, Order::ChildColliderAfterBody}) {
        auto go = GameObject::create("body");
        go->transform().setPosition({0, 10, 0});
        auto child = GameObject::create("part", go);
        child->transform().setLocalPosition({1, 0, 0});
        if (order == Order::BodyAfterOwnCollider) go->addComponent<BoxCollider2D>();
        if (order == Order::BodyAfterChildCollider) child->addComponent<BoxCollider2D>();
        engine.runFrames(3);  // the collider is a static one meanwhile
        go->addComponent<Rigidbody2D>();
        engine.runFrames(3);
        if (order == Order::ChildColliderAfterBody) child->addComponent<BoxCollider2D>();
        engine.runFrames(30);
        float y = go->transform().position().y;
        // Falling more than 1 unit from 10 shows that the body moves; the ray below shows that the
        // shape moved with it and was not left behind as a static one.
        EXPECT_LT(y, 9.0f) << static_cast<int>(order);
        // The shape is in the physics world where its transform is.
        float x = order == Order::BodyAfterOwnCollider ? 0.0f : 1.0f;
        // The ray goes straight down from y = 20 through the collider's own column, x = 0 on the
        // body itself or x = 1 on the child. It first meets the upper face, half a unit above the
        // centre.
        auto hits = physics->raycastAll({x, 20}, {0, -1}, 40);
        ASSERT_FALSE(hits.empty()) << static_cast<int>(order);
        EXPECT_NEAR(hits[0].point.y, y + 0.5f, 0.1f) << static_cast<int>(order);
        destroy(go);
        engine.frame();
    }
}

TEST_F(PhysicsTest, ColliderBelowABodyKeepsItsPlaceSizeAndTurn) {
    struct Case {
        const char* name;
        float bodyScale, bodyTurn;  // of the rigidbody's object
        Vec3 childPos;              // local to it
        float childTurn;
        bool circle;
        float hitX;                 // where a ray from the right along y = 0 meets the shape
    };
    // Scaled body: the child's centre goes from 1 to 2 and its radius from 0.5 to 1, so the edge
    // is at 3. Turned box: half the diagonal of a unit box, 0.70711, beyond its centre at 2.
    // Turned body: a quarter turn takes (0, -2) to (2, 0), and half a box more gives 2.5.
    const Case cases[] = {
        {"scaled body", 2, 0, {1, 0, 0}, 0, true, 3.0f},
        {"turned child box", 1, 0, {2, 0, 0}, 45, false, 2.0f + 0.70711f},
        {"turned body", 1, 90, {0, -2, 0}, 0, false, 2.5f},
    };
    for (auto& c : cases) {
        auto go = GameObject::create("body");
        go->transform().setLocalScale({c.bodyScale, c.bodyScale, 1});
        go->transform().setLocalRotation(c.bodyTurn);
        auto rb = go->addComponent<Rigidbody2D>();
        rb->setGravityScale(0);
        auto child = GameObject::create("part", go);
        child->transform().setLocalPosition(c.childPos);
        child->transform().setLocalRotation(c.childTurn);
        if (c.circle)
            child->addComponent<CircleCollider2D>()->setRadius(0.5f);
        else
            child->addComponent<BoxCollider2D>()->setSize({1, 1});
        // Asked before any frame has run, so the query must place the new shapes without the help
        // of a step.
        auto hits = physics->raycastAll({10, 0}, {-1, 0}, 20);
        ASSERT_EQ(hits.size(), 1u) << c.name;
        EXPECT_NEAR(hits[0].point.x, c.hitX, 0.01f) << c.name;
        destroy(go);
        engine.frame();
    }
}

TEST_F(PhysicsTest, ImpulseMovesTheBodyByItsMassEvenBeforeTheBodyExists) {
    // In the first pass the impulse comes before any frame, when the component has no physics body
    // yet and must keep the impulse until it has one.
    for (bool beforeFirstStep : {true, false}) {
        auto go = GameObject::create("ball");
        auto rb = go->addComponent<Rigidbody2D>();
        rb->setGravityScale(0);
        go->addComponent<CircleCollider2D>()->setRadius(0.5f);
        if (!beforeFirstStep) engine.runFrames(3);
        // What the toolkit does to kick a body: reset its velocity, then push.
        rb->setVelocity({0, 0});
        rb->addImpulse({1, 0});
        engine.runFrames(3);
        // The area of a circle of radius 0.5 times the density: about 0.785. An impulse of 1 then
        // gives a speed of about 1.27.
        const float mass = 3.14159265f * 0.25f;  // density 1
        EXPECT_NEAR(rb->velocity().x, 1 / mass, 0.01f) << beforeFirstStep;
        EXPECT_GT(go->transform().position().x, 0) << beforeFirstStep;
        destroy(go);
        engine.frame();
    }
}

TEST_F(PhysicsTest, DeactivatedBodyStandsStillAndComesBackWhereItsTransformIs) {
    for (bool movedMeanwhile : {false, true}) {
        auto go = GameObject::create("ball");
        go->transform().setPosition({0, 50, 0});
        go->addComponent<Rigidbody2D>();
        go->addComponent<CircleCollider2D>();
        engine.runFrames(10);
        go->setActive(false);
        engine.runFrames(60);
        // Read once the inactive frames are over: wherever the transform is at that moment, the
        // body must come back there.
        Vec3 expected = go->transform().position();
        if (movedMeanwhile) {
            expected = {7, 20, 0};
            go->transform().setPosition(expected);  // taken from a pool
        }
        go->setActive(true);
        engine.frame();
        // The height gets a wider tolerance than x, because gravity already acts during the frame
        // that brings the body back.
        EXPECT_NEAR(go->transform().position().x, expected.x, 0.01f) << movedMeanwhile;
        EXPECT_NEAR(go->transform().position().y, expected.y, 0.1f) << movedMeanwhile;
        destroy(go);
        engine.frame();
    }
}

// The point query keeps the maps of unchanged transforms between calls; whatever changes in
// the tree, it must answer as each collider's own test does right now.
TEST_F(PhysicsTest, PointQueryFollowsEveryChangeInTheTree) {
    // The fixed seed repeats the same tree and changes on a rerun, so the step number in a failure
    // leads back to the same state.
    std::mt19937 rng(7);
    auto pick = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // A plain root, interface objects below it (cells of a board with rect-sized boxes), and
    // plain objects with boxes and circles.
    auto root = GameObject::create("root");
    auto panel = GameObject::createUI("panel", root);
    std::vector<Handle<GameObject>> objects{root, panel};
    std::vector<Handle<Collider2D>> colliders;
    for (int i = 0; i < 6; ++i) {
        // The first three cells hang side by side below the panel. From the fourth on each hangs
        // below the previous one, so a change high in that chain has to reach several levels down.
        auto cell = GameObject::createUI("cell" + std::to_string(i), i < 3 ? panel : objects.back());
        cell->rectTransform()->setSizeDelta({1, 1});
        cell->rectTransform()->setAnchoredPosition({static_cast<float>(i), 0});
        auto box = cell->addComponent<BoxCollider2D>();
        // The box takes its size from the rect, so changes of size or anchors must reach the
        // collider as well as changes of place.
        box->setAutoSizeFromRect(true);
        colliders.push_back(box);
        objects.push_back(cell);
    }
    for (int i = 0; i < 4; ++i) {
        // Index i * 2 picks the root, cell0, cell2 and cell4 as parents, so plain objects also sit
        // below interface objects, at different depths.
        auto go = GameObject::create("plain" + std::to_string(i), objects[static_cast<std::size_t>(i * 2)]);
        go->transform().setLocalPosition({pick(-2, 2), pick(-2, 2), 0});
        if (i % 2)
            colliders.push_back(go->addComponent<CircleCollider2D>());
        else
            colliders.push_back(go->addComponent<BoxCollider2D>());
        objects.push_back(go);
    }
    // Compares the query with a plain test of every collider over a grid half a unit apart, 25 by
    // 17 points. The colliders' own answers are the reference, so no expected positions have to be
    // worked out after a random change.
    auto check = [&](int step) {
        for (float x = -4; x <= 8; x += 0.5f)
            for (float y = -4; y <= 4; y += 0.5f) {
                std::vector<Collider2D*> want;
                for (auto& c : colliders)
                    if (c->isActiveAndEnabled() && c->overlapPoint({x, y})) want.push_back(c.get());
                std::vector<Collider2D*> got;
                for (auto& h : physics->overlapPointAll({x, y})) got.push_back(h.get());
                // The order of the hits is not part of what is checked, so both lists are sorted
                // by address before they are compared.
                std::sort(want.begin(), want.end());
                std::sort(got.begin(), got.end());
                ASSERT_EQ(got, want) << "step " << step << " at " << x << "," << y;
            }
    };
    // Besides checking the untouched tree, this first round gives the query kept maps, which the
    // changes below then make out of date.
    check(-1);
    for (int step = 0; step < 120; ++step) {
        auto& go = objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(rng)];
        Transform& t = go->transform();
        // Null for the plain objects, for which the three rect cases change nothing and the step
        // checks the same tree again.
        RectTransform* rt = go->rectTransform();
        switch (std::uniform_int_distribution<int>(0, 7)(rng)) {
            case 0: t.setLocalPosition({pick(-2, 2), pick(-2, 2), 0}); break;
            case 1: t.setLocalRotation(pick(-90, 90)); break;
            case 2: t.setLocalScale({pick(0.5f, 2), pick(0.5f, 2), 1}); break;
            case 3:
                if (rt) rt->setSizeDelta({pick(0.5f, 3), pick(0.5f, 3)});
                break;
            case 4:
                if (rt) rt->setAnchors({pick(0, 0.5f), pick(0, 0.5f)}, {pick(0.5f, 1), pick(0.5f, 1)});
                break;
            case 5:
                if (rt) rt->setPivot({pick(0, 1), pick(0, 1)});
                break;
            case 6: {
                // Under another object that is not below it, or back to the root.
                auto& to = objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(rng)];
                // Hanging an object below itself or below its own descendant would close a loop in
                // the tree. The root has all the others below it and so never gets a parent.
                if (to != go && !to->isChildOf(*go)) go->setParent(to);
                break;
            }
            case 7:
                // The root stays active; switching it off would switch off the whole tree, and
                // both lists would be empty at each point.
                if (go != root) go->setActive(!go->activeSelf());
                break;
        }
        // Checked after each single change, so a failure points to the step that caused it.
        check(step);
    }
}

TEST_F(PhysicsTest, StaticShapesMovedWhileAloneMeetABodyWhereTheyAreNow) {
    // Static shapes alone are not synced at every step; the first body must still meet them
    // where their transforms and sizes are by then.
    auto zone = GameObject::create("zone");
    auto box = zone->addComponent<BoxCollider2D>();
    box->setTrigger(true);
    auto counter = zone->addComponent<Counter>();
    // These frames let the zone enter the world at its old place and size before both are changed.
    engine.runFrames(3);
    zone->transform().setPosition({20, 0, 0});
    box->setSize({4, 4});
    engine.runFrames(3);
    auto mover = GameObject::create("mover");
    // The unit box moved to 20 would end at 20.5, and the grown box left at 0 would end at 2. An
    // enter at 21.5 therefore needs both changes to have arrived.
    mover->transform().setPosition({21.5f, 0, 0});  // inside the moved, grown zone only
    mover->addComponent<Rigidbody2D>()->setGravityScale(0);
    mover->addComponent<CircleCollider2D>()->setRadius(0.1f);
    engine.runFrames(3);
    EXPECT_EQ(counter->triggerEnter, 1);
    auto hits = physics->raycastAll({30, 0}, {-1, 0}, 20);
    // The ray runs left from 30 to 10 and meets the zone's edge at 20 + 2 = 22 first, then the
    // mover's at 21.5 + 0.1 = 21.6.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, box);
    EXPECT_NEAR(hits[0].point.x, 22, 0.01f);
}

}  // namespace
