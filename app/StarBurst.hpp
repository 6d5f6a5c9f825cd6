#pragma once
// StarBurst: the sparkle shown on each letter of a found word: it pops up, turns and fades.
// Its size is given in its parent's units (the level canvas's reference units), so the star
// has the same size beside the letters whatever the canvas's scale.
#include "engine/core/behaviour.hpp"

namespace app {

class StarBurst : public engine::Behaviour {
public:
    // Width of the star's sprite, glow included, once popped up, in the parent's units: the
    // star itself then spans about a letter cell.
    float size = 150;

    void start() override;
};

}  // namespace app
