#include <gtest/gtest.h>

#include "app/AppOptions.hpp"

using app::parseArguments;

TEST(AppOptions, ParsesTheFullCommandLine) {
    auto r = parseArguments({"--headless", "--frames", "60", "--screenshot", "out.png", "--dump", "d.txt", "--input",
                             "in.jsonl", "--data-dir", "/tmp/d", "--seed", "42", "--lang", "English", "--scene", "Menu",
                             "--size", "1080x1920", "--frame-stats", "frames.jsonl"});
    ASSERT_TRUE(r.options) << r.error;
    auto& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.frames, 60);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.dump, "d.txt");
    EXPECT_EQ(o.input, "in.jsonl");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.lang, "English");
    EXPECT_EQ(o.scene, "Menu");
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.frameStats, "frames.jsonl");
}

TEST(AppOptions, BadArgumentsAreRefusedWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "0"}, {"--frames", "ten"}, {"--frames", "--headless"}, {"--seed", "-1x"},
        {"--bogus"}, {"--size", "100"}, {"--size", "10x10"}, {"--scene"}, {"--data-dir", ""}, {"--frame-stats"},
    };
    for (auto& args : bad) {
        auto r = parseArguments(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
}
