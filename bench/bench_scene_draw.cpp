// A settled frame of the level scene "Game_1" and of the menu, as the headless app draws them
// (offscreen, 540 x 960), and on the null backend. Counters, from the backend's own figures:
// drawCalls (runs handed to the device, what a window would issue), commands (drawables' draw
// commands before joining), triangles and quadCopies (rectangles the offscreen path copies
// itself).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameApp.hpp"
#include "app/GameScene.hpp"
#include "app/MenuScene.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;

fs::path freshDir(const std::string& name) {
    auto d = fs::temp_directory_path() / name;
    std::error_code ec;
    fs::remove_all(d, ec);
    fs::create_directories(d);
    return d;
}

// Arg 0: offscreen; arg 1: null backend. The menu shows a player: the first scene's form,
// skipped, makes the record first.
std::unique_ptr<app::GameApp> settledScene(benchmark::State& state, const std::string& scene) {
    const fs::path dir = freshDir("ws-bench-scene-draw");
    app::AppOptions o;
    o.headless = true;
    o.seed = 7;
    o.dataDir = (dir / "data").string();
    const bool menu = scene == app::kMenuScene;
    if (menu) {
        o.input = (dir / "skip.jsonl").string();
        std::ofstream(o.input) << R"({"frame": 10, "tap": "Canvas/Skip"})" << '\n';
    }
    auto game = std::make_unique<app::GameApp>(o, fs::current_path(), state.range(0) == 1);
    Engine& e = game->engine();
    e.loadSceneNow(menu ? "Initialize" : scene);
    if (menu) {
        for (int i = 0; i < 400 && e.activeScene().name() == "Initialize"; ++i) e.frame();
        e.loadSceneNow(scene);  // a new player goes on to level 1; the menu is where a returning one starts
    }
    e.runFrames(120);  // curtains open, tweens settled
    if (e.activeScene().name() != scene) {
        state.SkipWithError(("never reached " + scene).c_str());
        return nullptr;
    }
    return game;
}

void drawFrames(benchmark::State& state, const std::string& scene) {
    Log::setStderr(false);
    auto game = settledScene(state, scene);
    if (game) {
        Engine& e = game->engine();
        Renderer& r = e.service<Renderer>();
        for (auto _ : state) {
            r.requestDraw();  // a settled scene would otherwise skip its unchanged frames
            e.frame();
        }
        const BackendStats& s = r.backend().stats();
        state.counters["drawCalls"] = s.drawCalls;
        state.counters["commands"] = r.lastFrame().drawn;
        state.counters["triangles"] = s.triangles;
        state.counters["quadCopies"] = s.quadCopies;
    }
    Log::setStderr(true);
}

void BM_LevelSceneFrame(benchmark::State& state) { drawFrames(state, app::kGameScene); }
void BM_MenuFrame(benchmark::State& state) { drawFrames(state, app::kMenuScene); }

BENCHMARK(BM_LevelSceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
