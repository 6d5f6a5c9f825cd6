#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/feedback.hpp"
#include "engine/audio/feedback_player.hpp"
#include "engine/audio/sound_manager.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "toolkit/core/Cf_AudioManager.hpp"
#include "toolkit/core/_AudioData.hpp"

namespace tkbtest {
namespace {

using engine::AudioTrack;
using engine::GameObject;
using engine::Handle;
using toolkit::_AudioData;
using toolkit::Cf_AudioManager;

class AudioTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        sound = &engine.emplaceService<engine::SoundManager>(false);
    }

    // A child of parent carrying a feedback player, with a sound feedback unless told otherwise.
    Handle<engine::FeedbackPlayer> player(const Handle<GameObject>& parent, const std::string& name, bool withSound = true,
                                          const std::string& clip = "") {
        auto go = GameObject::create(name, parent);
        auto p = go->addComponent<engine::FeedbackPlayer>();
        if (withSound)
            p->addFeedback<engine::SoundFeedback>(engine::AudioClip::tone(clip.empty() ? name : clip, {440}, 0.05f),
                                                  AudioTrack::Sfx);
        return p;
    }

    // The registry, created inactive so that its children are in place before it wakes and starts.
    Handle<_AudioData> registry(const std::function<void(const Handle<GameObject>&)>& build) {
        auto root = GameObject::create("Sounds");
        root->setActive(false);
        build(root);
        auto data = root->addComponent<_AudioData>();
        data->OnGetMusicToggle.addPersistentListener([this](bool on) { musicEvents.push_back(on); });
        data->OnGetSFXToggle.addPersistentListener([this](bool on) { sfxEvents.push_back(on); });
        root->setActive(true);
        engine.frame();  // start
        return data;
    }

    void camera(engine::Vec3 at) {
        auto go = GameObject::create("Main Camera");
        go->addComponent<engine::Camera>()->setTaggedMain(true);
        go->transform().setPosition(at);
    }

    engine::SoundManager* sound = nullptr;
    std::vector<bool> musicEvents, sfxEvents;
};

TEST_F(AudioTest, SwitchesAreOffUntilStoredAndReadAboveZeroAsOn) {
    EXPECT_FALSE(Cf_AudioManager::_GetMusicBool());
    EXPECT_FALSE(Cf_AudioManager::_GetSFXBool());
    Cf_AudioManager::_SetMusicBool(true);
    Cf_AudioManager::_SetSFXBool(true);
    EXPECT_TRUE(Cf_AudioManager::_GetMusicBool());
    EXPECT_TRUE(Cf_AudioManager::_GetSFXBool());
    EXPECT_EQ(engine::Preferences(dataDir()).getInt("MusicVolume", -1), 1);  // on disk

    struct Case {
        int stored;
        bool on;
    };
    for (const Case c : {Case{2, true}, Case{1, true}, Case{0, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        prefs->setInt("MusicVolume", c.stored);
        prefs->setInt("SFXVolume", c.stored);
        EXPECT_EQ(Cf_AudioManager::_GetMusicBool(), c.on);
        EXPECT_EQ(Cf_AudioManager::_GetSFXBool(), c.on);
    }
    Cf_AudioManager::_SetSFXBool(false);
    EXPECT_EQ(prefs->getInt("SFXVolume", -1), 0);
}

TEST_F(AudioTest, TogglesStoreTheSwitchAndSetOnlyTheirTrack) {
    auto data = registry([](const Handle<GameObject>&) {});
    struct Case {
        const char* what;
        void (_AudioData::*set)(bool);
        const char* key;
        AudioTrack track, other;
    };
    for (const Case c : {Case{"music", &_AudioData::_SetMusicBool, "MusicVolume", AudioTrack::Music, AudioTrack::Sfx},
                         Case{"effects", &_AudioData::_SetSFXBool, "SFXVolume", AudioTrack::Sfx, AudioTrack::Music}}) {
        SCOPED_TRACE(c.what);
        sound->unmuteTrack(c.other);
        sound->setTrackVolume(c.other, 0.7f);

        ((*data).*c.set)(false);
        EXPECT_EQ(prefs->getInt(c.key, -1), 0);
        EXPECT_TRUE(sound->isMuted(c.track));
        EXPECT_FLOAT_EQ(sound->trackVolume(c.track), 0.0001f);

        ((*data).*c.set)(true);
        EXPECT_EQ(prefs->getInt(c.key, -1), 1);
        EXPECT_FALSE(sound->isMuted(c.track));
        EXPECT_FLOAT_EQ(sound->trackVolume(c.track), 1.f);

        EXPECT_FALSE(sound->isMuted(c.other));
        EXPECT_FLOAT_EQ(sound->trackVolume(c.other), 0.7f);
    }
    data->_ActiveSoundType(false, AudioTrack::UI);
    EXPECT_FALSE(sound->isMuted(AudioTrack::UI));
    EXPECT_FLOAT_EQ(sound->trackVolume(AudioTrack::UI), 1.f);
}

TEST_F(AudioTest, StartRegistersPlayersOnActiveObjectsAndReportsTheSwitches) {
    prefs->setInt("MusicVolume", 1);
    auto data = registry([&](const Handle<GameObject>& root) {
        player(root, "Tick3");
        player(root, "Hidden")->gameObject().setActive(false);
        player(root, "Silent", false);
        player(root, "Off")->setEnabled(false);  // a switched-off player on an active object counts
        auto deep = player(root, "Parent", false);
        player(deep->gameObjectHandle(), "Deep");
    });
    std::vector<std::string> names;
    for (auto& [name, s] : data->_Sounds) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Deep", "Off", "Tick3"}));
    EXPECT_EQ(musicEvents, std::vector<bool>{true});
    EXPECT_EQ(sfxEvents, std::vector<bool>{false});

    // Created after the start: never registered.
    player(data->gameObjectHandle(), "Late");
    log.clear();
    data->_PlayAudio("Late", {0, 0, 0});
    data->_PlayAudio("Hidden", {0, 0, 0});
    EXPECT_EQ(countLines(engine::LogLevel::Info, "Nome do audio não encontrado"), 2);
    EXPECT_TRUE(sound->history().empty());
}

TEST_F(AudioTest, PlaysAndStopsAtTheCameraOrTheGivenPosition) {
    camera({3, 4, -10});
    auto data = registry([&](const Handle<GameObject>& root) { player(root, "Tick3", true, "tick"); });
    data->_PlayAudio("Tick3");
    data->_PlayAudio("Tick3", {1, 2, 0});
    data->_StopAudio("Tick3");
    data->_StopAudio("Tick3", {5, 6, 0});
    ASSERT_EQ(sound->history().size(), 4u);
    const engine::Vec3 expected[] = {{3, 4, -10}, {1, 2, 0}, {3, 4, -10}, {5, 6, 0}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sound->history()[i].clip, "tick");
        EXPECT_EQ(sound->history()[i].position, expected[i]);
        EXPECT_EQ(sound->history()[i].stop, i >= 2);
    }
    log.clear();
    data->_StopAudio("Nope", {0, 0, 0});
    EXPECT_EQ(countLines(engine::LogLevel::Info, "Nome do audio não encontrado"), 1);
}

TEST_F(AudioTest, NoMainCameraIsLoggedAndNothingPlays) {
    auto data = registry([&](const Handle<GameObject>& root) { player(root, "Tick3"); });
    data->_PlayAudio("Tick3");
    data->_StopAudio("Tick3");
    EXPECT_TRUE(sound->history().empty());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
}

TEST_F(AudioTest, ASharedNameKeepsTheFirstPlayerAndRegistrationGoesOn) {
    auto data = registry([&](const Handle<GameObject>& root) {
        player(root, "Beep", true, "first");
        player(root, "Beep", true, "second");
        player(root, "Zed");
    });
    EXPECT_EQ(data->_Sounds.size(), 2u);
    EXPECT_EQ(data->_Sounds.count("Zed"), 1u);
    EXPECT_EQ(musicEvents.size(), 1u);
    EXPECT_EQ(sfxEvents.size(), 1u);
    EXPECT_GE(log.count(engine::LogLevel::Error), 1);
    data->_PlayAudio("Beep", {0, 0, 0});
    ASSERT_EQ(sound->history().size(), 1u);
    EXPECT_EQ(sound->history()[0].clip, "first");
}

TEST_F(AudioTest, APlayerDestroyedAfterTheStartIsLoggedNotPlayed) {
    auto data = registry([&](const Handle<GameObject>& root) { player(root, "Tick3"); });
    engine.destroy(data->_Sounds.at("Tick3").player->gameObjectHandle());
    engine.frame();
    log.clear();
    data->_PlayAudio("Tick3", {0, 0, 0});
    EXPECT_TRUE(sound->history().empty());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

TEST(AudioWithoutSoundManager, TheSwitchIsStoredAndTheLackLogged) {
    engine::Log::setStderr(false);
    TempFolder temp;
    engine::Engine e;
    engine::LogCapture log;
    auto& prefs = e.emplaceService<engine::Preferences>(temp.path());
    auto data = GameObject::create("Sounds")->addComponent<_AudioData>();
    data->_SetMusicBool(false);
    EXPECT_EQ(prefs.getInt("MusicVolume", -1), 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no sound manager"));
    engine::Log::setStderr(true);
}

}  // namespace
}  // namespace tkbtest
