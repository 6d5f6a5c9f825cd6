/*
 * Measures the game's sounds from their samples, without playing them. measure() reduces a clip to
 * peak, clipped count and loudness. The effects are then held to limits on length and level, and
 * the music to limits that let it loop unnoticed and stay below the effects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/art/GameSounds.hpp"

using app::art::GameSounds;
using engine::AudioClipRef;

namespace {

struct Stats {
    int peak = 0;
    int clipped = 0;
    double rms = 0;
};

// Peak and clipped count are in raw sample units, while rms is divided by 32768 to lie between 0
// and 1. An empty clip gives 0 for all three.
Stats measure(const std::vector<std::int16_t>& s) {
    Stats st;
    double sum = 0;
    for (std::int16_t v : s) {
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
        st.peak = std::max(st.peak, std::abs(int(v)));
        st.clipped += v >= 32767 || v <= -32767;
        sum += double(v) * v;
    }
    st.rms = s.empty() ? 0 : std::sqrt(sum / double(s.size())) / 32768.0;
    return st;
}

TEST(GameSounds, EffectsAreShortAudibleUnclippedAndStartAndEndSilent) {
    const struct {
        const char* name;
        const AudioClipRef& clip;
        float maxSeconds;
    } effects[] = {{"chime", GameSounds::starChime(), 1.5f},
                   {"win", GameSounds::win(), 3},
                   {"tick", GameSounds::tick(), 0.2f},
                   {"tap", GameSounds::tap(), 0.3f}};
    for (const auto& e : effects) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(e.clip);
        const auto& s = e.clip->samples();
        ASSERT_FALSE(s.empty());
        EXPECT_GT(e.clip->sampleRate(), 0);
        EXPECT_LE(e.clip->length(), e.maxSeconds);
        const Stats st = measure(s);
        // Up to three samples may touch full scale, so a single crest does not fail the clip.
        EXPECT_LE(st.clipped, 3);
        EXPECT_GT(st.peak, 32768 / 10) << "too quiet to hear";
        // A jump from or to silence is an audible click.
        EXPECT_LT(std::abs(int(s.front())), 600);
        EXPECT_LT(std::abs(int(s.back())), 600);
    }
}

TEST(GameSounds, MusicIsAQuietSeamlessLoop) {
    const AudioClipRef& clip = GameSounds::music();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_GE(clip->length(), 8);
    // The extra hundredth leaves room for rounding in a loop of 16 seconds.
    EXPECT_LE(clip->length(), 16.01f);
    const auto& s = clip->samples();
    const Stats st = measure(s);
    EXPECT_EQ(st.clipped, 0);
    EXPECT_LT(st.peak, 32768 / 2) << "music should sit under the effects";
    EXPECT_GT(st.rms, 0.02);
    // Around the loop point the wave stays near zero and moves little from sample to sample.
    const std::size_t n = s.size(), window = 32;
    int seam = 0;
    // Looks at the first and last 32 samples together. With both ends below 330, about 1 percent
    // of full scale, the step across the loop point stays below 660.
    for (std::size_t i = 0; i < window; ++i) seam = std::max({seam, std::abs(int(s[i])), std::abs(int(s[n - 1 - i]))});
    EXPECT_LT(seam, 330);
    // No long silences inside: every second has sound in it.
    for (std::size_t start = 0; start + 22050 <= n; start += 22050) {
        const Stats sec = measure({s.begin() + std::ptrdiff_t(start), s.begin() + std::ptrdiff_t(start + 22050)});
        EXPECT_GT(sec.rms, 0.005) << "silent second at " << start / 22050;
    }
}

}  // namespace
