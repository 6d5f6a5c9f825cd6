#pragma once
// A behaviour kept for scenes that carry it; its start and frame steps do nothing.
#include "engine/core/behaviour.hpp"

namespace game {

class WS_FindWordTouch : public engine::Behaviour {
public:
    void start() override;
    void update() override;
};

}  // namespace game
