#pragma once
// FramePacing: how long a window loop waits after a frame, so that it neither spins nor lags.
// After a presented frame it sleeps out the rest of the frame period (a present that waited for
// vsync has already spent it, leaving nothing); after a frame that drew nothing it also waits
// for the next event, or until the engine next needs a frame, at most kMaxIdle. Times are
// seconds on one steady clock; the function is pure, so tests drive it with a made-up clock.
#include <optional>

namespace engine {

struct FrameWait {
    double sleepUntil = 0;  // sleep until then whatever happens (events wait in the queue)
    double wakeBy = 0;      // then wait for an event until then; equal to sleepUntil: no wait
};

struct FramePacing {
    // The longest idle wait: behaviours that poll the clock in update() are late by at most this.
    static constexpr double kMaxIdle = 0.5;
    double period = 1.0 / 60.0;

    // frameStart: when the frame began; now: when it ended; presented: it drew and showed
    // something; dueIn: Engine::nextFrameDue() (0: the next frame has work).
    FrameWait next(double frameStart, double now, bool presented, std::optional<double> dueIn) const;
};

}  // namespace engine
