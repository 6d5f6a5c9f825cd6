#pragma once
// AudioClip: a sound in memory (16-bit PCM), loaded from assets or made by our tone generator.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    float length() const { return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / sampleRate_ : 0; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }

    // Mixer chunk made on first use when an audio device is open (mono 16-bit at the device rate).
    Mix_Chunk* chunk(int deviceRate, int deviceChannels) const;

    // Tone generator: a sum of sine partials with an exponential decay, for chimes and ticks.
    static std::shared_ptr<AudioClip> tone(std::string name, std::vector<float> frequencies, float seconds,
                                           float decay = 6.0f, int sampleRate = 22050);
    // A WAV file through SDL; null with a logged error when it cannot be read.
    static std::shared_ptr<AudioClip> loadWav(const std::string& name, const std::string& path);

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int sampleRate_;
    mutable std::vector<std::uint8_t> converted_;
    mutable Mix_Chunk* chunk_ = nullptr;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

}  // namespace engine
