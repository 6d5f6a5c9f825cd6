#include "LevelSteps.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "toolkit/nrbf/NrbfReader.hpp"

namespace e2e::level {

const Rgba kPrimary = rgb(0.36f, 0.25f, 0.55f);
const Rgba kAccent = rgb(0.89f, 0.66f, 0.20f);
const Rgba kLockedLevel = rgb(0.66f, 0.61f, 0.55f);

std::string levelButton(int n) {
    char buf[64];
    // Level 3 becomes "Level 03"; %02d pads to two digits and does not cut longer numbers.
    std::snprintf(buf, sizeof buf, "Canvas/Levels/Viewport/Content/Level %02d", n);
    return buf;
}

int pixelsNear(const Result& r, const Rect& o, const Rgba& colour, int tolerance, float inset) {
    auto screen = r.dump.screen();
    const Picture& pic = r.picture();
    // -1 means nothing could be measured, which a caller can tell apart from 0 matching pixels.
    if (!screen || !pic.valid()) return -1;
    // Picture pixels covered by the rect.
    auto px = [&](float wx) { return static_cast<int>((wx - screen->x) / screen->w * static_cast<float>(pic.width())); };
    auto py = [&](float wy) {
        return static_cast<int>((screen->y + screen->h - wy) / screen->h * static_cast<float>(pic.height()));
    };
    // The inset is a fraction taken off each side: 0.1 of a rect 10 wide leaves the middle 8.
    const float ix = o.w * inset, iy = o.h * inset;
    int count = 0;
    // The rows start from the rect's top edge, whose larger world y maps to the smaller pixel row.
    for (int y = py(o.y + o.h - iy); y < py(o.y + iy); ++y)
        for (int x = px(o.x + ix); x < px(o.x + o.w - ix); ++x)
            if (pic.at(x, y).near(colour, tolerance)) ++count;
    return count;
}

Rgba pixelAt(const Result& r, const Rect& o, float fx, float fy) {
    auto screen = r.dump.screen();
    if (!screen) return {};
    return r.picture().atWorld(*screen, o.x + fx * o.w, o.y + fy * o.h);
}

fs::path recordFile(const App& app) { return app.dataDir() / "SaveChar.dat"; }

std::optional<game::_PlayerSaveData> readRecord(const App& app, std::string* why) {
    auto fail = [&](std::string text) -> std::optional<game::_PlayerSaveData> {
        if (why) *why = std::move(text);
        return std::nullopt;
    };
    std::ifstream in(recordFile(app), std::ios::binary);
    if (!in) return fail("no record file " + recordFile(app).string());
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto graph = toolkit::NrbfReader::read(bytes, game::_PlayerSaveData::nrbfSchema());
    if (!graph) return fail("unreadable stream: " + graph.error());
    auto record = game::_PlayerSaveData::fromGraph(graph.value());
    if (!record) return fail("not a player record: " + record.error());
    return std::move(record).value();
}

nlohmann::json prefs(const App& app) {
    std::ifstream in(app.dataDir() / "prefs.json", std::ios::binary);
    if (!in) return nlohmann::json::object();
    // With exceptions turned off, broken JSON yields a discarded value, which is not an object, so
    // the caller gets an empty object as it does for a missing file.
    auto j = nlohmann::json::parse(in, nullptr, false);
    return j.is_object() ? j : nlohmann::json::object();
}

int lineCount(const Dump& dump) {
    int n = 0;
    // Counts direct children only: a further slash after the prefix marks a deeper object.
    for (auto& l : dump.lines())
        if (l.path.rfind(kLines + "/", 0) == 0 && l.path.find('/', kLines.size() + 1) == std::string::npos) ++n;
    return n;
}

std::vector<DumpLine> wordLabels(const Dump& dump) { return dump.findAll(kWordPath); }

bool shown(const Dump& dump, const std::string& path) {
    auto l = dump.find(path);
    return l && l->active();
}

// Plays once to see whether the ad appears, and if so plays again with a tap on its close button.
// The script is taken by value, so the caller's copy stays unchanged.
Result playPastTheAd(App& app, Play p, long closeAt, bool* closed) {
    Result r = app.play(p);
    if (closed) *closed = false;
    if (!r.ok() || !shown(r.dump, kAd)) return r;
    if (closed) *closed = true;
    p.input.push_back(tap(closeAt, kAdClose));
    // Lengthens the run if needed, so that the panel has settled after the tap; a longer run is
    // kept.
    p.frames = std::max(p.frames, closeAt + kPanelSettled);
    return app.play(p);
}

}  // namespace e2e::level
