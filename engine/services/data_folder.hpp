#pragma once
// DataFolder: the app's persistent data folder, where preferences, records and logs live.
// Chosen once at start-up: the app's `--data-dir DIR`, else $XDG_DATA_HOME/wordsearch, else
// ~/.local/share/wordsearch. It is created when missing. A folder that cannot be created or
// written is logged as an error and replaced by a fallback under the temp dir (also logged), so
// callers always get a usable path.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/engine.hpp"

namespace engine {

class DataFolder : public Service {
public:
    // `dir`: the folder asked for on the command line; none means the user's default.
    explicit DataFolder(std::optional<std::filesystem::path> dir = std::nullopt);

    // The folder, absolute, without a trailing separator.
    const std::string& path() const { return path_; }
    std::filesystem::path fsPath() const { return std::filesystem::path(path_); }
    // True when the asked-for folder was unusable and the temp fallback is in use.
    bool isFallback() const { return fallback_; }

    // The default folder for the given environment values (null or empty: unset). A relative
    // XDG_DATA_HOME is ignored, as the XDG rules say. None when neither gives a place.
    static std::optional<std::filesystem::path> defaultLocation(const char* xdgDataHome, const char* home);
    // The fallback used when the chosen folder is unusable.
    static std::filesystem::path fallbackLocation();
    // Creates `dir` when missing and checks that files can be written in it; false with the reason.
    static bool prepare(const std::filesystem::path& dir, std::string& why);

private:
    std::string path_;
    bool fallback_ = false;
};

}  // namespace engine
