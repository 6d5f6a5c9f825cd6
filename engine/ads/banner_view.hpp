#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "engine/ads/ad_types.hpp"
#include "engine/ads/sdk_event.hpp"

namespace engine::ads {

// A banner at the top or bottom of the screen; shows its loaded ad until destroyed.
// Hold it in a shared_ptr: its load completes on the SDK thread through a weak reference.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    void loadAd(const AdRequest& request);
    void destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }
    bool loaded() const { return loaded_; }
    AdPosition position() const { return position_; }
    AdSize size() const { return size_; }
    ResponseInfo getResponseInfo() const { return {"test banner for " + unit_}; }

    SdkEvent<> onBannerAdLoaded;
    SdkEvent<AdError> onBannerAdLoadFailed;
    SdkEvent<AdValue> onAdPaid;
    SdkEvent<> onAdImpressionRecorded;
    SdkEvent<> onAdClicked;
    SdkEvent<> onAdFullScreenContentOpened;
    SdkEvent<> onAdFullScreenContentClosed;

private:
    std::string unit_;
    AdSize size_;
    AdPosition position_;
    std::atomic<bool> destroyed_{false};
    std::atomic<bool> loaded_{false};
};

}  // namespace engine::ads
