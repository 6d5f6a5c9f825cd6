#include "app/LoopingMusic.hpp"

#include "app/art/GameSounds.hpp"
#include "engine/audio/sound_manager.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "toolkit/core/_ImortalSystems.hpp"

namespace app {

using engine::GameObject;

void LoopingMusic::start() {
    if (playing_) return;
    // A later scene's copy of the systems object is on its way out: only the kept one plays.
    const auto& kept = toolkit::_ImortalSystems::_();
    GameObject* parent = gameObject().parent();
    if (!kept || !parent || &kept->gameObject() != parent) return;
    if (auto* sm = engine::SoundManager::find()) {
        sm->play(art::GameSounds::music(), engine::AudioTrack::Music, transform().position(), 0.35f, true);
        playing_ = true;
    }
}

}  // namespace app
