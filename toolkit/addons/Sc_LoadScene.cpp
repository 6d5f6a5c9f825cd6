#include "toolkit/addons/Sc_LoadScene.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/text_checks.hpp"
#include "toolkit/core/_SafeLoadScene.hpp"

namespace toolkit {

void Sc_LoadScene::_StartScene() {
    engine::Engine& e = engine::Engine::current();
    e.time().timeScale = 1;
    e.loadScene(SceneToCall);
}

void Sc_LoadScene::_SafeGoScene(const std::string& SceneName) {
    _SafeLoadScene::LoadScene(engine::isBlank(SceneName) ? SceneToCall : SceneName);
}

}  // namespace toolkit
