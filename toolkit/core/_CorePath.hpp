#pragma once
// The toolkit's key constants: the player record's file name and the two sound switches'
// preference keys.
#include <string>

namespace toolkit {

class _CorePath {
public:
    static const std::string& _DataSaveCharacter();  // "SaveChar"
    static const std::string& _DataPPrefsMusic();    // "MusicVolume"
    static const std::string& _DataPPrefsSFX();      // "SFXVolume"
};

}  // namespace toolkit
