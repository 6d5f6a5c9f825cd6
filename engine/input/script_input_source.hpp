#pragma once
// ScriptInputSource: scripted input for tests and the app's `--input FILE`.
//
// The script is JSON lines: one object per line, each with the engine frame it fires at
// ("frame", 1 is the first frame) and one action. Blank lines and lines starting with "#" or
// "//" are skipped; lines need not be in frame order.
//
//   {"frame": 10, "tap": [270, 480]}                 began at 10, ended at 11, same point
//   {"frame": 10, "tap": "Canvas/Panel/Button"}      the centre of that object (the resolver's)
//   {"frame": 12, "press": [100, 200]}               began; held until a release
//   {"frame": 14, "move": [120, 200]}                moved (while held)
//   {"frame": 16, "release": [120, 200]}             ended there; "release": true ends where it is
//   {"frame": 20, "hold": {"at": [50, 60], "frames": 30}}            began at 20, ended at 50
//   {"frame": 40, "drag": {"from": "Canvas/Board/Cell 0", "to": [400, 500], "frames": 10}}
//        began at 40 on "from"; moved at 41..50, evenly, reaching "to" at 50; ended at 51 on "to"
//        ("frames" at least 1, default 10)
//   {"frame": 60, "key": "Return"}                   key down at 60, up at 61
//   {"frame": 62, "keyDown": "LeftShift"}  {"frame": 70, "keyUp": "LeftShift"}
//   {"frame": 64, "text": "Ana"}                     typed text (UTF-8)
//   {"frame": 66, "wheel": [0, -1]}                  mouse wheel steps
//   {"frame": 1, "editor": true}                     the engine's "runs in the editor" setting
//        from this frame on (pieces that read the mouse only there then read it headless too)
//   {"frame": 30, "resize": [960, 540]}              the screen becomes 960 x 540 pixels from
//        this frame on, as a resized window would (the resizer's; offscreen runs only)
//
// A point is [x, y] in screen pixels (origin top-left, y down) or an object path, which the
// resolver turns into a screen point when the action fires. Pointer actions use touch 0; add
// "id": N for another finger, or "device": "mouse" to use mouse button 0 instead (without it,
// Input still simulates the mouse from the first touch). Key names are those of engine::Key.
// A malformed line, or a path the resolver cannot place, is logged as an error naming the line
// and skipped.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"

namespace engine {

class ScriptInputSource : public InputSource {
public:
    // The screen point of an object path, or none when there is no such object.
    using Resolver = std::function<std::optional<Vec2>(const std::string& path)>;
    // Gives the screen a new size in pixels; false when it cannot.
    using Resizer = std::function<bool(int width, int height)>;

    // `name` labels the script in messages.
    explicit ScriptInputSource(std::string_view text, Resolver resolver = {}, std::string name = "input script");
    // None (logged) when the file cannot be read.
    static std::unique_ptr<ScriptInputSource> fromFile(const std::filesystem::path& file, Resolver resolver = {});

    void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }
    void setResizer(Resizer resizer) { resizer_ = std::move(resizer); }
    // Actions that parsed.
    std::size_t actionCount() const { return actions_.size(); }
    // Every action fired and every event it made was reported.
    bool finished() const;

    void frameBegin(Input& input, long frame) override;

private:
    struct Target {
        std::optional<Vec2> point;
        std::string path;
    };
    enum class Kind { Tap, Press, Move, Release, Hold, Drag, Key, KeyDown, KeyUp, Text, Wheel, Editor, Resize };
    struct Action {
        int line = 0;
        long frame = 0;
        Kind kind = Kind::Tap;
        Target a, b;
        bool hasTarget = true;  // false: "release": true
        long frames = 0;
        engine::Key key = engine::Key::Unknown;
        std::string text;
        Vec2 delta;
        bool mouse = false;
        bool on = false;  // Editor
        int width = 0, height = 0;  // Resize
        std::int64_t id = 0;
    };
    // A raw event due at a frame; pointer events without a point take the pointer's latest one.
    struct Scheduled {
        InputEvent event;
        bool atLatest = false;
    };

    std::optional<Action> parseLine(std::string_view line, int number);
    void lineError(int number, const std::string& why) const;
    std::optional<Vec2> resolve(const Target& t, const Action& a) const;
    void fire(const Action& a, long frame);
    void schedule(long frame, InputEvent e, bool atLatest = false);
    std::int64_t pointerKey(const Action& a) const;

    std::string name_;
    Resolver resolver_;
    Resizer resizer_;
    std::vector<Action> actions_;  // by frame
    std::size_t nextAction_ = 0;   // the actions before it have fired: a frame looks only ahead
    std::multimap<long, Scheduled> scheduled_;  // equal frames keep insertion order
    std::map<std::int64_t, Vec2> latest_;       // latest point per pointer (touch raw id; -1 mouse)
};

}  // namespace engine
