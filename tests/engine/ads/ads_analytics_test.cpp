/*
 * Runs the ad and analytics services against a live Engine and checks which thread each callback
 * arrives on and when. Ad loads and shows go through the MobileAds service, whose callbacks come
 * from its own thread, so most tests call waitIdle() before reading what a callback wrote.
 * SdkEvent, the handler list behind the ad events, is also tested alone for removal during a
 * raise. Analytics differs in that its continuation waits for the engine's next frame on the main
 * thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/ads/banner_view.hpp"
#include "engine/ads/interstitial_ad.hpp"
#include "engine/ads/mobile_ads.hpp"
#include "engine/ads/rewarded_ad.hpp"
#include "engine/ads/sdk_event.hpp"
#include "engine/analytics/analytics.hpp"
#include "engine/core/engine.hpp"

using namespace engine;
using namespace engine::ads;

namespace {

// The engine belongs to the fixture, so it outlives the ads and banners held by a test body. sdk
// only points at the service registered in it.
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
    // The callback writes to locals of this test by reference, so waitIdle() has to return before
    // they are read or leave scope.
    InterstitialAd::load("unit", AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> err) {
        cbId = std::this_thread::get_id();
        got = ad;
        EXPECT_FALSE(err);
    });
    sdk->waitIdle();
    ASSERT_TRUE(got);
    EXPECT_NE(cbId, mainId);
    EXPECT_TRUE(got->canShowAd());

    // The scripted error is used by the next load, whatever the ad format: it is set on the SDK,
    // and a rewarded load receives it, with a null ad.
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
    // An ad that is on screen cannot be shown a second time, though it could be before show().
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
    // earn() plays the part of the viewer finishing the ad; the callback given to show() has run
    // once waitIdle() returns.
    rw->earn({"coins", 10});
    sdk->waitIdle();
    EXPECT_EQ(got.type, "coins");
    EXPECT_DOUBLE_EQ(got.amount, 10);
}

TEST_F(AdsTest, BannerReleasedBeforeItsLoadCompletesIsSafe) {
    std::atomic<int> loaded{0};
    {
        // The block drops the test's only reference while the 5 ms load is still pending, so the
        // handler must stay silent.
        auto banner = std::make_shared<BannerView>("unit", AdSize::banner(), AdPosition::Top);
        banner->onBannerAdLoaded.add([&] { ++loaded; });
        banner->loadAd({});
    }
    sdk->waitIdle();
    EXPECT_EQ(loaded, 0);
    // The same steps with the banner kept alive do raise the event, which shows that the zero
    // above came from the release.
    auto banner = std::make_shared<BannerView>("unit", AdSize::banner(), AdPosition::Top);
    banner->onBannerAdLoaded.add([&] { ++loaded; });
    banner->loadAd({});
    sdk->waitIdle();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(banner->loaded());
}

TEST(SdkEventTest, RemovedHandlerIsNotCalledAgainByARaiseInProgress) {
    SdkEvent<int> ev;
    std::vector<int> calls;
    int second = 0;
    // The second id is captured by reference because it exists only after the next add(). The
    // first raise calls 1, which removes 2, then 3, which removes itself. The second raise calls 1
    // alone, and its repeated remove of a gone id must do no harm. That gives 1, 3, 1 with one
    // handler left.
    ev.add([&](int) {
        calls.push_back(1);
        ev.remove(second);
    });
    second = ev.add([&](int) { calls.push_back(2); });
    int self = 0;
    self = ev.add([&](int) {
        calls.push_back(3);
        ev.remove(self);  // a handler may remove itself
    });
    ev.raise(0);
    ev.raise(0);
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 1}));
    EXPECT_EQ(ev.size(), 1u);
}

TEST(SdkEventTest, RemoveWaitsForTheHandlerRunningOnAnotherThread) {
    // Once remove() returns, what the handler uses may be freed.
    SdkEvent<> ev;
    std::atomic<bool> entered{false}, finished{false};
    // The flag goes up before the 100 ms sleep, so the main thread calls remove() while the
    // handler is still running. A remove() that returned at once would find finished still false.
    int id = ev.add([&] {
        entered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        finished = true;
    });
    std::thread sdk([&] { ev.raise(); });
    while (!entered) std::this_thread::yield();
    ev.remove(id);
    EXPECT_TRUE(finished);
    sdk.join();
}

TEST_F(AdsTest, ReportsDueNowAreNotHeldBehindASlowLoad) {
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::load("unit", {}, [&](auto a, auto) { ad = a; });
    sdk->waitIdle();
    ASSERT_TRUE(ad);
    std::atomic<bool> closed{false};
    ad->onAdFullScreenContentClosed.add([&] { closed = true; });
    // Raised only after the interstitial has loaded, so the long delay applies to the banner
    // alone.
    sdk->setLoadDelay(std::chrono::seconds(5));
    auto banner = std::make_shared<BannerView>("unit", AdSize::banner(), AdPosition::Bottom);
    banner->loadAd({});  // due in 5 s
    ad->show();
    sdk->closeShownAd();
    // The 2 s deadline is well under the banner's 5 s, so a close report queued behind that load
    // would miss it.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!closed && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(banner->loaded());
}

TEST(Analytics, CheckContinuesOnMainThreadAndEventsAreWritten) {
    Log::setStderr(false);
    auto dir = std::filesystem::temp_directory_path() / "ws_analytics_test";
    // The folder name is fixed, so leftovers of an earlier run are cleared before the first line
    // of the log is read.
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
    // The check itself is finished here, but its continuation stays queued until frame() runs it
    // on the calling thread.
    an.waitIdle();
    EXPECT_FALSE(got);  // nothing runs before the main thread's next frame
    e.frame();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, analytics::DependencyStatus::UnavailableMissing);
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_EQ(analytics::statusName(*got), "UnavailableMissing");

    an.logEvent("LevelStarted", analytics::EventLevelStart, 12);
    ASSERT_EQ(an.events().size(), 1u);
    // Read while the service is still alive, so logEvent() must have written the line out by the
    // time it returns.
    std::ifstream in(dir / "analytics.jsonl");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, R"({"event":"LevelStarted","parameter":"level_start","value":12})");
    Log::setStderr(true);
}

}  // namespace
