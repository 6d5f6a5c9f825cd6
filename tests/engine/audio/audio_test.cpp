/*
 * Runs the engine's sound manager and countdown component frame by frame and checks what they
 * report. The first fixture passes false when it creates the manager, so plays are judged by the
 * recorded history. The second passes true and asks SDL_mixer directly about the channel numbers
 * that play() returns. Both put the manager into an engine owned by the fixture, which has to
 * exist before any sound is played. Countdowns advance with engine time, so their results follow
 * from the number of frames, the frame time and the time scale.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <thread>

#include "engine/audio/countdown.hpp"
#include "engine/audio/feedback_player.hpp"
#include "engine/audio/sound_manager.hpp"
#include "engine/core/engine.hpp"

using namespace engine;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        sound = &engine.emplaceService<SoundManager>(false);
        // A quarter second is exact in binary, so four frames make exactly one second and the
        // labels below don't suffer from rounding.
        engine.setFrameTime(0.25f);
    }
    void TearDown() override { Log::setStderr(true); }
    Engine engine;
    SoundManager* sound = nullptr;
};

TEST_F(AudioTest, HeadlessPlaysAreRecordedWithTrackMute) {
    auto go = GameObject::create("Star");
    auto player = go->addComponent<FeedbackPlayer>();
    auto clip = AudioClip::tone("ding", {880}, 0.2f);
    player->addFeedback<SoundFeedback>(clip, AudioTrack::Sfx, 0.5f);
    player->playFeedbacks({1, 2, 0}, 1);
    // Muting falls between the two plays. Both are still recorded, and the audible flag keeps the
    // state at the time of each play: true for entry 0, false for entry 1.
    sound->muteTrack(AudioTrack::Sfx);
    player->playFeedbacks({0, 0, 0}, 1);
    ASSERT_EQ(sound->history().size(), 2u);
    EXPECT_EQ(sound->history()[0].clip, "ding");
    EXPECT_TRUE(sound->history()[0].audible);
    EXPECT_EQ(sound->history()[0].position, (Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(sound->history()[0].volume, 0.5f);
    EXPECT_FALSE(sound->history()[1].audible);
    EXPECT_FALSE(sound->isMuted(AudioTrack::Music));
    EXPECT_NE(player->firstFeedback<SoundFeedback>(), nullptr);
}

// At 0.25 s a frame, 4 frames take 2 down to 1 ("00:01"). 12 frames are 3 s, past the end, so the
// label holds at "00:00" and the end event fires once, or not at all when endless. A time scale of
// 0 leaves "00:02" standing.
TEST_F(AudioTest, CountdownTable) {
    struct Case {
        float from, to;
        Countdown::Direction dir;
        bool endless;
        float timeScale;
        int frames;
        int ends;
        std::string label;
    };
    const Case cases[] = {
        {2, 0, Countdown::Direction::CountDown, false, 1, 4, 0, "00:01"},
        {2, 0, Countdown::Direction::CountDown, false, 1, 12, 1, "00:00"},
        {2, 0, Countdown::Direction::CountDown, true, 1, 12, 0, "00:00"},
        {2, 0, Countdown::Direction::CountDown, false, 0, 12, 0, "00:02"},
        {0, 65, Countdown::Direction::CountUp, false, 1, 8, 0, "00:02"},
    };
    for (auto& c : cases) {
        auto go = GameObject::create("cd");
        auto cd = go->addComponent<Countdown>();
        cd->countdownFrom = c.from;
        cd->countdownTo = c.to;
        cd->direction = c.dir;
        cd->endless = c.endless;
        std::string label;
        int ends = 0;
        cd->labelWriter = [&](const std::string& s) { label = s; };
        cd->onCountdownEnd.addListener([&] { ++ends; });
        engine.time().timeScale = c.timeScale;
        engine.runFrames(c.frames);
        // Restored before the checks, so that a paused case can't slow the frames that follow.
        engine.time().timeScale = 1;
        EXPECT_EQ(ends, c.ends) << c.from << "->" << c.to << " endless " << c.endless;
        EXPECT_EQ(label, c.label) << c.from << "->" << c.to << " frames " << c.frames;
        // The callbacks hold references to this iteration's label and ends. Destruction waits for
        // a frame, so one is run before those variables go away.
        destroy(go);
        engine.frame();
    }
}

TEST_F(AudioTest, CountdownStopReverseReset) {
    auto go = GameObject::create("cd");
    auto cd = go->addComponent<Countdown>();
    cd->countdownFrom = 10;
    std::string label;
    cd->labelWriter = [&](const std::string& s) { label = s; };
    engine.runFrames(4);
    EXPECT_TRUE(cd->isRunning());
    // What the level does once its time is over: count up from 0 and stand still.
    cd->endless = true;
    cd->reverseDirection();
    cd->countdownFrom = 0;
    cd->countdownTo = 999;
    // Stopping comes before the reset, so the counter returns to its new start of 0 and stays
    // there for four frames. Only startCountdown() sets it moving, and 8 frames of 0.25 s then
    // give "00:02".
    cd->stopCountdown();
    cd->resetCountdown();
    engine.runFrames(4);
    EXPECT_FALSE(cd->isRunning());
    EXPECT_EQ(label, "00:00");
    cd->startCountdown();
    engine.runFrames(8);
    EXPECT_EQ(label, "00:02");
}

// With SDL's silent "dummy" driver the mixer really plays, so its channels can be watched.
class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        // Set before the manager is created, because SDL reads the driver name when audio is
        // initialised. The last argument overwrites a value already in the environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        sound = &engine.emplaceService<SoundManager>(true);
        if (!sound->deviceOpen()) GTEST_SKIP() << "no dummy audio driver";
    }
    void TearDown() override { Log::setStderr(true); }
    // Polls for at most 200 rounds of 10 ms, about two seconds, so a channel that keeps playing
    // fails the test instead of hanging it.
    static bool waitUntilSilent(int channel) {
        for (int i = 0; i < 200 && Mix_Playing(channel); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !Mix_Playing(channel);
    }
    Engine engine;
    SoundManager* sound = nullptr;
};

TEST_F(AudioDeviceTest, ClipDroppedByItsCallerPlaysOnAndIsReleasedWhenDone) {
    // A weak pointer watches the clip without keeping it alive, so expired() tells whether the
    // manager still holds it.
    std::weak_ptr<AudioClip> watch;
    int ch;
    {
        auto clip = AudioClip::tone("chime", {660}, 0.1f);
        watch = clip;
        ch = sound->play(clip, AudioTrack::Sfx, {}, 1);
    }  // a one-shot sound: the caller keeps no reference
    // A negative channel has to stop the test here, since SDL_mixer takes -1 to mean all channels.
    ASSERT_GE(ch, 0);
    EXPECT_TRUE(Mix_Playing(ch));
    EXPECT_FALSE(watch.expired());
    ASSERT_TRUE(waitUntilSilent(ch));
    // The mixer being silent is not taken as enough: the manager gets one frame to drop its
    // reference before expiry is checked.
    engine.frame();
    EXPECT_TRUE(watch.expired());
}

TEST_F(AudioDeviceTest, StopAndTrackVolumeReachTheChannelsPlayingAClip) {
    auto loop = AudioClip::tone("hum", {220}, 0.5f);
    auto other = AudioClip::tone("tick", {1000}, 0.5f);
    int a = sound->play(loop, AudioTrack::Music, {}, 1, true);
    int b = sound->play(other, AudioTrack::Sfx, {}, 0.5f, true);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    sound->muteTrack(AudioTrack::Music);
    // A volume of -1 queries the channel without changing it. Muting music gives 0 there, while
    // the effect keeps its own 0.5 of the maximum.
    EXPECT_EQ(Mix_Volume(a, -1), 0);
    EXPECT_EQ(Mix_Volume(b, -1), MIX_MAX_VOLUME / 2);
    sound->stop(loop, AudioTrack::Music, {});
    EXPECT_FALSE(Mix_Playing(a));
    EXPECT_TRUE(Mix_Playing(b));
    EXPECT_EQ(loop.use_count(), 1);  // a stopped channel lets go of its clip
    sound->stopAll();
    EXPECT_FALSE(Mix_Playing(b));
    EXPECT_EQ(other.use_count(), 1);
}

TEST_F(AudioDeviceTest, MusicStartedOnAMutedTrackSoundsOnceUnmuted) {
    // The saved setting mutes the music before the looping music starts; the player turns it on later.
    auto music = AudioClip::tone("music", {330}, 0.5f);
    sound->muteTrack(AudioTrack::Music);
    // The play is accepted on a muted track and gets a real channel at volume 0. Unmuting can then
    // raise that same channel to half volume without starting the clip again.
    int ch = sound->play(music, AudioTrack::Music, {}, 0.5f, true);
    ASSERT_GE(ch, 0);
    EXPECT_EQ(Mix_Volume(ch, -1), 0);
    EXPECT_FALSE(sound->history().back().audible);
    sound->unmuteTrack(AudioTrack::Music);
    EXPECT_TRUE(Mix_Playing(ch));
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
}

}  // namespace
