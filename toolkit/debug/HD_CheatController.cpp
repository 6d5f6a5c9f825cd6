#include "toolkit/debug/HD_CheatController.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "toolkit/debug/Sc_Codes.hpp"

namespace toolkit {

void HD_CheatController::update() {
    const auto* input = engine::Engine::current().findService<engine::Input>();
    if (!input || !(input->getKeyDown(engine::Key::Return) || input->getKeyDown(engine::Key::KeypadEnter))) return;
    if (!IP_Cheat) {
        if (!warned_) engine::Log::warning("HD_CheatController: IP_Cheat is not set; the console cannot open", objectName());
        warned_ = true;
        return;
    }
    engine::GameObject& line = IP_Cheat->gameObject();
    if (line.activeSelf()) {
        Sc_Codes::_Run(IP_Cheat->text());
        IP_Cheat->setText("");
    }
    line.setActive(!line.activeSelf());
    if (line.activeSelf()) {
        IP_Cheat->select();
        IP_Cheat->activate();
    }
}

}  // namespace toolkit
