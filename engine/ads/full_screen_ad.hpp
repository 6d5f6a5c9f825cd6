#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_types.hpp"
#include "engine/ads/mobile_ads.hpp"

namespace engine::ads {

// What interstitial and rewarded ads share: the unit they were loaded for and their
// shown/destroyed state, read from any thread.
class FullScreenAd {
public:
    bool canShowAd() const { return !destroyed_ && !shown_; }
    void destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }

protected:
    explicit FullScreenAd(std::string unit) : unit_(std::move(unit)) {}
    ~FullScreenAd() = default;
    // Marks the ad shown; false when it cannot be shown (already shown or destroyed).
    bool beginShow() {
        if (!canShowAd()) return false;
        shown_ = true;
        return true;
    }

    std::string unit_;

private:
    std::atomic<bool> destroyed_{false};
    std::atomic<bool> shown_{false};
};

// Loads an ad of type `Ad` as the SDK does: the answer comes later, on the SDK's thread, unless
// there is no SDK at all (then at once, as a failure).
template <class Ad>
void loadFullScreenAd(const std::string& adUnitId,
                      std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> done) {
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
            done(std::make_shared<Ad>(adUnitId), std::nullopt);
    });
}

}  // namespace engine::ads
