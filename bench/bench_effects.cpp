// The gradient mesh effects on a 200-glyph label (800 vertices): the effect's own work at one
// rebuild of the label's mesh (target: under 20 microseconds), and the whole rebuild with and
// without an effect for scale.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "toolkit/ui/UICornersGradient.hpp"
#include "toolkit/ui/UIGradient.hpp"
#include "toolkit/ui/UITextCornersGradient.hpp"
#include "toolkit/ui/UITextGradient.hpp"

namespace {

constexpr int kGlyphs = 200;

// A label of 200 visible glyphs (no spaces, which have no quad), and its vertices as built.
struct Label {
    engine::Engine engine{engine::EngineConfig{}};
    engine::Handle<engine::Text> text;
    std::vector<engine::UIVertex> vertices;

    Label() {
        engine::Log::setStderr(false);
        auto go = engine::GameObject::createUI("Label");
        go->rectTransform()->setSizeDelta({2000, 1000});
        text = go->addComponent<engine::Text>();
        text->setFontSize(40);
        std::string s;
        for (int i = 0; i < kGlyphs; ++i) s += static_cast<char>('a' + i % 26);
        text->setText(s);
        vertices = text->mesh().vertices;
    }
};

template <class Effect>
void BM_EffectOnLabel(benchmark::State& state) {
    Label label;
    auto effect = label.text->gameObject().addComponent<Effect>();
    if (label.vertices.size() != 4 * kGlyphs) state.SkipWithError("the label has not 800 vertices");
    for (auto _ : state) {
        // Run on the same vertices every time: the colours change, the work does not.
        effect->ModifyMesh(label.vertices);
        benchmark::DoNotOptimize(label.vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(label.vertices.size()));
}
BENCHMARK(BM_EffectOnLabel<toolkit::UIGradient>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectOnLabel<toolkit::UICornersGradient>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectOnLabel<toolkit::UITextGradient>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectOnLabel<toolkit::UITextCornersGradient>)->Unit(benchmark::kMicrosecond);

// A full rebuild of the label's mesh (quads from the kept layout, then the effects).
void BM_LabelRebuild(benchmark::State& state) {
    Label label;
    if (state.range(0) == 1) label.text->gameObject().addComponent<toolkit::UIGradient>();
    for (auto _ : state) {
        label.text->setVerticesDirty();
        benchmark::DoNotOptimize(label.text->mesh().vertices.data());
    }
}
BENCHMARK(BM_LabelRebuild)->Arg(0)->Arg(1)->ArgName("gradient")->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
