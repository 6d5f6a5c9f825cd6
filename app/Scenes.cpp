#include "app/DemoAddons.hpp"
#include "app/DemoCarousel.hpp"
#include "app/DemoDebug.hpp"
#include "app/DemoEffects.hpp"
#include "app/DemoIA.hpp"
#include "app/DemoLetterWheel.hpp"
#include "app/DemoRace.hpp"
#include "app/DemoScene.hpp"
#include "app/DemoWriting.hpp"
#include "app/GameScene.hpp"
#include "app/GameApp.hpp"
#include "app/InitializeScene.hpp"
#include "app/MenuScene.hpp"

namespace app {

void registerScenes(engine::Engine& engine) {
    engine.registerScene("Demo", buildDemoScene);
    engine.registerScene("DemoAd", buildDemoAdScene);
    engine.registerScene("DemoAddons", buildDemoAddonsScene);
    engine.registerScene("DemoCarousel", buildDemoCarouselScene);
    engine.registerScene("DemoDebug", buildDemoDebugScene);
    engine.registerScene("DemoEffects", buildDemoEffectsScene);
    engine.registerScene("DemoIA", buildDemoIAScene);
    engine.registerScene("DemoLetterWheel", buildDemoLetterWheelScene);
    engine.registerScene("DemoRace", buildDemoRaceScene);
    engine.registerScene("DemoWriting", buildDemoWritingScene);
    engine.registerScene(kGameScene, buildGameScene);
    engine.registerScene("Initialize", buildInitializeScene);
    engine.registerScene("Menu", buildMenuScene);
}

}  // namespace app
