/*
 * Drives the ad wrapper components, and the facade that calls them, through engine frames, and
 * checks the log text, which ads are held and how often OnAdClose is heard. A load answers on the
 * SDK's own thread after a settable delay, and its report takes effect only when a later frame
 * runs on the main thread, so the tests wait for the SDK first and run a frame second. AdsWorld
 * builds the usual single scene; tests that need scene reloads or a lone component build their own
 * engine. Two tests replay tables of steps against a fresh engine per row, and the others script
 * one delicate ordering each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/ads/mobile_ads.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "toolkit/ads/AdMob_Banner.hpp"
#include "toolkit/ads/AdMob_Interticial.hpp"
#include "toolkit/ads/AdMob_Rewarded.hpp"
#include "toolkit/ads/AdMob_Start.hpp"
#include "toolkit/ads/AdMob_TestShowAd.hpp"

using namespace engine;
using namespace toolkit;

namespace {

using Line = std::pair<LogLevel, std::string>;

// Both unit ids are spliced into the expected log texts, so they must stay equal to the ids the
// wrappers request.
const std::string kInterUnit = "ca-app-pub-3940256099942544/1033173712";
const std::string kRewardUnit = "ca-app-pub-3940256099942544/5224354917";

Line info(std::string t) { return {LogLevel::Info, std::move(t)}; }
Line error(std::string t) { return {LogLevel::Error, std::move(t)}; }

// What the facade's start logs before any SDK report.
const std::vector<Line> kStart = {info("Loading the rewarded ad."), info("init... "),
                                  info("Loading the interstitial ad.")};
// Built from the two ids at static initialization, which runs in definition order within a file,
// so it must stay below them. The rewarded line comes first because the facade asks for that ad
// first.
const std::vector<Line> kBothLoaded = {info("Rewarded ad loaded with response : test rewarded ad for " + kRewardUnit),
                                       info("Interstitial ad loaded with response : test interstitial for " + kInterUnit)};
const Line kNotReady = error("Interstitial ad is not ready yet.");

// Concatenates in argument order. The tables compare the whole log, so the order of the parts is
// part of what is checked.
std::vector<Line> join(std::initializer_list<std::vector<Line>> parts) {
    std::vector<Line> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// An engine with the ads SDK and one scene object carrying the facade and its two wrappers,
// as the facade's scene must.
struct AdsWorld {
    AdsWorld() {
        sdk->setLoadDelay(std::chrono::milliseconds(2));
        inter = go->addComponent<AdMob_Interticial>();
        rewarded = go->addComponent<AdMob_Rewarded>();
        facade = go->addComponent<AdMob_TestShowAd>();
        // The listener captures this, so an AdsWorld must stay where it was constructed and not be
        // copied or moved.
        facade->OnAdClose.addPersistentListener([this] {
            ++adClosed;
            closedOn = std::this_thread::get_id();
        });
    }
    // Lets every SDK report arrive, then runs the frame that hands them to the main thread.
    void settle() {
        // The wait must come before the frame: the other way round, the frame could run with no
        // report queued and the wrappers would stay unchanged.
        sdk->waitIdle();
        engine.frame();
    }
    std::vector<Line> lines() const {
        std::vector<Line> out;
        for (auto& l : capture.lines()) out.emplace_back(l.level, l.text);
        return out;
    }

    // Members are built in this order and destroyed in reverse. The engine comes first because the
    // service and the scene object live in it, and the capture comes after both, so it records
    // nothing from their set-up.
    Engine engine;
    ads::MobileAds* sdk = &engine.emplaceService<ads::MobileAds>();
    LogCapture capture;
    Handle<GameObject> go = GameObject::create("Ads");
    Handle<AdMob_Interticial> inter;
    Handle<AdMob_Rewarded> rewarded;
    Handle<AdMob_TestShowAd> facade;
    int adClosed = 0;
    // Equal to no running thread until a close is heard, so comparing it with the current thread
    // also fails if the listener never ran.
    std::thread::id closedOn;
};

class AdsTest : public ::testing::Test {
protected:
    // The error lines are expected here, so they are kept off stderr; LogCapture still gets them.
    // The switch is global, so TearDown must turn it back on for later tests.
    void SetUp() override { Log::setStderr(false); }
    void TearDown() override { Log::setStderr(true); }
};

// Start runs one frame, which makes the requests but takes in no answers. Settle waits for the SDK
// and then runs a frame, so a row needs it after a load, close or reward whose effect it expects
// to see.
enum class Step { Start, Settle, FailNext, LoadInter, ShowInter, ShowRewarded, CloseShown, Earn };

struct Scenario {
    const char* name;
    std::vector<Step> steps;
    std::vector<Line> lines;
    int adClosed;
    // Whether the interstitial wrapper still holds an ad after the last step. Rows that load one
    // and show only the rewarded ad expect true.
    bool interHeld;
    bool showing;
};

TEST_F(AdsTest, FacadeScenarios) {
    using S = Step;
    // In the failed interstitial row, asking again drops the ad already loaded, and the failure
    // brings no replacement, so both shows log kNotReady and nothing is held.
    const std::vector<Scenario> table = {
        {"show before the load completes", {S::Start, S::ShowInter}, join({kStart, {kNotReady}}), 0, false, false},
        {"loaded, shown, closed, shown again",
         {S::Start, S::Settle, S::ShowInter, S::CloseShown, S::Settle, S::ShowInter},
         join({kStart, kBothLoaded, {info("Showing interstitial ad."), info("Ad was closed!"), kNotReady}}), 1, false,
         false},
        {"failed interstitial load",
         {S::Start, S::Settle, S::FailNext, S::LoadInter, S::Settle, S::ShowInter, S::ShowInter},
         join({kStart, kBothLoaded,
               {info("init... "), info("Loading the interstitial ad."),
                error("interstitial ad failed to load an ad with error : No fill"), kNotReady, kNotReady}}),
         0, false, false},
        {"failed rewarded load, show logs nothing",
         {S::FailNext, S::Start, S::Settle, S::ShowRewarded},
         join({kStart,
               {error("Rewarded ad failed to load an ad with error : No fill"),
                info("Interstitial ad loaded with response : test interstitial for " + kInterUnit)}}),
         0, true, false},
        {"rewarded shown before its load: nothing", {S::Start, S::ShowRewarded}, kStart, 0, false, false},
        {"rewarded shown and earned",
         {S::Start, S::Settle, S::ShowRewarded, S::Earn, S::Settle},
         join({kStart, kBothLoaded, {info("Rewarded ad rewarded the user. Type: coins, amount: 2.5.")}}), 0, true,
         true},
        {"closing a rewarded ad raises no OnAdClose",
         {S::Start, S::Settle, S::ShowRewarded, S::CloseShown, S::Settle},
         join({kStart, kBothLoaded}), 0, true, false},
    };
    for (const auto& sc : table) {
        SCOPED_TRACE(sc.name);
        // A new world per row, so no held ad, shown ad or pending failure carries over to the
        // next.
        AdsWorld w;
        for (Step step : sc.steps) {
            switch (step) {
                case S::Start: w.engine.frame(); break;
                case S::Settle: w.settle(); break;
                // Fails a single load, the next one requested. Placed before Start it hits the
                // rewarded ad, which is asked for first, and the interstitial still loads. Only
                // the message is checked in the log, not the code.
                case S::FailNext: w.sdk->failNextLoad({3, "No fill"}); break;
                case S::LoadInter: w.facade->LoadAdInterticial(); break;
                case S::ShowInter: w.facade->ShowAdInterticial(); break;
                case S::ShowRewarded: w.facade->ShowAdRewarded(); break;
                case S::CloseShown: w.sdk->closeShownAd(); break;
                // Dereferences the held rewarded ad, so a row may use Earn only after a Settle has
                // delivered one.
                case S::Earn: w.rewarded->rewardedAd()->earn({"coins", 2.5}); break;
            }
        }
        EXPECT_EQ(w.lines(), sc.lines);
        EXPECT_EQ(w.adClosed, sc.adClosed);
        EXPECT_EQ(w.inter->_interstitialAd != nullptr, sc.interHeld);
        EXPECT_EQ(w.sdk->isShowing(), sc.showing);
    }
}

// The wrappers' state changes, and OnAdClose, happen on the main thread at the frame after the
// SDK reported, never on the SDK's thread.
TEST_F(AdsTest, ReportsReachTheWrappersOnlyOnTheMainThread) {
    AdsWorld w;
    w.engine.frame();
    w.sdk->waitIdle();  // the SDK has reported; the main thread has not run yet
    EXPECT_FALSE(w.inter->_interstitialAd);
    EXPECT_FALSE(w.rewarded->rewardedAd());
    w.engine.frame();
    // This copy lets the test go on asking about the ad after the wrapper has let go of it.
    auto ad = w.inter->_interstitialAd;
    ASSERT_TRUE(ad);
    EXPECT_TRUE(w.rewarded->rewardedAd());

    w.facade->ShowAdInterticial();
    w.sdk->closeShownAd();
    w.sdk->waitIdle();
    // The SDK has already reported the close, yet the count is still zero and the ad is still
    // held, because no frame has run since.
    EXPECT_EQ(w.adClosed, 0);
    EXPECT_EQ(w.inter->_interstitialAd, ad);
    w.engine.frame();
    EXPECT_EQ(w.adClosed, 1);
    EXPECT_EQ(w.closedOn, std::this_thread::get_id());
    EXPECT_TRUE(ad->destroyed());
    EXPECT_FALSE(w.inter->_interstitialAd);
}

TEST_F(AdsTest, ReloadDestroysTheHeldAdFirstAndItsLateCloseSparesTheNewOne) {
    AdsWorld w;
    w.engine.frame();
    w.settle();
    auto old = w.inter->_interstitialAd;
    ASSERT_TRUE(old);
    w.facade->ShowAdInterticial();

    w.facade->LoadAdInterticial();
    // The old ad is destroyed inside the load call itself, without waiting for the new one, so the
    // wrapper holds nothing until the next settle.
    EXPECT_TRUE(old->destroyed());
    EXPECT_FALSE(w.inter->_interstitialAd);
    w.settle();
    auto fresh = w.inter->_interstitialAd;
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, old);

    // The replaced ad, still on screen, is closed now: the facade hears it, the new ad stays.
    w.sdk->closeShownAd();
    w.settle();
    EXPECT_EQ(w.adClosed, 1);
    // A close handler that cleared whatever ad is held, instead of checking which ad was closed,
    // would lose the fresh one here.
    EXPECT_EQ(w.inter->_interstitialAd, fresh);
    EXPECT_FALSE(fresh->destroyed());
    EXPECT_TRUE(fresh->canShowAd());
}

TEST_F(AdsTest, WrappersDestroyedBeforeTheirLoadsCompleteKeepNothing) {
    AdsWorld w;
    // Long enough for both frames below to finish before the SDK answers. With a short delay the
    // loads could complete before the wrappers are destroyed, and the test would no longer cover
    // this case.
    w.sdk->setLoadDelay(std::chrono::milliseconds(100));
    w.engine.frame();  // the facade's start requests both ads
    destroy(w.go);
    w.engine.frame();  // destroyed at the end of this frame, before the SDK answers
    ASSERT_TRUE(w.inter->destroyed());
    w.settle();
    // No loaded lines follow the start lines, so the late reports are dropped before anything is
    // logged.
    EXPECT_EQ(w.lines(), kStart);
    EXPECT_FALSE(w.inter->_interstitialAd);
    EXPECT_FALSE(w.rewarded->rewardedAd());
}

// A new scene's facade and wrappers wake while the earlier scene's loads are still with the
// SDK. The earlier components are freed by then (the sanitizer build catches any touch of
// them); their late reports are dropped, and only the new wrappers hold ads.
TEST_F(AdsTest, LateReportsOfAnEarlierSceneTouchOnlyTheNewWrappers) {
    Engine engine;
    auto& sdk = engine.emplaceService<ads::MobileAds>();
    LogCapture capture;
    int closes = 0;
    // The builder runs on each load of the scene, so the listeners of both facades add to the same
    // counter.
    engine.registerScene("Ads", [&closes](Scene&) {
        auto go = GameObject::create("Ads");
        go->addComponent<AdMob_Interticial>();
        go->addComponent<AdMob_Rewarded>();
        go->addComponent<AdMob_TestShowAd>()->OnAdClose.addPersistentListener([&closes] { ++closes; });
    });
    sdk.setLoadDelay(std::chrono::milliseconds(60));
    engine.loadSceneNow("Ads");
    engine.frame();  // the first facade asks for both ads
    // Weak pointers watch the components without keeping them alive. They must be taken before the
    // second load, since _() then gives the new scene's component.
    std::weak_ptr<AdMob_Interticial> firstInter = AdMob_Interticial::_().shared();
    std::weak_ptr<AdMob_Rewarded> firstRewarded = AdMob_Rewarded::_().shared();
    std::weak_ptr<AdMob_TestShowAd> firstFacade = AdMob_TestShowAd::_().shared();

    // The second pair of loads answers quickly while the first pair, asked for with the longer
    // delay, is still pending. The waitIdle below covers both pairs, so the late reports are in
    // before the frame that would deliver them.
    sdk.setLoadDelay(std::chrono::milliseconds(1));
    engine.loadSceneNow("Ads");
    engine.frame();  // the second facade asks again
    ASSERT_TRUE(firstInter.expired());
    ASSERT_TRUE(firstRewarded.expired());
    ASSERT_TRUE(firstFacade.expired());
    sdk.waitIdle();
    engine.frame();

    auto inter = AdMob_Interticial::_();
    auto rewarded = AdMob_Rewarded::_();
    ASSERT_TRUE(inter->_interstitialAd);
    ASSERT_TRUE(rewarded->rewardedAd());
    EXPECT_FALSE(inter->_interstitialAd->destroyed());
    EXPECT_FALSE(rewarded->rewardedAd()->destroyed());
    int loaded = 0;
    // The text matches the interstitial and the rewarded line alike: two for the second scene,
    // where taking the first scene's loads as well would give four.
    for (auto& l : capture.lines()) loaded += l.text.find("ad loaded with response") != std::string::npos;
    EXPECT_EQ(loaded, 2) << "only the second scene's loads are taken";

    AdMob_TestShowAd::_()->ShowAdInterticial();
    sdk.closeShownAd();
    sdk.waitIdle();
    engine.frame();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(inter->_interstitialAd);
}

// Frames run while the SDK reports from its own thread, loads overlap and shown ads close: the
// wrappers never hold a destroyed ad, and OnAdClose is only ever heard on the main thread.
TEST_F(AdsTest, OverlappingLoadsShowsAndClosesWhileFramesRun) {
    AdsWorld w;
    // With no delay, reports can arrive at any point during the frames below, which is the overlap
    // under test.
    w.sdk->setLoadDelay(std::chrono::milliseconds(0));
    auto checkHeld = [&w] {
        // Holding nothing is fine at any moment; only a held ad that is already destroyed fails.
        if (auto& ad = w.inter->_interstitialAd) {
            EXPECT_FALSE(ad->destroyed());
        }
        if (auto& ad = w.rewarded->rewardedAd()) {
            EXPECT_FALSE(ad->destroyed());
        }
    };
    w.engine.frame();
    // Every third frame a new interstitial is asked for and, one frame later, surely arrives;
    // the frames between show and close whatever is ready.
    for (int i = 0; i < 40; ++i) {
        if (i % 3 == 0) w.facade->LoadAdInterticial();
        if (i % 5 == 0) w.facade->LoadAdRewarded();
        // Requests go out at i = 0, 3, ... 39 and the waits fall at 1, 4, ... 37. That makes 13
        // waits, each followed by a frame that delivers the interstitial, hence the lower bound of
        // 13 closes at the end.
        if (i % 3 == 1) w.sdk->waitIdle();
        w.engine.frame();
        checkHeld();
        // One full-screen ad at a time, as on a device.
        w.facade->ShowAdRewarded();
        // Rewarded loads are not waited for on purpose in every cycle, so there may be no ad to
        // earn from.
        if (w.rewarded->rewardedAd()) w.rewarded->rewardedAd()->earn({"coins", 1});
        w.sdk->closeShownAd();
        w.facade->ShowAdInterticial();
        w.sdk->closeShownAd();
    }
    w.settle();
    w.settle();
    checkHeld();
    int closedLines = 0;
    for (auto& l : w.lines()) closedLines += l.second == "Ad was closed!";
    EXPECT_GE(w.adClosed, 13);  // one interstitial shown and closed in each full three-frame cycle
    EXPECT_EQ(w.adClosed, closedLines);
    // EXPECT_GE does not stop the test, so without this guard a run with no closes would also fail
    // on a thread id that was never set.
    if (w.adClosed > 0) {
        EXPECT_EQ(w.closedOn, std::this_thread::get_id());
    }
}

TEST_F(AdsTest, StartInitializesTheSdk) {
    Engine engine;
    auto& sdk = engine.emplaceService<ads::MobileAds>();
    sdk.setLoadDelay(std::chrono::milliseconds(1));
    GameObject::create("Start")->addComponent<AdMob_Start>();
    // Adding the component starts nothing; the request goes out in the frame below and completes
    // only after the delay, which is why the test also waits.
    EXPECT_FALSE(sdk.initialized());
    engine.frame();
    sdk.waitIdle();
    EXPECT_TRUE(sdk.initialized());
}

enum class BannerStep { Create, Load, Destroy };

struct BannerCase {
    const char* name;
    std::vector<BannerStep> steps;
    std::vector<std::string> lines;
    bool held;
    int viewsMade;  // distinct views seen held after the steps
};

TEST_F(AdsTest, BannerCreateLoadDestroy) {
    using B = BannerStep;
    // When a view is replaced, the creating line is logged before the old view's destroying line,
    // and the rows fix that order.
    const std::vector<BannerCase> table = {
        {"load with no view creates one", {B::Load}, {"Creating banner view", "Loading banner ad."}, true, 1},
        {"load with a view reuses it", {B::Create, B::Load}, {"Creating banner view", "Loading banner ad."}, true, 1},
        {"create while held replaces the view",
         {B::Create, B::Create},
         {"Creating banner view", "Creating banner view", "Destroying banner view."},
         true, 2},
        {"destroy with no view does nothing", {B::Destroy}, {}, false, 0},
        {"create then destroy", {B::Create, B::Destroy}, {"Creating banner view", "Destroying banner view."}, false, 1},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        Engine engine;
        auto& sdk = engine.emplaceService<ads::MobileAds>();
        sdk.setLoadDelay(std::chrono::milliseconds(1));
        auto banner = GameObject::create("Banner")->addComponent<AdMob_Banner>();
        // Starts after the component is added, so only lines logged by the steps are compared. No
        // frame is run in this test; the steps call the banner directly.
        LogCapture capture;
        std::vector<std::shared_ptr<ads::BannerView>> seen;
        for (BannerStep step : c.steps) {
            switch (step) {
                case B::Create: banner->CreateBannerView(); break;
                case B::Load: banner->LoadAd(); break;
                case B::Destroy: banner->DestroyBannerView(); break;
            }
            // Adds a view only when it differs from the last one: Create, Load gives one entry and
            // Create, Create gives two. The shared pointers keep replaced views alive, so they can
            // be queried below and a new view cannot reuse an old one's address.
            if (auto v = banner->bannerView(); v && (seen.empty() || seen.back() != v)) seen.push_back(v);
        }
        sdk.waitIdle();
        std::vector<std::string> got;
        for (auto& l : capture.lines()) {
            EXPECT_EQ(l.level, LogLevel::Info);
            got.push_back(l.text);
        }
        EXPECT_EQ(got, c.lines);
        EXPECT_EQ(static_cast<int>(seen.size()), c.viewsMade);
        // Covers all views but the last. Written as i + 1 < size because size - 1 would wrap
        // around when no view was seen.
        for (std::size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_TRUE(seen[i]->destroyed()) << "replaced view " << i;
        const auto& held = banner->bannerView();
        ASSERT_EQ(held != nullptr, c.held);
        if (held) {
            EXPECT_EQ(held, seen.back());
            EXPECT_FALSE(held->destroyed());
            EXPECT_EQ(held->position(), ads::AdPosition::Top);
            EXPECT_EQ(held->size().width, ads::AdSize::banner().width);
            EXPECT_EQ(held->size().height, ads::AdSize::banner().height);
            EXPECT_EQ(held->getResponseInfo().text, "test banner for ca-app-pub-3940256099942544/6300978111");
        } else if (!seen.empty()) {
            EXPECT_TRUE(seen.back()->destroyed());
        }
        bool loadAsked = std::find(c.steps.begin(), c.steps.end(), B::Load) != c.steps.end();
        if (held) {
            // A view that was only created must not count as loaded; just the rows with a Load
            // step expect true.
            EXPECT_EQ(held->loaded(), loadAsked);
        }
    }
}

}  // namespace
