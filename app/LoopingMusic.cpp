#include "app/LoopingMusic.hpp"

#include "app/art/GameSounds.hpp"
#include "engine/audio/sound_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "toolkit/core/_ImortalSystems.hpp"

namespace app {

using engine::GameObject;

namespace {
constexpr float kReadyCheck = 0.05f;  // real seconds between looks at the synthesis
}

bool LoopingMusic::keptCopy() const {
    // A later scene's copy of the systems object is on its way out: only the kept one plays.
    const auto& kept = toolkit::_ImortalSystems::_();
    GameObject* parent = gameObject().parent();
    return kept && parent && &kept->gameObject() == parent;
}

void LoopingMusic::start() {
    if (playing_ || !keptCopy() || !engine::SoundManager::find()) return;
    art::GameSounds::musicLater();  // under way from here on
    waiting_ = true;
    update();
}

void LoopingMusic::update() {
    if (!waiting_) return;
    if (!art::GameSounds::musicReady()) {
        engine::Engine::current().requestFrameIn(kReadyCheck, /*scaled=*/false);
        return;
    }
    waiting_ = false;
    play();
}

void LoopingMusic::play() {
    if (auto* sm = engine::SoundManager::find()) {
        sm->play(art::GameSounds::music(), engine::AudioTrack::Music, transform().position(), 0.35f, true);
        playing_ = true;
    }
}

}  // namespace app
