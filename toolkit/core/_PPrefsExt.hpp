#pragma once
// Integer preferences with a default that is stored when the key is missing.
#include <string>

namespace engine {
class Preferences;
}

namespace toolkit {

class _PPrefsExt {
public:
    // The stored integer under key; when the key is missing, defaultvalue is stored and returned.
    // A key holding a text reads as defaultvalue (nothing is stored over it). Without a
    // preference store the default is returned and the lack is logged as an error.
    static int _HasntKeyGetDefault(const std::string& key, int defaultvalue);

    // The running engine's preference store, or null (logged as an error, naming `user`).
    static engine::Preferences* _Store(const char* user);
};

}  // namespace toolkit
