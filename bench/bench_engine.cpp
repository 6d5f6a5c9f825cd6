// Engine frame cost, app start-up, and a busy interface screen drawn offscreen.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/GameApp.hpp"
#include "app/SceneKit.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/input/input.hpp"
#include "engine/input/script_input_source.hpp"
#include "engine/render/renderer.hpp"

namespace {

using namespace engine;

// Does one addition per update, so the frame time is mostly the engine's own cost of reaching each
// component.
class Spinner : public Behaviour {
public:
    void update() override { angle_ += time().deltaTime; }
    float angle_ = 0;
};

// 100 objects with 10 components each make the 1000 updates, and the null backend keeps
// rasterising out of the figure.
void BM_FrameOf1000Components(benchmark::State& state) {
    Log::setStderr(false);
    Engine e;
    e.emplaceService<Renderer>(createBackend(BackendKind::Null));
    for (int i = 0; i < 100; ++i) {
        auto go = GameObject::create("o" + std::to_string(i));
        for (int k = 0; k < 10; ++k) go->addComponent<Spinner>();
    }
    // An untimed first frame keeps one-off start work out of the loop.
    e.frame();
    for (auto _ : state) e.frame();
    Log::setStderr(true);
}
BENCHMARK(BM_FrameOf1000Components)->Unit(benchmark::kMicrosecond);

std::filesystem::path dataDir() {
    // The folder is shared by the benchmarks here and not emptied, so data stored by an earlier
    // run can still be present.
    auto d = std::filesystem::temp_directory_path() / "ws-bench-data";
    std::filesystem::create_directories(d);
    return d;
}

void BM_StartupToFirstFrameHeadless(benchmark::State& state) {
    Log::setStderr(false);
    for (auto _ : state) {
        app::AppOptions o;
        o.headless = true;
        o.frames = 1;
        o.scene = "Demo";
        o.dataDir = dataDir().string();
        // The app is local to the loop body, so each iteration times construction, the run and
        // destruction.
        app::GameApp game(o, std::filesystem::current_path());
        benchmark::DoNotOptimize(game.run());
    }
    Log::setStderr(true);
}
// The count is fixed at 10, so the library does not search for one by repeating this slow case.
BENCHMARK(BM_StartupToFirstFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Draw120Labels120ImagesOffscreen(benchmark::State& state) {
    Log::setStderr(false);
    app::AppOptions o;
    o.headless = true;
    o.dataDir = dataDir().string();
    app::GameApp game(o, std::filesystem::current_path());
    Engine& e = game.engine();
    // Only registers the builder under its name; the scene has to be loaded below before a frame
    // can draw it.
    e.registerScene("Busy", [](Scene&) {
        app::kit::camera();
        auto root = app::kit::canvas();
        for (int i = 0; i < 120; ++i) {
            // Six columns 170 apart and twenty rows 90 apart; the row relies on integer division.
            // For i = 7 the centre is (270, 150). Items of 160 x 80 leave gaps of 10, so
            // neighbours don't overlap.
            float x = static_cast<float>(i % 6) * 170 + 100, y = static_cast<float>(i / 6) * 90 + 60;
            auto img = app::kit::image(root, "I" + std::to_string(i), {0.4f, 0.3f, 0.6f, 1}, app::kit::roundedSprite());
            app::kit::place(img->gameObjectHandle(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {x, y}, {160, 80});
            auto t = app::kit::label(root, "L" + std::to_string(i), "Palavra " + std::to_string(i), 30);
            // The label takes the same place as its image and is created after it.
            app::kit::place(t->gameObjectHandle(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {x, y}, {160, 80});
        }
    });
    e.loadSceneNow("Busy");
    // Drawn once untimed, so that the loop measures repeated frames of an unchanged scene.
    e.frame();
    for (auto _ : state) e.frame();
    Log::setStderr(true);
}
BENCHMARK(BM_Draw120Labels120ImagesOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace

// A burst of N touches in one frame, then their end: the cost should grow linearly with N.
void BM_TouchBurstInOneFrame(benchmark::State& state) {
    Log::setStderr(false);
    Engine e;
    auto& input = e.emplaceService<Input>();
    const auto n = state.range(0);
    for (auto _ : state) {
        for (std::int64_t i = 0; i < n; ++i) input.queue(TouchEvent{i, TouchPhase::Began, {float(i), 0}});
        e.frame();
        for (std::int64_t i = 0; i < n; ++i) input.queue(TouchEvent{i, TouchPhase::Ended, {float(i), 0}});
        e.frame();
        e.frame();
    }
    state.SetComplexityN(n);
    Log::setStderr(true);
}
BENCHMARK(BM_TouchBurstInOneFrame)->RangeMultiplier(4)->Range(256, 16384)->Complexity()->Unit(benchmark::kMillisecond);

// A script of N taps, one every other frame (a tap is down one frame, up the next), played to
// its end: linear in N.
void BM_ScriptOfNLines(benchmark::State& state) {
    Log::setStderr(false);
    const auto n = state.range(0);
    std::string script;
    for (std::int64_t i = 1; i <= n; ++i) script += R"({"frame": )" + std::to_string(2 * i) + R"(, "tap": [1, 2]})" "\n";
    for (auto _ : state) {
        Engine e;
        auto& input = e.emplaceService<Input>();
        auto& source = input.emplaceSource<ScriptInputSource>(script, nullptr);
        while (!source.finished()) e.frame();
    }
    state.SetComplexityN(n);
    Log::setStderr(true);
}
BENCHMARK(BM_ScriptOfNLines)->RangeMultiplier(4)->Range(1024, 65536)->Complexity()->Unit(benchmark::kMillisecond);

// N taps over 200 frames on F fingers, sent as a script sends them (down at a frame, up at the
// next), played until none waits. With more than F taps a frame most must wait for later
// frames: the cost per event stays flat however deep the backlog (1,000,000 on 1,000 fingers
// waits about 1,800 frames deep; 100,000 on 100 waits as deep, 100,000 on 1,000 hardly waits).
void BM_WaitingTapsOnManyFingers(benchmark::State& state) {
    Log::setStderr(false);
    constexpr std::int64_t kFrames = 200;
    const auto n = state.range(0), fingers = state.range(1);
    const auto perFrame = n / kFrames;
    long frames = 0;
    for (auto _ : state) {
        Engine e;
        auto& input = e.emplaceService<Input>();
        for (std::int64_t f = 0; f <= kFrames; ++f) {
            for (std::int64_t k = 0; k < perFrame; ++k) {
                const std::int64_t tap = f * perFrame + k;
                const Vec2 at{float(k % 500), float(f)};
                if (f > 0) input.queue(TouchEvent{(tap - perFrame) % fingers, TouchPhase::Ended, at});
                if (f < kFrames) input.queue(TouchEvent{tap % fingers, TouchPhase::Began, at});
            }
            e.frame();
        }
        while (input.waitingCount() > 0) e.frame();
        frames = e.time().frameCount;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.SetItemsProcessed(state.iterations() * 2 * n);  // events
    Log::setStderr(true);
}
BENCHMARK(BM_WaitingTapsOnManyFingers)
    ->Args({100000, 1000})
    ->Args({1000000, 1000})
    ->Args({100000, 100})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
