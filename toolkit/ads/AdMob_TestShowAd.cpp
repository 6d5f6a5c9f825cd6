/*
 * Forwards load and show requests to the rewarded and interstitial wrappers, and relays the
 * closing of an interstitial to the scene's listeners. The close callback travels with the load
 * request, so it is tied to the ad which that request brings in.
 */
#include "toolkit/ads/AdMob_TestShowAd.hpp"

#include <memory>

#include "engine/core/log.hpp"
#include "toolkit/ads/AdMob_Interticial.hpp"
#include "toolkit/ads/AdMob_Rewarded.hpp"

namespace toolkit {

void AdMob_TestShowAd::start() {
    LoadAdRewarded();
    LoadAdInterticial();
}

void AdMob_TestShowAd::LoadAdRewarded() { AdMob_Rewarded::_()->LoadRewardedAd(); }

void AdMob_TestShowAd::LoadAdInterticial() {
    engine::Log::info("init... ");
    std::weak_ptr<const engine::Component> weak = weak_from_this();
    AdMob_Interticial::_()->_LoadLoadInterstitialAd([this, weak] {
        // Listeners may touch scene objects: none are called once this facade is destroyed.
        auto alive = weak.lock();
        // The interstitial wrapper posts this callback whether or not its own component lives, so
        // `this` has to be checked here.
        if (alive && !alive->destroyed()) AdClosed();
    });
}

void AdMob_TestShowAd::AdClosed() {
    engine::Log::info("Ad was closed!");
    OnAdClose.invoke();
}

void AdMob_TestShowAd::ShowAdInterticial() { AdMob_Interticial::_()->_ShowInterstitialAd(); }

void AdMob_TestShowAd::ShowAdRewarded() { AdMob_Rewarded::_()->ShowRewardedAd(); }

}  // namespace toolkit
