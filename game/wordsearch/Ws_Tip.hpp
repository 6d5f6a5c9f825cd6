#pragma once
// The hint: fades out a random share of the board's filler letters, never a word's letter.
// Each filler cell fades when a draw r in [0, 100) is at most _intPct (31 in 100 with the
// default 30; 99 fades all, -1 none). No limit, no cost; faded letters stay faded.
// Scene builder: set MazeFather (the object below which the cells lie); wire the hint
// button to _TipFade.
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"

namespace game {

class Ws_Tip : public engine::Behaviour {
public:
    // Scene values.
    engine::Handle<engine::GameObject> MazeFather;
    int _intPct = 30;

    static constexpr float kFadeSeconds = 2.5f;

    void _TipFade();
};

}  // namespace game
