#include "engine/core/frame_pacing.hpp"

#include <algorithm>

namespace engine {

FrameWait FramePacing::next(double frameStart, double now, bool presented, std::optional<double> dueIn) const {
    FrameWait w;
    w.sleepUntil = std::max(now, frameStart + period);
    w.wakeBy = w.sleepUntil;
    if (presented || (dueIn && *dueIn <= 0)) return w;
    const double idle = std::min(dueIn.value_or(kMaxIdle), kMaxIdle);
    w.wakeBy = std::max(w.sleepUntil, now + idle);
    return w;
}

}  // namespace engine
