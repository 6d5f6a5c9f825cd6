#include "engine/ads/interstitial_ad.hpp"

#include "engine/ads/mobile_ads.hpp"
#include "engine/core/log.hpp"

namespace engine::ads {

void InterstitialAd::load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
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
            done(std::make_shared<InterstitialAd>(adUnitId), std::nullopt);
    });
}

void InterstitialAd::show() {
    if (!canShowAd()) {
        onAdFullScreenContentFailed.raise(AdError{2, "the ad cannot be shown"});
        return;
    }
    shown_ = true;
    if (MobileAds* sdk = MobileAds::find()) {
        sdk->setShowing(shared_from_this(), nullptr);
        auto self = shared_from_this();
        sdk->schedule([self] {
            self->onAdFullScreenContentOpened.raise();
            self->onAdImpressionRecorded.raise();
            self->onAdPaid.raise(AdValue{0, "USD"});
        }, false);
    }
}

}  // namespace engine::ads
