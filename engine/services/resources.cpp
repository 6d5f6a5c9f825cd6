#include "engine/services/resources.hpp"

#include <cctype>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/services/safe_file.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

// True when `p` is `base` or below it; both already canonical.
bool isWithin(const fs::path& p, const fs::path& base) {
    // Compares whole path parts, not characters, so "/a/assets2/x" is not taken to be within
    // "/a/assets".
    auto b = base.begin(), be = base.end();
    auto i = p.begin(), ie = p.end();
    for (; b != be; ++b, ++i) {
        if (b->empty()) continue;  // a trailing separator on the base
        if (i == ie || *i != *b) return false;
    }
    return true;
}

}  // namespace

Resources::Resources(fs::path root) : root_(std::move(root)) {}

fs::path Resources::locateAssets(const fs::path& executableDir) {
    std::error_code ec;
    // An empty executableDir would make this the relative "assets", looked up in the working
    // directory; the test below rules that out.
    fs::path beside = executableDir / "assets";
    if (!executableDir.empty() && fs::is_directory(beside, ec)) return beside;
    return fs::path(WS_SOURCE_ASSETS);
}

std::optional<fs::path> Resources::checkName(std::string_view name, std::string& why) {
    if (name.empty()) {
        why = "empty name";
        return std::nullopt;
    }
    // System calls end a path at the first NUL, so the file opened would differ from the name
    // checked.
    if (name.find('\0') != std::string_view::npos) {
        why = "name holds a NUL byte";
        return std::nullopt;
    }
    // Backslashes are turned first so that the checks below also see "\x" as absolute and "a\..\b"
    // as holding "..".
    std::string s(name);
    for (char& c : s)
        if (c == '\\') c = '/';
    // "C:..." is absolute on some systems, and never a packaged name.
    bool drive = s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]));
    if (s.front() == '/' || drive || fs::path(s).is_absolute()) {
        why = "absolute names are not allowed";
        return std::nullopt;
    }
    fs::path p(s);
    // Only a whole part equal to ".." is refused; "a..b" passes.
    for (auto& part : p) {
        if (part == "..") {
            why = "'..' is not allowed";
            return std::nullopt;
        }
    }
    return p;
}

std::optional<fs::path> Resources::resolvePath(std::string_view name, const std::vector<std::string>& extensions) const {
    std::string why;
    auto rel = checkName(name, why);
    if (!rel) {
        Log::error("resource '" + std::string(name) + "' rejected: " + why);
        return std::nullopt;
    }
    std::error_code ec;
    fs::path base = fs::weakly_canonical(root_, ec);
    if (ec) base = root_;
    for (auto& ext : extensions) {
        fs::path candidate = root_ / *rel;
        candidate += ext;
        // Anything there counts: a FIFO or a folder is then refused by the read, not taken for
        // a missing resource.
        if (!fs::exists(candidate, ec)) continue;
        fs::path real = fs::weakly_canonical(candidate, ec);
        if (ec || !isWithin(real, base)) {
            Log::error("resource '" + std::string(name) + "' rejected: it resolves outside the assets folder " +
                       base.string());
            return std::nullopt;
        }
        return real;
    }
    std::string tried;
    for (auto& ext : extensions) tried += (tried.empty() ? "" : ", ") + (ext.empty() ? std::string("(none)") : ext);
    Log::warning("resource '" + std::string(name) + "' not found in " + root_.string() + " (tried " + tried + ")");
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view name) const {
    auto file = resolvePath(name, kTextExtensions);
    if (!file) return std::nullopt;
    std::vector<uint8_t> bytes;
    std::string why;
    if (safe_file::read(*file, kMaxTextBytes, bytes, why) != safe_file::ReadStatus::Read) {
        Log::error("resource '" + std::string(name) + "' cannot be read from " + file->string() + ": " + why);
        return std::nullopt;
    }
    std::string text(bytes.begin(), bytes.end());
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

}  // namespace engine
