#pragma once
// Switches a list of objects on when its own object wakes; never switches anything off.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"

namespace toolkit {

class Sc_ActiveAwake : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::GameObject>> GO_ToActive;

    void awake() override;
};

}  // namespace toolkit
