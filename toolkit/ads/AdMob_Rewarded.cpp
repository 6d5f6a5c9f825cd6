#include "toolkit/ads/AdMob_Rewarded.hpp"

#include <charconv>

#include "engine/core/log.hpp"

namespace toolkit {

using engine::Log;
using engine::ads::AdError;
using engine::ads::Reward;
using engine::ads::RewardedAd;

namespace {

// Shortest text that reads back as the same number: 10 -> "10", 2.5 -> "2.5".
std::string amountText(double amount) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, amount);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace

void AdMob_Rewarded::LoadRewardedAd() {
    if (_rewardedAd) {
        _rewardedAd->destroy();
        _rewardedAd.reset();
    }
    Log::info("Loading the rewarded ad.");
    AdMob_MainThread main(*this);
    RewardedAd::load(_adUnitId, engine::ads::AdRequest{}, [this, main](AdPtr ad, std::optional<AdError> error) {
        main.post([this, ad, error] { OnLoaded(ad, error); }, [ad] { if (ad) ad->destroy(); });
    });
}

void AdMob_Rewarded::OnLoaded(const AdPtr& ad, const std::optional<AdError>& error) {
    if (error || !ad) {
        if (ad) ad->destroy();
        Log::error("Rewarded ad failed to load an ad with error : " + (error ? error->message : std::string()));
        return;
    }
    // Two loads in flight: the later arrival replaces the earlier, still one ad held.
    if (_rewardedAd) _rewardedAd->destroy();
    Log::info("Rewarded ad loaded with response : " + ad->getResponseInfo().text);
    _rewardedAd = ad;
}

void AdMob_Rewarded::ShowRewardedAd() {
    if (!_rewardedAd || !_rewardedAd->canShowAd()) return;
    AdMob_MainThread main(*this);
    _rewardedAd->show([main](Reward reward) {
        // Only a log line: it needs no wrapper, so it is kept even if the wrapper went.
        main.postAlways([reward] {
            Log::info("Rewarded ad rewarded the user. Type: " + reward.type + ", amount: " + amountText(reward.amount) +
                      ".");
        });
    });
}

}  // namespace toolkit
