#pragma once
// "DemoEffects": the screen effects and drawn interface pieces in one scene: a circle wipe
// opening over the first two seconds, gradients on panels (0, 90 and 45 degrees, with and
// without aspect correction) and on texts, a four-corner gradient, an inverted mask, a radar
// chart of five stats with its marker dots and an element drifting round a rectangle.
#include "engine/core/scene.hpp"

namespace app {

void buildDemoEffectsScene(engine::Scene& scene);

}  // namespace app
