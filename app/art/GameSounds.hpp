#pragma once
// GameSounds: the game's sound effects and its background loop, synthesised once per process
// (mono 16-bit). The loop takes a while to make: musicLater() makes it on a thread of its own,
// so the first frame need not wait for it.
#include <future>

#include "engine/audio/audio_clip.hpp"

namespace app::art {

class GameSounds {
public:
    static const engine::AudioClipRef& starChime();  // a word found: bright two-note chime
    static const engine::AudioClipRef& win();        // puzzle solved: rising arpeggio
    static const engine::AudioClipRef& tick();       // soft click, e.g. the clock
    static const engine::AudioClipRef& tap();        // button tap
    // Quiet hymn-like loop at 22050 Hz; starts and ends at silence so it loops without a click.
    static const engine::AudioClipRef& music();  // waits for musicLater()
    static const std::shared_future<engine::AudioClipRef>& musicLater();  // starts it on first call
    static bool musicReady();  // musicLater() has finished
};

}  // namespace app::art
