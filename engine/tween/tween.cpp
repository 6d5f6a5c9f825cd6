/*
 * Moves a play head, kept as a loop index plus a position inside that loop, and has the concrete
 * tween show each stretch it crosses. Frame time enters through advance, which uses up the delay
 * and hands the rest to moveBy; jumps, restarts and rewinds go through moveBy too. A sequence is
 * stepped in the same way and passes its own timeline position to its children with moveTo. User
 * callbacks may run in the middle of a move, so a move takes a serial number and stops once stale
 * reports a kill or a newer move. The handle methods lock a weak pointer first and do nothing when
 * the tween is dead or, for settings and controls, nested.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/tween/tween_core.hpp"

namespace engine {
namespace detail {
namespace {

constexpr double kMinSpan = 1e-6;  // a zero-length tween still has an end to pass
constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

// ---------------------------------------------------------------- geometry

double TweenCore::span() const { return std::max(duration, kMinSpan); }

// Without this an endless zero-length tween would cross about 16000 loops of 1e-6 s in one 16 ms
// frame.
int TweenCore::effectiveLoops() const { return duration > 0 ? loops : 1; }

double TweenCore::total() const { return endless() ? kInf : effectiveLoops() * span(); }

// The end is the last loop with local at its full span, never a loop index past the last: 3 loops
// of 2 s end at loop 2, local 2, where full() gives 6.
bool TweenCore::atEnd() const { return !endless() && loop >= effectiveLoops() - 1 && local >= span(); }

float TweenCore::easedFraction(double position) const {
    float t = static_cast<float>(std::clamp(position / span(), 0.0, 1.0));
    // A curve takes priority over the named ease. Progress is scaled to the curve's own length, so
    // halfway through a tween a curve ending at 4 is read at 2.
    if (curve) return curve->evaluate(t * curve->endTime());
    return easeValue(ease, t);
}

// Only the play head changes here; nothing is rendered and no callback fires. Cutting 4 loops to 2
// while in loop 3 leaves the head at loop 1 with local at the span, which is the end.
void TweenCore::clampHead() {
    if (!endless() && loop >= effectiveLoops()) {
        loop = effectiveLoops() - 1;
        local = span();
    }
    local = std::min(local, span());
}

// ---------------------------------------------------------------- stepping

void TweenCore::fire(const CallbackPtr& cb, std::string_view where) {
    if (!cb) return;
    CallbackPtr keep = cb;  // the callback may replace itself while it runs
    // The result is ignored, so a failing callback does not end the tween, whereas a failing
    // getter or setter does.
    guarded(where, *keep);
}

// The flag is set before the children are killed, so a second call returns at once and every move
// in progress on this tween sees itself as stale.
void TweenCore::kill() {
    if (killed) return;
    killed = true;
    playing = false;
    killChildren();
}

// Returns false when the tween died on the way, through a lost target, a failing getter or an
// onStart that killed it; the caller must then stop.
bool TweenCore::ensureStarted(Move mode) {
    if (started) return true;
    if (!alive()) {
        kill();
        return false;
    }
    // Set before the getter and onStart run, so a move made from inside them does not capture the
    // start value a second time.
    started = true;
    // A jump or a parent sequence can start the tween without waiting; marking the delay as served
    // keeps advance from waiting for it later.
    delayDone = delay;
    captureStart();
    if (killed) return false;
    if (mode != Move::Silent) fire(onStart, "tween onStart");
    return !killed;
}

void TweenCore::advance(double dt) {
    // Nested tweens get their time from the sequence's render, so advancing them here as well
    // would move them twice.
    if (killed || nested) return;
    if (!playing || dt <= 0) {
        if (!alive()) kill();  // a paused tween whose target is gone ends as well
        return;
    }
    // Playing backwards never waits: the delay lies before the start, where the head cannot go.
    if (backwards) {
        moveBy(-dt, Move::Play);
        return;
    }
    if (delayDone < delay) {
        delayDone += dt;
        if (delayDone < delay) {
            if (!alive()) kill();
            return;
        }
        // Time beyond the delay is played in the same frame. With a delay of 0.5, 0.49 already
        // waited and a frame of 0.016, the tween moves by 0.006.
        dt = delayDone - delay;
        delayDone = delay;
        if (dt <= 0) {
            // The delay ended exactly on this frame. moveBy ignores a zero step, so the start is
            // triggered directly.
            ensureStarted(Move::Play);
            return;
        }
    }
    moveBy(dt, Move::Play);
}

// Both ends are reached with infinite steps, so rounding in position - full() cannot leave the
// head just short of them. In between the step is relative: from loop 1, local 0.5 with a span of
// 2, going to 1 moves by -1.5.
void TweenCore::moveTo(double position, Move mode) {
    if (!endless() && position >= total())
        moveBy(kInf, mode);
    else if (position <= 0)
        moveBy(-kInf, mode);
    else
        moveBy(position - full(), mode);
}

void TweenCore::moveBy(double delta, Move mode) {
    if (killed || delta == 0 || std::isnan(delta)) return;
    const bool forward = delta > 0;
    // An unstarted tween has no captured start value to go back to, and an endless one has no end
    // for an infinite step to reach.
    if (forward ? (atEnd() || (endless() && std::isinf(delta))) : (atStart() || !started)) return;
    const unsigned mySerial = ++serial;
    // Starting runs user code, which may itself have moved this tween; the newer move then wins.
    if (forward && (!ensureStarted(mode) || stale(mySerial))) return;

    complete = false;
    double remaining = std::abs(delta);
    int steps = 0;
    bool arrivedEnd = false, arrivedStart = false;

    if (forward) {
        // At the very start position 0 has not been passed yet, so a sequence callback placed at 0
        // has to be included.
        bool includeFrom = atStart();
        for (;;) {
            const double room = span() - local;
            const double from = local;
            const bool reachesEnd = remaining >= room;
            local = reachesEnd ? span() : local + remaining;
            // May go negative when the loop's end is not reached, but the loop is left before the
            // value is used again. An infinite step stays infinite.
            remaining -= room;
            render(loop, from, local, includeFrom, mode, mySerial);
            if (stale(mySerial)) return;
            if (!reachesEnd) break;
            ++steps;
            if (!endless() && loop >= effectiveLoops() - 1) {
                arrivedEnd = true;
                break;
            }
            ++loop;
            local = 0;
            wrap(true);
            if (stale(mySerial)) return;
            // A restarted loop jumps to a start it has not shown yet. A yoyo loop turns round at a
            // point just shown, so callbacks there must not fire twice.
            includeFrom = loopType == LoopType::Restart;
            // Sequences are excluded because the callbacks on their timeline must fire in each
            // loop crossed.
            if (!isSequence() && remaining >= 2 * span()) {
                // Whole loops in between show nothing a value tween would keep: skip them at once.
                const double cap = endless() ? 1e6 : effectiveLoops() - 1 - loop;
                // One whole loop is held back so the normal path still crosses a boundary. With a
                // span of 1 and 5.5 left, k is 4 and 1.5 remains. The cap stops at the last loop,
                // and for endless tweens keeps the value within int.
                const int k = static_cast<int>(std::min(std::floor(remaining / span()) - 1, cap));
                if (k > 0) {
                    loop += k;
                    // Skipped loops still count, so onStepComplete fires once for each of them.
                    steps += k;
                    remaining -= k * span();
                }
            }
            if (remaining <= 0) {
                render(loop, 0, 0, includeFrom, mode, mySerial);  // show the new loop's start
                if (stale(mySerial)) return;
                break;
            }
        }
    } else {
        for (;;) {
            const double room = local;
            const double from = local;
            const bool reachesStart = remaining >= room;
            local = reachesStart ? 0 : local - remaining;
            remaining -= room;
            // The starting point was shown by the move that reached it, so it is left out when
            // going back.
            render(loop, from, local, false, mode, mySerial);
            if (stale(mySerial)) return;
            if (!reachesStart) break;
            if (loop == 0) {
                arrivedStart = true;
                break;
            }
            --loop;
            local = span();
            wrap(false);
            if (stale(mySerial)) return;
            if (!isSequence() && remaining >= 2 * span()) {
                // The loop index caps the skip at loop 0: an infinite step back that has just
                // entered loop 4 jumps straight to loop 0.
                const int k = static_cast<int>(std::min(std::floor(remaining / span()) - 1, double(loop)));
                if (k > 0) {
                    loop -= k;
                    remaining -= k * span();
                }
            }
            // Landing exactly on a boundary going back stays at the end of the earlier loop, while
            // going forward it rests at the start of the later one; full() is the same for both.
            if (remaining <= 0) {
                render(loop, span(), span(), false, mode, mySerial);
                if (stale(mySerial)) return;
                break;
            }
        }
    }

    // Silent moves update the state but never auto-kill, which lets restart and a sequence's wrap
    // reuse the tween.
    if (mode == Move::Silent) {
        if (arrivedEnd) complete = true;
        if ((arrivedEnd || arrivedStart) && !nested) playing = false;
        return;
    }
    // Callbacks wait until the head has its final position. A frame crossing three loops gives one
    // onUpdate, then three onStepComplete calls.
    fire(onUpdate, "tween onUpdate");
    if (stale(mySerial)) return;
    for (int i = 0; i < steps; ++i) {
        fire(onStepComplete, "tween onStepComplete");
        if (stale(mySerial)) return;
    }
    if (arrivedEnd) {
        // Both flags are set before onComplete runs; set afterwards, they would undo a callback
        // that starts the tween playing again.
        complete = true;
        if (!nested) playing = false;
        fire(onComplete, "tween onComplete");
        if (stale(mySerial)) return;
        // A callback that played it again (backwards, say) keeps it alive.
        if (autoKill && !nested && atEnd() && !playing) kill();
    } else if (arrivedStart) {
        if (!nested) playing = false;
        if (mode == Move::Play) fire(onRewind, "tween onRewind");
    }
}

// ---------------------------------------------------------------- control

void TweenCore::play() {
    if (backwards ? atStart() : atEnd()) return;
    playing = true;
}

void TweenCore::playForward() {
    backwards = false;
    playing = !atEnd();
}

void TweenCore::playBackwards() {
    backwards = true;
    // moveBy refuses to go back from an unstarted tween, so such a tween is not left playing.
    playing = started && !atStart();
}

// The tween stays started, so the start value is not captured again and onStart does not fire a
// second time.
void TweenCore::restart(bool includeDelay) {
    moveBy(-kInf, Move::Silent);
    // Moving back renders, and that can kill the tween when its target is gone.
    if (killed) return;
    complete = false;
    backwards = false;
    if (includeDelay) delayDone = 0;
    playing = true;
}

void TweenCore::rewind(bool includeDelay) {
    // Read before the move, which would hide whether the head had been anywhere else.
    const bool moved = started && !atStart();
    moveBy(-kInf, Move::Silent);
    if (killed) return;
    complete = false;
    backwards = false;
    playing = false;
    if (includeDelay) delayDone = 0;
    // The silent move above fires nothing, so onRewind is called here, once the state is settled
    // and the callback can change it.
    if (moved) fire(onRewind, "tween onRewind");
}

void TweenCore::completeNow() {
    if (endless() || atEnd()) return;
    // An unstarted tween may be completed too: its delay is dropped and moveBy starts it first.
    delayDone = delay;
    moveBy(kInf, Move::Play);
}

void TweenCore::goTo(double position, bool andPlay) {
    delayDone = delay;
    moveTo(std::max(position, 0.0), Move::Goto);
    if (killed) return;
    // Checked after the jump, so a tween that landed on the end it is heading for is not left
    // playing.
    playing = andPlay && !(backwards ? atStart() : atEnd());
}

// ---------------------------------------------------------------- sequences

bool SequenceCore::canAdd() const { return !killed && !started && !nested; }

bool SequenceCore::add(double at, const std::shared_ptr<TweenCore>& tween) {
    // Refusing nested tweens on both sides also rules out cycles: once A holds B, B can neither
    // accept A nor be added elsewhere.
    if (!canAdd() || !tween || tween.get() == this || tween->killed || tween->nested || tween->started) return false;
    if (tween->endless()) {
        Log::warning("tween sequence: an endless tween plays once inside a sequence");
        // An infinite length would make the sequence's own duration infinite.
        tween->loops = 1;
    }
    tween->nested = true;
    // The sequence owns its children, so the link back is weak to avoid an ownership cycle.
    tween->parent = weak_from_this();
    tween->playing = false;
    at = std::max(at, 0.0);
    // The child's delay becomes part of its place on the timeline. Inserted at 1 with delay 0.5
    // and 2 loops of 2 s, it starts at 1.5, has length 4 and ends at 5.5.
    items.push_back(Item{at, at + tween->delay, tween->total(), tween, nullptr});
    // The insertion time is kept, not the delayed start, so a joined tween does not inherit its
    // neighbour's delay.
    lastAt = at;
    sortItems();
    updateLength();
    return true;
}

// Does not check canAdd itself; callers must. An empty function still takes its place on the
// timeline and can lengthen it, but fires nothing.
void SequenceCore::addCallback(double at, TweenCallback fn) {
    at = std::max(at, 0.0);
    items.push_back(Item{at, at, 0, nullptr, fn ? std::make_shared<const TweenCallback>(std::move(fn)) : nullptr});
    lastAt = at;
    sortItems();
    updateLength();
}

// All items move by the same amount, so their order holds without sorting. The next join lands at
// 0, where the new gap begins.
void SequenceCore::shift(double seconds) {
    for (auto& item : items) {
        item.at += seconds;
        item.start += seconds;
    }
    duration += seconds;
    lastAt = 0;
}

void SequenceCore::sortItems() {
    // The sort must be stable: items with equal starts keep their insertion order, which decides
    // whose value is written last.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

void SequenceCore::updateLength() {
    // The duration only grows, so an interval appended after the last item is kept.
    for (const auto& item : items) duration = std::max(duration, item.start + item.length);
}

double SequenceCore::timeline(double position) const {
    // Linear time skips the float conversion and keeps full double precision. The minimum matters
    // for an empty sequence, whose span is slightly longer than its duration of 0.
    if (!curve && ease == Ease::Linear) return std::min(position, duration);
    // Overshooting eases are held within the timeline: an eased fraction of 1.1 on a 4 s sequence
    // gives 4, not 4.4.
    return std::clamp(static_cast<double>(easedFraction(position)), 0.0, 1.0) * duration;
}

void SequenceCore::render(int loopIndex, double from, double to, bool includeFrom, Move mode, unsigned mySerial) {
    // Odd yoyo loops are read from the far end. With a span of 4, moving from 0 to 1 becomes 4 to
    // 3 and takes the backward branch below.
    const bool mirrored = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    const double a = timeline(mirrored ? span() - from : from);
    const double b = timeline(mirrored ? span() - to : to);
    const bool callbacks = mode != Move::Silent;
    // Items are never added once the sequence has started, so indices stay valid during callbacks.
    if (b > a || (b == a && includeFrom && !mirrored)) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            if (item.tween) {
                // Children already finished are asked again, but moveBy returns at once for them.
                // At exactly item.start the child gets position 0, which does not start it.
                if (b >= item.start) item.tween->moveTo(b - item.start, mode);
            } else if (callbacks && (a < item.at || (includeFrom && item.at == a)) && item.at <= b) {
                // The stretch excludes its starting point and includes its end, so moves 0 to 1
                // and 1 to 2 fire a callback at 1 only once.
                fire(item.callback, "tween sequence callback");
            }
            // A child's callback or the one just fired may have killed or moved this sequence.
            if (stale(mySerial)) return;
        }
    } else if (b < a) {
        // Going back, later items are undone first, so when two tweens drive the same value the
        // earlier one has the last word.
        for (std::size_t i = items.size(); i-- > 0;) {
            Item& item = items[i];
            if (item.tween) {
                // A position before the child's start is negative, which moveTo turns into a
                // return to the start.
                if (item.tween->started) item.tween->moveTo(b - item.start, mode);
            } else if (callbacks && b <= item.at && item.at < a) {
                // Mirrors the forward rule: the point left behind is excluded and the point
                // reached is included.
                fire(item.callback, "tween sequence callback");
            }
            if (stale(mySerial)) return;
        }
    }
}

void SequenceCore::wrap(bool forward) {
    // In a yoyo sequence the children already stand where the next loop begins.
    if (loopType != LoopType::Restart) return;
    // A restarted loop puts every child back to its start (later ones first), and the reverse.
    if (forward) {
        for (std::size_t i = items.size(); i-- > 0;)
            if (items[i].tween && items[i].tween->started) items[i].tween->moveTo(0, Move::Silent);
    } else {
        // Entering a loop from its end needs every child finished; moveTo also starts those that
        // have not run yet.
        for (auto& item : items)
            if (item.tween) item.tween->moveTo(item.length, Move::Silent);
    }
}

void SequenceCore::killChildren() {
    for (auto& item : items)
        if (item.tween) item.tween->kill();
}

}  // namespace detail

// ---------------------------------------------------------------- handles

namespace {

// An empty function becomes a null pointer, which fire skips, so passing one removes the callback.
detail::CallbackPtr share(TweenCallback fn) {
    return fn ? std::make_shared<const TweenCallback>(std::move(fn)) : nullptr;
}

std::shared_ptr<detail::SequenceCore> asSequence(const std::shared_ptr<detail::TweenCore>& core) {
    // isSequence is true only for SequenceCore, which is what makes the static cast valid.
    return core && core->isSequence() ? std::static_pointer_cast<detail::SequenceCore>(core) : nullptr;
}

void rejected(std::string_view what) {
    Log::warning(std::string("tween sequence: cannot ") + std::string(what) +
                 " (the sequence has started or is nested, or the tween has moved or is in a sequence)");
}

}  // namespace

std::shared_ptr<detail::TweenCore> TweenHandle::live() const {
    auto core = core_.lock();
    // A killed core can still be held by its owner, so a successful lock alone does not mean it is
    // alive.
    return core && !core->killed ? core : nullptr;
}

std::shared_ptr<detail::TweenCore> TweenHandle::controllable() const {
    auto core = live();
    return core && !core->nested ? core : nullptr;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    if (auto c = controllable()) c->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::setDuration(float seconds) {
    if (auto c = controllable(); c && !c->isSequence()) {
        c->duration = std::max(0.0f, seconds);
        // The head may now lie beyond the shorter loop.
        c->clampHead();
    }
    return *this;
}

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (auto c = controllable()) {
        c->ease = ease;
        // A curve left in place would override the new ease.
        c->curve.reset();
    }
    return *this;
}

TweenHandle& TweenHandle::setEase(std::string_view name) {
    if (auto c = controllable()) {
        if (auto ease = easeFromName(name))
            setEase(*ease);
        else
            Log::warning("tween: unknown ease \"" + std::string(name) + "\"");
    }
    return *this;
}

TweenHandle& TweenHandle::setEase(const AnimationCurve& curve) {
    if (auto c = controllable()) {
        if (curve.empty()) Log::warning("tween: empty animation curve, the tween will stay at its start");
        c->curve = curve;
    }
    return *this;
}

TweenHandle& TweenHandle::setAutoKill(bool on) {
    if (auto c = controllable()) c->autoKill = on;
    return *this;
}

TweenHandle& TweenHandle::setLoops(int count, LoopType type) {
    if (auto c = controllable()) {
        // Any negative count means endless, and 0 becomes 1.
        c->loops = count < 0 ? -1 : std::max(1, count);
        c->loopType = type;
        c->clampHead();
    }
    return *this;
}

TweenHandle& TweenHandle::setUnscaledTime(bool on) {
    if (auto c = controllable()) c->unscaled = on;
    return *this;
}

TweenHandle& TweenHandle::onStart(TweenCallback fn) {
    // Callbacks use live() rather than controllable(), so they can be set on nested tweens as
    // well.
    if (auto c = live()) c->onStart = share(std::move(fn));
    return *this;
}
TweenHandle& TweenHandle::onUpdate(TweenCallback fn) {
    if (auto c = live()) c->onUpdate = share(std::move(fn));
    return *this;
}
TweenHandle& TweenHandle::onStepComplete(TweenCallback fn) {
    if (auto c = live()) c->onStepComplete = share(std::move(fn));
    return *this;
}
TweenHandle& TweenHandle::onComplete(TweenCallback fn) {
    if (auto c = live()) c->onComplete = share(std::move(fn));
    return *this;
}
TweenHandle& TweenHandle::onRewind(TweenCallback fn) {
    if (auto c = live()) c->onRewind = share(std::move(fn));
    return *this;
}

TweenHandle& TweenHandle::play() {
    if (auto c = controllable()) c->play();
    return *this;
}
TweenHandle& TweenHandle::pause() {
    if (auto c = controllable()) c->pause();
    return *this;
}
TweenHandle& TweenHandle::playForward() {
    if (auto c = controllable()) c->playForward();
    return *this;
}
TweenHandle& TweenHandle::playBackwards() {
    if (auto c = controllable()) c->playBackwards();
    return *this;
}
TweenHandle& TweenHandle::restart(bool includeDelay) {
    if (auto c = controllable()) c->restart(includeDelay);
    return *this;
}
TweenHandle& TweenHandle::rewind(bool includeDelay) {
    if (auto c = controllable()) c->rewind(includeDelay);
    return *this;
}
TweenHandle& TweenHandle::complete() {
    if (auto c = controllable()) c->completeNow();
    return *this;
}
TweenHandle& TweenHandle::goTo(float seconds, bool andPlay) {
    if (auto c = controllable()) c->goTo(seconds, andPlay);
    return *this;
}

void TweenHandle::kill(bool complete) {
    auto c = controllable();
    if (!c) return;
    // With auto-kill on, completing may already kill the tween; the call after it then does
    // nothing.
    if (complete) c->completeNow();
    c->kill();
}

bool TweenHandle::isActive() const { return live() != nullptr; }

bool TweenHandle::isPlaying() const {
    auto c = live();
    while (c && c->nested) c = c->parent.lock();  // a nested tween plays when its sequence does
    return c && !c->killed && c->playing;
}

bool TweenHandle::isComplete() const {
    auto c = live();
    return c && c->complete;
}

bool TweenHandle::isBackwards() const {
    auto c = live();
    return c && c->backwards;
}

bool TweenHandle::hasStarted() const {
    auto c = live();
    return c && c->started;
}

float TweenHandle::elapsed() const {
    auto c = live();
    return c ? static_cast<float>(c->full()) : 0.0f;
}

float TweenHandle::progress() const {
    auto c = live();
    if (!c) return 0;
    // An endless total is infinite and would always give 0. For 3 loops of 2 s at loop 1, local 1,
    // the result is 3 / 6 = 0.5.
    double p = c->endless() ? c->local / c->span() : c->full() / c->total();
    return static_cast<float>(std::clamp(p, 0.0, 1.0));
}

float TweenHandle::duration() const {
    auto c = live();
    return c ? static_cast<float>(c->duration) : 0.0f;
}

int TweenHandle::completedLoops() const {
    auto c = live();
    if (!c) return 0;
    // At the end the loop index still names the last loop, so 3 finished loops would otherwise
    // report 2.
    return c->atEnd() ? c->effectiveLoops() : c->loop;
}

// ---------------------------------------------------------------- sequence building

Sequence& Sequence::append(const TweenHandle& tween) {
    auto s = asSequence(live());
    auto t = tween.live();
    // A dead handle on either side is ignored silently; only a refusal by add logs a warning.
    if (s && t && !s->add(s->duration, t)) rejected("append");
    return *this;
}

Sequence& Sequence::join(const TweenHandle& tween) {
    auto s = asSequence(live());
    auto t = tween.live();
    if (s && t && !s->add(s->lastAt, t)) rejected("join");
    return *this;
}

Sequence& Sequence::insert(float at, const TweenHandle& tween) {
    auto s = asSequence(live());
    auto t = tween.live();
    if (s && t && !s->add(at, t)) rejected("insert");
    return *this;
}

Sequence& Sequence::appendCallback(TweenCallback fn) {
    if (auto s = asSequence(live())) {
        // Checked first because addCallback accepts anything.
        if (s->canAdd())
            s->addCallback(s->duration, std::move(fn));
        else
            rejected("add a callback");
    }
    return *this;
}

Sequence& Sequence::insertCallback(float at, TweenCallback fn) {
    if (auto s = asSequence(live())) {
        if (s->canAdd())
            s->addCallback(at, std::move(fn));
        else
            rejected("add a callback");
    }
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (auto s = asSequence(live())) {
        if (s->canAdd()) {
            // The gap counts as the last thing added. After 2 s of content and an interval of 1,
            // join places at 2 and append at 3.
            s->lastAt = s->duration;
            s->duration += std::max(0.0f, seconds);
        } else {
            rejected("add an interval");
        }
    }
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (auto s = asSequence(live())) {
        if (s->canAdd())
            s->shift(std::max(0.0f, seconds));
        else
            rejected("add an interval");
    }
    return *this;
}

}  // namespace engine
