// The "DemoAd" scene: a test ad shown over the demo, blocking it until its close button is tapped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AppRun.hpp"

namespace {

using ::testing::IsEmpty;

// The ads SDK finishes loading after a wall-clock delay (150 ms), not after a number of frames;
// by this frame it has been on screen for a while even in a fast build.
constexpr long kAdUp = 180;

const e2e::Rgba kBackground = e2e::palette::background;

TEST(E2eDemoAd, TheAdCoversTheSceneAndBlocksIt) {
    e2e::App app;
    auto r = app.play({.scene = "DemoAd", .frames = kAdUp, .input = {e2e::tap(kAdUp - 20, "Canvas/Toggle")}});
    ASSERT_TRUE(r.ok()) << r.report();
    EXPECT_THAT(r.errorLines(), IsEmpty()) << r.report();
    EXPECT_EQ(r.dump.scenes(), (std::vector<std::string>{"DemoAd", "DontDestroyOnLoad"}));

    auto ad = r.dump.find("AdOverlay/TestAd");
    ASSERT_TRUE(ad) << r.dump.text();
    ASSERT_TRUE(ad->active()) << "the test ad is not up by frame " << kAdUp << "\n" << r.dump.text();
    EXPECT_TRUE(r.dump.find("AdOverlay/TestAd/Close")->active());
    EXPECT_EQ(r.dump.find("AdOverlay/TestAd/Card/Title")->plainText(), "Test Ad");
    EXPECT_TRUE(r.dump.find("Canvas/Toggle")->has("on")) << "a tap went through the ad to the scene";

    // Dark over the whole screen, a light card in the middle.
    auto screen = r.dump.screen();
    ASSERT_TRUE(screen && r.picture().valid());
    auto corner = r.picture().at(2, 2);
    EXPECT_LT(corner.r + corner.g + corner.b, 3 * 60) << corner.str();
    auto card = r.picture().centerOf(*screen, *r.dump.find("AdOverlay/TestAd/Card")->rect);
    EXPECT_GT(card.r + card.g + card.b, 3 * 230) << card.str();
}

TEST(E2eDemoAd, TappingCloseTakesTheAdAwayAndFreesTheScene) {
    e2e::App app;
    auto r = app.play({.scene = "DemoAd",
                       .frames = kAdUp + 20,
                       .input = {e2e::tap(kAdUp, "AdOverlay/TestAd/Close"), e2e::tap(kAdUp + 8, "Canvas/Toggle")}});
    ASSERT_TRUE(r.ok()) << r.report();
    // A close tap before the ad is up cannot be placed and is logged; that is not a pass.
    EXPECT_THAT(r.errorLines(), IsEmpty()) << r.report();

    auto ad = r.dump.find("AdOverlay/TestAd");
    ASSERT_TRUE(ad) << r.dump.text();
    EXPECT_EQ(ad->state, "inactive") << r.dump.text();
    EXPECT_EQ(r.dump.find("AdOverlay/TestAd/Close")->state, "hidden");
    EXPECT_TRUE(r.dump.find("Canvas/Toggle")->has("off")) << "the scene still takes no taps after the ad closed";
    EXPECT_TRUE(r.picture().at(2, 2).near(kBackground, 3)) << r.picture().at(2, 2).str();
}

}  // namespace
