#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/ads/banner_view.hpp"
#include "engine/ads/interstitial_ad.hpp"
#include "engine/ads/mobile_ads.hpp"
#include "engine/ads/rewarded_ad.hpp"
#include "engine/analytics/analytics.hpp"
#include "engine/core/engine.hpp"

using namespace engine;
using namespace engine::ads;

namespace {

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        sdk = &engine.emplaceService<MobileAds>();
        sdk->setLoadDelay(std::chrono::milliseconds(5));
    }
    void TearDown() override { Log::setStderr(true); }
    Engine engine;
    MobileAds* sdk = nullptr;
};

TEST_F(AdsTest, LoadReportsOnTheSdkThreadAndScriptedFailure) {
    std::thread::id mainId = std::this_thread::get_id(), cbId;
    std::shared_ptr<InterstitialAd> got;
    InterstitialAd::load("unit", AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> err) {
        cbId = std::this_thread::get_id();
        got = ad;
        EXPECT_FALSE(err);
    });
    sdk->waitIdle();
    ASSERT_TRUE(got);
    EXPECT_NE(cbId, mainId);
    EXPECT_TRUE(got->canShowAd());

    sdk->failNextLoad({3, "No fill"});
    std::optional<AdError> error;
    RewardedAd::load("unit", AdRequest{}, [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> err) {
        EXPECT_FALSE(ad);
        error = err;
    });
    sdk->waitIdle();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "No fill");
}

TEST_F(AdsTest, ShowCloseAndRewardFlow) {
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::load("unit", {}, [&](auto a, auto) { ad = a; });
    sdk->waitIdle();
    std::atomic<int> closed{0};
    ad->onAdFullScreenContentClosed.add([&] { ++closed; });
    ad->show();
    EXPECT_TRUE(sdk->isShowing());
    EXPECT_FALSE(ad->canShowAd());
    sdk->closeShownAd();
    sdk->waitIdle();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(sdk->isShowing());

    std::shared_ptr<RewardedAd> rw;
    RewardedAd::load("unit", {}, [&](auto a, auto) { rw = a; });
    sdk->waitIdle();
    Reward got;
    rw->show([&](Reward r) { got = r; });
    EXPECT_EQ(sdk->showingKind(), "rewarded");
    rw->earn({"coins", 10});
    sdk->waitIdle();
    EXPECT_EQ(got.type, "coins");
    EXPECT_DOUBLE_EQ(got.amount, 10);
}

TEST_F(AdsTest, BannerReleasedBeforeItsLoadCompletesIsSafe) {
    std::atomic<int> loaded{0};
    {
        auto banner = std::make_shared<BannerView>("unit", AdSize::banner(), AdPosition::Top);
        banner->onBannerAdLoaded.add([&] { ++loaded; });
        banner->loadAd({});
    }
    sdk->waitIdle();
    EXPECT_EQ(loaded, 0);
    auto banner = std::make_shared<BannerView>("unit", AdSize::banner(), AdPosition::Top);
    banner->onBannerAdLoaded.add([&] { ++loaded; });
    banner->loadAd({});
    sdk->waitIdle();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(banner->loaded());
}

TEST(Analytics, CheckContinuesOnMainThreadAndEventsAreWritten) {
    Log::setStderr(false);
    auto dir = std::filesystem::temp_directory_path() / "ws_analytics_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Engine e;
    auto& an = e.emplaceService<analytics::Analytics>(dir.string());
    an.setCheckResult(analytics::DependencyStatus::UnavailableMissing);
    std::optional<analytics::DependencyStatus> got;
    std::thread::id where;
    an.checkAndFixDependenciesAsync().continueWithOnMainThread([&](analytics::DependencyStatus s) {
        got = s;
        where = std::this_thread::get_id();
    });
    an.waitIdle();
    EXPECT_FALSE(got);  // nothing runs before the main thread's next frame
    e.frame();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, analytics::DependencyStatus::UnavailableMissing);
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_EQ(analytics::statusName(*got), "UnavailableMissing");

    an.logEvent("LevelStarted", analytics::EventLevelStart, 12);
    ASSERT_EQ(an.events().size(), 1u);
    std::ifstream in(dir / "analytics.jsonl");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, R"({"event":"LevelStarted","parameter":"level_start","value":12})");
    Log::setStderr(true);
}

}  // namespace
