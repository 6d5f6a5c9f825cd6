#include "app/art/GameSounds.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace app::art {

using engine::AudioClip;
using engine::AudioClipRef;

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2 * std::numbers::pi;

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Float mix buffer, turned into a clip scaled to a given peak.
struct Mix {
    std::vector<double> s;
    explicit Mix(double seconds) : s(static_cast<std::size_t>(seconds * kRate)) {}

    // A bell-like strike: partials with their own decays, a few-millisecond attack.
    void bell(double start, double hz, double gain, double decay, double length) {
        struct Partial {
            double ratio, gain, decay;
        };
        static constexpr Partial partials[] = {{1, 1, 1}, {2, 0.35, 1.6}, {3, 0.12, 2.4}, {4.2, 0.05, 3.5}};
        for (const Partial& p : partials) voice(start, hz * p.ratio, gain * p.gain, decay * p.decay, length, 0.004);
    }

    // A decaying sine with a short linear attack and a tail that ends at zero.
    void voice(double start, double hz, double gain, double decay, double length, double attack) {
        if (hz * 2 >= kRate) return;
        const auto first = static_cast<std::size_t>(start * kRate);
        const auto n = static_cast<std::size_t>(length * kRate);
        for (std::size_t i = 0; i < n && first + i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double tail = std::min(1.0, (length - t) / 0.01);
            const double env = std::min(1.0, t / attack) * std::exp(-decay * t) * tail;
            s[first + i] += gain * env * std::sin(kTau * hz * t);
        }
    }

    AudioClipRef clip(const char* name, double peak) const {
        double top = 0;
        for (double v : s) top = std::max(top, std::fabs(v));
        const double scale = top > 0 ? peak / top : 0;
        std::vector<std::int16_t> out(s.size());
        for (std::size_t i = 0; i < s.size(); ++i)
            out[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i] * scale, -1.0, 1.0) * 32767));
        return std::make_shared<AudioClip>(name, std::move(out), kRate);
    }
};

// One note of the loop: start and length in beats.
struct Note {
    double beat, beats;
    int midi;
};

AudioClipRef makeMusic() {
    // 4/4 at 120 beats a minute, one chord a bar: I IV I V | vi IV V I, in C.
    constexpr double beat = 0.5;
    constexpr int bars = 8;
    constexpr double seconds = bars * 4 * beat;
    static constexpr int chords[bars][3] = {{48, 52, 55}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62},
                                            {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {48, 52, 55}};
    static constexpr Note melody[] = {
        {0, 2, 72},  {2, 1, 76},  {3, 1, 79},                // C E G
        {4, 2, 81},  {6, 1, 79},  {7, 1, 77},                // A G F
        {8, 2, 76},  {10, 1, 74}, {11, 1, 72},               // E D C
        {12, 4, 74},                                         // D
        {16, 2, 76}, {18, 1, 72}, {19, 1, 76},               // E C E
        {20, 2, 77}, {22, 1, 76}, {23, 1, 74},               // F E D
        {24, 2, 74}, {26, 1, 71}, {27, 1, 74},               // D B D
        {28, 3, 72},                                         // C, leaving a breath before the loop
    };
    std::vector<double> s(static_cast<std::size_t>(seconds * kRate));
    // Adds a soft voice: a slow attack, a gentle sag while held, a release after its length.
    auto add = [&](double start, double length, double hz, double gain, double brightness, double attack, double release,
                   double vibrato) {
        const auto first = static_cast<std::size_t>(start * kRate);
        const auto n = static_cast<std::size_t>((length + release) * kRate);
        double phase = 0;
        // Synthesised once at start-up, so the inner loop avoids most transcendental calls: the
        // sag decays by a constant factor, the partials come from identities.
        const double sagStep = std::exp(-3.0 / kRate);
        double sag = 1;
        const double stepS = std::sin(kTau * hz / kRate), stepC = std::cos(kTau * hz / kRate);
        double rs = stepS, rc = stepC;  // the first sample is one step in, as the phase sum was
        for (std::size_t i = 0; i < n && first + i < s.size(); ++i, sag *= sagStep) {
            const double t = static_cast<double>(i) / kRate;
            double env = std::min(1.0, t / attack) * (0.75 + 0.25 * sag);
            if (t > length) env *= 0.5 + 0.5 * std::cos(std::numbers::pi * (t - length) / release);
            double s1, c1;
            if (vibrato == 0) {
                // A steady pitch: rotate the phasor by a fixed angle instead of calling sin and cos.
                s1 = rs;
                c1 = rc;
                rs = s1 * stepC + c1 * stepS;
                rc = c1 * stepC - s1 * stepS;
            } else {
                phase += kTau * hz * (1 + vibrato * std::sin(kTau * 5 * t) * std::min(1.0, t / 0.4)) / kRate;
                s1 = std::sin(phase);
                c1 = std::cos(phase);
            }
            // Odd partials falling fast: between a sine and a triangle (sin 2x, sin 3x from sin x, cos x).
            const double v = s1 + brightness * (2 * s1 * c1 * 0.3 + s1 * (3 - 4 * s1 * s1) * 0.12);
            s[first + i] += gain * env * v;
        }
    };
    for (int b = 0; b < bars; ++b) {
        const double start = b * 4 * beat;
        const bool last = b == bars - 1;
        const double hold = last ? 4 * beat - 1.2 : 4 * beat;
        const double release = last ? 1.1 : 0.35;
        for (int k = 0; k < 3; ++k) add(start, hold, noteHz(chords[b][k]), 0.07, 0.4, 0.25, release, 0);
        add(start, hold, noteHz(chords[b][0] - 12), 0.11, 0.2, 0.08, release, 0);
    }
    for (const Note& n : melody) {
        const double length = n.beats * beat * 0.9;
        add(n.beat * beat, length, noteHz(n.midi), 0.16, 0.25, 0.04, std::min(0.4, seconds - n.beat * beat - length - 0.05),
            0.003);
    }
    // A little room: two feedback echoes mixed in quietly, as in a small chapel.
    std::vector<double> wet(s.size(), 0.0);
    for (const auto& [delay, feedback] : {std::pair{0.137, 0.42}, std::pair{0.211, 0.36}}) {
        const auto d = static_cast<std::size_t>(delay * kRate);
        std::vector<double> e(s.size(), 0.0);
        for (std::size_t i = d; i < s.size(); ++i) e[i] = s[i - d] + feedback * e[i - d];
        for (std::size_t i = 0; i < s.size(); ++i) wet[i] += e[i];
    }
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += 0.18 * wet[i];
    // Guard the loop point: the last and first few milliseconds ramp to silence.
    const auto edge = static_cast<std::size_t>(0.02 * kRate);
    for (std::size_t i = 0; i < edge; ++i) {
        const double g = static_cast<double>(i) / edge;
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
    double top = 0;
    for (double v : s) top = std::max(top, std::fabs(v));
    std::vector<std::int16_t> out(s.size());
    // Background music sits well under the effects.
    const double scale = top > 0 ? 0.3 / top : 0;
    for (std::size_t i = 0; i < s.size(); ++i) out[i] = static_cast<std::int16_t>(std::lround(s[i] * scale * 32767));
    return std::make_shared<AudioClip>("music", std::move(out), kRate);
}

}  // namespace

const AudioClipRef& GameSounds::starChime() {
    static const AudioClipRef clip = [] {
        Mix m(0.9);
        m.bell(0.0, noteHz(88), 0.8, 7, 0.5);   // E6
        m.bell(0.09, noteHz(95), 1.0, 5, 0.8);  // B6
        return m.clip("star_chime", 0.6);
    }();
    return clip;
}

const AudioClipRef& GameSounds::win() {
    static const AudioClipRef clip = [] {
        Mix m(1.6);
        const int notes[] = {72, 76, 79, 84, 88};  // C E G C E
        for (int i = 0; i < 5; ++i) {
            const bool last = i == 4;
            m.bell(i * 0.11, noteHz(notes[i]), last ? 1.0 : 0.7, last ? 2.5 : 4.5, last ? 1.6 - i * 0.11 : 0.9);
        }
        // A soft chord under the last note.
        for (int n : {60, 64, 67}) m.voice(0.44, noteHz(n), 0.18, 2.2, 1.1, 0.05);
        return m.clip("win", 0.65);
    }();
    return clip;
}

const AudioClipRef& GameSounds::tick() {
    static const AudioClipRef clip = [] {
        Mix m(0.06);
        m.voice(0, 1900, 0.6, 90, 0.06, 0.0008);
        m.voice(0, 3100, 0.25, 140, 0.05, 0.0008);
        return m.clip("tick", 0.3);
    }();
    return clip;
}

const AudioClipRef& GameSounds::tap() {
    static const AudioClipRef clip = [] {
        // A short pop falling in pitch, like a soft wooden key.
        Mix m(0.09);
        double phase = 0;
        for (std::size_t i = 0; i < m.s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double hz = 520 + 380 * std::exp(-t * 60);
            phase += kTau * hz / kRate;
            const double tail = std::min(1.0, (0.09 - t) / 0.01);
            m.s[i] = std::min(1.0, t / 0.002) * std::exp(-t * 45) * tail * (std::sin(phase) + 0.2 * std::sin(2 * phase));
        }
        return m.clip("tap", 0.45);
    }();
    return clip;
}

const std::shared_future<AudioClipRef>& GameSounds::musicLater() {
    static const std::shared_future<AudioClipRef> clip = std::async(std::launch::async, makeMusic).share();
    return clip;
}

const AudioClipRef& GameSounds::music() { return musicLater().get(); }

bool GameSounds::musicReady() {
    return musicLater().wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace app::art
