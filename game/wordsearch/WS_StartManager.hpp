#pragma once
// Builds the level once every object of the scene has woken: reads the level again, shows its
// number (at least two digits), fills the word list, builds the board and reports the start.
// Scene builder: put it on an object of the level scene; set TP_LevelLoad (the level-number
// label). The scene also needs WS_LevelManager, WS_DownWords, WS_Ins_Maze and the canvas
// registry with the board's Sc_FlexibleGridLayout.
#include <cstdint>
#include <string>

#include "engine/ui/text.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace game {

class WS_StartManager : public toolkit::_ResetedInstance<WS_StartManager> {
public:
    // Scene value.
    engine::Handle<engine::Text> TP_LevelLoad;

    // The number with at least two digits ("01", "12", "123").
    static std::string _TwoDigits(std::int32_t number);

    void start() override;
};

}  // namespace game
