/*
 * Runs the simulated ads SDK: one worker thread takes timed work from a queue, and loads, event
 * reports and callbacks pass through it. The mutex guards the queue, the scripted failure and the
 * ad on screen, while one condition variable serves both the worker and waitIdle(). Work runs with
 * the mutex released, so it may call back into this class.
 */
#include "engine/ads/mobile_ads.hpp"

#include <algorithm>

#include "engine/ads/interstitial_ad.hpp"
#include "engine/ads/rewarded_ad.hpp"
#include "engine/core/log.hpp"

namespace engine::ads {

// worker_ is declared last, so the mutex, queue and flags exist before the loop starts using them.
MobileAds::MobileAds() : worker_([this] { workerLoop(); }) {}

// Work still queued is dropped, because the loop tests stopping_ before taking an item; an item
// already running is finished before join() returns.
MobileAds::~MobileAds() {
    {
        std::lock_guard lock(m_);
        stopping_ = true;
    }
    cv_.notify_all();
    worker_.join();
}

MobileAds* MobileAds::find() { return Engine::exists() ? Engine::current().findService<MobileAds>() : nullptr; }

void MobileAds::initialize(std::function<void(InitializationStatus)> done) {
    schedule([this, done = std::move(done)] {
        initialized_ = true;
        if (done) guarded("ads initialization callback", [&] { done(InitializationStatus{}); });
    });
}

void MobileAds::failNextLoad(AdError error) {
    std::lock_guard lock(m_);
    failNext_ = std::move(error);
}

std::optional<AdError> MobileAds::takeScriptedFailure() {
    std::lock_guard lock(m_);
    auto f = std::move(failNext_);
    // Moving from an optional leaves it engaged, so without the reset every later load would fail
    // too.
    failNext_.reset();
    return f;
}

// The notification also wakes a worker sleeping towards a later due time. With a load due at 150
// ms, a report queued undelayed at 10 ms makes it rescan and run the report first.
void MobileAds::schedule(std::function<void()> work, bool delayed) {
    {
        std::lock_guard lock(m_);
        auto due = std::chrono::steady_clock::now() + (delayed ? loadDelay_ : std::chrono::milliseconds(0));
        work_.emplace_back(due, std::move(work));
    }
    cv_.notify_all();
}

void MobileAds::workerLoop() {
    std::unique_lock lock(m_);
    for (;;) {
        cv_.wait(lock, [&] { return stopping_ || !work_.empty(); });
        if (stopping_) return;
        // The earliest due first (in order among equals): a report due now does not wait
        // behind a slow load queued before it.
        auto next = std::min_element(work_.begin(), work_.end(), [](auto& a, auto& b) { return a.first < b.first; });
        // Copied because work queued during the wait can invalidate the iterator; the loop then
        // searches again.
        auto due = next->first;
        if (std::chrono::steady_clock::now() < due) {
            cv_.wait_until(lock, due);
            continue;
        }
        auto fn = std::move(next->second);
        work_.erase(next);
        // The item has left the queue but has not run yet; busy_ keeps waitIdle() from returning
        // in between.
        ++busy_;
        lock.unlock();
        guarded("ads SDK work", [&] { fn(); });
        lock.lock();
        --busy_;
        cv_.notify_all();
    }
}

// Must not be called from scheduled work, which would wait for its own busy_ count to drop.
void MobileAds::waitIdle() {
    std::unique_lock lock(m_);
    cv_.wait(lock, [&] { return stopping_ || (work_.empty() && busy_ == 0); });
}

void MobileAds::setShowing(std::shared_ptr<InterstitialAd> i, std::shared_ptr<RewardedAd> r) {
    std::lock_guard lock(m_);
    showingInterstitial_ = std::move(i);
    showingRewarded_ = std::move(r);
}

bool MobileAds::isShowing() const {
    std::lock_guard lock(m_);
    return showingInterstitial_ || showingRewarded_;
}

std::string MobileAds::showingKind() const {
    std::lock_guard lock(m_);
    return showingInterstitial_ ? "interstitial" : showingRewarded_ ? "rewarded" : "";
}

// Takes the ad out under the lock, so a second call finds nothing and reports no second closing.
// The lock is released first because schedule() takes the same non-recursive mutex.
void MobileAds::closeShownAd() {
    std::shared_ptr<InterstitialAd> i;
    std::shared_ptr<RewardedAd> r;
    {
        std::lock_guard lock(m_);
        i = std::move(showingInterstitial_);
        r = std::move(showingRewarded_);
        showingInterstitial_.reset();
        showingRewarded_.reset();
    }
    // The SDK reports the closing from its own thread.
    if (i) schedule([i] { i->onAdFullScreenContentClosed.raise(); }, false);
    if (r) schedule([r] { r->onAdFullScreenContentClosed.raise(); }, false);
}

void MobileAds::clickShownAd() {
    std::shared_ptr<InterstitialAd> i;
    std::shared_ptr<RewardedAd> r;
    {
        std::lock_guard lock(m_);
        i = showingInterstitial_;
        r = showingRewarded_;
    }
    if (i) schedule([i] { i->onAdClicked.raise(); }, false);
    if (r) schedule([r] { r->onAdClicked.raise(); }, false);
}

}  // namespace engine::ads
