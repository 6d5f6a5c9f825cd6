// The game's own scenes in process, on the null backend: frames that change nothing are skipped
// without losing a change, and --frame-stats says which frames were drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/FrameStats.hpp"
#include "app/GameApp.hpp"
#include "app/SceneKit.hpp"
#include "app/art/GameSounds.hpp"
#include "engine/audio/sound_manager.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "toolkit/ui/Sh_CircleWipeController.hpp"

namespace {

namespace fs = std::filesystem;
using namespace engine;

fs::path freshDir(const std::string& name) {
    fs::path d = fs::path(::testing::TempDir()) / ("ws-frames-" + name);
    std::error_code ec;
    fs::remove_all(d, ec);
    fs::create_directories(d);
    return d;
}

std::vector<std::string> readLines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A still picture whose only motion is a circle wipe: it opens at the start and closes 3 s
// (180 frames) later, a second each way.
constexpr const char* kStillWipe = "StillWipe";

class WipeCue : public Behaviour {
public:
    Handle<toolkit::Sh_CircleWipeController> wipe;
    void start() override {
        wipe->_FadeIn();
        invoke([w = wipe] { w->_FadeOut(); }, 3);
    }
};

void buildStillWipeScene(Scene&) {
    auto cam = app::kit::camera();
    auto wipe = cam->addComponent<toolkit::Sh_CircleWipeController>();
    wipe->shaderHere = Shader::find("CircleWipe");
    wipe->horizontal = 9;
    wipe->vertical = 16;
    auto root = app::kit::canvas();
    app::kit::fill(app::kit::image(root, "Background", app::kit::palette::panel)->gameObjectHandle());
    cam->addComponent<WipeCue>()->wipe = wipe;
}

TEST(FrameStats, OneJsonLinePerFrame) {
    EXPECT_EQ(app::FrameStats::line({7, 85.04, 1.23456, 12, 340, true}),
              R"({"frame":7,"atMs":85.0,"workMs":1.235,"drawCalls":12,"triangles":340,"presented":true})");
    EXPECT_EQ(app::FrameStats::line({8, 100, 0.05, 0, 0, false}),
              R"({"frame":8,"atMs":100.0,"workMs":0.050,"drawCalls":0,"triangles":0,"presented":false})");
}

// Every scene, with taps and a drag over the middle of the screen; each skipped frame is checked
// against what it would have drawn, so a change that nothing marked shows up as an error.
TEST(GameAppFrames, NoSceneChangesWhatIsShownWithoutMarkingIt) {
    const fs::path dir = freshDir("check");
    const fs::path script = dir / "input.jsonl";
    std::ofstream(script) << R"({"frame": 40, "tap": [270, 480]})" "\n"
                          << R"({"frame": 90, "drag": {"from": [60, 470], "to": [480, 470], "frames": 25}})" "\n"
                          << R"({"frame": 150, "tap": [270, 120]})" "\n"
                          << R"({"frame": 200, "tap": [270, 800]})" "\n";
    Log::setStderr(false);
    for (const std::string scene : {"Initialize", "Menu", "Game_1", "Demo", "DemoAd", kStillWipe}) {
        app::AppOptions o;
        o.headless = true;
        o.frames = 300;
        o.scene = scene;
        o.input = script.string();
        o.dataDir = freshDir("data-" + scene).string();
        o.frameStats = (dir / (scene + ".jsonl")).string();
        app::GameApp game(o, fs::current_path(), /*nullBackend=*/true);
        game.engine().registerScene(kStillWipe, buildStillWipeScene);
        Renderer::find()->setCheckSkippedFrames(true);
        LogCapture log;
        EXPECT_EQ(game.run(), 0) << scene;
        for (const auto& l : log.lines())
            EXPECT_EQ(l.text.find("without a mark"), std::string::npos) << scene << ": " << l.text;
        const auto lines = readLines(o.frameStats);
        ASSERT_EQ(lines.size(), 300u) << scene;
        int skipped = 0;
        for (const auto& l : lines) skipped += l.find(R"("presented":false)") != std::string::npos;
        EXPECT_TRUE(lines.back().find(R"("presented":true)") != std::string::npos) << scene << ": the last frame is drawn";
        if (scene == kStillWipe) {
            // Every frame of each wipe is drawn, and the still picture between them is not.
            auto presentedIn = [&](std::size_t from, std::size_t to) {
                int n = 0;
                for (std::size_t i = from; i < to; ++i) n += lines[i].find(R"("presented":true)") != std::string::npos;
                return n;
            };
            EXPECT_GE(presentedIn(2, 58), 56) << "opening";
            EXPECT_EQ(presentedIn(70, 170), 0) << "still between the wipes";
            EXPECT_GE(presentedIn(183, 239), 56) << "closing";
            EXPECT_EQ(presentedIn(250, 299), 0) << "still once closed";
        }
        RecordProperty(scene + "_skipped", skipped);
    }
    Log::setStderr(true);
}

}  // namespace

namespace {

bool musicPlayed() {
    for (const auto& r : engine::SoundManager::find()->history())
        if (r.clip == "music" && !r.stop) return true;
    return false;
}

// The loop is made on another thread: the first frames go on without it, and it starts once it
// is ready, with frames asked for meanwhile so an idle window wakes up to start it.
TEST(GameAppFrames, TheMusicStartsWhenItIsReadyWithoutHoldingUpTheFirstFrame) {
    app::AppOptions o;
    o.headless = true;
    o.scene = "Menu";
    o.dataDir = freshDir("music").string();
    Log::setStderr(false);
    app::GameApp game(o, fs::current_path(), /*nullBackend=*/true);
    Engine& e = game.engine();
    ASSERT_TRUE(e.loadSceneNow("Menu"));
    e.frame();
    if (!app::art::GameSounds::musicReady()) {
        EXPECT_FALSE(musicPlayed()) << "the first frame did not wait for the music";
        ASSERT_TRUE(e.nextFrameDue());
        EXPECT_LE(*e.nextFrameDue(), 0.05f);
    }
    app::art::GameSounds::musicLater().wait();
    e.frame();
    EXPECT_TRUE(musicPlayed());
    Log::setStderr(true);
}

}  // namespace
