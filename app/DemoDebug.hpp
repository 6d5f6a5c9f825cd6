#pragma once
// "DemoDebug": the debug aids at work: the cheat console (Return opens and closes it), a debug
// line beside a sprite, a message pop-up, and a quit button.
#include "engine/core/scene.hpp"

namespace app {

void buildDemoDebugScene(engine::Scene& scene);

}  // namespace app
