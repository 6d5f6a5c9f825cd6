#pragma once
// Tween handles. A handle is a weak, copyable reference: once its tween is killed (or its manager
// is gone) every operation on it does nothing and every query reports an inactive tween.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/tween/animation_curve.hpp"
#include "engine/tween/ease.hpp"

namespace engine {

namespace detail {
struct TweenCore;
}

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every other loop runs back towards the start
};

using TweenCallback = std::function<void()>;

// Settings return the handle for chaining and may be changed before or after the tween starts.
// A tween added to a sequence is driven by it: its timing settings and controls are then ignored
// (its callbacks still work).
class TweenHandle {
public:
    TweenHandle() = default;

    // --- settings
    TweenHandle& setDelay(float seconds);     // waited once before the first move (and again after restart/rewind)
    TweenHandle& setDuration(float seconds);  // of one loop; ignored on sequences (their length is their content)
    TweenHandle& setEase(Ease ease);
    TweenHandle& setEase(std::string_view name);          // unknown names log a warning and keep the ease
    TweenHandle& setEase(const AnimationCurve& curve);    // read from 0 to its last key, stretched over the duration
    TweenHandle& setAutoKill(bool on);                    // on by default: killed when complete
    TweenHandle& setLoops(int count, LoopType type = LoopType::Restart);  // -1 loops for ever
    TweenHandle& setUnscaledTime(bool on = true);         // advance by real time, ignoring the time scale

    // --- callbacks (each call replaces the previous one of its kind)
    TweenHandle& onStart(TweenCallback fn);         // when it first moves, after its delay
    TweenHandle& onUpdate(TweenCallback fn);        // after every move
    TweenHandle& onStepComplete(TweenCallback fn);  // at the end of every loop, going forward
    TweenHandle& onComplete(TweenCallback fn);      // when it reaches its end going forward
    TweenHandle& onRewind(TweenCallback fn);        // back at its start after having moved (playing backwards, or rewind())

    // --- control
    TweenHandle& play();           // resume in the current direction
    TweenHandle& pause();
    TweenHandle& playForward();    // at the end already: nothing happens
    TweenHandle& playBackwards();  // at the start already: nothing happens
    TweenHandle& restart(bool includeDelay = true);  // back to the start without onRewind, then play forward
    TweenHandle& rewind(bool includeDelay = true);   // back to the start and pause; onRewind only if it had moved
    TweenHandle& complete();       // jump to the end, calling onComplete (no-op for endless loops)
    TweenHandle& goTo(float seconds, bool andPlay = false);  // jump to a time (loops included, delay excluded)
    void kill(bool complete = false);

    // --- queries
    bool isActive() const;     // exists and has not been killed
    bool isPlaying() const;
    bool isComplete() const;
    bool isBackwards() const;
    bool hasStarted() const;   // start values captured
    float elapsed() const;     // seconds of play, loops included, delay excluded
    float progress() const;    // 0..1 over all loops; for endless loops, over the current loop
    float duration() const;    // of one loop
    int completedLoops() const;

protected:
    explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> live() const;            // null when dead
    std::shared_ptr<detail::TweenCore> controllable() const;    // null when dead or nested

    std::weak_ptr<detail::TweenCore> core_;

    friend class TweenManager;
    friend class Sequence;
};

// A timeline of tweens and callbacks, itself a tween (loops, callbacks, control, kill).
// Content can be added until the sequence first moves; an added tween must not have moved yet.
// Callbacks on the timeline fire when the play head passes them, in either direction.
class Sequence : public TweenHandle {
public:
    Sequence() = default;

    Sequence& append(const TweenHandle& tween);              // at the current end
    Sequence& join(const TweenHandle& tween);                // at the start of the last thing added
    Sequence& insert(float at, const TweenHandle& tween);
    Sequence& appendCallback(TweenCallback fn);
    Sequence& insertCallback(float at, TweenCallback fn);
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);                // shifts everything already added

private:
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
    friend class TweenManager;
};

}  // namespace engine
