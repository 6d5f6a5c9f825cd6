#include <gtest/gtest.h>

#include <string>

#include "ServicesFixture.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/feedback.hpp"
#include "engine/audio/feedback_player.hpp"
#include "engine/audio/sound_manager.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/skeleton/skeleton_renderer.hpp"
#include "toolkit/core/_AudioData.hpp"
#include "toolkit/core/_PlayerData.hpp"

namespace tkbtest {

// Behaviours to cache; named outside the anonymous namespace so their full names are plain.
class HubMover : public engine::Behaviour {};
class HubJumper : public engine::Behaviour {};
class HubFastMover : public HubMover {};

namespace {

using engine::GameObject;
using engine::Handle;
using toolkit::_PlayerData;

class PlayerDataTest : public ServicesFixture {
protected:
    // The hub's object, inactive until wake() so that fields can be set first, as a scene does.
    void SetUp() override {
        ServicesFixture::SetUp();
        hero = GameObject::create("Hero");
        hero->setActive(false);
        hub = hero->addComponent<_PlayerData>();
        scripts = GameObject::create("Scripts", hero);
        hub->_GO_Scripts = scripts;
    }
    void wake() {
        hero->setActive(true);
        log.clear();  // keeps only what the later calls log
    }
    Handle<GameObject> hero, scripts;
    Handle<_PlayerData> hub;
};

TEST_F(PlayerDataTest, TakesItsOwnBodyColliderAndSkeletonReplacingSceneValues) {
    auto other = GameObject::create("Other");
    hub->_Rigidbody = other->addComponent<engine::Rigidbody2D>();
    hub->_Skel = other->addComponent<engine::SkeletonRenderer>();
    auto box = hero->addComponent<engine::BoxCollider2D>();
    wake();
    EXPECT_TRUE(hub->_Rigidbody.empty());
    EXPECT_TRUE(hub->_Skel.empty());
    EXPECT_EQ(hub->_Collider, box);
}

TEST_F(PlayerDataTest, CachesOneBehaviourPerExactTypeFromActiveObjects) {
    auto first = scripts->addComponent<HubMover>();
    auto child = GameObject::create("Child", scripts);
    auto second = child->addComponent<HubMover>();
    auto fast = child->addComponent<HubFastMover>();
    auto off = child->addComponent<HubJumper>();
    off->setEnabled(false);
    auto hidden = GameObject::create("Hidden", scripts);
    hidden->setActive(false);
    GameObject::create("Below", hidden)->addComponent<engine::SkeletonRenderer>();
    hero->setActive(true);

    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Existe mais de um script do tipo: HubMover"));
    log.clear();
    EXPECT_EQ(hub->_GetScript<HubMover>(), first);
    EXPECT_EQ(hub->_GetScript<HubFastMover>(), fast);
    EXPECT_EQ(hub->_GetScript<HubJumper>(), off);  // switched off, on an active object
    EXPECT_TRUE(log.lines().empty());

    EXPECT_TRUE(hub->_GetScript<engine::SkeletonRenderer>().empty());
    EXPECT_EQ(countLines(engine::LogLevel::Info, "Script não encontrado: SkeletonRenderer"), 1);

    // Added after the wake: not found.
    scripts->addComponent<engine::FeedbackPlayer>();
    EXPECT_TRUE(hub->_GetScript<engine::FeedbackPlayer>().empty());
    (void)second;
}

TEST_F(PlayerDataTest, WithoutScriptsObjectNothingIsCachedAndTheLackIsLogged) {
    hub->_GO_Scripts = {};
    hero->setActive(true);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "_GO_Scripts is not set"));
    EXPECT_TRUE(hub->_GetScript<HubMover>().empty());
}

TEST_F(PlayerDataTest, PlaysNamedSoundsAtTheHubsPosition) {
    auto& sound = engine.emplaceService<engine::SoundManager>(false);
    auto sounds = GameObject::create("Sounds");
    auto jump = GameObject::create("Jump", sounds)->addComponent<engine::FeedbackPlayer>();
    jump->addFeedback<engine::SoundFeedback>(engine::AudioClip::tone("jump", {440}, 0.05f), engine::AudioTrack::Sfx);
    sounds->addComponent<toolkit::_AudioData>();
    engine.frame();
    hero->transform().setPosition({7, -2, 0});
    wake();

    hub->_PlayAudio("Jump");
    hub->_StopAudio("Jump");
    ASSERT_EQ(sound.history().size(), 2u);
    EXPECT_EQ(sound.history()[0].position, (engine::Vec3{7, -2, 0}));
    EXPECT_FALSE(sound.history()[0].stop);
    EXPECT_TRUE(sound.history()[1].stop);
    hub->_PlayAudio("Land");
    EXPECT_EQ(countLines(engine::LogLevel::Info, "Nome do audio não encontrado"), 1);
}

TEST_F(PlayerDataTest, WithoutSoundRegistryTheLackIsLogged) {
    wake();
    hub->_PlayAudio("Jump");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "_AudioData"));
}

}  // namespace
TEST(PlayerDataFreeing, AHubCachingItselfOrItsParentIsFreedWithItsScene) {
    engine::Log::setStderr(false);
    for (const bool parent : {false, true}) {
        SCOPED_TRACE(parent ? "scripts on a parent" : "scripts on its own object");
        engine::Engine e;
        e.registerScene("Hero", [parent](engine::Scene&) {
            auto root = GameObject::create("Root");
            auto hero = GameObject::create("Hero", root);
            hero->setActive(false);
            auto hub = hero->addComponent<_PlayerData>();
            hero->addComponent<HubMover>();
            hub->_GO_Scripts = parent ? root : hero;
            hero->setActive(true);
        });
        e.registerScene("Empty", [](engine::Scene&) {});
        e.loadSceneNow("Hero");
        e.frame();
        auto found = e.activeScene().find("Root/Hero");
        ASSERT_TRUE(found);
        std::weak_ptr<_PlayerData> hub = found->getComponent<_PlayerData>().shared();
        std::weak_ptr<HubMover> mover = found->getComponent<HubMover>().shared();
        ASSERT_FALSE(hub.expired());
        EXPECT_TRUE(hub.lock()->_GetScript<HubMover>());
        EXPECT_TRUE(hub.lock()->_GetScript<_PlayerData>());  // it caches itself
        found = {};

        e.loadSceneNow("Empty");
        e.frame();
        EXPECT_TRUE(hub.expired());
        EXPECT_TRUE(mover.expired());
    }
    engine::Log::setStderr(true);
}

}  // namespace tkbtest
