#include "app/DemoIA.hpp"
#include "app/DemoScene.hpp"
#include "app/GameScene.hpp"
#include "app/GameApp.hpp"
#include "app/InitializeScene.hpp"
#include "app/MenuScene.hpp"

namespace app {

void registerScenes(engine::Engine& engine) {
    engine.registerScene("Demo", buildDemoScene);
    engine.registerScene("DemoAd", buildDemoAdScene);
    engine.registerScene("DemoIA", buildDemoIAScene);
    engine.registerScene(kGameScene, buildGameScene);
    engine.registerScene("Initialize", buildInitializeScene);
    engine.registerScene("Menu", buildMenuScene);
}

}  // namespace app
