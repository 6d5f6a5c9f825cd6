#include <gtest/gtest.h>

#include "AddonsFixture.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "toolkit/addons/G2D_CameraFollowPlayer.hpp"
#include "toolkit/addons/Sc_Parallax.hpp"

namespace tktest {
namespace {

using engine::GameObject;
using engine::Handle;
using toolkit::Sc_Parallax;

// A main camera that jumps onto a player; layers 2 units wide (a 200-pixel sprite at 100
// pixels per unit) at y 3, z 1.
class ParallaxTest : public AddonsFixture {
protected:
    void SetUp() override {
        AddonsFixture::SetUp();
        player = GameObject::create("Player");
        camera = GameObject::create("Main Camera");
        camera->addComponent<engine::Camera>()->setTaggedMain(true);
        follower = camera->addComponent<toolkit::G2D_CameraFollowPlayer>();
        follower->player = player->transform().self<engine::Transform>();
    }
    Handle<Sc_Parallax> layer(float effect, bool withSprite = true) {
        auto go = GameObject::create("Layer");
        go->transform().setPosition({0, 3, 1});
        if (withSprite) go->addComponent<engine::SpriteRenderer>()->setSprite(engine::sprites::whiteSquare(200, 100));
        auto p = go->addComponent<Sc_Parallax>();
        p->parallaxEffect = effect;
        return p;
    }
    // Puts the camera at x (through the player) and runs one frame.
    float cameraTo(float x, const Handle<Sc_Parallax>& p) {
        player->transform().setPosition({x, 0, 0});
        engine.frame();
        return p->transform().position().x;
    }

    Handle<GameObject> player, camera;
    Handle<toolkit::G2D_CameraFollowPlayer> follower;
};

TEST_F(ParallaxTest, WithNoEffectTheLayerStaysUntilTheCameraPassesALengthThenJumpsTwice) {
    auto p = layer(0);
    EXPECT_FLOAT_EQ(cameraTo(1, p), 0);
    EXPECT_FLOAT_EQ(p->length, 2);
    EXPECT_FLOAT_EQ(cameraTo(2, p), 0);  // exactly one length: no wrap yet
    EXPECT_FLOAT_EQ(cameraTo(2.5f, p), 4);
    EXPECT_FLOAT_EQ(p->startpos, 4);
    EXPECT_FLOAT_EQ(cameraTo(2.5f, p), 4);
    EXPECT_FLOAT_EQ(cameraTo(-3, p), 0);
    EXPECT_FLOAT_EQ(cameraTo(-3, p), -4);
    EXPECT_FLOAT_EQ(p->transform().position().y, 3);
    EXPECT_FLOAT_EQ(p->transform().position().z, 1);
}

TEST_F(ParallaxTest, AWrappingUpdateAddsNoShiftTheNextOneDoes) {
    auto p = layer(0.5f);
    EXPECT_FLOAT_EQ(cameraTo(5, p), 4);    // temp 2.5 > 0 + 2
    EXPECT_FLOAT_EQ(cameraTo(5, p), 6.5f);  // 4 + 5 x 0.5, a gap above 0.1: at once
}

TEST_F(ParallaxTest, SmallGapsAreEasedLargerOnesClosedAtOnce) {
    const struct {
        float cameraX;
        float layerX;
    } cases[] = {
        {0.05f, 0.025f},  // half of a 0.05 gap
        {0.1f, 0.05f},    // a gap of exactly 0.1 is eased
        {0.11f, 0.11f},   // 0.11 is closed at once
        {-0.1f, -0.05f},
    };
    for (const auto& c : cases) {
        auto p = layer(1);  // moves with the camera, never wraps
        player->transform().setPosition({0, 0, 0});
        engine.frame();
        EXPECT_FLOAT_EQ(cameraTo(c.cameraX, p), c.layerX) << c.cameraX;
        engine.destroyImmediate(p->gameObjectHandle());
    }
}

TEST_F(ParallaxTest, SmoothSpeedIsClampedToAWholeStep) {
    const struct {
        float smoothSpeed, layerX;
    } cases[] = {{-1, 0}, {0, 0}, {1, 0.08f}, {3, 0.08f}};
    for (const auto& c : cases) {
        auto p = layer(1);
        p->smoothSpeed = c.smoothSpeed;
        player->transform().setPosition({0, 0, 0});
        engine.frame();
        EXPECT_FLOAT_EQ(cameraTo(0.08f, p), c.layerX) << c.smoothSpeed;
        engine.destroyImmediate(p->gameObjectHandle());
    }
}

TEST_F(ParallaxTest, ReEnablingSubscribesOnceAndTheListenerGoesWithTheLayer) {
    auto p = layer(0.5f);
    engine.frame();
    EXPECT_EQ(follower->ActualizeWithme.listenerCount(), 1u);
    p->setEnabled(false);
    EXPECT_EQ(follower->ActualizeWithme.listenerCount(), 0u);
    p->setEnabled(true);
    p->setEnabled(false);
    p->setEnabled(true);
    EXPECT_EQ(follower->ActualizeWithme.listenerCount(), 1u);
    EXPECT_FLOAT_EQ(cameraTo(0.1f, p), 0.025f);  // one eased update, not two
    engine.destroyImmediate(p->gameObjectHandle());
    EXPECT_EQ(follower->ActualizeWithme.listenerCount(), 0u);
}

TEST_F(ParallaxTest, ALayerOfNoLengthIsLoggedAndShiftsWithoutWrapping) {
    auto p = layer(0.5f, false);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no sprite renderer"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "0 or less"));
    EXPECT_FLOAT_EQ(cameraTo(100, p), 50);
    EXPECT_FLOAT_EQ(p->startpos, 0);

    // Without a sprite the offset alone is the length, and the layer wraps on it.
    auto bare = layer(0, false);
    bare->Offset = 1.5f;
    bare->setEnabled(false);
    bare->setEnabled(true);
    EXPECT_FLOAT_EQ(bare->length, 1.5f);
    EXPECT_FLOAT_EQ(cameraTo(102, bare), 3);
}

TEST_F(ParallaxTest, WithoutAFollowerOnTheMainCameraTheLayerStaysPut) {
    engine.destroyImmediate(camera);
    auto other = GameObject::create("Plain Camera");
    other->addComponent<engine::Camera>()->setTaggedMain(true);
    auto p = layer(0.5f);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no G2D_CameraFollowPlayer"));
    other->transform().setPosition({10, 0, 0});
    engine.runFrames(2);
    EXPECT_FLOAT_EQ(p->transform().position().x, 0);
}

}  // namespace
}  // namespace tktest
