/*
 * Declares the interstitial ad: a static load that hands over a shared instance, a one-time show,
 * and the events that report what happens to it.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_types.hpp"
#include "engine/ads/full_screen_ad.hpp"
#include "engine/ads/sdk_event.hpp"

namespace engine::ads {

// A loaded full-screen interstitial. Its events may be raised on the SDK's thread.
class InterstitialAd : public FullScreenAd, public std::enable_shared_from_this<InterstitialAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
    // done receives either an ad or an error, never both. Without an SDK it is called before
    // load() returns.
    static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);

    explicit InterstitialAd(std::string unit) : FullScreenAd(std::move(unit)) {}
    // The ad must be owned by a shared_ptr, since showing it calls shared_from_this().
    void show();
    ResponseInfo getResponseInfo() const { return {"test interstitial for " + unit_}; }

    SdkEvent<> onAdFullScreenContentClosed;
    SdkEvent<AdError> onAdFullScreenContentFailed;
    SdkEvent<> onAdFullScreenContentOpened;
    SdkEvent<AdValue> onAdPaid;
    SdkEvent<> onAdImpressionRecorded;
    SdkEvent<> onAdClicked;
};

}  // namespace engine::ads
