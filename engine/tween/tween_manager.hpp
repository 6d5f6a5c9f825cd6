#pragma once
// The tween service: owns every tween and advances them once per frame. One instance belongs to
// the engine; tests make their own.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

// Settings every new value tween starts with (sequences always start Linear).
struct TweenDefaults {
    Ease ease = Ease::OutQuad;
    bool autoKill = true;
    bool paused = false;  // new tweens wait for play()
};

class TweenManager {
public:
    template <class T>
    using Getter = std::function<T()>;
    template <class T>
    using Setter = std::function<void(T)>;
    using Alive = std::function<bool()>;  // false once the target is gone: the tween then ends quietly

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A tween from the getter's value (read when it first moves) to `end` over `duration` seconds.
    // It starts at the next update unless the defaults say paused.
    TweenHandle to(Getter<float> get, Setter<float> set, float end, float duration, Alive alive = {});
    TweenHandle to(Getter<Vec2> get, Setter<Vec2> set, Vec2 end, float duration, Alive alive = {});
    TweenHandle to(Getter<Vec3> get, Setter<Vec3> set, Vec3 end, float duration, Alive alive = {});
    TweenHandle to(Getter<Color> get, Setter<Color> set, Color end, float duration, Alive alive = {});
    Sequence sequence();

    // Once per frame. Tweens created during an update (from callbacks) first move at the next one.
    void update(float scaledDt, float unscaledDt);

    // Kills every tween, running or paused; with complete, each jumps to its end first (onComplete).
    // Safe from inside a tween callback.
    void killAll(bool complete = false);

    int activeCount() const;  // live top-level tweens and sequences (not the tweens inside sequences)
    // Whether a live top-level tween is playing and not yet complete: it moves something soon.
    bool anyPlaying() const;

    TweenDefaults& defaults() { return defaults_; }
    const TweenDefaults& defaults() const { return defaults_; }

private:
    template <class T>
    TweenHandle make(Getter<T> get, Setter<T> set, T end, float duration, Alive alive);
    void add(std::shared_ptr<detail::TweenCore> core);
    void settle();  // drops dead tweens and admits new ones, outside any iteration

    std::vector<std::shared_ptr<detail::TweenCore>> active_;
    std::vector<std::shared_ptr<detail::TweenCore>> pending_;  // created while iterating
    int busy_ = 0;  // > 0 while active_ is being walked
    TweenDefaults defaults_;
};

}  // namespace engine
