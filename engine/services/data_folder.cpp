#include "engine/services/data_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/services/safe_file.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Absolute and free of "." parts and trailing separators, so path() reads cleanly.
std::string cleaned(const fs::path& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    if (ec) abs = p;
    // "data/./x/" under /home/u becomes "/home/u/data/x". The size check below keeps a lone "/"
    // from being stripped to nothing.
    std::string s = abs.lexically_normal().string();
    while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    return s;
}

}  // namespace

// With home "/home/u", an xdgDataHome of "/d" gives "/d/wordsearch", while a relative "d" gives
// "/home/u/.local/share/wordsearch".
std::optional<fs::path> DataFolder::defaultLocation(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && *xdgDataHome) {
        fs::path xdg(xdgDataHome);
        if (xdg.is_absolute()) return xdg / "wordsearch";
    }
    if (home && *home) return fs::path(home) / ".local" / "share" / "wordsearch";
    return std::nullopt;
}

fs::path DataFolder::fallbackLocation() {
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec || tmp.empty()) tmp = "/tmp";
    // One per user: the shared temp folder is writable by everyone.
    return tmp / ("wordsearch-data-" + std::to_string(::getuid()));
}

bool DataFolder::preparePrivate(const fs::path& dir, std::string& why) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        why = std::string("cannot create it: ") + std::strerror(errno);
        return false;
    }
    // Whoever made it, it must be ours and a real folder: another user's folder (or a link to
    // one) would let them read or swap our files.
    struct stat st{};
    if (::lstat(dir.c_str(), &st) != 0) {
        why = std::string("cannot examine it: ") + std::strerror(errno);
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        why = "it is a symbolic link";
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        why = "it is not a folder";
        return false;
    }
    if (st.st_uid != ::getuid()) {
        why = "it belongs to another user";
        return false;
    }
    if ((st.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0) {
        why = std::string("cannot make it private: ") + std::strerror(errno);
        return false;
    }
    return writable(dir, why);
}

bool DataFolder::writable(const fs::path& dir, std::string& why) {
    // A write probe: permission bits alone do not tell (read-only mounts, ACLs, a full disk).
    // Its own name, created exclusively: a planted link cannot turn it into a write elsewhere.
    fs::path probe;
    int fd = -1;
    for (int n = 0; fd < 0 && n < 100; ++n) {
        probe = dir / (".write-probe-" + std::to_string(::getpid()) + "-" + std::to_string(n));
        fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        why = std::string("cannot write in it: ") + std::strerror(errno);
        return false;
    }
    const bool ok = ::write(fd, "ok", 2) == 2;
    if (!ok) why = std::string("cannot write in it: ") + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return ok;
}

bool DataFolder::prepare(const fs::path& dir, std::string& why) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        why = "cannot create it: " + ec.message();
        return false;
    }
    if (!fs::is_directory(dir, ec)) {
        why = "it is not a folder";
        return false;
    }
    return true;
}

DataFolder::DataFolder(std::optional<fs::path> dir) {
    fs::path chosen;
    if (dir && !dir->empty()) {
        chosen = *dir;
    } else if (auto def = defaultLocation(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))) {
        chosen = *def;
    }

    std::string why = "no data folder could be worked out (HOME is not set)";
    if (!chosen.empty() && prepare(chosen, why)) {
        path_ = cleaned(chosen);
        Log::info("data folder: " + path_);
        // A folder that exists but takes no writes still holds the player's progress: read it.
        std::string writeWhy;
        if (!writable(chosen, writeWhy)) {
            writable_ = false;
            Log::error("data folder " + path_ + ": " + writeWhy + "; saving will fail");
        }
        return;
    }
    Log::error("data folder '" + chosen.string() + "' is not usable: " + why);

    fallback_ = true;
    fs::path fb = fallbackLocation();
    std::string fbWhy;
    if (!preparePrivate(fb, fbWhy)) {
        writable_ = false;
        Log::error("fallback data folder '" + fb.string() + "' is not usable either: " + fbWhy +
                   "; there is no folder to save in, nothing will be saved");
        return;
    }
    path_ = cleaned(fb);
    Log::warning("using the fallback data folder: " + path_);
}

void DataFolder::removeLeftovers(const std::vector<std::string>& own) const {
    if (path_.empty()) return;
    for (const auto& name : safe_file::removeLeftovers(fsPath(), own))
        Log::info("data folder: removed " + name + ", left by a write that never finished");
}

}  // namespace engine
