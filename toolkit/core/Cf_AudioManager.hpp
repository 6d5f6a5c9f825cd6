#pragma once
// The music and sound-effects switches in the preference store: 1 on, 0 off; a stored integer
// above 0 reads as on, a missing key as off. Touches no sound.
namespace toolkit {

class Cf_AudioManager {
public:
    static void _SetMusicBool(bool Active);  // "MusicVolume"
    static void _SetSFXBool(bool Active);    // "SFXVolume"
    static bool _GetMusicBool();
    static bool _GetSFXBool();
};

}  // namespace toolkit
