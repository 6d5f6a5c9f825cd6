#include "engine/input/script_input_source.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {
using nlohmann::json;

namespace {

// Script fingers live apart from platform finger ids.
constexpr std::int64_t kScriptTouchBase = std::int64_t(1) << 48;
// Touch keys start at kScriptTouchBase and ids are not negative, so -1 cannot clash with a finger
// in latest_.
constexpr std::int64_t kMousePointer = -1;

// kind is a plain int because ScriptInputSource::Kind is private and cannot be named out here;
// parseLine casts it both ways.
struct ActionName {
    const char* name;
    int kind;
};

// On success exactly one of point and path is filled, and resolve tells them apart by whether
// point is set. On failure why holds the reason and the caller adds the line number.
bool parseTarget(const json& v, std::optional<Vec2>& point, std::string& path, std::string& why) {
    if (v.is_string()) {
        path = v.get<std::string>();
        if (path.empty()) {
            why = "an empty object path";
            return false;
        }
        return true;
    }
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        point = Vec2(v[0].get<float>(), v[1].get<float>());
        return true;
    }
    why = "a point must be [x, y] or an object path";
    return false;
}

// Carriage returns are trimmed as well, since fromFile reads in binary and a CRLF script would
// keep one at each line end.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

// name_ is set before the loop runs because lineError prints it. A line that fails to parse is
// logged and left out, while the rest still load.
ScriptInputSource::ScriptInputSource(std::string_view text, Resolver resolver, std::string name)
    : name_(std::move(name)), resolver_(std::move(resolver)) {
    int number = 0;
    std::size_t pos = 0;
    // The last line needs no newline: end becomes text.size(), pos moves one past it and the loop
    // stops. A text that ends in a newline yields one more, empty line, which is skipped.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == '#' || line.starts_with("//")) continue;
        if (auto a = parseLine(line, number)) actions_.push_back(std::move(*a));
    }
    // frameBegin stops at the first action still to come, so the order is required. Being stable,
    // the sort lets actions of one frame fire in script order.
    std::stable_sort(actions_.begin(), actions_.end(), [](const Action& x, const Action& y) { return x.frame < y.frame; });
}

std::unique_ptr<ScriptInputSource> ScriptInputSource::fromFile(const std::filesystem::path& file, Resolver resolver) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("input script " + file.string() + " cannot be read");
        return nullptr;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    return std::make_unique<ScriptInputSource>(buf.str(), std::move(resolver), "input script " + file.string());
}

void ScriptInputSource::lineError(int number, const std::string& why) const {
    Log::error(name_ + " line " + std::to_string(number) + ": " + why + "; line skipped");
}

std::optional<ScriptInputSource::Action> ScriptInputSource::parseLine(std::string_view line, int number) {
    static const ActionName names[] = {
        {"tap", int(Kind::Tap)},         {"press", int(Kind::Press)},     {"move", int(Kind::Move)},
        {"release", int(Kind::Release)}, {"hold", int(Kind::Hold)},       {"drag", int(Kind::Drag)},
        {"key", int(Kind::Key)},         {"keyDown", int(Kind::KeyDown)}, {"keyUp", int(Kind::KeyUp)},
        {"text", int(Kind::Text)},       {"wheel", int(Kind::Wheel)},     {"editor", int(Kind::Editor)},
        {"resize", int(Kind::Resize)},
    };
    json j = json::parse(line, nullptr, false);
    if (j.is_discarded()) return lineError(number, "not valid JSON"), std::nullopt;
    if (!j.is_object()) return lineError(number, "not a JSON object"), std::nullopt;

    Action a;
    a.line = number;
    const char* actionKey = nullptr;
    for (auto& [k, v] : j.items()) {
        bool known = k == "frame" || k == "id" || k == "device";
        for (auto& n : names)
            if (k == n.name) {
                if (actionKey)
                    return lineError(number, std::string("two actions, '") + actionKey + "' and '" + k + "'"),
                           std::nullopt;
                actionKey = n.name;
                a.kind = Kind(n.kind);
                known = true;
            }
        if (!known) return lineError(number, "unknown key '" + k + "'"), std::nullopt;
    }
    if (!actionKey)
        return lineError(number, "no action (tap, press, move, release, hold, drag, key, keyDown, keyUp, text, wheel, editor, resize)"),
               std::nullopt;

    auto frame = j.find("frame");
    if (frame == j.end() || !frame->is_number_integer() || frame->get<long long>() < 1)
        return lineError(number, "\"frame\" must be a whole number from 1"), std::nullopt;
    a.frame = static_cast<long>(frame->get<long long>());

    if (auto id = j.find("id"); id != j.end()) {
        if (!id->is_number_integer() || id->get<long long>() < 0 || id->get<long long>() > 1000000)
            return lineError(number, "\"id\" must be a whole number from 0"), std::nullopt;
        a.id = id->get<long long>();
    }
    if (auto dev = j.find("device"); dev != j.end()) {
        if (*dev == "mouse")
            a.mouse = true;
        else if (*dev != "touch")
            return lineError(number, "\"device\" must be \"touch\" or \"mouse\""), std::nullopt;
    }

    const json& v = j[actionKey];
    std::string why;
    switch (a.kind) {
        case Kind::Tap:
        case Kind::Press:
        case Kind::Move:
            if (!parseTarget(v, a.a.point, a.a.path, why)) return lineError(number, why), std::nullopt;
            break;
        case Kind::Release:
            if (v.is_boolean() && v.get<bool>()) {
                a.hasTarget = false;
            } else if (!parseTarget(v, a.a.point, a.a.path, why)) {
                return lineError(number, why + " (or true: where the pointer is)"), std::nullopt;
            }
            break;
        case Kind::Hold:
        case Kind::Drag: {
            bool drag = a.kind == Kind::Drag;
            if (!v.is_object()) return lineError(number, std::string("\"") + actionKey + "\" must be an object"), std::nullopt;
            for (auto& [k, x] : v.items()) {
                (void)x;
                bool ok = k == "frames" || (drag ? (k == "from" || k == "to") : k == "at");
                if (!ok) return lineError(number, "unknown key '" + k + "' in \"" + actionKey + "\""), std::nullopt;
            }
            const char* first = drag ? "from" : "at";
            if (!v.contains(first)) return lineError(number, std::string("missing \"") + first + "\""), std::nullopt;
            if (!parseTarget(v[first], a.a.point, a.a.path, why)) return lineError(number, why), std::nullopt;
            if (drag) {
                if (!v.contains("to")) return lineError(number, "missing \"to\""), std::nullopt;
                if (!parseTarget(v["to"], a.b.point, a.b.path, why)) return lineError(number, why), std::nullopt;
            }
            a.frames = 10;
            if (v.contains("frames")) {
                const json& f = v["frames"];
                if (!f.is_number_integer() || f.get<long long>() < 1 || f.get<long long>() > 1000000)
                    return lineError(number, "\"frames\" must be a whole number from 1"), std::nullopt;
                a.frames = static_cast<long>(f.get<long long>());
            } else if (!drag) {
                return lineError(number, "missing \"frames\""), std::nullopt;
            }
            break;
        }
        case Kind::Key:
        case Kind::KeyDown:
        case Kind::KeyUp: {
            auto k = v.is_string() ? keyFromName(v.get<std::string>()) : std::nullopt;
            if (!k || *k == Key::Unknown)
                return lineError(number, "unknown key name " + v.dump()), std::nullopt;
            a.key = *k;
            break;
        }
        case Kind::Text:
            if (!v.is_string()) return lineError(number, "\"text\" must be a text"), std::nullopt;
            a.text = v.get<std::string>();
            break;
        case Kind::Wheel:
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                return lineError(number, "\"wheel\" must be [dx, dy]"), std::nullopt;
            a.delta = Vec2(v[0].get<float>(), v[1].get<float>());
            break;
        case Kind::Editor:
            if (!v.is_boolean()) return lineError(number, "\"editor\" must be true or false"), std::nullopt;
            a.on = v.get<bool>();
            break;
        case Kind::Resize: {
            auto side = [](const json& x) {
                return x.is_number_integer() && x.get<long long>() >= 1 && x.get<long long>() <= 16384;
            };
            if (!v.is_array() || v.size() != 2 || !side(v[0]) || !side(v[1]))
                return lineError(number, "\"resize\" must be [width, height] in whole pixels from 1 to 16384"), std::nullopt;
            a.width = v[0].get<int>();
            a.height = v[1].get<int>();
            break;
        }
    }
    return a;
}

// A path is looked up when the action fires, so it gives the object's place in that frame. An
// empty result is already logged, and the caller just drops the action.
std::optional<Vec2> ScriptInputSource::resolve(const Target& t, const Action& a) const {
    if (t.point) return t.point;
    std::optional<Vec2> p;
    if (resolver_) p = resolver_(t.path);
    if (!p)
        Log::error(name_ + " line " + std::to_string(a.line) + ": no object to place at path '" + t.path +
                   (resolver_ ? "'" : "' (no resolver)") + "; action skipped");
    return p;
}

// For id 2 a touch gets 2^48 + 2. The same key is the touch's rawId and its entry in latest_, so
// press, move and release of one id act on one finger.
std::int64_t ScriptInputSource::pointerKey(const Action& a) const { return a.mouse ? kMousePointer : kScriptTouchBase + a.id; }

void ScriptInputSource::schedule(long frame, InputEvent e, bool atLatest) {
    scheduled_.emplace(frame, Scheduled{std::move(e), atLatest});
}

void ScriptInputSource::fire(const Action& a, long start) {
    const std::int64_t raw = pointerKey(a);
    auto down = [&](long f, Vec2 p) {
        if (a.mouse)
            schedule(f, MouseButtonEvent{0, true, p});
        else
            schedule(f, TouchEvent{raw, TouchPhase::Began, p});
    };
    auto move = [&](long f, Vec2 p) {
        if (a.mouse)
            schedule(f, MouseMoveEvent{p});
        else
            schedule(f, TouchEvent{raw, TouchPhase::Moved, p});
    };
    auto up = [&](long f, Vec2 p, bool atLatest = false) {
        if (a.mouse)
            schedule(f, MouseButtonEvent{0, false, p}, atLatest);
        else
            schedule(f, TouchEvent{raw, TouchPhase::Ended, p}, atLatest);
    };

    std::optional<Vec2> pa, pb;
    bool needsA = a.kind == Kind::Tap || a.kind == Kind::Press || a.kind == Kind::Move || a.kind == Kind::Hold ||
                  a.kind == Kind::Drag || (a.kind == Kind::Release && a.hasTarget);
    if (needsA && !(pa = resolve(a.a, a))) return;
    if (a.kind == Kind::Drag && !(pb = resolve(a.b, a))) return;

    switch (a.kind) {
        case Kind::Tap:
            down(start, *pa);
            up(start + 1, *pa);
            break;
        case Kind::Press: down(start, *pa); break;
        case Kind::Move: move(start, *pa); break;
        case Kind::Release:
            if (pa)
                up(start, *pa);
            else
                up(start, {}, true);
            break;
        case Kind::Hold:
            down(start, *pa);
            up(start + a.frames, *pa);
            break;
        case Kind::Drag:
            down(start, *pa);
            for (long k = 1; k <= a.frames; ++k)
                move(start + k, lerp(*pa, *pb, static_cast<float>(k) / static_cast<float>(a.frames)));
            up(start + a.frames + 1, *pb);
            break;
        case Kind::Key:
            schedule(start, KeyEvent{a.key, true, false});
            schedule(start + 1, KeyEvent{a.key, false, false});
            break;
        case Kind::KeyDown: schedule(start, KeyEvent{a.key, true, false}); break;
        case Kind::KeyUp: schedule(start, KeyEvent{a.key, false, false}); break;
        case Kind::Text: schedule(start, TextEvent{a.text}); break;
        case Kind::Wheel: schedule(start, MouseWheelEvent{a.delta}); break;
        case Kind::Editor:
            // A setting, not an event: it holds from this frame's updates on.
            if (Engine::exists()) Engine::current().setRunsInEditor(a.on);
            break;
        case Kind::Resize:
            // At once, as the window's own event: this frame is laid out and drawn at the new size.
            if (!resizer_ || !resizer_(a.width, a.height)) {
                Log::error(name_ + " line " + std::to_string(a.line) + ": the screen cannot be resized here; action skipped");
                break;
            }
            markSceneChanged();
            break;
    }
}

void ScriptInputSource::frameBegin(Input& input, long frame) {
    // An action whose frame has passed (the script was added late) fires now.
    for (; nextAction_ < actions_.size() && actions_[nextAction_].frame <= frame; ++nextAction_)
        fire(actions_[nextAction_], frame);
    while (!scheduled_.empty() && scheduled_.begin()->first <= frame) {
        Scheduled s = std::move(scheduled_.begin()->second);
        scheduled_.erase(scheduled_.begin());
        std::visit(
            [&](auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, TouchEvent> || std::is_same_v<E, MouseButtonEvent> ||
                              std::is_same_v<E, MouseMoveEvent>) {
                    std::int64_t key = kMousePointer;
                    if constexpr (std::is_same_v<E, TouchEvent>) key = e.rawId;
                    if (s.atLatest)
                        if (auto it = latest_.find(key); it != latest_.end()) e.position = it->second;
                    latest_[key] = e.position;
                }
            },
            s.event);
        input.queue(std::move(s.event));
    }
    // The script counts frames: a window loop that idles between events would stretch it out.
    if (!finished() && Engine::exists()) Engine::current().requestFrameIn(0, false);
}

bool ScriptInputSource::finished() const {
    return scheduled_.empty() && nextAction_ == actions_.size();
}

}  // namespace engine
