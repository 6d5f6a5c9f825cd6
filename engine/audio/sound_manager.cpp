/*
 * Plays clips on mixer channels and logs play and stop requests in history_. channels_ mirrors the
 * mixer's channels by index: play fills a slot, and stop, stopAll or the release at frame end
 * empties it. Track changes reach sounds already playing through applyVolumes, which reads the
 * volume kept in each slot.
 */
#include "engine/audio/sound_manager.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/log.hpp"

namespace engine {

SoundManager::SoundManager(bool openDevice) {
    if (!openDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("no audio: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::warning(std::string("no audio device: ") + Mix_GetError());
        // deviceOpen_ stays false on this path, so the destructor will do nothing and the
        // subsystem has to be closed here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    // The device may open with other values than those asked for; play hands the real rate and
    // channel count to the clip for its chunk.
    Mix_QuerySpec(&deviceRate_, &format, &deviceChannels_);
    Mix_AllocateChannels(16);
    channels_.resize(16);
    deviceOpen_ = true;
}

SoundManager::~SoundManager() {
    if (!deviceOpen_) return;
    // Halting comes first, so no chunk is still being mixed when its clip is released.
    Mix_HaltChannel(-1);
    channels_.clear();  // the clips' chunks go while the mixer is still open
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundManager* SoundManager::find() { return Engine::exists() ? Engine::current().findService<SoundManager>() : nullptr; }

float SoundManager::effectiveVolume(AudioTrack t) const {
    const Track& master = state(AudioTrack::Master);
    const Track& tr = state(t);
    if (master.muted || tr.muted) return 0;
    // Master at 0.5 and Music at 0.4 give 0.2 for Music. Master itself gives 0.5, as its volume
    // must not count twice.
    return master.volume * (t == AudioTrack::Master ? 1 : tr.volume);
}

void SoundManager::muteTrack(AudioTrack t) {
    state(t).muted = true;
    applyVolumes();
}

void SoundManager::unmuteTrack(AudioTrack t) {
    state(t).muted = false;
    applyVolumes();
}

void SoundManager::setTrackVolume(AudioTrack t, float v) {
    state(t).volume = std::clamp(v, 0.0f, 1.0f);
    applyVolumes();
}

void SoundManager::releaseFinished() {
    if (!deviceOpen_) return;
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].clip && !Mix_Playing(static_cast<int>(i))) channels_[i].clip.reset();
}

void SoundManager::frameEnd() { releaseFinished(); }

void SoundManager::applyVolumes() {
    if (!deviceOpen_) return;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (!channels_[i].clip || !Mix_Playing(static_cast<int>(i))) continue;
        // Starts from the volume given to play, not from the channel's present one, so muting and
        // unmuting loses nothing. A clip played at 0.5 on a track now at 0.4 gets 0.2 of 128, cut
        // to 25.
        float v = channels_[i].volume * effectiveVolume(channels_[i].track);
        Mix_Volume(static_cast<int>(i), static_cast<int>(v * MIX_MAX_VOLUME));
    }
}

int SoundManager::play(const AudioClipRef& clip, AudioTrack track, Vec3 position, float volume, bool loop) {
    if (!clip) {
        Log::warning("play: no clip set");
        return -1;
    }
    float eff = effectiveVolume(track);
    // Recorded before the device is looked at. audible depends on the volumes alone, so it can be
    // true even when no channel is free.
    history_.push_back({clip->name(), track, position, volume, eff > 0 && volume > 0});
    // A muted track still plays, silently: unmuting it (or raising its volume) makes what is
    // playing there heard, as a looping music started while muted.
    if (!deviceOpen_) return -1;
    Mix_Chunk* chunk = clip->chunk(deviceRate_, deviceChannels_);
    if (!chunk) return -1;
    // The volume goes on a free channel before it starts, so no buffer is mixed at the last one's.
    int ch = Mix_GroupAvailable(-1);
    // With all channels busy the new sound is dropped; none that is playing gets cut off.
    if (ch < 0) return -1;
    Mix_Volume(ch, static_cast<int>(std::clamp(volume * eff, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    ch = Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
    if (ch < 0) return -1;
    if (static_cast<std::size_t>(ch) >= channels_.size()) channels_.resize(static_cast<std::size_t>(ch) + 1);
    // The slot may still hold a clip that finished since the last frame end; this assignment lets
    // go of it.
    channels_[static_cast<std::size_t>(ch)] = {clip, track, volume};
    return ch;
}

void SoundManager::stop(const AudioClipRef& clip, AudioTrack track, Vec3 position) {
    if (!clip) return;
    history_.push_back({clip->name(), track, position, 0, false, true});
    if (!deviceOpen_) return;
    // One clip may be playing on several channels, and all of them are halted. The track and
    // position go only into the record.
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].clip == clip) {
            Mix_HaltChannel(static_cast<int>(i));
            channels_[i].clip.reset();
        }
}

void SoundManager::stopAll() {
    if (deviceOpen_) Mix_HaltChannel(-1);
    for (auto& c : channels_) c.clip.reset();
}

}  // namespace engine
