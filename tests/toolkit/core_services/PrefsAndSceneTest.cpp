#include <gtest/gtest.h>

#include <string>

#include "ServicesFixture.hpp"
#include "engine/tween/tween_system.hpp"
#include "toolkit/core/_CorePath.hpp"
#include "toolkit/core/_PPrefsExt.hpp"
#include "toolkit/core/_SafeLoadScene.hpp"

namespace tkbtest {
namespace {

using toolkit::_PPrefsExt;

using PrefsTest = ServicesFixture;

TEST_F(PrefsTest, AMissingKeyStoresTheDefaultOnDiskAndKeepsIt) {
    EXPECT_EQ(_PPrefsExt::_HasntKeyGetDefault("WordSearchLevel", 1), 1);
    EXPECT_EQ(engine::Preferences(dataDir()).getInt("WordSearchLevel", -99), 1);  // a fresh read of the file
    EXPECT_EQ(_PPrefsExt::_HasntKeyGetDefault("WordSearchLevel", 5), 1);

    prefs->setInt("WordSearchLevel", 4);
    EXPECT_EQ(_PPrefsExt::_HasntKeyGetDefault("WordSearchLevel", 1), 4);
}

TEST_F(PrefsTest, KeyConstants) {
    EXPECT_EQ(toolkit::_CorePath::_DataSaveCharacter(), "SaveChar");
    EXPECT_EQ(toolkit::_CorePath::_DataPPrefsMusic(), "MusicVolume");
    EXPECT_EQ(toolkit::_CorePath::_DataPPrefsSFX(), "SFXVolume");
}

TEST(PrefsWithoutStore, GivesTheDefaultAndLogs) {
    engine::Log::setStderr(false);
    engine::Engine e;
    engine::LogCapture log;
    EXPECT_EQ(_PPrefsExt::_HasntKeyGetDefault("WordSearchLevel", 3), 3);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    engine::Log::setStderr(true);
}

class SafeLoadSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        engine.setFrameTime(0.1f);
        engine.registerScene("Menu", [](engine::Scene&) { engine::GameObject::create("MenuRoot"); });
        engine.registerScene("Game_1", [](engine::Scene&) { engine::GameObject::create("LevelRoot"); });
        engine.loadSceneNow("Menu");
    }
    void TearDown() override { engine::Log::setStderr(true); }
    engine::Engine engine;
};

TEST_F(SafeLoadSceneTest, PausedSceneLeftWithTweensRunningOrPaused) {
    float running = 0, paused = 0;
    engine::TweenManager& tweens = engine::tweens();
    tweens.to([&] { return running; }, [&](float v) { running = v; }, 10.f, 1.f);
    engine::TweenHandle held = tweens.to([&] { return paused; }, [&](float v) { paused = v; }, 10.f, 1.f);
    held.pause();
    engine.frame();
    engine.time().timeScale = 0;
    engine.frame();
    const float heldAt = running;
    ASSERT_GT(heldAt, 0.f);

    toolkit::_SafeLoadScene::LoadScene("Game_1");
    EXPECT_EQ(engine.activeSceneName(), "Menu");  // the load waits for the end of the frame
    EXPECT_EQ(engine.time().timeScale, 1.f);
    EXPECT_EQ(tweens.activeCount(), 0);
    held.play();  // a killed tween cannot be brought back

    engine.runFrames(20);
    EXPECT_EQ(engine.activeSceneName(), "Game_1");
    EXPECT_EQ(engine.time().timeScale, 1.f);
    EXPECT_EQ(running, heldAt);
    EXPECT_EQ(paused, 0.f);
}

TEST_F(SafeLoadSceneTest, WorksWithoutATweenService) {
    engine.time().timeScale = 0.5f;
    toolkit::_SafeLoadScene::LoadScene("Game_1");
    engine.frame();
    EXPECT_EQ(engine.activeSceneName(), "Game_1");
    EXPECT_EQ(engine.time().timeScale, 1.f);
    EXPECT_EQ(engine.findService<engine::TweenSystem>(), nullptr);
}

}  // namespace
}  // namespace tkbtest
