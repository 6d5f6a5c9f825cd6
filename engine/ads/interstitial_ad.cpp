/*
 * Loads interstitials through the shared full-screen loader and shows each at most once,
 * registering it with MobileAds as the ad on screen and queuing its opened, impression and paid
 * events in that order.
 */
#include "engine/ads/interstitial_ad.hpp"

#include "engine/ads/mobile_ads.hpp"
#include "engine/core/log.hpp"

namespace engine::ads {

void InterstitialAd::load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    loadFullScreenAd<InterstitialAd>(adUnitId, std::move(done));
}

void InterstitialAd::show() {
    if (!beginShow()) {
        onAdFullScreenContentFailed.raise(AdError{2, "the ad cannot be shown"});
        return;
    }
    if (MobileAds* sdk = MobileAds::find()) {
        sdk->setShowing(shared_from_this(), nullptr);
        auto self = shared_from_this();
        // Undelayed, and holding a shared reference so the ad lives until its events are raised.
        sdk->schedule([self] {
            self->onAdFullScreenContentOpened.raise();
            self->onAdImpressionRecorded.raise();
            self->onAdPaid.raise(AdValue{0, "USD"});
        }, false);
    }
}

}  // namespace engine::ads
