/*
 * Changes scene after undoing what would leak into the next one, namely the time scale and running
 * tweens. With no engine it logs an error and changes nothing.
 */
#include "toolkit/core/_SafeLoadScene.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/tween_system.hpp"

namespace toolkit {

void _SafeLoadScene::LoadScene(const std::string& sceneName) {
    if (!engine::Engine::exists()) {
        engine::Log::error("_SafeLoadScene: there is no engine to load \"" + sceneName + "\"");
        return;
    }
    engine::Engine& e = engine::Engine::current();
    e.time().timeScale = 1;
    // The tween service is optional: without it the load still goes ahead.
    if (auto* tweens = e.findService<engine::TweenSystem>()) tweens->manager().killAll();
    e.loadScene(sceneName);
}

}  // namespace toolkit
