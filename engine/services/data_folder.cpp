/*
 * Picks one folder for the app's data, proves it can be written by creating a small file in it,
 * and stores it as a cleaned absolute path. The constructor does this once: it takes the requested
 * folder or the default, runs prepare on it, and turns to the temp folder if that fails. A
 * requested folder that fails leads to the temp folder, not to the default one.
 */
#include "engine/services/data_folder.hpp"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/log.hpp"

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
    return tmp / "wordsearch-data";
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
    // A write probe: permission bits alone do not tell (read-only mounts, ACLs).
    fs::path probe = dir / ".write-probe";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        out << "ok";
        // The stream buffers its output, so a full disk may show up only at the flush.
        out.flush();
        if (!out) {
            why = "cannot write in it";
            out.close();
            fs::remove(probe, ec);
            return false;
        }
    }
    fs::remove(probe, ec);
    return true;
}

DataFolder::DataFolder(std::optional<fs::path> dir) {
    fs::path chosen;
    if (dir && !dir->empty()) {
        chosen = *dir;
    } else if (auto def = defaultLocation(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))) {
        chosen = *def;
    }

    // This text is logged only when chosen is empty; a failing prepare overwrites it.
    std::string why = "no data folder could be worked out (HOME is not set)";
    if (!chosen.empty() && prepare(chosen, why)) {
        path_ = cleaned(chosen);
        Log::info("data folder: " + path_);
        return;
    }
    Log::error("data folder '" + chosen.string() + "' is not usable: " + why);

    // Set before the fallback is tested, and path_ is filled in even if that test fails.
    fallback_ = true;
    fs::path fb = fallbackLocation();
    std::string fbWhy;
    if (!prepare(fb, fbWhy))
        Log::error("fallback data folder '" + fb.string() + "' is not usable either: " + fbWhy +
                   "; saving will fail");
    path_ = cleaned(fb);
    Log::warning("using the fallback data folder: " + path_);
}

}  // namespace engine
