#pragma once
// The ads facade the game calls: at its start it requests one rewarded and one interstitial
// ad, and shows them on request. Its scene must hold one AdMob_Interticial and one
// AdMob_Rewarded; it reaches them through their accessors without testing them.
#include "engine/core/event.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace toolkit {

class AdMob_TestShowAd : public _ResetedInstance<AdMob_TestShowAd> {
public:
    // Scene-wired; raised on the main thread when an interstitial loaded through here is closed.
    engine::Event<> OnAdClose;

    void start() override;

    void ShowAdInterticial();
    void ShowAdRewarded();
    void LoadAdRewarded();
    void LoadAdInterticial();

private:
    void AdClosed();
};

}  // namespace toolkit
