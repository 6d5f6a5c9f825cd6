#include "app/DemoScene.hpp"
#include "app/GameApp.hpp"

namespace app {

void registerScenes(engine::Engine& engine) {
    engine.registerScene("Demo", buildDemoScene);
    engine.registerScene("DemoAd", buildDemoAdScene);
}

}  // namespace app
