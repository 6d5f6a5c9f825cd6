#include "toolkit/core/_CorePath.hpp"

namespace toolkit {

// Function-local statics: safe to read from other translation units' static initialisers.
const std::string& _CorePath::_DataSaveCharacter() {
    static const std::string value = "SaveChar";
    return value;
}

const std::string& _CorePath::_DataPPrefsMusic() {
    static const std::string value = "MusicVolume";
    return value;
}

const std::string& _CorePath::_DataPPrefsSFX() {
    static const std::string value = "SFXVolume";
    return value;
}

}  // namespace toolkit
