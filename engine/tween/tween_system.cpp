#include "engine/tween/tween_system.hpp"

namespace engine {

void TweenSystem::update() {
    const Time& t = Engine::current().time();
    manager_.update(t.deltaTime, t.unscaledDeltaTime);
}

std::optional<float> TweenSystem::nextFrameDue() const {
    if (manager_.anyPlaying()) return 0.0f;
    return std::nullopt;
}

TweenManager& tweens() {
    Engine& e = Engine::current();
    if (auto* s = e.findService<TweenSystem>()) return s->manager();
    return e.emplaceService<TweenSystem>().manager();
}

}  // namespace engine
