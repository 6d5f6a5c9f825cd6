#include "toolkit/ads/AdMob_Start.hpp"

#include "engine/ads/mobile_ads.hpp"

namespace toolkit {

void AdMob_Start::start() {
    // Without an ads service (a build without ads) there is nothing to start.
    if (auto* sdk = engine::ads::MobileAds::find()) sdk->initialize([](engine::ads::InitializationStatus) {});
}

}  // namespace toolkit
