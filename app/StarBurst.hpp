#pragma once
// StarBurst: the sparkle shown on each letter of a found word: it pops up, turns and fades.
// Its size is given in its parent's units (the level canvas's reference units), so the star
// has the same size beside the letters whatever the canvas's scale.
#include "engine/core/behaviour.hpp"

namespace app {

class StarBurst : public engine::Behaviour {
public:
    // Width of the star's sprite once popped up, in the parent's units: a little more than a
    // letter cell, so the star's points reach past it.
    float size = 150;

    void start() override;
};

}  // namespace app
