// Demo scenes in process, on the null backend, frame by frame: what a screenshot now and then
// would miss (a layer that leaves the view for a second in every eleven).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_renderer.hpp"
#include "toolkit/addons/Sc_Parallax.hpp"

namespace {

namespace fs = std::filesystem;
using namespace engine;

fs::path freshDir(const std::string& name) {
    fs::path d = fs::path(::testing::TempDir()) / ("ws-demo-scenes-" + name);
    std::error_code ec;
    fs::remove_all(d, ec);
    fs::create_directories(d);
    return d;
}

app::AppOptions headless(const std::string& scene) {
    app::AppOptions o;
    o.headless = true;
    o.scene = scene;
    o.dataDir = freshDir(scene).string();
    return o;
}

// The part of [from, to] that the x ranges leave uncovered, in world units.
float uncovered(std::vector<std::pair<float, float>> ranges, float from, float to) {
    std::sort(ranges.begin(), ranges.end());
    float gap = 0, reached = from;
    for (auto [a, b] : ranges) {
        if (a > reached) gap += std::min(a, to) - reached;
        reached = std::max(reached, b);
        if (reached >= to) return gap;
    }
    return gap + (to - reached);
}

// Each parallax layer, drawn pieces and all, spans the camera's view in every frame of 25 s of
// walking (two wraps of the ground, one of the hills) but the wrapping frame itself, which
// puts the layer at its new origin without the camera's share until the next update. The
// characters move with the player and stand on the ground beside it.
TEST(DemoAddonsScene, TheLayersFillTheViewInEveryFrameAndTheCharactersWalkBesideThePlayer) {
    Log::setStderr(false);
    app::GameApp game(headless("DemoAddons"), fs::current_path(), /*nullBackend=*/true);
    Engine& e = game.engine();
    ASSERT_TRUE(e.loadSceneNow("DemoAddons"));
    Scene& scene = e.activeScene();
    auto camera = Camera::main();
    ASSERT_TRUE(camera);
    auto player = scene.find("Player");
    auto body = scene.find("Player/Personagem");
    auto flash = scene.find("Player/Pisca");
    ASSERT_TRUE(player && body && flash);
    const float groundTop = [&] {
        auto ground = scene.find("Chao")->getComponent<SpriteRenderer>();
        return ground->bounds().yMax();
    }();
    float worst[2] = {0, 0};
    int worstFrame[2] = {0, 0}, wraps[2] = {0, 0};
    const char* layers[2] = {"Montes", "Chao"};
    float origin[2] = {0, 0};
    float behind[2] = {0, 0};  // how far each layer fell behind the camera from frame 60 to 90
    for (int frame = 1; frame <= 1500; ++frame) {
        e.frame();
        const Rect view = camera->worldViewRect();
        if (frame == 60 || frame == 90)
            for (int l = 0; l < 2; ++l)
                behind[l] += (frame == 60 ? 1.0f : -1.0f) *
                             (scene.find(layers[l])->transform().position().x - camera->transform().position().x);
        for (int l = 0; l < 2; ++l) {
            const float startpos = scene.find(layers[l])->getComponent<toolkit::Sc_Parallax>()->startpos;
            if (frame > 1 && startpos != origin[l]) {
                origin[l] = startpos;
                ++wraps[l];
                continue;
            }
            origin[l] = startpos;
            std::vector<std::pair<float, float>> ranges;
            for (auto& r : scene.find(layers[l])->getComponentsInChildren<SpriteRenderer>())
                ranges.emplace_back(r->bounds().xMin(), r->bounds().xMax());
            const float gap = uncovered(ranges, view.xMin(), view.xMax());
            if (gap > worst[l]) worst[l] = gap, worstFrame[l] = frame;
        }
    }
    // Half a second at 2 units a second: the hills follow four fifths of the camera's motion,
    // the ground a fifth.
    EXPECT_NEAR(behind[0], 0.2f, 0.02f);
    EXPECT_NEAR(behind[1], 0.8f, 0.02f);
    EXPECT_EQ(wraps[0], 1);
    EXPECT_EQ(wraps[1], 2);
    EXPECT_LE(worst[0], 0.001f) << "the hills leave " << worst[0] << " units of the view bare at frame " << worstFrame[0];
    EXPECT_LE(worst[1], 0.001f) << "the ground leaves " << worst[1] << " units of the view bare at frame " << worstFrame[1];

    // 25 s at 2 units a second: the characters went with the player.
    const Vec3 p = player->transform().position();
    EXPECT_GT(p.x, 45.0f);
    const Vec3 b = body->transform().position();
    EXPECT_NEAR(b.y, groundTop, 0.05f) << "the skeleton's feet are not on the ground";
    EXPECT_GT(b.x - p.x, 0.6f);
    EXPECT_LT(b.x - p.x, 2.5f);
    auto square = flash->getComponent<SpriteRenderer>()->bounds();
    EXPECT_NEAR(square.yMin(), groundTop, 0.05f) << "the flashing square does not stand on the ground";
    EXPECT_LT(square.xMax(), p.x - 0.6f);
    EXPECT_GT(square.xMax(), p.x - 2.5f);
    Log::setStderr(true);
}

}  // namespace
