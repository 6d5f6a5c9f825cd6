#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_types.hpp"
#include "engine/ads/sdk_event.hpp"

namespace engine::ads {

// A loaded full-screen interstitial. Its events may be raised on the SDK's thread.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
    static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);

    explicit InterstitialAd(std::string unit) : unit_(std::move(unit)) {}
    bool canShowAd() const { return !destroyed_ && !shown_; }
    void show();
    void destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }
    ResponseInfo getResponseInfo() const { return {"test interstitial for " + unit_}; }

    SdkEvent<> onAdFullScreenContentClosed;
    SdkEvent<AdError> onAdFullScreenContentFailed;
    SdkEvent<> onAdFullScreenContentOpened;
    SdkEvent<AdValue> onAdPaid;
    SdkEvent<> onAdImpressionRecorded;
    SdkEvent<> onAdClicked;

private:
    std::string unit_;
    std::atomic<bool> destroyed_{false};
    std::atomic<bool> shown_{false};
};

}  // namespace engine::ads
