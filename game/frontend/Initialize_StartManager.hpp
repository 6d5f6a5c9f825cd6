#pragma once
// The first scene's start: with a player record the menu is requested at once; in every case the
// canvas's fade curtain is opened (without a record the account form shows behind it). A record
// file that is there but cannot be read is kept: the error is logged and RecordNotice, when set,
// is shown over the form to say that this session plays without saving.
// Scene builder: one per "Initialize" scene, beside a canvas whose registry holds the fade
// curtain; MenuNameScene may be changed before the object wakes.
#include <string>

#include "engine/core/game_object.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace game {

class Initialize_StartManager : public toolkit::_ResetedInstance<Initialize_StartManager> {
public:
    // Scene value: the scene loaded when a player record exists.
    std::string MenuNameScene = "Menu";
    // Scene value: activated when the record file cannot be used; may be unset.
    engine::GameObjectHandle RecordNotice;

    void start() override;
};

}  // namespace game
