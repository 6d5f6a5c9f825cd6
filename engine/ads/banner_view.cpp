/*
 * Simulates a banner load: loadAd() queues the outcome on the SDK thread, which raises either the
 * failure event or the loaded and impression events.
 */
#include "engine/ads/banner_view.hpp"

#include "engine/ads/mobile_ads.hpp"

namespace engine::ads {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : unit_(std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::loadAd(const AdRequest&) {
    MobileAds* sdk = MobileAds::find();
    if (!sdk) return;
    auto failure = sdk->takeScriptedFailure();
    // A weak reference lets the owner drop the banner while its load is pending; the queued work
    // then does nothing.
    std::weak_ptr<BannerView> weak = weak_from_this();
    sdk->schedule([weak, failure] {
        auto self = weak.lock();
        if (!self || self->destroyed_) return;
        if (failure) {
            self->onBannerAdLoadFailed.raise(*failure);
        } else {
            self->loaded_ = true;
            self->onBannerAdLoaded.raise();
            self->onAdImpressionRecorded.raise();
        }
    });
}

}  // namespace engine::ads
