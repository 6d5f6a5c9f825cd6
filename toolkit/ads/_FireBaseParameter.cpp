/*
 * Sends a level-start event carrying the given level, or does nothing when no analytics service is
 * found.
 */
#include "toolkit/ads/_FireBaseParameter.hpp"

#include "engine/analytics/analytics.hpp"

namespace toolkit {

void _FireBaseParameter::_SetLevelHere(int level) {
    namespace an = engine::analytics;
    if (auto* sdk = an::Analytics::find()) sdk->logEvent("LevelStarted", an::EventLevelStart, level);
}

}  // namespace toolkit
