#pragma once
// LoopingMusic: starts the game's music loop once, on the persistent systems object, as soon as
// its synthesis (on another thread) is done; the music track's mute (the player's switch)
// decides whether it is heard.
#include "engine/core/behaviour.hpp"

namespace app {

class LoopingMusic : public engine::Behaviour {
public:
    void start() override;
    void update() override;
    bool playing() const { return playing_; }

private:
    bool keptCopy() const;
    void play();

    bool playing_ = false;
    bool waiting_ = false;  // the loop is still being made
};

}  // namespace app
