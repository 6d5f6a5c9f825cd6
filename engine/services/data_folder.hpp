#pragma once
// DataFolder: the app's persistent data folder, where preferences, records and logs live.
// Chosen once at start-up: the app's `--data-dir DIR`, else $XDG_DATA_HOME/wordsearch, else
// ~/.local/share/wordsearch. It is created when missing. A folder that exists but takes no
// writes (read-only, full) is still used, so the player's progress is read, with a logged error
// that saving will fail. A folder that cannot be created is logged as an error and replaced by a
// private fallback under the temp dir, one per user (also logged); when that is not usable
// either there is no folder at all: path() is empty and nothing is saved. The app removes the
// temporaries its writes left unfinished (removeLeftovers) once its command line is accepted.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"

namespace engine {

class DataFolder : public Service {
public:
    // `dir`: the folder asked for on the command line; none means the user's default.
    explicit DataFolder(std::optional<std::filesystem::path> dir = std::nullopt);

    // The folder, absolute, without a trailing separator; empty when there is none.
    const std::string& path() const { return path_; }
    std::filesystem::path fsPath() const { return std::filesystem::path(path_); }
    // True when the asked-for folder was unusable and the temp fallback is in use.
    bool isFallback() const { return fallback_; }
    // False when the folder takes no writes (or there is none): saves will fail.
    bool isWritable() const { return writable_; }

    // The default folder for the given environment values (null or empty: unset). A relative
    // XDG_DATA_HOME is ignored, as the XDG rules say. None when neither gives a place.
    static std::optional<std::filesystem::path> defaultLocation(const char* xdgDataHome, const char* home);
    // The fallback used when the chosen folder is unusable.
    static std::filesystem::path fallbackLocation();
    // Creates `dir` when missing; false with the reason when it cannot be made a folder.
    static bool prepare(const std::filesystem::path& dir, std::string& why);
    // True when a file can be written in `dir`; false with the reason.
    static bool writable(const std::filesystem::path& dir, std::string& why);
    // Creates `dir` owner-only when missing and accepts an existing one only when it is the
    // user's own folder and not a link; false with the reason.
    static bool preparePrivate(const std::filesystem::path& dir, std::string& why);

    // Removes the leftovers of unfinished writes of the files named in `own` (file names in the
    // folder, "prefs.json"), logged; nothing else. Before this process writes in the folder.
    void removeLeftovers(const std::vector<std::string>& own) const;

private:

    std::string path_;
    bool fallback_ = false;
    bool writable_ = true;
};

}  // namespace engine
