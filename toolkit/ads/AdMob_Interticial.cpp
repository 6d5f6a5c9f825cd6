#include "toolkit/ads/AdMob_Interticial.hpp"

#include "engine/core/log.hpp"

namespace toolkit {

using engine::Log;
using engine::ads::AdError;
using engine::ads::InterstitialAd;

void AdMob_Interticial::_LoadLoadInterstitialAd() { _LoadLoadInterstitialAd({}); }

void AdMob_Interticial::_LoadLoadInterstitialAd(std::function<void()> onClosed) {
    if (_interstitialAd) Release();
    Log::info("Loading the interstitial ad.");
    AdMob_MainThread main(*this);
    InterstitialAd::load(_adUnitId, engine::ads::AdRequest{},
                         [this, main, onClosed = std::move(onClosed)](AdPtr ad, std::optional<AdError> error) {
                             // SDK thread: hand over only; a wrapper gone by then leaves the ad to nobody.
                             main.post([this, main, ad, error, onClosed] { OnLoaded(ad, error, main, onClosed); },
                                       [ad] { if (ad) ad->destroy(); });
                         });
}

void AdMob_Interticial::OnLoaded(const AdPtr& ad, const std::optional<AdError>& error, const AdMob_MainThread& main,
                                 const std::function<void()>& onClosed) {
    if (error || !ad) {
        if (ad) ad->destroy();
        Log::error("interstitial ad failed to load an ad with error : " + (error ? error->message : std::string()));
        return;
    }
    // Two loads in flight: the later arrival replaces the earlier, still one ad held.
    if (_interstitialAd) Release();
    Log::info("Interstitial ad loaded with response : " + ad->getResponseInfo().text);
    _interstitialAd = ad;
    std::weak_ptr<InterstitialAd> weakAd = ad;  // a strong one here would keep the ad alive through its own event
    closedHandler_ = ad->onAdFullScreenContentClosed.add([this, main, weakAd] {
        main.post([this, weakAd] {
            if (auto closed = weakAd.lock()) HandleAdClosed(closed);
        });
    });
    if (onClosed) ad->onAdFullScreenContentClosed.add([main, onClosed] { main.postAlways(onClosed); });
}

void AdMob_Interticial::HandleAdClosed(const AdPtr& closed) {
    // An ad closed after it was replaced was released then; the one held now stays.
    if (closed != _interstitialAd) return;
    Release();
}

void AdMob_Interticial::Release() {
    _interstitialAd->onAdFullScreenContentClosed.remove(closedHandler_);
    closedHandler_ = 0;
    _interstitialAd->destroy();
    _interstitialAd.reset();
}

void AdMob_Interticial::_ShowInterstitialAd() {
    if (_interstitialAd && _interstitialAd->canShowAd()) {
        Log::info("Showing interstitial ad.");
        _interstitialAd->show();
    } else {
        Log::error("Interstitial ad is not ready yet.");
    }
}

}  // namespace toolkit
