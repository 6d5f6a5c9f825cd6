#include "engine/audio/audio_clip.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/core/log.hpp"
#include "engine/services/safe_file.hpp"

namespace engine {
namespace {

// Far above any sound a game of this size would pack; a larger file is refused unread.
constexpr std::uintmax_t kMaxSoundBytes = std::uintmax_t{256} << 20;

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}

AudioClip::~AudioClip() {
    // Frees only the chunk's header; a chunk from Mix_QuickLoad_RAW does not own its samples,
    // which belong to converted_.
    if (chunk_) Mix_FreeChunk(chunk_);
}

Mix_Chunk* AudioClip::chunk(int deviceRate, int deviceChannels) const {
    // Once a chunk exists it is returned whatever the arguments are.
    if (chunk_) return chunk_;
    if (samples_.empty() || deviceRate <= 0 || deviceChannels <= 0) return nullptr;
    // Resample (nearest) and spread over the device's channels; clips are short.
    std::size_t frames = static_cast<std::size_t>(static_cast<double>(samples_.size()) * deviceRate / sampleRate_);
    std::vector<std::int16_t> out(frames * static_cast<std::size_t>(deviceChannels));
    for (std::size_t i = 0; i < frames; ++i) {
        // Going from 22050 to 44100 Hz, output frame 5 maps to 2.5 and takes sample 2. The min
        // keeps rounding from reading past the last sample.
        std::size_t src = std::min(samples_.size() - 1, static_cast<std::size_t>(static_cast<double>(i) * sampleRate_ / deviceRate));
        for (int c = 0; c < deviceChannels; ++c) out[i * static_cast<std::size_t>(deviceChannels) + static_cast<std::size_t>(c)] = samples_[src];
    }
    converted_.resize(out.size() * sizeof(std::int16_t));
    std::memcpy(converted_.data(), out.data(), converted_.size());
    // The chunk points into converted_ without copying, so that buffer must not be resized or
    // freed while the chunk is in use.
    chunk_ = Mix_QuickLoad_RAW(converted_.data(), static_cast<Uint32>(converted_.size()));
    return chunk_;
}

// Sums equally loud sine waves under an exponential decay. Zero or negative seconds give an empty
// clip, for which chunk() returns null.
std::shared_ptr<AudioClip> AudioClip::tone(std::string name, std::vector<float> frequencies, float seconds, float decay,
                                           int sampleRate) {
    std::size_t n = static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
    std::vector<std::int16_t> s(n);
    // Scales the sum to at most half of full range: two frequencies get 0.25 each.
    float norm = frequencies.empty() ? 0 : 0.5f / static_cast<float>(frequencies.size());
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        float env = std::exp(-decay * t) * std::min(1.0f, t * 200.0f);  // 5 ms attack avoids a click
        float v = 0;
        for (float f : frequencies) v += std::sin(2 * std::numbers::pi_v<float> * f * t);
        s[i] = static_cast<std::int16_t>(std::clamp(v * norm * env, -1.0f, 1.0f) * 32767.0f);
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(s), sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::loadWav(const std::string& name, const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    std::vector<uint8_t> file;
    std::string why;
    if (safe_file::read(path, kMaxSoundBytes, file, why) != safe_file::ReadStatus::Read) {
        Log::error("could not read sound " + path + ": " + why);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
        Log::error("could not read sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Uint8, void (*)(Uint8*)> owned(buf, [](Uint8* p) { SDL_FreeWAV(p); });
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, spec.freq) < 0) {
        Log::error("unsupported sound format: " + path);
        return nullptr;
    }
    std::vector<Uint8> data(static_cast<std::size_t>(len) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(data.data(), buf, len);
    cvt.buf = data.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::error("could not convert sound " + path);
        return nullptr;
    }
    std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : len;
    std::vector<std::int16_t> samples(bytes / 2);
    std::memcpy(samples.data(), data.data(), samples.size() * 2);
    return std::make_shared<AudioClip>(name, std::move(samples), spec.freq);
}

}  // namespace engine
