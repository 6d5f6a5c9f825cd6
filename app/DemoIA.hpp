#pragma once
// "DemoIA": dots steered by small networks learn to reach a target. Each life of the scene is
// one generation: the sons live a few seconds, their fitness grows as they get closer, the best
// so far is kept in the data folder's DNA file "DemoIA", and the scene reloads for the next one.
#include "engine/core/scene.hpp"

namespace app {

// The record name of the demo's DNA file ("DemoIA.dat" in the data folder).
inline constexpr const char* kDemoIADna = "DemoIA";

void buildDemoIAScene(engine::Scene& scene);

}  // namespace app
