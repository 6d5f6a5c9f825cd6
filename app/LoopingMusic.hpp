#pragma once
// LoopingMusic: starts the game's music loop once, on the persistent systems object; the music
// track's mute (the player's switch) decides whether it is heard.
#include "engine/core/behaviour.hpp"

namespace app {

class LoopingMusic : public engine::Behaviour {
public:
    void start() override;

private:
    bool playing_ = false;
};

}  // namespace app
