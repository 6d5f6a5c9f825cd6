/*
 * Loads rewarded ads and shows each at most once, keeping the reward callback from show() until
 * earn() queues it on the SDK thread.
 */
#include "engine/ads/rewarded_ad.hpp"

#include "engine/ads/mobile_ads.hpp"

namespace engine::ads {

void RewardedAd::load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    loadFullScreenAd<RewardedAd>(adUnitId, std::move(done));
}

void RewardedAd::show(std::function<void(Reward)> onReward) {
    if (!beginShow()) {
        onAdFullScreenContentFailed.raise(AdError{2, "the ad cannot be shown"});
        return;
    }
    {
        // Stored before setShowing(), so whoever sees the ad on screen can already earn its
        // reward.
        std::lock_guard lock(m_);
        onReward_ = std::move(onReward);
    }
    if (MobileAds* sdk = MobileAds::find()) sdk->setShowing(nullptr, shared_from_this());
}

// Does nothing before a successful show(), as no callback is stored yet.
void RewardedAd::earn(Reward reward) {
    std::function<void(Reward)> cb;
    {
        std::lock_guard lock(m_);
        cb = onReward_;
    }
    if (!cb) return;
    if (MobileAds* sdk = MobileAds::find())
        sdk->schedule([cb, reward] { guarded("reward callback", [&] { cb(reward); }); }, false);
}

}  // namespace engine::ads
