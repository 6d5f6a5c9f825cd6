/*
 * Keeps at most one banner view: creating while one is held destroys the old one first, and
 * loading creates one when none is held. Destruction goes through the SDK before the reference is
 * dropped, so the next load starts from a new view. The event handlers copy what they need on the
 * SDK's thread, then write their log lines from the main thread.
 */
#include "toolkit/ads/AdMob_Banner.hpp"

#include "engine/core/log.hpp"
#include "toolkit/ads/AdMob_MainThread.hpp"

namespace toolkit {

using engine::Log;
using engine::ads::BannerView;

void AdMob_Banner::CreateBannerView() {
    Log::info("Creating banner view");
    if (_bannerView) DestroyBannerView();
    _bannerView = std::make_shared<BannerView>(_adUnitId, engine::ads::AdSize::banner(), engine::ads::AdPosition::Top);
}

// Repeated loads reuse the held view; one is built only for the first load or the first after a
// destroy.
void AdMob_Banner::LoadAd() {
    if (!_bannerView) CreateBannerView();
    engine::ads::AdRequest request;
    Log::info("Loading banner ad.");
    _bannerView->loadAd(request);
}

void AdMob_Banner::DestroyBannerView() {
    if (!_bannerView) return;
    Log::info("Destroying banner view.");
    // Must come before the reset, which gives up the pointer needed to reach the view.
    _bannerView->destroy();
    _bannerView.reset();
}

void AdMob_Banner::ListenToAdEvents() {
    if (!_bannerView) return;
    // The events come on the SDK's thread; the lines are written from the main thread, and
    // the view is reached weakly so that a handler never keeps it alive.
    AdMob_MainThread main(*this);
    std::weak_ptr<BannerView> weakView = _bannerView;
    auto& v = *_bannerView;
    v.onBannerAdLoaded.add([main, weakView] {
        auto view = weakView.lock();
        // Copied out as text here, so the posted line needs no view; a view already gone gives an
        // empty response.
        std::string text = view ? view->getResponseInfo().text : std::string();
        main.postAlways([text] { Log::info("Banner view loaded an ad with response : " + text); });
    });
    v.onBannerAdLoadFailed.add([main](engine::ads::AdError error) {
        main.postAlways([error] { Log::error("Banner view failed to load an ad with error : " + error.message); });
    });
    v.onAdPaid.add([main](engine::ads::AdValue value) {
        main.postAlways([value] {
            Log::info("Banner view paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
        });
    });
    v.onAdImpressionRecorded.add([main] { main.postAlways([] { Log::info("Banner view recorded an impression."); }); });
    v.onAdClicked.add([main] { main.postAlways([] { Log::info("Banner view was clicked."); }); });
    v.onAdFullScreenContentOpened.add(
        [main] { main.postAlways([] { Log::info("Banner view full screen content opened."); }); });
    v.onAdFullScreenContentClosed.add(
        [main] { main.postAlways([] { Log::info("Banner view full screen content closed."); }); });
}

}  // namespace toolkit
