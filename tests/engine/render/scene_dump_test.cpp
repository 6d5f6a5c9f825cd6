/*
 * Builds a small scene plus one object that outlives scenes, and compares the text dump of both
 * with a literal. The same text must then come back from the written file, so the string and file
 * outputs cannot drift apart.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/engine.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/render/scene_dump.hpp"

using namespace engine;

namespace {

struct Label : Component, Describable {
    std::string text;
    std::string describe() const override { return "text=\"" + text + "\""; }
};

TEST(SceneDumpTest, WritesNamesFlagsRectsAndDescriptionsOfBothScenes) {
    Log::setStderr(false);
    Engine engine;
    engine.registerScene("Menu", [](Scene&) {
        auto canvas = GameObject::createUI("Canvas");
        canvas->rectTransform()->setSizeDelta({1080, 1920});
        canvas->transform().setPosition({540, 960, 0});
        auto title = GameObject::createUI("Title", canvas);
        title->rectTransform()->setSizeDelta({200, 50});
        // In the dump, x is 540 + 1.333 - 200/2 = 441.333, printed as 441.33, and y is 960 + 100 -
        // 50/2 = 1035, printed without decimals.
        title->rectTransform()->setAnchoredPosition({1.333f, 100});
        title->addComponent<Label>()->text = "Olá";
        auto hidden = GameObject::create("Hidden", canvas);
        GameObject::create("Child", hidden);
        // Only the parent is switched off. Child keeps its own flag, so it is dumped as [hidden]
        // and not [inactive].
        hidden->setActive(false);
        GameObject::create("World")->transform().setPosition({2.5f, 0, 0});
    });
    ASSERT_TRUE(engine.loadSceneNow("Menu"));
    engine.dontDestroyOnLoad(*GameObject::create("Keeper"));

    const std::string want =
        "scene Menu\n"
        "  Canvas [active] rect=(0, 0, 1080, 1920)\n"
        "    Title [active] rect=(441.33, 1035, 200, 50) text=\"Olá\"\n"
        "    Hidden [inactive]\n"
        "      Child [hidden]\n"
        "  World [active]\n"
        "scene DontDestroyOnLoad\n"
        "  Keeper [active]\n";
    EXPECT_EQ(dumpScenes(engine), want);

    const auto path = std::filesystem::path(::testing::TempDir()) / "scene_dump.txt";
    ASSERT_TRUE(writeSceneDump(engine, path));
    // Binary mode keeps line endings untranslated, so the comparison is byte for byte.
    std::ifstream f(path, std::ios::binary);
    std::stringstream got;
    got << f.rdbuf();
    EXPECT_EQ(got.str(), want);
    Log::setStderr(true);
}

}  // namespace
