#include "AppRun.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>
#include <unordered_set>

extern char** environ;

namespace e2e {
namespace {

// A file that cannot be opened gives an empty string, the same as an empty file, so a caller that
// must tell them apart has to check first, as Dump::read does.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Matches whole names only: "Toggle" fits "Canvas/Toggle" but not "Canvas/BigToggle", because the
// character before the suffix must be a slash.
bool endsWithPath(const std::string& full, std::string_view suffix) {
    // The length test also keeps the size subtraction below from wrapping around.
    if (suffix.empty() || full.size() < suffix.size()) return false;
    if (full.compare(full.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    return full.size() == suffix.size() || full[full.size() - suffix.size() - 1] == '/';
}

// Reads a quoted string starting at s[i] == '"'; the scene dump escapes only \n and \".
std::string readQuoted(std::string_view s, std::size_t& i) {
    std::string out;
    ++i;
    while (i < s.size() && s[i] != '"') {
        // A backslash before any other character is kept as plain text.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == 'n')) {
            out += s[i + 1] == 'n' ? '\n' : '"';
            i += 2;
        } else {
            out += s[i++];
        }
    }
    // On return i is past the closing quote, or at the end of the text when the string is not
    // closed.
    if (i < s.size()) ++i;  // closing quote
    return out;
}

// Splits d.rest into three views of the same data. For on text="Go" size=3 the words are on,
// text=Go and size=3, the texts hold Go, and the attrs hold text and size with their values. The
// loop reads through a view into d.rest, so d.rest must not change while it runs.
void tokenize(DumpLine& d) {
    std::string_view s = d.rest;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ') {
            ++i;
            continue;
        }
        if (s[i] == '"') {
            std::string v = readQuoted(s, i);
            d.texts.push_back(v);
            d.words.push_back(v);
            continue;
        }
        // A quote inside a word does not start a string; only one at the start of a word or right
        // after the equals sign does.
        std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '=') ++i;
        std::string word(s.substr(start, i - start));
        if (i < s.size() && s[i] == '=') {
            ++i;
            std::string value;
            if (i < s.size() && s[i] == '"') {
                value = readQuoted(s, i);
                d.texts.push_back(value);
            } else {
                // A bare value runs to the next space, so a=b=c gives the key a and the value b=c.
                std::size_t vs = i;
                while (i < s.size() && s[i] != ' ') ++i;
                value = std::string(s.substr(vs, i - vs));
            }
            d.attrs.emplace_back(word, value);
            d.words.push_back(word + "=" + value);
        } else {
            d.words.push_back(word);
        }
    }
}

// Two spaces of indent make one level, and depth is set even when the line is rejected. With four
// leading spaces, Play [active] rect=(1, 2, 3, 4) on gives depth 2, name Play, state active, the
// rect and the rest "on". A line without a state marker is not an object line.
std::optional<DumpLine> parseObjectLine(std::string_view line, std::size_t& depth) {
    std::size_t spaces = 0;
    while (spaces < line.size() && line[spaces] == ' ') ++spaces;
    depth = spaces / 2;
    DumpLine d;
    d.line = std::string(line);
    std::string_view body = line.substr(spaces);
    static constexpr std::string_view states[] = {" [active]", " [inactive]", " [hidden]"};
    std::size_t at = std::string_view::npos, len = 0;
    // The earliest marker wins, so one that appears later, for instance inside a quoted text,
    // cannot be taken for the state.
    for (auto st : states) {
        auto p = body.find(st);
        if (p != std::string_view::npos && p < at) {
            at = p;
            len = st.size();
        }
    }
    if (at == std::string_view::npos) return std::nullopt;
    d.name = std::string(body.substr(0, at));
    // Skips the space and opening bracket and drops the closing one: " [active]" has 9 characters,
    // so 6 are taken from offset 2.
    d.state = std::string(body.substr(at + 2, len - 3));
    std::string_view rest = body.substr(at + len);
    if (rest.rfind(" rect=(", 0) == 0) {
        auto close = rest.find(')');
        if (close != std::string_view::npos) {
            // sscanf needs a terminated string, which a view into the line is not, hence the copy.
            std::string nums(rest.substr(7, close - 7));
            Rect r;
            // The rect is set only when all four numbers parse, but its text is dropped from the
            // rest either way.
            if (std::sscanf(nums.c_str(), "%f, %f, %f, %f", &r.x, &r.y, &r.w, &r.h) == 4) d.rect = r;
            rest = rest.substr(close + 1);
        }
    }
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    d.rest = std::string(rest);
    tokenize(d);
    return d;
}

// Parameterized tests have slashes in their names, which would make nested folders.
// E2e/CommandLineRefused becomes E2e_CommandLineRefused. Outside a running test the name is
// "no-test".
std::string testFolderName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
    for (char& c : name)
        if (c == '/' || c == ' ') c = '_';
    return name;
}

fs::path buildDir() { return fs::path(WS_APP_BINARY).parent_path(); }

// Copies the parent's environment without the dropped names, then points HOME, XDG_DATA_HOME and
// TMPDIR at folders created here, so they exist before the child starts. The two display variables
// stay unset.
std::vector<std::string> childEnvironment(const fs::path& dir) {
    // Unset, so a headless run that still wants a display or the user's files shows up.
    static const std::set<std::string> dropped = {"DISPLAY", "WAYLAND_DISPLAY", "HOME", "XDG_DATA_HOME", "TMPDIR"};
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        std::string kv = *e;
        if (!dropped.count(kv.substr(0, kv.find('=')))) env.push_back(kv);
    }
    for (const char* sub : {"home", "xdg", "tmp"}) fs::create_directories(dir / sub);
    env.push_back("HOME=" + (dir / "home").string());
    env.push_back("XDG_DATA_HOME=" + (dir / "xdg").string());
    env.push_back("TMPDIR=" + (dir / "tmp").string());
    return env;
}

// For the printed command line only; the child gets its arguments unquoted. An empty argument
// becomes a pair of quotes so that it stays visible, and it's becomes 'it'\''s'.
std::string quoteArg(const std::string& a) {
    if (!a.empty() && a.find_first_of(" \"'\\$") == std::string::npos) return a;
    std::string out = "'";
    for (char c : a) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

// ---- dump ----

bool DumpLine::has(std::string_view word) const {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// When a key occurs twice, the first value is returned.
std::optional<std::string> DumpLine::attr(std::string_view key) const {
    for (auto& [k, v] : attrs)
        if (k == key) return v;
    return std::nullopt;
}

std::string DumpLine::plainText() const { return stripTags(attr("text").value_or("")); }

// Rebuilds full paths from indentation. Under "scene Menu", Canvas at depth 1 gets the path
// Canvas, and Play at depth 2 below it gets Canvas/Play. Lines that are neither a scene header nor
// an indented object line are skipped, but text_ keeps the whole input.
Dump Dump::parse(std::string_view text) {
    Dump d;
    d.text_ = std::string(text);
    std::string scene;
    std::vector<std::string> stack;  // names by depth, depth 1 first
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        if (line.empty()) continue;
        if (line.rfind("scene ", 0) == 0) {
            scene = std::string(line.substr(6));
            stack.clear();
            continue;
        }
        std::size_t depth = 0;
        auto obj = parseObjectLine(line, depth);
        // Unindented lines belong to no scene tree, and letting depth 0 through would make depth -
        // 1 wrap around in the resize.
        if (!obj || depth < 1) continue;
        // Keeps just the ancestors, dropping the previous sibling and everything below it.
        stack.resize(depth - 1);
        stack.push_back(obj->name);
        obj->scene = scene;
        for (std::size_t i = 0; i < stack.size(); ++i) obj->path += (i ? "/" : "") + stack[i];
        d.lines_.push_back(std::move(*obj));
    }
    return d;
}

Dump Dump::read(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        Dump d;
        d.failed_ = true;
        return d;
    }
    return parse(readAll(file));
}

// Scenes come in order of first appearance, and one that lists no objects is left out.
std::vector<std::string> Dump::scenes() const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (std::find(out.begin(), out.end(), l.scene) == out.end()) out.push_back(l.scene);
    return out;
}

// An exact path is tried first, so a root path is found even when it is also the suffix of a
// deeper one. If several lines share the full path, the first is returned.
std::optional<DumpLine> Dump::find(std::string_view path) const {
    for (auto& l : lines_)
        if (l.path == path) return l;
    auto all = findAll(path);
    if (all.size() == 1) return all.front();
    return std::nullopt;
}

std::vector<DumpLine> Dump::findAll(std::string_view path) const {
    std::vector<DumpLine> out;
    for (auto& l : lines_)
        if (endsWithPath(l.path, path)) out.push_back(l);
    return out;
}

// A path without a slash is a root. The first root that has a rect decides, whatever its state or
// scene.
std::optional<Rect> Dump::screen() const {
    for (auto& l : lines_)
        if (l.path.find('/') == std::string::npos && l.rect) return l.rect;
    return std::nullopt;
}

std::string stripTags(std::string_view rich) {
    std::string out;
    for (std::size_t i = 0; i < rich.size();) {
        if (rich[i] == '<') {
            auto close = rich.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view inner = rich.substr(i + 1, close - i - 1);
                if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
                std::size_t n = 0;
                while (n < inner.size() && std::isalpha(static_cast<unsigned char>(inner[n]))) ++n;
                // Only letters followed by the end or an equals sign count as a tag. <b>, </size>
                // and <color=#fff> go, while <3> and "a < b > c" stay as written.
                if (n > 0 && (n == inner.size() || inner[n] == '=')) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out += rich[i++];
    }
    return out;
}

// ---- pictures ----

PngHeader readPngHeader(const fs::path& file) {
    PngHeader h;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        h.error = "cannot open " + file.string();
        return h;
    }
    // These 24 bytes reach through the width and height: signature, chunk length, chunk type, then
    // two 4-byte numbers at offsets 16 and 20.
    unsigned char b[24] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (in.gcount() < 24 || std::memcmp(b, sig, 8) != 0) {
        h.error = "no PNG signature";
        return h;
    }
    if (std::memcmp(b + 12, "IHDR", 4) != 0) {
        h.error = "first chunk is not IHDR";
        return h;
    }
    // PNG numbers are stored high byte first, so 00 00 02 1C reads as 540.
    auto be32 = [&](int o) { return (b[o] << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3]; };
    h.width = be32(16);
    h.height = be32(20);
    h.valid = h.width > 0 && h.height > 0;
    if (!h.valid) h.error = "zero size in IHDR";
    return h;
}

// The tolerance is inclusive and alpha counts like the colour channels.
bool Rgba::near(const Rgba& o, int tolerance) const {
    auto d = [&](int x, int y) { return std::abs(x - y) <= tolerance; };
    return d(r, o.r) && d(g, o.g) && d(b, o.b) && d(a, o.a);
}

std::string Rgba::str() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "rgba(%d, %d, %d, %d)", r, g, b, a);
    return buf;
}

// Clamps, then rounds to the nearest step: 0.96 * 255 = 244.8 gives 245. Alpha is always opaque.
Rgba rgb(float r, float g, float b) {
    auto c = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {c(r), c(g), c(b), 255};
}

Picture Picture::load(const fs::path& file) {
    Picture p;
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) return p;
    // This format puts the bytes in R, G, B, A order on any machine, which the copy loop relies
    // on. The source surface is freed before the result is checked, so neither path leaks it.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return p;
    SDL_LockSurface(s);
    p.width_ = s->w;
    p.height_ = s->h;
    p.px_.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
        // Rows are found by pitch because a surface may pad them; px_ is packed without gaps.
        auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            p.px_[static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w) + static_cast<std::size_t>(x)] = {
                row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return p;
}

Rgba Picture::at(int x, int y) const {
    // An empty picture must return here, since clamping to an upper bound of -1 is undefined.
    if (!valid()) return {};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return px_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

// The screen rect needs a nonzero width and height. With a 10 by 20 screen at the origin and a 540
// by 1080 picture, world (5, 15) maps to pixel (270, 270). A point on the right or bottom border
// lands one past the last pixel and is clamped by at().
Rgba Picture::atWorld(const Rect& screen, float wx, float wy) const {
    float fx = (wx - screen.x) / screen.w * static_cast<float>(width_);
    float fy = (screen.y + screen.h - wy) / screen.h * static_cast<float>(height_);  // pixels run down
    return at(static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
}

std::size_t Picture::distinctColours(int step) const {
    std::unordered_set<std::uint32_t> seen;
    // A step of zero or less would keep the loops from advancing.
    step = std::max(step, 1);
    for (int y = 0; y < height_; y += step)
        for (int x = 0; x < width_; x += step) {
            Rgba c = at(x, y);
            seen.insert((std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a);
        }
    return seen.size();
}

// ---- scripts ----

std::string tap(long frame, const std::string& path) { return nlohmann::json{{"frame", frame}, {"tap", path}}.dump(); }
std::string tap(long frame, float x, float y) {
    // A pair of numbers becomes a JSON array, whereas the overload above writes the path as a
    // string.
    return nlohmann::json{{"frame", frame}, {"tap", {x, y}}}.dump();
}
std::string click(long frame, const std::string& path) {
    return nlohmann::json{{"frame", frame}, {"tap", path}, {"device", "mouse"}}.dump();
}
std::string drag(long frame, const std::string& from, const std::string& to, long frames) {
    // Pairs that each start with a string become a JSON object, so "drag" holds an object with
    // from, to and frames.
    return nlohmann::json{{"frame", frame}, {"drag", {{"from", from}, {"to", to}, {"frames", frames}}}}.dump();
}
std::string key(long frame, const std::string& name) { return nlohmann::json{{"frame", frame}, {"key", name}}.dump(); }
// Line breaks in the text are escaped, so the entry stays on one line. Invalid UTF-8 makes dump()
// throw.
std::string typeText(long frame, const std::string& utf8) {
    return nlohmann::json{{"frame", frame}, {"text", utf8}}.dump();
}

std::string resize(long frame, int width, int height) {
    return nlohmann::json{{"frame", frame}, {"resize", {width, height}}}.dump();
}

void writeScript(const fs::path& file, const std::vector<std::string>& lines) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (auto& l : lines) out << l << '\n';
}

// ---- results ----

std::vector<std::string> Result::errorLines() const {
    std::vector<std::string> out;
    std::istringstream in(err);
    for (std::string l; std::getline(in, l);)
        if (l.rfind("[error]", 0) == 0) out.push_back(l);
    return out;
}

std::string Result::report() const {
    std::string cmd;
    for (auto& a : args) cmd += (cmd.empty() ? "" : " ") + quoteArg(a);
    // The timeout is tested first because a timed-out run keeps signal at 0 and exitCode at -1.
    std::string outcome = timedOut ? "timed out (killed)"
                          : signal ? "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")"
                                   : "exit code " + std::to_string(exitCode);
    // Keeps the end of a long log, where the last messages before the exit are.
    std::string e = err.size() > 6000 ? "..." + err.substr(err.size() - 6000) : err;
    return "\n$ " + cmd + "\n" + outcome + "\n--- stderr ---\n" + e + "--------------";
}

// A failed decode is cached too, as an empty picture, so the file must be in place before the
// first call. The reference stays valid only as long as this Result.
const Picture& Result::picture() const {
    if (!picture_) picture_ = Picture::load(screenshot);
    return *picture_;
}

std::optional<Rgba> Result::pixelIn(std::string_view path, float fx, float fy) const {
    auto screen = dump.screen();
    auto line = dump.find(path);
    if (!screen || !line || !line->rect) return std::nullopt;
    const Rect& o = *line->rect;
    return picture().atWorld(*screen, o.x + fx * o.w, o.y + fy * o.h);
}

Rgba pixelAt(const Result& r, std::string_view path, float fx, float fy) {
    if (auto got = r.pixelIn(path, fx, fy)) return *got;
    ADD_FAILURE() << "no rect for " << path << " in\n" << r.dump.text();
    return {};
}

Result runProcess(const fs::path& program, const std::vector<std::string>& args, const fs::path& cwd,
                  const std::vector<std::string>& env, Limits limits, const fs::path& logStem,
                  const std::vector<fs::path>& progress) {
    Result r;
    r.args.push_back(program.string());
    r.args.insert(r.args.end(), args.begin(), args.end());
    const std::string outPath = logStem.string() + ".stdout.txt", errPath = logStem.string() + ".stderr.txt";
    fs::create_directories(logStem.parent_path());

    std::vector<char*> argv, envp;
    for (auto& a : r.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);  // own group, so a kill takes its helpers too

    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &fa, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(rc);
        return r;
    }

    using Clock = std::chrono::steady_clock;
    auto seconds = [](double s) { return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); };
    const Clock::time_point started = Clock::now();
    const Clock::time_point ceiling = started + seconds(limits.ceilingSeconds);
    // Progress: the total size of everything the child writes that grows as it goes.
    std::vector<fs::path> watched = {outPath, errPath};
    watched.insert(watched.end(), progress.begin(), progress.end());
    // A file the child puts in place only at its end grows meanwhile as its temporary beside it
    // ("<name>.tmp-<pid>-<n>"), so those count too.
    auto written = [&watched] {
        std::uintmax_t total = 0;
        for (const fs::path& f : watched) {
            std::error_code ec;
            const std::uintmax_t n = fs::file_size(f, ec);
            if (!ec) total += n;
            const std::string tmpPrefix = f.filename().string() + ".tmp-";
            for (fs::directory_iterator it(f.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
                if (!it->path().filename().string().starts_with(tmpPrefix)) continue;
                const std::uintmax_t t = fs::file_size(it->path(), ec);
                if (!ec) total += t;
                ec.clear();
            }
        }
        return total;
    };
    std::uintmax_t lastWritten = 0;
    Clock::time_point lastProgress = started, lastLook = started;
    std::string why;
    int status = 0;
    for (;;) {
        pid_t w = ::waitpid(pid, &status, WNOHANG);
        if (w == pid) break;
        if (w < 0 && errno != EINTR) {
            ADD_FAILURE() << "waitpid failed: " << std::strerror(errno);
            break;
        }
        const Clock::time_point now = Clock::now();
        if (now - lastLook >= std::chrono::milliseconds(50)) {
            lastLook = now;
            if (const std::uintmax_t n = written(); n != lastWritten) {
                lastWritten = n;
                lastProgress = now;
            }
        }
        if (now - lastProgress >= seconds(limits.stallSeconds))
            why = "no progress for " + std::to_string(limits.stallSeconds) + " s";
        else if (now >= ceiling)
            why = "still running after " + std::to_string(limits.ceilingSeconds) + " s";
        if (!why.empty()) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            r.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!r.timedOut) {
        if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    }
    r.out = readAll(outPath);
    r.err = readAll(errPath);

    if (r.timedOut) ADD_FAILURE() << "timed out: " << why << r.report();
    if (r.signal) ADD_FAILURE() << "crashed" << r.report();
    if (r.err.find("Sanitizer") != std::string::npos || r.err.find("runtime error:") != std::string::npos)
        ADD_FAILURE() << "sanitizer report" << r.report();
    return r;
}

// ---- app ----

App::App() {
    // mkdtemp replaces the X characters in place, so it needs a writable string, and dir_ is taken
    // from it afterwards.
    std::string tmpl = (fs::temp_directory_path() / "ws-e2e-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
    // Each test starts with an empty shot folder, so what is there belongs to its last run.
    static std::set<std::string> cleared;
    // The set outlives the App, so a second App in the same test does not wipe the first one's
    // outputs.
    if (cleared.insert(testFolderName()).second) {
        std::error_code ec;
        fs::remove_all(shotDir(), ec);
    }
}

// Only failures recorded so far count, so keep the App alive until the test's last check. The shot
// folder is left in place even after a pass.
App::~App() {
    if (::testing::Test::HasFailure()) {
        std::cout << "[ e2e ] kept " << dir_.string() << "; outputs in " << shotDir().string() << "\n";
        return;
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

fs::path App::shotDir() const { return buildDir() / "e2e-shots" / testFolderName(); }

Result App::run(const std::vector<std::string>& args, Limits limits) {
    ++runs_;
    return runProcess(WS_APP_BINARY, args, dir_, childEnvironment(dir_), limits, dir_ / ("run-" + std::to_string(runs_)));
}

Result App::runWithFileSizeLimit(const std::vector<std::string>& args, long maxBytes, Limits limits) {
    ++runs_;
    // The shell's limit is in 512-byte blocks; the signal a write past it raises is ignored, so
    // the write fails instead of killing the child. The app and its arguments pass as "$0" "$@".
    std::vector<std::string> shellArgs = {
        "-c", "trap '' XFSZ; ulimit -f " + std::to_string(std::max(1L, maxBytes / 512)) + " && exec \"$0\" \"$@\"",
        WS_APP_BINARY};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    Result r = runProcess("/bin/sh", shellArgs, dir_, childEnvironment(dir_), limits,
                          dir_ / ("run-" + std::to_string(runs_)));
    return r;
}

Result App::play(const Play& p) {
    char index[16];
    std::snprintf(index, sizeof index, "%02d", runs_ + 1);
    std::string name = p.shot.empty() ? std::string(index) + "-" + (p.scene.empty() ? "first" : p.scene) : p.shot;
    const fs::path base = shotDir() / name;
    const fs::path png = base.string() + ".png", dump = base.string() + ".dump.txt",
                   frames = base.string() + ".frames.jsonl";
    std::error_code ec;
    fs::create_directories(shotDir(), ec);
    fs::remove(png, ec);
    fs::remove(dump, ec);

    std::vector<std::string> args = {"--headless", "--data-dir", dataDir().string(), "--frames", std::to_string(p.frames),
                                     "--screenshot", png.string(), "--dump", dump.string(), "--frame-stats",
                                     frames.string()};
    if (!p.scene.empty()) args.insert(args.end(), {"--scene", p.scene});
    if (!p.input.empty()) {
        fs::path script = base.string() + ".input.jsonl";
        writeScript(script, p.input);
        args.insert(args.end(), {"--input", script.string()});
    }
    args.insert(args.end(), p.extra.begin(), p.extra.end());

    ++runs_;
    Result r = runProcess(WS_APP_BINARY, args, dir_, childEnvironment(dir_), {p.timeoutSeconds, p.ceilingSeconds}, base,
                          {frames});
    r.dump = Dump::read(dump);
    r.screenshot = png;
    return r;
}

}  // namespace e2e
