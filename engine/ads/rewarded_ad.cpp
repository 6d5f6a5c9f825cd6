#include "engine/ads/rewarded_ad.hpp"

#include "engine/ads/mobile_ads.hpp"

namespace engine::ads {

void RewardedAd::load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    MobileAds* sdk = MobileAds::find();
    if (!sdk) {
        if (done) done(nullptr, AdError{1, "the ads SDK is not available"});
        return;
    }
    auto failure = sdk->takeScriptedFailure();
    sdk->schedule([adUnitId, done = std::move(done), failure] {
        if (!done) return;
        if (failure)
            done(nullptr, failure);
        else
            done(std::make_shared<RewardedAd>(adUnitId), std::nullopt);
    });
}

void RewardedAd::show(std::function<void(Reward)> onReward) {
    if (!canShowAd()) {
        onAdFullScreenContentFailed.raise(AdError{2, "the ad cannot be shown"});
        return;
    }
    shown_ = true;
    {
        std::lock_guard lock(m_);
        onReward_ = std::move(onReward);
    }
    if (MobileAds* sdk = MobileAds::find()) sdk->setShowing(nullptr, shared_from_this());
}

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
