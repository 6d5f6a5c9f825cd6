#include "game/wordsearch/Ws_GameState_Manager.hpp"

#include "engine/audio/countdown.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "game/wordsearch/_TouchController.hpp"
#include "toolkit/core/_Canvas.hpp"

namespace game {

// Position 1 of the members: Playing.
Ws_GameState_Manager::Ws_GameState_Manager() : StateMachine(1) {}

void Ws_GameState_Manager::start() {
    StateMachine._AddActions(States::Playing, [] { engine::time().timeScale = 1; });
    StateMachine._AddActions(States::Paused, [] { engine::time().timeScale = 0; });
    StateMachine._AddActions(States::InMenu, [this] { EnterMenuState(); }, [this] { ExitMenuState(); });
}

void Ws_GameState_Manager::_ChangeState(std::string_view StateToChange) {
    // The machine logs a name that is none of the members and stays as it is.
    StateMachine._ChangeState(StateToChange);
}

namespace {

engine::Handle<engine::Countdown> levelCountdown() {
    auto canvas = toolkit::_Canvas::_();
    if (!canvas) {
        engine::Log::error("Ws_GameState_Manager: sem _Canvas; a contagem do nível não foi encontrada");
        return {};
    }
    return canvas->_Get<engine::Countdown>();  // a miss is logged by the registry
}

}  // namespace

void Ws_GameState_Manager::SetTouch(bool on) {
    if (Touch)
        Touch->_AtivarTouch(on);
    else
        engine::Log::warning("Ws_GameState_Manager: Touch não definido", gameObject().name());
}

void Ws_GameState_Manager::EnterMenuState() {
    if (auto c = levelCountdown()) c->stopCountdown();
    SetTouch(false);
}

void Ws_GameState_Manager::ExitMenuState() {
    if (auto c = levelCountdown()) c->startCountdown();
    SetTouch(true);
}

}  // namespace game
