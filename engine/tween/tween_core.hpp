#pragma once
// Internal state and stepping of tweens; users go through TweenHandle and TweenManager.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/guard.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/animation_curve.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"

namespace engine::detail {

// How a move treats callbacks: Goto fires all but onRewind, Silent none (values still change).
enum class Move { Play, Goto, Silent };

// Shared, so a callback that replaces itself while running is not destroyed under its own feet.
using CallbackPtr = std::shared_ptr<const TweenCallback>;

struct TweenCore : std::enable_shared_from_this<TweenCore> {
    virtual ~TweenCore() = default;

    // settings
    double duration = 0;  // of one loop
    double delay = 0;
    int loops = 1;        // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::optional<AnimationCurve> curve;
    bool autoKill = true;
    bool unscaled = false;

    // state: the play head is loop index + position inside that loop
    int loop = 0;
    double local = 0;
    double delayDone = 0;
    bool playing = true;
    bool backwards = false;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool nested = false;
    std::weak_ptr<TweenCore> parent;
    unsigned serial = 0;  // bumped by every move, so a move notices when a callback moved the tween again

    CallbackPtr onStart, onUpdate, onStepComplete, onComplete, onRewind;

    // geometry of the timeline
    double span() const;   // one loop's length, never 0 so that a zero-length tween still passes its end
    int effectiveLoops() const;  // a zero-length tween plays once
    bool endless() const { return effectiveLoops() < 0; }
    double total() const;  // infinity for endless loops
    double full() const { return loop * span() + local; }
    bool atStart() const { return loop == 0 && local <= 0; }
    bool atEnd() const;
    float easedFraction(double position) const;  // ease (or curve) of position / span

    // stepping
    void advance(double dt);                  // one frame of play
    void moveBy(double delta, Move mode);     // +/- infinity: to the end / start
    void moveTo(double position, Move mode);  // clamped to [0, total]
    bool ensureStarted(Move mode);
    void kill();
    void clampHead();  // keep the play head inside the timeline after a change of length
    bool stale(unsigned mySerial) const { return killed || serial != mySerial; }
    void fire(const CallbackPtr& cb, std::string_view where);

    // control
    void play();
    void pause() { playing = false; }
    void playForward();
    void playBackwards();
    void restart(bool includeDelay);
    void rewind(bool includeDelay);
    void completeNow();
    void goTo(double position, bool andPlay);

    // what a kind of tween does
    virtual bool alive() { return true; }
    virtual void captureStart() {}
    // Show loop `loopIndex` moving from `from` to `to` (positions inside the loop).
    virtual void render(int loopIndex, double from, double to, bool includeFrom, Move mode, unsigned mySerial) = 0;
    // Crossing into a new loop; `forward` tells the direction of travel.
    virtual void wrap(bool /*forward*/) {}
    virtual void killChildren() {}
    virtual bool isSequence() const { return false; }
};

template <class T>
struct ValueTween final : TweenCore {
    std::function<T()> get;
    std::function<void(T)> set;
    std::function<bool()> isAlive;
    T from{};
    T to{};

    bool alive() override {
        if (!isAlive) return true;
        bool yes = false;
        // A predicate that throws is taken as "target gone".
        guarded("tween target check", [&] { yes = isAlive(); });
        return yes;
    }
    void captureStart() override {
        if (!guarded("tween getter", [&] { from = get(); })) kill();
    }
    void render(int loopIndex, double, double position, bool, Move, unsigned) override {
        if (!alive()) {
            kill();  // quietly: the target is gone
            return;
        }
        if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) position = span() - position;
        T value = engine::lerp(from, to, easedFraction(position));
        if (!guarded("tween setter", [&] { set(value); })) kill();
    }
};

struct SequenceCore final : TweenCore {
    struct Item {
        double at = 0;      // insertion time on the timeline
        double start = 0;   // at + the tween's own delay
        double length = 0;  // the tween's loops * duration
        std::shared_ptr<TweenCore> tween;  // null for a callback
        CallbackPtr callback;
    };
    std::vector<Item> items;  // ordered by time, then by insertion
    double lastAt = 0;

    bool canAdd() const;
    bool add(double at, const std::shared_ptr<TweenCore>& tween);
    void addCallback(double at, TweenCallback fn);
    void shift(double seconds);
    void sortItems();
    void updateLength();
    double timeline(double position) const;  // sequence ease applied to a loop position

    void render(int loopIndex, double from, double to, bool includeFrom, Move mode, unsigned mySerial) override;
    void wrap(bool forward) override;
    void killChildren() override;
    bool isSequence() const override { return true; }
};

}  // namespace engine::detail
