#pragma once
// End-to-end harness: runs the real `wordsearch` binary as a child process and reads what it
// leaves behind (exit code, logs, scene dump, screenshot).
//
//   e2e::App app;                                   // one data folder for the whole test
//   auto r = app.play({.scene = "Menu", .frames = 60, .input = {e2e::tap(30, "Canvas/Play")}});
//   ASSERT_TRUE(r.ok()) << r.report();
//   auto play = r.dump.find("Canvas/Play");
//   EXPECT_EQ(r.picture().width(), 540);
//
// Each child gets its own HOME, XDG_DATA_HOME and TMPDIR under the test's temp folder and no
// DISPLAY, so a run never touches the user's files and headless mode must really be headless.
// A child that hangs (no output and no frame done for a while, or past a generous ceiling) is
// killed and fails the test; so does a crash or a sanitizer report. A child that a busy machine
// only slows down keeps going. Screenshots are kept in <build>/e2e-shots/<test>/; the temp folder is kept
// when the test fails (its path is printed).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/SceneKit.hpp"

namespace e2e {

namespace fs = std::filesystem;

// ---- scene dump ----

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // world units, y up
    float centerX() const { return x + w / 2; }
    float centerY() const { return y + h / 2; }
    bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

// One object line of a dump: `Name [state] rect=(x, y, w, h) <describe() words>`.
struct DumpLine {
    std::string scene;  // the "scene NAME" it is listed under
    std::string path;   // names from its root, joined by '/'
    std::string name;
    std::string state;  // "active", "inactive" or "hidden"
    std::optional<Rect> rect;
    std::string rest;                 // everything after the rect, as written
    std::vector<std::string> words;   // rest split into words; quoted strings unescaped, quotes dropped
    std::vector<std::string> texts;   // every quoted string, unescaped (text="..", input="..", "option")
    std::vector<std::pair<std::string, std::string>> attrs;  // key=value words, unescaped
    std::string line;                 // the raw line

    bool active() const { return state == "active"; }
    // A bare word such as "on", "off", "focused".
    bool has(std::string_view word) const;
    // The value of key="..." or key=word (unescaped), if present.
    std::optional<std::string> attr(std::string_view key) const;
    // text="..." with rich-text tags removed.
    std::string plainText() const;
};

class Dump {
public:
    static Dump parse(std::string_view text);
    // Empty (and failed() true) when the file is missing.
    static Dump read(const fs::path& file);

    bool failed() const { return failed_; }
    const std::string& text() const { return text_; }
    const std::vector<DumpLine>& lines() const { return lines_; }
    std::vector<std::string> scenes() const;

    // By full path from a root ("Canvas/Toggle"), in any scene; else by a unique path suffix
    // ("Toggle", "TestAd/Close"). None when missing or when the suffix is ambiguous.
    std::optional<DumpLine> find(std::string_view path) const;
    // Every line whose path ends with `path`.
    std::vector<DumpLine> findAll(std::string_view path) const;
    // The screen in world units: the first root canvas's rect (a screen-space canvas covers it).
    std::optional<Rect> screen() const;

private:
    std::string text_;
    std::vector<DumpLine> lines_;
    bool failed_ = false;
};

// Rich-text tags (<b>, <color=#..>, </size>...) removed.
std::string stripTags(std::string_view rich);

// ---- pictures ----

struct PngHeader {
    bool valid = false;
    int width = 0, height = 0;
    std::string error;  // why it is not valid
};
// Checks the PNG signature and reads IHDR without decoding.
PngHeader readPngHeader(const fs::path& file);

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
    // Each channel within `tolerance` of the other's.
    bool near(const Rgba& o, int tolerance = 8) const;
    std::string str() const;
};
Rgba rgb(float r, float g, float b);  // from 0..1 floats, as the palette writes them

// The scene kit's palette (app/SceneKit.hpp) as the screenshots show it, opaque; constant
// expressions, so tests may build their own constants from them at namespace scope.
namespace palette {
constexpr Rgba opaque(const engine::Color& c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>((v < 0 ? 0 : v > 1 ? 1 : v) * 255 + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}
inline constexpr Rgba background = opaque(app::kit::palette::background);
inline constexpr Rgba ink = opaque(app::kit::palette::ink);
inline constexpr Rgba primary = opaque(app::kit::palette::primary);
inline constexpr Rgba accent = opaque(app::kit::palette::accent);
inline constexpr Rgba panel = opaque(app::kit::palette::panel);
inline constexpr Rgba muted = opaque(app::kit::palette::muted);
}  // namespace palette

class Picture {
public:
    // Decoded with SDL_image; empty (valid() false) when it cannot be read.
    static Picture load(const fs::path& file);

    bool valid() const { return width_ > 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    Rgba at(int x, int y) const;
    // The pixel under a world point, given the screen's world rect (Dump::screen()).
    Rgba atWorld(const Rect& screen, float wx, float wy) const;
    // The pixel at the centre of a dumped object.
    Rgba centerOf(const Rect& screen, const Rect& object) const { return atWorld(screen, object.centerX(), object.centerY()); }
    // Distinct colours, counted on every `step`-th pixel of every `step`-th row.
    std::size_t distinctColours(int step = 1) const;
    bool samePixels(const Picture& o) const { return width_ == o.width_ && height_ == o.height_ && px_ == o.px_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba> px_;
};

// ---- input scripts (one JSON line each; see engine/input/script_input_source.hpp) ----

std::string tap(long frame, const std::string& path);
std::string tap(long frame, float x, float y);
std::string click(long frame, const std::string& path);  // mouse button 0 instead of a touch
std::string drag(long frame, const std::string& from, const std::string& to, long frames = 10);
std::string key(long frame, const std::string& name);
std::string typeText(long frame, const std::string& utf8);
// The offscreen screen becomes width x height pixels from that frame on.
std::string resize(long frame, int width, int height);
void writeScript(const fs::path& file, const std::vector<std::string>& lines);

// ---- running the app ----

struct Result {
    int exitCode = -1;   // -1 when killed by a signal or timed out
    int signal = 0;      // the signal that ended it, if any
    bool timedOut = false;
    std::string out, err;  // captured stdout and stderr
    std::vector<std::string> args;
    // Filled by App::play.
    Dump dump;
    fs::path screenshot;

    bool ok() const { return exitCode == 0; }
    // "[error] ..." lines of the log.
    std::vector<std::string> errorLines() const;
    // The command line, the outcome and stderr, for failure messages.
    std::string report() const;
    // The screenshot, decoded once.
    const Picture& picture() const;
    // The screenshot's pixel at a point of a dumped object, given as fractions of its rect from
    // the bottom-left; none when the dump has no rect for it.
    std::optional<Rgba> pixelIn(std::string_view path, float fx, float fy) const;

private:
    mutable std::optional<Picture> picture_;
};

// The screenshot's pixel at a point of a dumped object's rect, given as fractions from its
// bottom-left corner; a failure (and a blank pixel) when the dump has no rect for `path`.
Rgba pixelAt(const Result& r, std::string_view path, float fx, float fy);

// How long a child may run. It is killed, and fails the test, when nothing shows progress (its
// stdout or stderr, or one of the run's progress files, growing) for `stallSeconds`, or when it
// has run `ceilingSeconds` in all. Wall time alone would fail a long run on a loaded machine.
struct Limits {
    Limits(double stall = 60, double ceiling = 900) : stallSeconds(stall), ceilingSeconds(ceiling < stall ? stall : ceiling) {}
    double stallSeconds;
    double ceilingSeconds;
};

struct Play {
    std::string scene{};               // empty: the app's first scene
    long frames = 30;
    std::vector<std::string> input{};  // script lines; none: no --input
    std::vector<std::string> extra{};  // more arguments, e.g. {"--lang", "English"}
    std::string shot{};                // screenshot name; empty: "<nn>-<scene>"
    double timeoutSeconds = 60;        // with no frame done (Limits::stallSeconds)
    double ceilingSeconds = 900;
};

class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs the binary with exactly these arguments (in the temp folder, isolated environment);
    // its output is the only sign of progress.
    Result run(const std::vector<std::string>& args, Limits limits = {});
    // The same on a disk that fills up: no file the child writes may grow past `maxBytes` (a
    // write past it fails with EFBIG, as a full disk fails with ENOSPC).
    Result runWithFileSizeLimit(const std::vector<std::string>& args, long maxBytes, Limits limits = {});
    // Runs headless with this test's data folder, writing a screenshot, a dump and the frame
    // statistics ("<shot>.frames.jsonl"), whose lines show each frame done.
    Result play(const Play& p);

    const fs::path& dir() const { return dir_; }          // the temp folder (the child's cwd)
    fs::path dataDir() const { return dir_ / "data"; }    // --data-dir of play()
    fs::path shotDir() const;                            // <build>/e2e-shots/<test>
    fs::path file(const std::string& name) const { return dir_ / name; }

private:
    fs::path dir_;
    int runs_ = 0;
};

// Any program, for the harness's own checks; same capture, limits and kill as App::run.
// stdout and stderr go to logStem + ".stdout.txt" / ".stderr.txt". `env`: "NAME=value" entries.
// `progress`: more files whose growth shows the child is getting on.
Result runProcess(const fs::path& program, const std::vector<std::string>& args, const fs::path& cwd,
                  const std::vector<std::string>& env, Limits limits, const fs::path& logStem,
                  const std::vector<fs::path>& progress = {});

}  // namespace e2e
