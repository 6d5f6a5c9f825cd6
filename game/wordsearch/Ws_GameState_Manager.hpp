#pragma once
// Switches the level between playing, paused and in-menu. Paused sets the time scale to 0 and
// Playing back to 1; entering the in-menu state stops the level countdown (found through the
// canvas registry) and switches touch input off, leaving it starts both again. It starts in
// Playing without running any action.
// Scene builder: set Touch (the scene's touch controller); wire the pause, resume and menu
// buttons to _ChangeState("Paused" / "Playing" / "InMenu").
#include <string_view>

#include "engine/core/behaviour.hpp"
#include "engine/core/enum_traits.hpp"
#include "toolkit/core/_StateMachineSimple.hpp"

namespace game {

class _TouchController;

class Ws_GameState_Manager : public engine::Behaviour {
public:
    enum class States { Paused = 0, Playing = 1, InMenu = 2 };

    Ws_GameState_Manager();

    // Scene value.
    engine::Handle<_TouchController> Touch;

    // One of "Paused", "Playing", "InMenu" (exact case); any other text is logged and
    // changes nothing. Changing to the current state runs its leaving and entering again.
    void _ChangeState(std::string_view StateToChange);
    States _CurrentState() const { return StateMachine._CurrentState(); }

    void start() override;

private:
    void EnterMenuState();
    void ExitMenuState();
    void SetTouch(bool on);

    toolkit::_StateMachineSimple<States> StateMachine;
};

}  // namespace game

template <>
struct engine::EnumMembers<game::Ws_GameState_Manager::States> {
    using S = game::Ws_GameState_Manager::States;
    static constexpr std::array members{std::pair{S::Paused, "Paused"}, std::pair{S::Playing, "Playing"},
                                        std::pair{S::InMenu, "InMenu"}};
};
