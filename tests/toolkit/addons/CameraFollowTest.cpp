#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AddonsFixture.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/camera.hpp"
#include "toolkit/addons/G2D_CameraFollowPlayer.hpp"
#include "toolkit/addons/Sc_WorldSizeCamAjust.hpp"
#include "toolkit/addons/_CameraFollowSmooth.hpp"

namespace tktest {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;
using toolkit::G2D_CameraFollowPlayer;
using toolkit::_CameraFollowSmooth;

// Walks one unit right every frame in the routine step, after every update and before the late
// ones, as a player moved by a routine or an animation is.
class Walker : public engine::Behaviour {
public:
    void start() override { startRoutine(walk()); }

private:
    engine::Routine walk() {
        for (;;) {
            transform().setPosition(transform().position() + Vec3{1, 0, 0});
            co_await engine::NextFrame{};
        }
    }
};

class CameraFollowTest : public AddonsFixture {
protected:
    Handle<engine::Transform> at(const std::string& name, Vec3 p) {
        auto go = GameObject::create(name);
        go->transform().setPosition(p);
        return go->transform().self<engine::Transform>();
    }
};

TEST_F(CameraFollowTest, FollowerGoalsPerAxisAddTheOffsetEvenWhereNotFollowed) {
    const struct {
        bool followX, followY;
        float offsetX, offsetY;
        Vec3 afterOneFrame, afterTwoFrames;
    } cases[] = {
        {true, true, 0, 0, {4, 2, -10}, {4, 2, -10}},
        {true, true, 1, -1, {5, 1, -10}, {5, 1, -10}},
        {false, true, 0.02f, 0, {0.02f, 2, -10}, {0.04f, 2, -10}},  // drifts right every frame
        {false, true, 0, 0, {0, 2, -10}, {0, 2, -10}},
        {true, false, 0, 0.5f, {4, 0.5f, -10}, {4, 1, -10}},
    };
    for (const auto& c : cases) {
        auto player = at("Player", {4, 2, 7});
        auto go = GameObject::create("Camera");
        go->transform().setPosition({0, 0, -10});
        auto f = go->addComponent<G2D_CameraFollowPlayer>();
        f->player = player;
        f->FollowX = c.followX;
        f->FollowY = c.followY;
        f->offsetX = c.offsetX;
        f->offsetY = c.offsetY;
        int moves = 0;
        f->ActualizeWithme.addListener([&] { ++moves; });
        engine.frame();
        Vec3 p = go->transform().position();
        EXPECT_NEAR(p.x, c.afterOneFrame.x, 1e-5f);
        EXPECT_NEAR(p.y, c.afterOneFrame.y, 1e-5f);
        EXPECT_EQ(p.z, -10);
        engine.frame();
        p = go->transform().position();
        EXPECT_NEAR(p.x, c.afterTwoFrames.x, 1e-5f);
        EXPECT_NEAR(p.y, c.afterTwoFrames.y, 1e-5f);
        EXPECT_EQ(moves, 2);
        engine.destroyImmediate(go);
        engine.destroyImmediate(player->gameObjectHandle());
    }
}

// The follower moves after every frame's updates and routines: the camera stands on the player's
// position of the same frame, never a frame behind.
TEST_F(CameraFollowTest, TheFollowerMovesAfterEverythingElseInTheFrame) {
    auto player = at("Player", {0, 0, 0});
    player->gameObject().addComponent<Walker>();
    auto go = GameObject::create("Camera");
    auto f = go->addComponent<G2D_CameraFollowPlayer>();
    f->player = player;
    for (int i = 0; i < 4; ++i) {
        engine.frame();
        EXPECT_GT(player->position().x, 0) << "frame " << i;
        EXPECT_EQ(go->transform().position().x, player->position().x) << "frame " << i;
    }
}

TEST_F(CameraFollowTest, EasingCoversAClampedShareOfTheGapPerFrame) {
    const struct {
        float smoothSpeed;
        float x;  // after one frame toward x = 8
    } cases[] = {{0.125f, 1}, {0.5f, 4}, {-1, 0}, {0, 0}, {1, 8}, {5, 8}};
    for (const auto& c : cases) {
        auto player = at("Player", {8, 0, 0});
        auto go = GameObject::create("Camera");
        auto f = go->addComponent<G2D_CameraFollowPlayer>();
        f->player = player;
        f->ActiveSmooth = true;
        f->smoothSpeed = c.smoothSpeed;
        engine.frame();
        EXPECT_FLOAT_EQ(go->transform().position().x, c.x) << c.smoothSpeed;
        engine.destroyImmediate(go);
        engine.destroyImmediate(player->gameObjectHandle());
    }
}

TEST_F(CameraFollowTest, ADisabledOrPlayerlessFollowerNeitherMovesNorAnnounces) {
    auto player = at("Player", {3, 3, 0});
    auto go = GameObject::create("Camera");
    auto f = go->addComponent<G2D_CameraFollowPlayer>();
    int moves = 0;
    f->ActualizeWithme.addListener([&] { ++moves; });
    engine.runFrames(3);  // no player: logged once, nothing moves
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
    f->player = player;
    f->_Active(false);
    engine.frame();
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(go->transform().position(), Vec3{});
    f->_Active(true);
    engine.frame();
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(go->transform().position().x, 3);
}

class SmoothFollowTest : public CameraFollowTest {
protected:
    Handle<_CameraFollowSmooth> follower(Vec3 start) {
        auto go = GameObject::create("Follower");
        go->transform().setPosition(start);
        return go->addComponent<_CameraFollowSmooth>();
    }
};

TEST_F(SmoothFollowTest, EasesAtEveryFixedStepWithTheOffset) {
    auto target = at("Target", {10, 4, 2});
    auto f = follower({0, 0, 0});
    f->SmoothSpeed = 5;  // 5 x 0.02 s: a tenth of the gap per step
    f->Offset = {0, 1, 0};
    f->ObjectToFollow = target;
    f->StartOnInit = true;
    engine.setFrameTime(0.02f);
    engine.frame();
    EXPECT_EQ(_CameraFollowSmooth::_(), f);
    const Vec3 p = f->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, 0.5f, 1e-5f);
    EXPECT_NEAR(p.z, 0.2f, 1e-5f);
    EXPECT_EQ(f->smoothedPosition, p);
    EXPECT_EQ(f->desiredPosition, (Vec3{10, 5, 2}));

    f->_StopFollow();
    engine.runFrames(3);
    EXPECT_EQ(f->transform().position(), p);
}

// One easing per fixed step of 0.02 s, however the frames fall: five in a frame of 0.1 s, one in
// every other frame of 0.01 s.
TEST_F(SmoothFollowTest, EasesOncePerFixedStepWhateverTheFrameLength) {
    const struct {
        float frame;
        int frames;
        int steps;
    } cases[] = {{0.1f, 1, 5}, {0.1f, 2, 10}, {0.01f, 2, 1}, {0.01f, 6, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.frame << " s");
        auto target = at("Target", {10, 0, 0});
        auto f = follower({0, 0, 0});
        f->SmoothSpeed = 5;  // a tenth of the gap per step
        f->ObjectToFollow = target;
        f->StartOnInit = true;
        engine.setFrameTime(0.02f);
        engine.frame();  // starts, and the first step
        const float before = f->transform().position().x;
        engine.setFrameTime(c.frame);
        engine.runFrames(c.frames);
        const float gap = (10 - before) * std::pow(0.9f, static_cast<float>(c.steps));
        EXPECT_NEAR(f->transform().position().x, 10 - gap, 1e-3f);
        engine.destroyImmediate(f->gameObjectHandle());
        engine.destroyImmediate(target->gameObjectHandle());
    }
}

TEST_F(SmoothFollowTest, ARateOfAWholeStepOrMoreLandsOnTheGoal) {
    auto target = at("Target", {10, 4, 2});
    auto f = follower({0, 0, 0});
    f->SmoothSpeed = 50;  // 50 x 0.02 = 1
    engine.frame();
    f->_StartFollow(target);
    engine.setFrameTime(0.02f);
    engine.frame();
    EXPECT_EQ(f->transform().position(), (Vec3{10, 4, 2}));
}

TEST_F(SmoothFollowTest, TheBoxClampsOnlyWithBothCornersAndSettlesOnItsEdge) {
    for (bool bothCorners : {false, true}) {
        auto target = at("Target", {100, -100, 3});
        auto f = follower({0, 0, 0});
        f->SmoothSpeed = 50;
        f->Limite_InfEsq = at("LowerLeft", {-5, -2, 0});
        if (bothCorners) f->Limite_SupDir = at("UpperRight", {5, 2, 0});
        f->ObjectToFollow = target;
        f->StartOnInit = true;
        engine.setFrameTime(0.1f);
        engine.runFrames(2);
        EXPECT_EQ(f->transform().position(), bothCorners ? Vec3(5, -2, 3) : Vec3(100, -100, 3));
        std::vector<Handle<GameObject>> roots;
        for (auto& root : engine.activeScene().roots()) roots.push_back(root->handle());
        for (auto& root : roots) engine.destroyImmediate(root);
    }
}

TEST_F(SmoothFollowTest, WithoutFollowYAnOffsetYStillClimbsUpToTheBoxEdge) {
    auto target = at("Target", {0, 0, 0});
    auto f = follower({0, 0, 0});
    f->SmoothSpeed = 25;  // half the gap per step
    f->FollowY = false;
    f->Offset = {0, 1, 0};
    f->Limite_InfEsq = at("LowerLeft", {-5, -5, 0});
    f->Limite_SupDir = at("UpperRight", {5, 1.5f, 0});
    f->_StartFollow(target);
    engine.setFrameTime(0.02f);
    engine.frame();
    EXPECT_NEAR(f->transform().position().y, 0.5f, 1e-5f);
    engine.frame();
    EXPECT_NEAR(f->transform().position().y, 1.0f, 1e-5f);  // goal 1.5: own 0.5 + offset 1
    engine.runFrames(40);
    EXPECT_NEAR(f->transform().position().y, 1.5f, 1e-4f);
}

TEST_F(SmoothFollowTest, FollowingWithoutATargetIsLoggedOnceAndStandsStill) {
    auto f = follower({1, 1, 0});
    f->StartOnInit = true;
    engine.runFrames(3);
    EXPECT_EQ(f->transform().position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
}

TEST_F(CameraFollowTest, WorldSizeFitGivesTheMainCameraItsBoxAndRefusesAnEmptyOne) {
    const struct {
        float orthoSize, aspect;
        bool applied;
    } cases[] = {{5, 1.75f, true}, {2, 0.5f, true}, {0, 1.75f, false}, {5, 0, false}, {-1, 2, false}, {5, -1, false}};
    for (const auto& c : cases) {
        auto camGo = GameObject::create("Main Camera");
        auto cam = camGo->addComponent<engine::Camera>();
        cam->setTaggedMain(true);
        cam->setClipPlanes(0.5f, 50);
        auto fit = camGo->addComponent<toolkit::Sc_WorldSizeCamAjust>();
        fit->OrthoSize = c.orthoSize;
        fit->Aspect = c.aspect;
        log.clear();
        engine.frame();
        ASSERT_EQ(cam->customProjection().has_value(), c.applied) << c.orthoSize << " " << c.aspect;
        if (c.applied) {
            const float w = c.orthoSize * c.aspect;
            EXPECT_EQ(*cam->customProjection(), (engine::OrthoProjection{-w, w, -c.orthoSize, c.orthoSize, 0.5f, 50}));
        } else {
            EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
        }
        engine.destroyImmediate(camGo);
    }
}

TEST_F(CameraFollowTest, DefaultWorldBoxIsSeventeenAndAHalfByTen) {
    auto camGo = GameObject::create("Main Camera");
    auto cam = camGo->addComponent<engine::Camera>();
    cam->setTaggedMain(true);
    camGo->addComponent<toolkit::Sc_WorldSizeCamAjust>();
    engine.frame();
    const engine::Rect view = cam->worldViewRect();
    EXPECT_FLOAT_EQ(view.width, 17.5f);
    EXPECT_FLOAT_EQ(view.height, 10);
}

}  // namespace
}  // namespace tktest
