#pragma once
// Wraps one interstitial ad: load, show when ready, release when closed. The SDK reports on
// its own thread; each report is carried to the main thread before it touches this wrapper.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_types.hpp"
#include "engine/ads/interstitial_ad.hpp"
#include "toolkit/ads/AdMob_MainThread.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace toolkit {

class AdMob_Interticial : public _ResetedInstance<AdMob_Interticial> {
public:
    using AdPtr = std::shared_ptr<engine::ads::InterstitialAd>;

    // The loaded ad, or none. Main thread only.
    AdPtr _interstitialAd;

    void _LoadLoadInterstitialAd();
    // As above; `onClosed` runs on the main thread, after this wrapper's own close handling,
    // when the ad this call brings in is closed.
    void _LoadLoadInterstitialAd(std::function<void()> onClosed);
    void _ShowInterstitialAd();

private:
    // Fixed at construction, not a scene value; a test unit until the publisher's own is set.
    std::string _adUnitId = "ca-app-pub-3940256099942544/1033173712";

    void OnLoaded(const AdPtr& ad, const std::optional<engine::ads::AdError>& error, const AdMob_MainThread& main,
                  const std::function<void()>& onClosed);
    void HandleAdClosed(const AdPtr& closed);
    void Release();  // detach, destroy through the SDK, forget

    int closedHandler_ = 0;
};

}  // namespace toolkit
