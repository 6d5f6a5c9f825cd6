#pragma once
// MobileAds: a local stand-in for a mobile ads SDK, with the same shape: initialization,
// interstitial and rewarded ads loaded by unit id, a banner view. Loads complete later and
// report on the SDK's worker thread, as a real SDK may; so does the closing of a shown ad.
// Showing an ad covers the screen with a test ad and a close button (AdOverlay draws it).
// Tests script the outcomes: fail the next load, close the shown ad, earn the reward.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/ads/ad_types.hpp"
#include "engine/ads/sdk_event.hpp"
#include "engine/core/engine.hpp"

namespace engine::ads {

class InterstitialAd;
class RewardedAd;
class BannerView;

class MobileAds : public Service {
public:
    MobileAds();
    ~MobileAds() override;

    static MobileAds* find();

    void initialize(std::function<void(InitializationStatus)> done);
    bool initialized() const { return initialized_; }

    // Scripted outcomes.
    void failNextLoad(AdError error);
    void setLoadDelay(std::chrono::milliseconds d) {
        std::lock_guard lock(m_);  // schedule() reads it on any thread
        loadDelay_ = d;
    }
    // Blocks until every queued SDK callback has run (tests).
    void waitIdle();

    // The ad being shown, if any, and the user's actions on it.
    bool isShowing() const;
    std::string showingKind() const;
    void closeShownAd();   // the close button
    void clickShownAd();

    // Work on the SDK thread after the load delay.
    void schedule(std::function<void()> work, bool delayed = true);
    std::optional<AdError> takeScriptedFailure();
    void setShowing(std::shared_ptr<InterstitialAd> i, std::shared_ptr<RewardedAd> r);

private:
    void workerLoop();

    std::atomic<bool> initialized_{false};
    std::chrono::milliseconds loadDelay_{150};
    mutable std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::pair<std::chrono::steady_clock::time_point, std::function<void()>>> work_;
    int busy_ = 0;
    bool stopping_ = false;
    std::optional<AdError> failNext_;
    std::shared_ptr<InterstitialAd> showingInterstitial_;
    std::shared_ptr<RewardedAd> showingRewarded_;
    std::thread worker_;
};

}  // namespace engine::ads
