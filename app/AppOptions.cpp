#include "app/AppOptions.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace app {
namespace {

// from_chars takes no leading space or plus sign and reports overflow through ec. The end check
// refuses leftovers: for "12a" it stops at the a, short of the end.
template <class T>
bool toNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string usage() {
    return "usage: wordsearch [options]\n"
           "  --headless          draw offscreen, open no audio device, use a fixed time step\n"
           "  --frames N          run N frames, then quit\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --dump FILE         write the scene tree as text after the last frame\n"
           "  --input FILE        play scripted taps, drags and keys\n"
           "  --data-dir DIR      keep the player's data in DIR\n"
           "  --seed N            seed the random generator\n"
           "  --lang NAME         language by name (Portuguese, English, Spanish)\n"
           "  --scene NAME        start in scene NAME instead of \"Initialize\"\n"
           "  --size WxH          window size in pixels (default 540x960)\n"
           "  --frame-stats FILE  write one JSON line per frame (work time, draw calls, triangles)\n"
           "  --help              this text\n";
}

ParseResult parseArguments(const std::vector<std::string>& args) {
    AppOptions o;
    auto fail = [](std::string msg) { return ParseResult{std::nullopt, std::move(msg)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v) || !toNumber(v, n) || n < 1) return fail("--frames needs a whole number of frames above 0");
            o.frames = n;
        } else if (a == "--seed") {
            unsigned long long n = 0;
            if (!value(v) || !toNumber(v, n)) return fail("--seed needs a whole number");
            o.seed = n;
        } else if (a == "--size") {
            int w = 0, h = 0;
            auto x = v.find('x');
            if (!value(v) || (x = v.find('x')) == std::string::npos || !toNumber(v.substr(0, x), w) ||
                !toNumber(v.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192)
                return fail("--size needs WIDTHxHEIGHT, each from 64 to 8192");
            o.width = w;
            o.height = h;
        } else if (a == "--screenshot" || a == "--dump" || a == "--input" || a == "--data-dir" || a == "--lang" ||
                   a == "--scene" || a == "--frame-stats") {
            if (!value(v) || v.empty()) return fail(a + " needs a value");
            if (a == "--screenshot") o.screenshot = v;
            else if (a == "--dump") o.dump = v;
            else if (a == "--input") o.input = v;
            else if (a == "--data-dir") o.dataDir = v;
            else if (a == "--lang") o.lang = v;
            else if (a == "--frame-stats") o.frameStats = v;
            else o.scene = v;
        } else {
            return fail("unknown argument: " + a);
        }
    }
    return {o, {}};
}

std::optional<std::string> inputScriptFault(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return errno == ENOENT ? std::string("no such file") : std::string("cannot be read: ") + std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return std::string("is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return std::string("is not a regular file (a pipe, a device or a socket)");
    if (st.st_size == 0) return std::string("is empty");
    // A regular file does not block on open; this tells a permission problem apart.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::string("cannot be read: ") + std::strerror(errno);
    ::close(fd);
    return std::nullopt;
}

}  // namespace app
