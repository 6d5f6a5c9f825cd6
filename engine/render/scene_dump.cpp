#include "engine/render/scene_dump.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.hpp"
#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/services/output_file.hpp"

namespace engine {

std::string dumpNumber(float v) {
    if (std::fabs(v) < 0.005f) v = 0;  // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

namespace {

void dumpInto(std::string& out, const GameObject& go, int depth) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += go.name();
    out += !go.activeSelf() ? " [inactive]" : go.activeInHierarchy() ? " [active]" : " [hidden]";
    if (const RectTransform* rt = go.rectTransform()) {
        const Rect r = rt->worldRect();
        out += " rect=(" + dumpNumber(r.x) + ", " + dumpNumber(r.y) + ", " + dumpNumber(r.width) + ", " + dumpNumber(r.height) + ")";
    }
    for (auto& c : go.components()) {
        if (c->destroyed()) continue;
        if (auto* d = dynamic_cast<const Describable*>(c.get())) {
            std::string text;
            guarded("Describable::describe", [&] { text = d->describe(); }, go.name());
            if (!text.empty()) out += " " + text;
        }
    }
    out += '\n';
    for (auto& child : go.children()) dumpInto(out, *child, depth + 1);
}

}  // namespace

std::string dumpObject(const GameObject& go, int depth) {
    std::string out;
    dumpInto(out, go, depth);
    return out;
}

std::string dumpScene(const Scene& scene) {
    std::string out = "scene " + scene.name() + "\n";
    for (auto& root : scene.roots()) dumpInto(out, *root, 1);
    return out;
}

std::string dumpScenes(Engine& engine) {
    std::string out = dumpScene(engine.activeScene());
    if (!engine.persistentScene().roots().empty()) out += dumpScene(engine.persistentScene());
    return out;
}

bool writeSceneDump(Engine& engine, const std::filesystem::path& path) {
    std::string why;
    if (!OutputFile::writeWhole(path, dumpScenes(engine), why)) {
        Log::error("scene dump: " + why);
        return false;
    }
    return true;
}

}  // namespace engine
