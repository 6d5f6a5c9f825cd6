#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/ads/ad_types.hpp"
#include "engine/ads/full_screen_ad.hpp"
#include "engine/ads/sdk_event.hpp"

namespace engine::ads {

// A loaded rewarded ad; the reward callback runs (on the SDK's thread) once it is earned.
class RewardedAd : public FullScreenAd, public std::enable_shared_from_this<RewardedAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
    static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);

    explicit RewardedAd(std::string unit) : FullScreenAd(std::move(unit)) {}
    void show(std::function<void(Reward)> onReward);
    ResponseInfo getResponseInfo() const { return {"test rewarded ad for " + unit_}; }
    // The user watched it through (scripted by tests or the overlay's close after the timer).
    void earn(Reward reward);

    SdkEvent<> onAdFullScreenContentClosed;
    SdkEvent<AdError> onAdFullScreenContentFailed;
    SdkEvent<AdValue> onAdPaid;
    SdkEvent<> onAdImpressionRecorded;
    SdkEvent<> onAdClicked;

private:
    std::mutex m_;
    std::function<void(Reward)> onReward_;
};

}  // namespace engine::ads
