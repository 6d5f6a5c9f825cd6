#pragma once
// "DemoRace": the start countdown ("3...", "2...", "1..." and the go term, with a tick sound
// per step) over three racers who set off at the go and a live label with the player's place.
#include "engine/core/scene.hpp"

namespace app {

void buildDemoRaceScene(engine::Scene& scene);

}  // namespace app
