#pragma once
// Wraps one rewarded ad: load, show when ready, log the reward. Nothing is granted. The SDK's
// reports are carried to the main thread before they touch this wrapper.
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_types.hpp"
#include "engine/ads/rewarded_ad.hpp"
#include "toolkit/ads/AdMob_MainThread.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace toolkit {

class AdMob_Rewarded : public _ResetedInstance<AdMob_Rewarded> {
public:
    using AdPtr = std::shared_ptr<engine::ads::RewardedAd>;

    void LoadRewardedAd();
    void ShowRewardedAd();

    // The loaded ad, or none (read-only view for callers that script the SDK).
    const AdPtr& rewardedAd() const { return _rewardedAd; }

private:
    // Fixed at construction, not a scene value; a test unit until the publisher's own is set.
    std::string _adUnitId = "ca-app-pub-3940256099942544/5224354917";

    void OnLoaded(const AdPtr& ad, const std::optional<engine::ads::AdError>& error);

    AdPtr _rewardedAd;  // main thread only
};

}  // namespace toolkit
