#pragma once
// The first scene's start: with a player record the menu is requested at once; in every case the
// canvas's fade curtain is opened (without a record the account form shows behind it).
// Scene builder: one per "Initialize" scene, beside a canvas whose registry holds the fade
// curtain; MenuNameScene may be changed before the object wakes.
#include <string>

#include "toolkit/core/_ResetedInstance.hpp"

namespace game {

class Initialize_StartManager : public toolkit::_ResetedInstance<Initialize_StartManager> {
public:
    // Scene value: the scene loaded when a player record exists.
    std::string MenuNameScene = "Menu";

    void start() override;
};

}  // namespace game
