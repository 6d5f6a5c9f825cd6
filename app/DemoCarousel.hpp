#pragma once
// "DemoCarousel": three full-width numbered panels that swipe one screen at a time, with a
// selector dot per panel; a drag that begins on the dots or the title does not swipe.
#include "engine/core/scene.hpp"

namespace app {

void buildDemoCarouselScene(engine::Scene& scene);

}  // namespace app
