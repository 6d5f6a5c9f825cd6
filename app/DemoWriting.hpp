#pragma once
// "DemoWriting": a sentence with a bold word typed out letter by letter (a tap shows it whole),
// an animated on/off switch, and a label that the text hook fills at the start.
#include "engine/core/scene.hpp"

namespace app {

void buildDemoWritingScene(engine::Scene& scene);

}  // namespace app
