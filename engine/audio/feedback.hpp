#pragma once
// Feedback: one effect of a FeedbackPlayer (a sound, a flash...), played at a position with an
// intensity. SoundFeedback plays one clip on one track of the SoundManager.
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/sound_manager.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Feedback {
public:
    virtual ~Feedback() = default;
    virtual void play(Vec3 position, float intensity) = 0;
    virtual void stop(Vec3 position, float intensity) = 0;
    std::string label;
    bool active = true;
};

class SoundFeedback : public Feedback {
public:
    SoundFeedback() = default;
    SoundFeedback(AudioClipRef c, AudioTrack t, float v = 1) : clip(std::move(c)), track(t), volume(v) {}
    void play(Vec3 position, float intensity) override;
    void stop(Vec3 position, float intensity) override;

    AudioClipRef clip;
    AudioTrack track = AudioTrack::Sfx;
    float volume = 1;
    bool loop = false;
};

}  // namespace engine
