// One frame of the tween manager with 1,000 running float tweens (target: under 0.2 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/tween_manager.hpp"

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60;

// Endless yoyo loops keep every tween running however many frames the benchmark takes.
void fill(engine::TweenManager& tweens, std::vector<float>& values, bool withChecks) {
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        auto h = tweens.to([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + i, 0.5f + 0.001f * i,
                           withChecks ? engine::TweenManager::Alive([v] { return v != nullptr; })
                                      : engine::TweenManager::Alive{});
        h.setLoops(-1, engine::LoopType::Yoyo).setEase(engine::Ease::InOutQuad);
        if (withChecks) h.onUpdate([] {});
    }
    tweens.update(kFrame, kFrame);  // first move: start values captured outside the timing
}

void BM_Update1000FloatTweens(benchmark::State& state) {
    engine::TweenManager tweens;
    std::vector<float> values(kTweens, 0.0f);
    fill(tweens, values, false);
    for (auto _ : state) {
        tweens.update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Update1000FloatTweens)->Unit(benchmark::kMicrosecond);

// The same with a liveness check and an update callback on every tween.
void BM_Update1000FloatTweensWithChecksAndCallbacks(benchmark::State& state) {
    engine::TweenManager tweens;
    std::vector<float> values(kTweens, 0.0f);
    fill(tweens, values, true);
    for (auto _ : state) {
        tweens.update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Update1000FloatTweensWithChecksAndCallbacks)->Unit(benchmark::kMicrosecond);

// 250 four-step sequences (1,000 nested tweens), as looping menu decorations would be.
void BM_Update250LoopingSequences(benchmark::State& state) {
    engine::TweenManager tweens;
    std::vector<float> values(kTweens, 0.0f);
    for (int s = 0; s < kTweens / 4; ++s) {
        engine::Sequence seq = tweens.sequence();
        for (int k = 0; k < 4; ++k) {
            float* v = &values[s * 4 + k];
            seq.append(tweens.to([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.25f));
        }
        seq.setLoops(-1, engine::LoopType::Restart);
    }
    tweens.update(kFrame, kFrame);
    for (auto _ : state) {
        tweens.update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Update250LoopingSequences)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
