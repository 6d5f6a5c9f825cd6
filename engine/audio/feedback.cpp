/*
 * Passes a clip to the SoundManager at volume times intensity; active gates only play, so a sound
 * already started can still be stopped after the feedback is switched off.
 */
#include "engine/audio/feedback.hpp"

#include "engine/core/log.hpp"

namespace engine {

void SoundFeedback::play(Vec3 position, float intensity) {
    if (!active) return;
    if (auto* sm = SoundManager::find())
        sm->play(clip, track, position, volume * intensity, loop);
}

void SoundFeedback::stop(Vec3 position, float) {
    if (auto* sm = SoundManager::find()) sm->stop(clip, track, position);
}

}  // namespace engine
