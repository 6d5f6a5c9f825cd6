#pragma once
// The engine's demo scenes: every widget, rich text with accents, a running tween and a
// gradient; "DemoAd" adds a shown test ad over it.
#include "engine/core/scene.hpp"

namespace app {

void buildDemoScene(engine::Scene& scene);
void buildDemoAdScene(engine::Scene& scene);

}  // namespace app
