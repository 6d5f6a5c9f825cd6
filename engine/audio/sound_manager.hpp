#pragma once
// SoundManager: the music and effects tracks (mute, volume) and the playing of clips on them.
// With no audio device (headless runs, tests, a machine without sound) nothing is opened and
// every play is only recorded, so tests can see what would have sounded.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/math.hpp"

namespace engine {

enum class AudioTrack { Master, Music, Sfx, UI, Other };

struct PlayRecord {
    std::string clip;
    AudioTrack track;
    Vec3 position;
    float volume;  // clip volume times intensity, before the track's volume
    bool audible;  // false when the track was muted
    bool stop = false;  // a stop request rather than a play
};

class SoundManager : public System {
public:
    // openDevice false: never touch the audio device (headless).
    explicit SoundManager(bool openDevice);
    ~SoundManager() override;

    void muteTrack(AudioTrack t);
    void unmuteTrack(AudioTrack t);
    bool isMuted(AudioTrack t) const { return state(t).muted; }
    void setTrackVolume(AudioTrack t, float v);
    float trackVolume(AudioTrack t) const { return state(t).volume; }

    // Returns a channel id, or -1 when nothing plays (no device, no free channel); recorded all
    // the same. On a muted track the clip plays silently and is heard once the track is unmuted.
    int play(const AudioClipRef& clip, AudioTrack track, Vec3 position, float volume, bool loop = false);
    void stop(const AudioClipRef& clip, AudioTrack track, Vec3 position);
    void stopAll();

    const std::vector<PlayRecord>& history() const { return history_; }
    void clearHistory() { history_.clear(); }
    bool deviceOpen() const { return deviceOpen_; }

    static SoundManager* find();

    // Lets go of the clips of channels that have finished.
    void frameEnd() override;

private:
    struct Track {
        bool muted = false;
        float volume = 1;
    };
    Track& state(AudioTrack t) { return tracks_[static_cast<std::size_t>(t)]; }
    const Track& state(AudioTrack t) const { return tracks_[static_cast<std::size_t>(t)]; }
    float effectiveVolume(AudioTrack t) const;
    void applyVolumes();
    void releaseFinished();

    std::array<Track, 5> tracks_{};
    std::vector<PlayRecord> history_;
    struct Channel {
        AudioClipRef clip;  // held while its chunk may be playing: freeing the clip frees the chunk
        AudioTrack track = AudioTrack::Sfx;
        float volume = 1;
    };
    std::vector<Channel> channels_;
    bool deviceOpen_ = false;
    int deviceRate_ = 0;
    int deviceChannels_ = 0;
};

}  // namespace engine
