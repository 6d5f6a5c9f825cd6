/*
 * Keeps two on/off switches as integers in the preference store. Both go through the same pair of
 * helpers, so they share one rule for writing and reading. Without a store, a write is dropped and
 * a read gives off.
 */
#include "toolkit/core/Cf_AudioManager.hpp"

#include <string>

#include "engine/services/preferences.hpp"
#include "toolkit/core/_CorePath.hpp"
#include "toolkit/core/_PPrefsExt.hpp"

namespace toolkit {

namespace {

void store(const std::string& key, bool on) {
    if (engine::Preferences* prefs = _PPrefsExt::_Store("Cf_AudioManager")) prefs->setInt(key, on ? 1 : 0);
}

// A stored 2 reads as on, a stored -1 as off.
bool read(const std::string& key) {
    const engine::Preferences* prefs = _PPrefsExt::_Store("Cf_AudioManager");
    return prefs && prefs->getInt(key, 0) > 0;
}

}  // namespace

void Cf_AudioManager::_SetMusicBool(bool Active) { store(_CorePath::_DataPPrefsMusic(), Active); }
void Cf_AudioManager::_SetSFXBool(bool Active) { store(_CorePath::_DataPPrefsSFX(), Active); }
bool Cf_AudioManager::_GetMusicBool() { return read(_CorePath::_DataPPrefsMusic()); }
bool Cf_AudioManager::_GetSFXBool() { return read(_CorePath::_DataPPrefsSFX()); }

}  // namespace toolkit
