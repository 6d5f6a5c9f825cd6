#pragma once
// RectMask2D: clips the graphics below it (not its own) to its rect, for drawing and raycasts.
#include "engine/core/behaviour.hpp"

namespace engine {

class RectMask2D : public Behaviour {};

}  // namespace engine
