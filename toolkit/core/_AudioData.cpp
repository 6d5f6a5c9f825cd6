/*
 * Plays and stops sounds by name and switches the music and effects tracks. The name table is
 * filled at the start, and each play or stop looks its sound up there. Calls without a position
 * take the main camera's first and give up before the lookup if there is none. A switch goes to
 * Cf_AudioManager before the sound manager, so it is passed on even when no sound manager is
 * found.
 */
#include "toolkit/core/_AudioData.hpp"

#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "toolkit/core/Cf_AudioManager.hpp"
#include "toolkit/core/_Component.hpp"
#include "toolkit/core/_Func.hpp"
#include "toolkit/core/_IDictionary.hpp"

namespace toolkit {

namespace {

constexpr float kOffVolume = 0.0001f;

// Leaves out unchanged when it returns false, so callers must test the result before using the
// position.
bool cameraPosition(engine::Vec3& out) {
    auto cam = _Func::CameraMain();
    if (!cam) {
        engine::Log::error("_AudioData: there is no main camera to play at");
        return false;
    }
    out = cam->transform().position();
    return true;
}

}  // namespace

void _AudioData::start() {
    _Component::_ForEachChildDo<engine::FeedbackPlayer>(*this, [this](const engine::Handle<engine::FeedbackPlayer>& p) {
        // A player without a sound feedback is skipped silently, and asking for its name later
        // counts as unknown.
        if (auto* sound = p->firstFeedback<engine::SoundFeedback>())
            _IDictionary::_AddNotNull(_Sounds, p->gameObject().name(), Sound{p, sound});
    });
    // Sent after registration, so a handler can already play a sound by name. The tracks
    // themselves are not touched here.
    OnGetMusicToggle.invoke(Cf_AudioManager::_GetMusicBool());
    OnGetSFXToggle.invoke(Cf_AudioManager::_GetSFXBool());
}

void _AudioData::_SetMusicBool(bool Active) {
    Cf_AudioManager::_SetMusicBool(Active);
    _ActiveSoundType(Active, engine::AudioTrack::Music);
}

void _AudioData::_SetSFXBool(bool Active) {
    Cf_AudioManager::_SetSFXBool(Active);
    _ActiveSoundType(Active, engine::AudioTrack::Sfx);
}

void _AudioData::_ActiveSoundType(bool Active, engine::AudioTrack AudioType) {
    if (AudioType != engine::AudioTrack::Music && AudioType != engine::AudioTrack::Sfx) return;
    engine::SoundManager* sound = engine::SoundManager::find();
    if (!sound) {
        engine::Log::error("_AudioData: there is no sound manager");
        return;
    }
    if (Active) {
        sound->unmuteTrack(AudioType);
        sound->setTrackVolume(AudioType, 1);
    } else {
        sound->muteTrack(AudioType);
        sound->setTrackVolume(AudioType, kOffVolume);
    }
}

engine::SoundFeedback* _AudioData::find(const std::string& name) const {
    auto it = _Sounds.find(name);
    if (it == _Sounds.end() || !it->second.feedback) {
        engine::Log::info("Nome do audio não encontrado");
        return nullptr;
    }
    // The feedback is a raw pointer owned by the player, so it may be handed out only while the
    // player's handle still holds.
    if (!it->second.player) {
        engine::Log::error("_AudioData: the player of the sound \"" + name + "\" has been destroyed");
        return nullptr;
    }
    return it->second.feedback;
}

void _AudioData::_PlayAudio(const std::string& AudioGOName) {
    engine::Vec3 at;
    if (cameraPosition(at)) _PlayAudio(AudioGOName, at);
}

void _AudioData::_PlayAudio(const std::string& audioGOName, engine::Vec3 position) {
    // find() has already logged why a sound is unavailable, so null is simply skipped.
    if (auto* sound = find(audioGOName)) sound->play(position, 1);
}

void _AudioData::_StopAudio(const std::string& audioGOName) {
    engine::Vec3 at;
    if (cameraPosition(at)) _StopAudio(audioGOName, at);
}

void _AudioData::_StopAudio(const std::string& audioGOName, engine::Vec3 Position) {
    if (auto* sound = find(audioGOName)) sound->stop(Position, 1);
}

}  // namespace toolkit
