#pragma once
// The scene's sounds played by name: at its start it registers the first sound feedback of every
// feedback player on its object and on the active objects below it, under the player's object
// name, and reports the stored music and effects switches through two events. Per-scene
// singleton: callers reach it through _AudioData::_().
#include <map>
#include <string>

#include "engine/audio/feedback.hpp"
#include "engine/audio/feedback_player.hpp"
#include "engine/audio/sound_manager.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace toolkit {

class _AudioData : public _ResetedInstance<_AudioData> {
public:
    struct Sound {
        engine::Handle<engine::FeedbackPlayer> player;  // keeps the feedback's memory alive
        engine::SoundFeedback* feedback = nullptr;      // owned by player
    };

    // Filled once, at the start; later players are not registered. A second player with a name
    // already registered is logged and skipped, and registration goes on.
    std::map<std::string, Sound> _Sounds;
    engine::Event<bool> OnGetMusicToggle;
    engine::Event<bool> OnGetSFXToggle;

    // Stores the switch, then applies it to the sound manager's track (for the scene's toggles).
    void _SetMusicBool(bool Active);
    void _SetSFXBool(bool Active);
    // Music or effects track: on unmutes it at volume 1, off mutes it at volume 0.0001. Any
    // other track: nothing.
    void _ActiveSoundType(bool Active, engine::AudioTrack AudioType);

    // At the main camera's position (none: logged, nothing played), or at the given one, with
    // intensity 1. A name not registered logs "Nome do audio não encontrado".
    void _PlayAudio(const std::string& AudioGOName);
    void _PlayAudio(const std::string& audioGOName, engine::Vec3 position);
    void _StopAudio(const std::string& audioGOName);
    void _StopAudio(const std::string& audioGOName, engine::Vec3 Position);

    void start() override;

private:
    // The registered feedback, or null (logged) when the name is unknown or its player is gone.
    engine::SoundFeedback* find(const std::string& name) const;
};

}  // namespace toolkit
