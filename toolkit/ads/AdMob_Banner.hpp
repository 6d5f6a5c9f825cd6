#pragma once
// Wraps a banner at the top of the screen: create, load, destroy. Nothing in the game calls
// it; a scene may bind its operations to actions.
#include <memory>
#include <string>

#include "engine/ads/banner_view.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace toolkit {

class AdMob_Banner : public _ResetedInstance<AdMob_Banner> {
public:
    void CreateBannerView();
    void LoadAd();
    void DestroyBannerView();

    // The view held, or none (read-only).
    const std::shared_ptr<engine::ads::BannerView>& bannerView() const { return _bannerView; }

private:
    // Fixed at construction, not a scene value: the ad network's published banner test unit.
    std::string _adUnitId = "ca-app-pub-3940256099942544/6300978111";

    // Log handlers for the held view's events; nothing calls it.
    void ListenToAdEvents();

    std::shared_ptr<engine::ads::BannerView> _bannerView;  // main thread only
};

}  // namespace toolkit
