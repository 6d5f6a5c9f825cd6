#pragma once
// Switches one object on or off when scene wiring asks.
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"

namespace toolkit {

class Sc_ActiveMe : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> MyGameObject;
    bool ToActive = false;

    // MyGameObject takes the state ToActive holds.
    void _ActiveMe();
    void _ActiveMe(bool Active);
};

}  // namespace toolkit
