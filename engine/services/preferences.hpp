#pragma once
// Preferences: the app's small key-value store (integers, and strings such as the chosen
// language), kept in "prefs.json" in the data folder as one flat JSON object
// ({"WordSearchLevel": 3, "Language": "English"}).
//
// Every change is written at once and safely (safe_file::replace: a temporary of its own, synced,
// renamed over "prefs.json"), so a crash leaves the old or the new file, never half of one.
// Leftover temporaries are removed by the data folder's start-up sweep. A missing or corrupt
// file starts the store empty with a logged warning; a corrupt one, or one larger than kMaxFileBytes, is kept aside as
// "prefs.json.corrupt-<time>". A file that is there but cannot be read (no access, a read
// error, not a file) is left alone (logged as an error) and never written over: the store then
// lives in memory only for this run. A failed write is logged as an error; the value still
// holds in memory for this run. Without a data folder (an empty path) the store lives in memory
// only.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/engine.hpp"

namespace engine {

class Preferences : public Service {
public:
    static constexpr const char* kFileName = "prefs.json";
    // Larger files are refused unread: a few keys never come near it.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 20;

    // Loads "prefs.json" from `folder` (normally DataFolder::path()).
    explicit Preferences(std::filesystem::path folder);

    // A key holds either an integer or a string; setting one kind replaces the other.
    bool hasKey(const std::string& key) const;
    // The stored integer; `fallback` when the key is missing or holds a string.
    int getInt(const std::string& key, int fallback = 0) const;
    void setInt(const std::string& key, int value);
    // The stored string; `fallback` when the key is missing or holds an integer.
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();

    const std::filesystem::path& filePath() const { return file_; }
    // False when the latest write failed (logged).
    bool lastWriteOk() const { return lastWriteOk_; }

private:
    using Value = std::variant<int, std::string>;
    void load();
    void save();

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool lastWriteOk_ = true;
    bool unreadable_ = false;  // the file is there but could not be read: it is not replaced
};

}  // namespace engine
