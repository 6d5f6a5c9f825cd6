#include "toolkit/addons/Sc_FecharJogo.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"

namespace toolkit {

void Sc_FecharJogo::start() {
    if (listener_ != 0) return;
    auto button = gameObject().getComponent<engine::Button>();
    if (!button) {
        engine::Log::warning("Sc_FecharJogo: no button on this object; nothing will quit", objectName());
        return;
    }
    // Bound to this component, so the listener goes with it.
    listener_ = button->onClick.addListener(shared_from_this(), [this] { Fechar(); });
}

void Sc_FecharJogo::Fechar() {
    engine::Log::info("Sc_FecharJogo: quitting");
    engine::Engine::current().quit();
}

}  // namespace toolkit
