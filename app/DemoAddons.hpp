#pragma once
// "DemoAddons": the drop-in scene components at work: a walking player followed by the camera
// over two parallax layers in a fitted world box, a swipe label, a flashing sprite, a tinted
// and blinking skeleton, and buttons to the menu and to quit.
#include "engine/core/scene.hpp"

namespace app {

void buildDemoAddonsScene(engine::Scene& scene);

}  // namespace app
