#pragma once
// "DemoLetterWheel": letter tiles on a circle; a press or drag hides the tiles touched and the
// release brings them back.
#include "engine/core/scene.hpp"

namespace app {

void buildDemoLetterWheelScene(engine::Scene& scene);

}  // namespace app
