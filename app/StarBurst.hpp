#pragma once
// StarBurst: the sparkle shown on each letter of a found word: it pops up, turns and fades.
#include "engine/core/behaviour.hpp"

namespace app {

class StarBurst : public engine::Behaviour {
public:
    void start() override;
};

}  // namespace app
