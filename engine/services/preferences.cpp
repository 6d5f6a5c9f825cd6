/*
 * Holds settings in a map and mirrors the whole map to one JSON file. The constructor fixes the
 * path and loads once; from then on the getters read only the map, while the setters and deletes
 * change the map first and then rewrite the entire file through save(). File failures are logged,
 * not thrown: load() falls back to an empty map, and save() records its outcome in lastWriteOk_,
 * which the next save overwrites. No lock guards the map or the temporary file, whose name is the
 * same for every save.
 */
#include "engine/services/preferences.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Call it before any further system call: ::close may overwrite errno, so writeSynced builds `why`
// first and closes afterwards.
std::string errnoText() { return std::strerror(errno); }

// Writes all of `data` to `path`, flushed to the device; false with the reason.
bool writeSynced(const fs::path& path, const std::string& data, std::string& why) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot open " + path.string() + ": " + errnoText();
        return false;
    }
    // write may take fewer bytes than offered, so `done` marks where to resume: if 60 of 100 bytes
    // are taken, the next call offers the 40 from offset 60.
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            // A signal came before any byte was written, so the same range is offered again.
            if (errno == EINTR) continue;
            why = "cannot write " + path.string() + ": " + errnoText();
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must reach the device before save() renames, or a power cut could leave the real
    // name on incomplete contents.
    if (::fsync(fd) != 0) {
        why = "cannot sync " + path.string() + ": " + errnoText();
        ::close(fd);
        return false;
    }
    // close can still report a late write error, so it counts as a failed write.
    if (::close(fd) != 0) {
        why = "cannot close " + path.string() + ": " + errnoText();
        return false;
    }
    return true;
}

// Makes the rename itself durable; failure here is not worth reporting.
void syncFolder(const fs::path& dir) {
    // A folder opens for reading only; fsync on that descriptor flushes its entries, the renamed
    // one among them.
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Preferences::Preferences(fs::path folder) : file_(std::move(folder) / kFileName) { load(); }

void Preferences::load() {
    std::error_code ec;
    fs::path tmp = file_;
    tmp += ".tmp";
    // A leftover from a write that never reached its rename: the real file is still whole.
    if (fs::exists(tmp, ec)) {
        fs::remove(tmp, ec);
        Log::info("preferences: removed an unfinished write " + tmp.string());
    }

    if (!fs::exists(file_, ec)) {
        Log::warning("preferences: no " + file_.string() + " yet; starting empty");
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    std::string why;
    // With exceptions off, bad text gives a discarded value instead of a throw. An empty file
    // counts as bad text too.
    nlohmann::json doc = nlohmann::json::parse(buf.str(), nullptr, false);
    if (!in && !in.eof())
        why = "cannot be read";
    else if (doc.is_discarded())
        why = "is not valid JSON";
    else if (!doc.is_object())
        why = "is not a JSON object";

    if (!why.empty()) {
        fs::path aside = file_;
        aside += ".corrupt";
        // Moving the file away keeps the next save from replacing the only copy. A ".corrupt" file
        // from an earlier load is itself replaced here.
        fs::rename(file_, aside, ec);
        if (ec)
            Log::warning("preferences: " + file_.string() + " " + why + " and could not be moved aside (" +
                         ec.message() + "); starting empty");
        else
            Log::warning("preferences: " + file_.string() + " " + why + "; kept as " + aside.string() +
                         ", starting empty");
        return;
    }

    // Values such as true, 1.5, null or a nested object do not enter the map, so the next save
    // drops their keys from the file.
    for (auto& [key, v] : doc.items()) {
        if (v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            v.get<std::int64_t>() <= std::numeric_limits<int>::max())
            values_[key] = static_cast<int>(v.get<std::int64_t>());
        else if (v.is_string())
            values_[key] = v.get<std::string>();
        else
            Log::warning("preferences: ignoring key '" + key + "' (neither an integer nor a string)");
    }
}

void Preferences::save() {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, v] : values_) {
        if (auto* i = std::get_if<int>(&v))
            doc[key] = *i;
        else
            doc[key] = std::get<std::string>(v);
    }
    // Invalid UTF-8 in a string is replaced rather than throwing out of a setter.
    std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    // The temporary file sits beside the target because rename works only within one file system.
    fs::path tmp = file_;
    tmp += ".tmp";
    std::string why;
    if (!writeSynced(tmp, text, why)) {
        std::error_code ec;
        fs::remove(tmp, ec);
        lastWriteOk_ = false;
        Log::error("preferences: not saved: " + why);
        return;
    }
    std::error_code ec;
    fs::rename(tmp, file_, ec);
    if (ec) {
        fs::remove(tmp, ec);
        lastWriteOk_ = false;
        Log::error("preferences: not saved: cannot rename over " + file_.string() + ": " + ec.message());
        return;
    }
    syncFolder(file_.parent_path());
    lastWriteOk_ = true;
}

bool Preferences::hasKey(const std::string& key) const { return values_.count(key) > 0; }

// Nothing is converted: after setString(key, "5") this returns `fallback`, not 5.
int Preferences::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

// Saves even when the value is unchanged, so each call costs a full rewrite and sync.
void Preferences::setInt(const std::string& key, int value) {
    values_[key] = value;
    save();
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void Preferences::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    save();
}

// erase returns 0 for an absent key, and then both the file and lastWriteOk_ stay as they were.
void Preferences::deleteKey(const std::string& key) {
    if (values_.erase(key)) save();
}

// The file is kept and rewritten as an empty object.
void Preferences::deleteAll() {
    values_.clear();
    save();
}

}  // namespace engine
