/*
 * Reads an integer preference and seeds it on first use, with the store looked up anew on each
 * call.
 */
#include "toolkit/core/_PPrefsExt.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/services/preferences.hpp"

namespace toolkit {

engine::Preferences* _PPrefsExt::_Store(const char* user) {
    engine::Preferences* prefs =
        engine::Engine::exists() ? engine::Engine::current().findService<engine::Preferences>() : nullptr;
    if (!prefs) engine::Log::error(std::string(user) + ": there is no preference store");
    return prefs;
}

int _PPrefsExt::_HasntKeyGetDefault(const std::string& key, int defaultvalue) {
    engine::Preferences* prefs = _Store("_PPrefsExt._HasntKeyGetDefault");
    if (!prefs) return defaultvalue;
    // A key holding a text passes this test too, so getInt falls back to defaultvalue and the
    // setInt below is not reached.
    if (prefs->hasKey(key)) return prefs->getInt(key, defaultvalue);
    prefs->setInt(key, defaultvalue);  // the store writes itself to disk on every change
    return defaultvalue;
}

}  // namespace toolkit
