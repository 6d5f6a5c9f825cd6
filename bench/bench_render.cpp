// Frame cost of the drawing path: 120 sprites and 120 textured quads (interface-like) on a
// 540 x 960 target. The offscreen case is the headless app's real cost (target: under 4 ms a
// frame); the null case is collection, sorting and mapping without rasterising; the turned case
// forces every sprite through the triangle rasteriser instead of rectangle copies.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/offscreen_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"

using namespace engine;

namespace {

// Textured quads in world units, as an interface canvas would emit them.
struct QuadField : Behaviour, Drawable {
    TextureRef texture;
    int count = 120;
    void collectDraw(DrawList& list) override {
        for (int i = 0; i < count; ++i) {
            const float x = -4.5f + (i % 6) * 1.6f, y = -8.5f + (i / 6) * 0.85f;
            const Color32 c{255, static_cast<std::uint8_t>(i * 2), 200, 230};
            DrawCommand cmd;
            cmd.texture = texture;
            cmd.layer = 1;
            cmd.vertices = {{{x, y}, c, {0, 1}}, {{x, y + 0.7f}, c, {0, 0}}, {{x + 1.4f, y + 0.7f}, c, {1, 0}}, {{x + 1.4f, y}, c, {1, 1}}};
            cmd.indices = {0, 1, 2, 2, 3, 0};
            list.add(std::move(cmd));
        }
    }
};

void buildScene(float rotation) {
    auto cam = GameObject::create("Main Camera");
    cam->transform().setPosition({0, 0, -10});
    auto camera = cam->addComponent<Camera>();
    camera->setTaggedMain(true);
    camera->setOrthographicSize(9.6f);  // 50 pixels per unit
    const Sprite ball = sprites::circle(64, 50);
    const Sprite panel = sprites::roundedRect(96, 48, 12, 50);
    for (int i = 0; i < 120; ++i) {
        auto go = GameObject::create("sprite");
        go->transform().setPosition({-4.8f + (i % 10) * 1.05f, -8.5f + (i / 10) * 1.5f, 0});
        go->transform().setRotation(rotation);
        auto sr = go->addComponent<SpriteRenderer>();
        sr->setSprite(i % 2 ? ball : panel);
        sr->setColor(Color{(i % 7) / 7.0f, 0.5f, 1, 1});
        sr->setSortingOrder(i % 3);
    }
    auto field = GameObject::create("canvas")->addComponent<QuadField>();
    field->texture = sprites::roundedRect(128, 64, 16).texture;
}

void runFrames(benchmark::State& state, std::unique_ptr<RenderBackend> backend, float rotation) {
    Log::setStderr(false);
    Engine engine;
    RenderBackend* b = backend.get();
    engine.emplaceService<Renderer>(std::move(backend));
    buildScene(rotation);
    engine.runFrames(2);  // uploads out of the way
    for (auto _ : state) engine.frame();
    state.counters["commands"] = b->stats().commands;
    state.counters["quadCopies"] = b->stats().quadCopies;
}

void BM_Offscreen(benchmark::State& state) { runFrames(state, std::make_unique<OffscreenBackend>(540, 960), 0); }
void BM_OffscreenTurned(benchmark::State& state) { runFrames(state, std::make_unique<OffscreenBackend>(540, 960), 10); }
void BM_Null(benchmark::State& state) { runFrames(state, std::make_unique<NullBackend>(540, 960), 0); }

BENCHMARK(BM_Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffscreenTurned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Null)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
