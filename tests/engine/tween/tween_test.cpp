/*
 * Plays single tweens through a TweenManager with hand-fed frame times and checks values,
 * callbacks and handle state. Most tests let a tween read and write a Probe through lambdas, and
 * the timing table describes its cases as data: a setup plus a Script of frames and handle
 * actions. A tween works off its delay, reads its start value, moves while reporting to its
 * callbacks, and is killed at the end unless auto-kill is off. Probes are captured by reference,
 * so each has to exist for as long as its manager is updated.
 */
#include "engine/tween/tween.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/tween/tween_manager.hpp"

namespace engine {
namespace {

// One float driven through a getter and a setter, with every callback counted.
struct Probe {
    float value = 0;
    int completes = 0, rewinds = 0, steps = 0, updates = 0, starts = 0;
};

// The start is not passed in: the tween reads p.value when it first moves. Setting one of these
// callbacks again on the returned handle replaces the counter, so a test that does so can no
// longer rely on that count.
TweenHandle linearTween(TweenManager& tweens, Probe& p, float end, float duration) {
    return tweens.to([&p] { return p.value; }, [&p](float v) { p.value = v; }, end, duration)
        .setEase(Ease::Linear)
        .onComplete([&p] { ++p.completes; })
        .onRewind([&p] { ++p.rewinds; })
        .onStepComplete([&p] { ++p.steps; })
        .onUpdate([&p] { ++p.updates; })
        .onStart([&p] { ++p.starts; });
}

// A frame script: frames of (scaled, unscaled) time, with actions on the handle in between.
struct Script {
    // A step is either a frame or an action. When act is set the two times are ignored, so an
    // action takes no time.
    struct Step {
        float scaled = 0, unscaled = 0;
        std::function<void(TweenHandle&)> act;
    };
    std::vector<Step> steps;

    // Most cases do not care about time scale, so one step is used for both clocks.
    Script& frames(int n, float dt) { return frames(n, dt, dt); }
    Script& frames(int n, float scaled, float unscaled) {
        // The empty function marks the step as a frame for run().
        for (int i = 0; i < n; ++i) steps.push_back({scaled, unscaled, {}});
        // Returning a reference allows chaining on a temporary Script. The table copies the result
        // into its row before that temporary goes away.
        return *this;
    }
    Script& then(std::function<void(TweenHandle&)> act) {
        steps.push_back({0, 0, std::move(act)});
        return *this;
    }
    void run(TweenManager& tweens, TweenHandle& h) const {
        for (const auto& s : steps) {
            // An empty std::function tests as false, which is how a frame is told from an action.
            if (s.act)
                s.act(h);
            else
                tweens.update(s.scaled, s.unscaled);
        }
    }
};

// Every row: a linear tween 0 -> 1 over 1 s, set up, driven by its script, then checked.
TEST(Tween, TimingAndCallbacks) {
    // The counts are totals over the whole script, so a callback that fires twice fails a row just
    // as one that does not fire. `steps` counts loop ends, and the end of a single loop is one of
    // them.
    struct Row {
        const char* name;
        // Runs before the first frame, so delay, loops and duration are in place before the tween
        // starts.
        std::function<void(TweenHandle&)> setup;
        Script script;
        float value;
        int completes, rewinds, steps;
        // Whether the tween still exists, not whether it is playing: a paused tween, or a finished
        // one with auto-kill off, is still active.
        bool active;
    };
    auto none = [](TweenHandle&) {};
    // Needed where a script goes on after the end, since the handle would otherwise be dead by
    // then.
    auto keep = [](TweenHandle& h) { h.setAutoKill(false); };
    // Time is carried over, not dropped: a 0.5 s frame against a 0.3 s delay moves the tween by
    // 0.2, and a 2.5 s frame on endless loops reports two loop ends and lands at 0.5. Running
    // backwards leaves the delay as it was, so 0.25 s used before and 0.25 s after turning forward
    // complete a 0.5 s delay, and the next frame gives 0.25. A new duration keeps the elapsed
    // time, not the fraction: 1 s out of 2 gives 0.5. rewind() and a plain goTo() leave the tween
    // paused, while restart() plays on.
    const std::vector<Row> rows = {
        {"half way", none, Script().frames(2, 0.25f), 0.5f, 0, 0, 0, true},
        {"reaches the end and is killed", none, Script().frames(4, 0.25f), 1, 1, 0, 1, false},
        {"a long frame stops at the end", none, Script().frames(2, 0.7f), 1, 1, 0, 1, false},
        {"auto-kill off keeps it", keep, Script().frames(5, 0.25f), 1, 1, 0, 1, true},
        {"zero duration ends at the first update", [](TweenHandle& h) { h.setDuration(0); },
         Script().frames(1, 0.01f), 1, 1, 0, 1, false},
        {"delay holds the start", [](TweenHandle& h) { h.setDelay(0.5f); }, Script().frames(2, 0.25f), 0, 0, 0, 0,
         true},
        {"delay then moves", [](TweenHandle& h) { h.setDelay(0.5f); }, Script().frames(4, 0.25f), 0.5f, 0, 0, 0,
         true},
        {"time left over from the delay moves it", [](TweenHandle& h) { h.setDelay(0.3f); },
         Script().frames(1, 0.5f), 0.2f, 0, 0, 0, true},
        {"restart loops: second loop half way", [](TweenHandle& h) { h.setLoops(3); }, Script().frames(6, 0.25f),
         0.5f, 0, 0, 1, true},
        {"restart loops: all done", [](TweenHandle& h) { h.setLoops(3); }, Script().frames(6, 0.5f), 1, 1, 0, 3,
         false},
        {"yoyo: second loop runs back", [](TweenHandle& h) { h.setLoops(2, LoopType::Yoyo); },
         Script().frames(6, 0.25f), 0.5f, 0, 0, 1, true},
        {"yoyo: two loops end at the start", [](TweenHandle& h) { h.setLoops(2, LoopType::Yoyo); },
         Script().frames(4, 0.5f), 0, 1, 0, 2, false},
        {"endless loops never complete", [](TweenHandle& h) { h.setLoops(-1); }, Script().frames(10, 0.25f), 0.5f, 0,
         0, 2, true},
        {"one frame crossing two loop ends", [](TweenHandle& h) { h.setLoops(-1); }, Script().frames(1, 2.5f), 0.5f,
         0, 0, 2, true},
        {"goTo() far into endless loops", [](TweenHandle& h) { h.setLoops(-1); },
         Script().then([](TweenHandle& h) { h.goTo(100000.25f); }), 0.25f, 0, 0, 100000, true},
        {"rewind() after many loops", [](TweenHandle& h) { h.setLoops(-1, LoopType::Yoyo); },
         Script().frames(1, 5001.5f).then([](TweenHandle& h) { h.rewind(); }), 0, 0, 1, 5001, true},
        {"backwards from the middle", keep,
         Script().frames(2, 0.25f).then([](TweenHandle& h) { h.playBackwards(); }).frames(1, 0.25f), 0.25f, 0, 0, 0,
         true},
        {"backwards to the start: rewind once, no complete", keep,
         Script().frames(2, 0.25f).then([](TweenHandle& h) { h.playBackwards(); }).frames(4, 0.25f), 0, 0, 1, 0,
         true},
        {"backwards at the start never moved: nothing", none,
         Script().then([](TweenHandle& h) { h.playBackwards(); }).frames(3, 0.25f), 0, 0, 0, 0, true},
        {"backwards during the delay: nothing, forward later still plays",
         [](TweenHandle& h) { h.setDelay(0.5f); },
         Script()
             .frames(1, 0.25f)
             .then([](TweenHandle& h) { h.playBackwards(); })
             .frames(2, 0.25f)
             .then([](TweenHandle& h) { h.playForward(); })
             .frames(2, 0.25f),
         0.25f, 0, 0, 0, true},
        {"after completing, back to the start and forward again", keep,
         Script()
             .frames(2, 0.5f)
             .then([](TweenHandle& h) { h.playBackwards(); })
             .frames(2, 0.5f)
             .then([](TweenHandle& h) { h.playForward(); })
             .frames(2, 0.5f),
         1, 2, 1, 2, true},
        {"forward at the end changes nothing", keep,
         Script().frames(2, 0.5f).then([](TweenHandle& h) { h.playForward(); }).frames(2, 0.5f), 1, 1, 0, 1, true},
        {"two forward runs in a frame complete once", keep,
         Script()
             .then([](TweenHandle& h) { h.playForward(); })
             .then([](TweenHandle& h) { h.playForward(); })
             .frames(3, 0.5f),
         1, 1, 0, 1, true},
        {"rewind() after moving", none,
         Script().frames(2, 0.25f).then([](TweenHandle& h) { h.rewind(); }).frames(2, 0.25f), 0, 0, 1, 0, true},
        {"rewind() never moved: no callback", none, Script().then([](TweenHandle& h) { h.rewind(); }), 0, 0, 0, 0,
         true},
        {"rewind() during the delay: no callback", [](TweenHandle& h) { h.setDelay(1); },
         Script().frames(2, 0.25f).then([](TweenHandle& h) { h.rewind(); }), 0, 0, 0, 0, true},
        {"rewind() twice calls once", none,
         Script().frames(1, 0.25f).then([](TweenHandle& h) { h.rewind(); }).then([](TweenHandle& h) { h.rewind(); }),
         0, 0, 1, 0, true},
        {"restart: from the start, no rewind callback", none,
         Script().frames(1, 0.5f).then([](TweenHandle& h) { h.restart(); }).frames(1, 0.25f), 0.25f, 0, 0, 0, true},
        {"complete() jumps to the end", none,
         Script().frames(1, 0.25f).then([](TweenHandle& h) { h.complete(); }), 1, 1, 0, 1, false},
        {"complete() before it ever moved", none, Script().then([](TweenHandle& h) { h.complete(); }), 1, 1, 0, 1,
         false},
        {"complete() twice calls once", keep,
         Script().then([](TweenHandle& h) { h.complete(); }).then([](TweenHandle& h) { h.complete(); }), 1, 1, 0, 1,
         true},
        {"complete() on endless loops does nothing", [](TweenHandle& h) { h.setLoops(-1); },
         Script().frames(1, 0.25f).then([](TweenHandle& h) { h.complete(); }), 0.25f, 0, 0, 0, true},
        {"kill() stops where it is", none,
         Script().frames(1, 0.25f).then([](TweenHandle& h) { h.kill(); }).frames(2, 0.25f), 0.25f, 0, 0, 0, false},
        {"kill(true) completes first", none,
         Script().frames(1, 0.25f).then([](TweenHandle& h) { h.kill(true); }), 1, 1, 0, 1, false},
        {"goTo() pauses there", none,
         Script().then([](TweenHandle& h) { h.goTo(0.75f); }).frames(2, 0.1f), 0.75f, 0, 0, 0, true},
        {"goTo() and play", none,
         Script().then([](TweenHandle& h) { h.goTo(0.5f, true); }).frames(1, 0.25f), 0.75f, 0, 0, 0, true},
        {"goTo() the end completes", none, Script().then([](TweenHandle& h) { h.goTo(5); }), 1, 1, 0, 1, false},
        {"goTo() the start after moving: no rewind callback", keep,
         Script().frames(1, 0.5f).then([](TweenHandle& h) { h.goTo(0); }), 0, 0, 0, 0, true},
        {"paused, then played", [](TweenHandle& h) { h.pause(); },
         Script().frames(2, 0.25f).then([](TweenHandle& h) { h.play(); }).frames(1, 0.25f), 0.25f, 0, 0, 0, true},
        {"time scale 0 freezes scaled time", none, Script().frames(4, 0, 0.25f), 0, 0, 0, 0, true},
        {"unscaled time goes on at time scale 0", [](TweenHandle& h) { h.setUnscaledTime(); },
         Script().frames(2, 0, 0.25f), 0.5f, 0, 0, 0, true},
        {"unscaled time ignores the scaled step", [](TweenHandle& h) { h.setUnscaledTime(); },
         Script().frames(2, 0.5f, 0.125f), 0.25f, 0, 0, 0, true},
        {"a longer duration set while running", none,
         Script().frames(1, 0.5f).then([](TweenHandle& h) { h.setDuration(2); }).frames(1, 0.5f), 0.5f, 0, 0, 0,
         true},
    };
    // The trace puts the row's name into a failure message, as the checks below are the same lines
    // for all rows.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A new manager and probe for each row keep one row's tweens and counts out of the next.
        TweenManager tweens;
        Probe p;
        TweenHandle h = linearTween(tweens, p, 1, 1);
        r.setup(h);
        r.script.run(tweens, h);
        // Frame steps such as 0.1 and 0.7 have no exact float form, so the value is compared with
        // a tolerance, while counts have to match exactly.
        EXPECT_NEAR(p.value, r.value, 1e-5);
        EXPECT_EQ(p.completes, r.completes);
        EXPECT_EQ(p.rewinds, r.rewinds);
        EXPECT_EQ(p.steps, r.steps);
        EXPECT_EQ(h.isActive(), r.active);
        // Several rows end on an action with no frame after it, so a killed tween has to leave the
        // count at once and not at the next update.
        EXPECT_EQ(tweens.activeCount(), r.active ? 1 : 0);
    }
}

TEST(Tween, DefaultEaseIsOutQuadAndEasesCanBeNamed) {
    TweenManager tweens;
    Probe a, b, c;
    // No ease is set here, so the value shows the default: OutQuad gives 0.75 at half time where
    // InQuad gives 0.25.
    tweens.to([&] { return a.value; }, [&](float v) { a.value = v; }, 1, 1);
    tweens.to([&] { return b.value; }, [&](float v) { b.value = v; }, 1, 1).setEase("InQuad");
    LogCapture log;
    // The switch belongs to the Log class and not to this test, so it has to be turned back on or
    // later tests would run with it off. The capture still receives the warning.
    Log::setStderr(false);
    // InQuad is set first so that a kept ease can be told from a fall back to the default, which
    // would read 0.75.
    tweens.to([&] { return c.value; }, [&](float v) { c.value = v; }, 1, 1).setEase(Ease::InQuad).setEase("Wobbly");
    Log::setStderr(true);
    tweens.update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(a.value, 0.75f);
    EXPECT_FLOAT_EQ(b.value, 0.25f);
    EXPECT_FLOAT_EQ(c.value, 0.25f);  // an unknown name keeps the ease
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Wobbly"));
}

TEST(Tween, CurveEaseIsReadOverItsOwnSpanStretchedOverTheDuration) {
    TweenManager tweens;
    Probe p;
    p.value = 10;
    // Keys up to time 2: half of a 4 s tween reads the curve at time 1.
    AnimationCurve curve{{0, 0, 0, 2}, {1, 1, 0, 0}, {2, 1, 0, 0}};
    // The span of the curve is 2 and the duration 4, so one second of play moves half a unit along
    // the curve. At curve time 0.5 the factor is 0.75, and 10 + 0.75 * 10 = 17.5.
    TweenHandle h = tweens.to([&] { return p.value; }, [&](float v) { p.value = v; }, 20, 4).setEase(curve);
    tweens.update(1, 1);  // curve time 0.5: 0.75 of the way
    EXPECT_NEAR(p.value, 17.5f, 1e-4);
    // Curve time 1 already has the value 1, so the target is reached half way through.
    tweens.update(1, 1);
    EXPECT_NEAR(p.value, 20, 1e-4);
    // The last part of the curve is flat, and the tween still lives on until its full 4 s have
    // passed.
    tweens.update(2, 2);
    EXPECT_NEAR(p.value, 20, 1e-4);
    EXPECT_FALSE(h.isActive());
}

// At creation the value is 0.5. Read then, the start would put the last check at 0.5 + 0.5 * 1.5 =
// 1.25 instead of 1.5.
TEST(Tween, StartValueIsReadWhenItFirstMovesNotWhenCreated) {
    TweenManager tweens;
    Probe p;
    linearTween(tweens, p, 1, 1);
    tweens.update(0.5f, 0.5f);
    // Created while the first still moves the same value, and delayed until that one ends.
    TweenHandle second = tweens.to([&] { return p.value; }, [&](float v) { p.value = v; }, 2, 1)
                             .setEase(Ease::Linear)
                             .setDelay(0.5f);
    EXPECT_FALSE(second.hasStarted());
    // This frame uses up the second tween's delay exactly, with no time left over, so it does not
    // yet move the value away from 1.
    tweens.update(0.5f, 0.5f);  // first ends at 1; second starts from there
    EXPECT_FLOAT_EQ(p.value, 1);
    tweens.update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(p.value, 1.5f);
}

TEST(Tween, VectorAndColourValuesInterpolatePerComponent) {
    TweenManager tweens;
    Vec2 v2{0, 10};
    Vec3 v3{1, 1, 1};
    Color c{1, 0, 0, 1};
    // The end value has to be of the same type as the one the getter returns; it sets how many
    // components are blended.
    tweens.to([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{4, 20}, 1).setEase(Ease::Linear);
    tweens.to([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{3, -1, 5}, 1).setEase(Ease::Linear);
    tweens.to([&] { return c; }, [&](Color v) { c = v; }, Color{0, 1, 0, 0}, 1).setEase(Ease::Linear);
    tweens.update(0.5f, 0.5f);
    // Halves of these numbers are exact in binary, so equality without a tolerance is enough.
    // Alpha is blended like the other colour components.
    EXPECT_EQ(v2, (Vec2{2, 15}));
    EXPECT_EQ(v3, (Vec3{2, 0, 3}));
    EXPECT_EQ(c, (Color{0.5f, 0.5f, 0, 0.5f}));
}

// The reversible fade of a screen curtain: kept at completion, paused, then played each way.
TEST(Tween, ReversibleFadeRaisesEachEndOnceAndEndsAfterClosing) {
    TweenManager tweens;
    float alpha = 1;
    int opened = 0, closed = 0;
    TweenHandle fade = tweens.to([&] { return alpha; }, [&](float a) { alpha = a; }, 0, 1);
    // Called again for each direction, on the same tween. Setting a callback replaces the earlier
    // one, so running this twice does not make one event count twice.
    auto run = [&](bool forward) {
        // Without auto-kill off, the first opening would end the tween and the later closing would
        // have nothing to reverse. The straight curve replaces the default ease and makes half
        // time read 0.5.
        fade.setAutoKill(false).pause().setEase(AnimationCurve::linear(0, 0, 1, 1));
        // Reaching the start while playing backwards is what signals that the curtain has closed.
        // The tween then ends itself from inside its own callback.
        fade.onRewind([&] {
            ++closed;
            fade.kill();
        });
        fade.onComplete([&] { ++opened; });
        if (forward)
            fade.playForward();
        else
            fade.playBackwards();
    };
    run(true);
    run(true);  // twice in one frame: no second completion
    // Six frames make 1.5 s, half a second more than the fade needs, so a repeated completion
    // would show up in the count.
    for (int i = 0; i < 6; ++i) tweens.update(0.25f, 0.25f);
    EXPECT_EQ(alpha, 0);
    EXPECT_EQ(opened, 1);
    run(false);
    // Playing back begins at the end, at alpha 0, and half a second brings it to 0.5.
    tweens.update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    tweens.update(0.5f, 0.5f);
    EXPECT_EQ(alpha, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(fade.isActive());
    // The handle is dead from here on. Both calls set callbacks and start playback on it, and
    // neither brings the tween back.
    run(false);
    run(true);
    tweens.update(0.5f, 0.5f);
    EXPECT_EQ(alpha, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

TEST(Tween, ClosingWhileOpeningReversesWithoutCompleting) {
    TweenManager tweens;
    Probe p;
    TweenHandle h = linearTween(tweens, p, 1, 1).setAutoKill(false);
    tweens.update(0.5f, 0.5f);
    // The direction changes where the play head stands, at 0.5, without a jump to the end.
    h.playBackwards();
    EXPECT_TRUE(h.isBackwards());
    tweens.update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.25f);
    // Only 0.25 s is left before the start, so the larger step stops at 0 and does not run past
    // it.
    tweens.update(0.5f, 0.5f);
    EXPECT_EQ(p.value, 0);
    EXPECT_EQ(p.completes, 0);
    EXPECT_EQ(p.rewinds, 1);
    // Auto-kill being off, the tween still exists, but at its start it has nowhere further back to
    // go and stops playing.
    EXPECT_FALSE(h.isPlaying());
}

TEST(Tween, QueriesFollowThePlayHead) {
    TweenManager tweens;
    Probe p;
    // Two loops of 2 s give 4 s of play. The delay comes before them and counts neither towards
    // elapsed time nor towards progress.
    TweenHandle h = linearTween(tweens, p, 1, 2).setLoops(2).setDelay(1);
    EXPECT_TRUE(h.isPlaying());
    EXPECT_FALSE(h.hasStarted());
    tweens.update(1.5f, 1.5f);  // 1 s of delay, 0.5 s of play
    EXPECT_TRUE(h.hasStarted());
    EXPECT_FLOAT_EQ(h.elapsed(), 0.5f);
    // Progress is over all loops: 0.5 s out of 4 s is 0.125, whereas one loop alone would give
    // 0.25.
    EXPECT_FLOAT_EQ(h.progress(), 0.125f);
    // The play head is now at 2.5 s, half a second into the second loop.
    tweens.update(2, 2);
    EXPECT_EQ(h.completedLoops(), 1);
    // This is the length of one loop, not the 4 s of both together.
    EXPECT_FLOAT_EQ(h.duration(), 2);
    h.pause();
    EXPECT_FALSE(h.isPlaying());
    EXPECT_FALSE(h.isComplete());
}

TEST(Tween, EveryOperationOnADeadHandleDoesNothing) {
    Probe p;
    // Declared outside the inner block so that it outlives the manager made there, which lets the
    // calls after the block reach a handle whose manager is destroyed.
    TweenHandle h;
    {
        TweenManager tweens;
        h = linearTween(tweens, p, 1, 1);
        // Copies refer to the same tween, so killing through one makes the other dead as well.
        TweenHandle copy = h;
        tweens.update(0.5f, 0.5f);
        copy.kill();
        for (auto* handle : {&h, &copy}) {
            handle->play().playForward().playBackwards().restart().rewind().complete().goTo(0.9f, true);
            // The added 100 would stand out in the count if a callback set on a dead handle were
            // ever called.
            handle->setDuration(5).setDelay(1).setLoops(3).setEase(Ease::InBack).onComplete([&p] { p.completes += 100; });
            handle->kill(true);
        }
        tweens.update(0.5f, 0.5f);
        EXPECT_EQ(tweens.activeCount(), 0);
    }
    // The manager is gone too.
    h.complete().rewind();
    EXPECT_FALSE(h.isActive());
    EXPECT_FALSE(h.isPlaying());
    EXPECT_EQ(h.elapsed(), 0);
    EXPECT_EQ(h.progress(), 0);
    // The value is still where the kill left it at half time; neither complete() nor goTo() has
    // written to it.
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    EXPECT_EQ(p.completes, 0);
    EXPECT_EQ(p.rewinds, 0);
    EXPECT_FALSE(TweenHandle().isActive());
    TweenHandle().kill(true);
}

TEST(Tween, GoneTargetEndsQuietlyWhetherPlayingOrPaused) {
    TweenManager tweens;
    LogCapture log;
    Probe running, paused;
    bool alive = true;
    int writesAfterDeath = 0;
    // One check serves both tweens, so the playing and the paused one lose their target at the
    // same moment.
    auto check = [&] { return alive; };
    TweenHandle a = tweens.to([&] { return running.value; },
                              [&](float v) {
                                  // Counts writes that arrive after the target is gone. The value
                                  // alone could miss one that wrote the same number again.
                                  if (!alive) ++writesAfterDeath;
                                  running.value = v;
                              },
                              1, 1, check)
                        .setEase(Ease::Linear)
                        .onComplete([&] { ++running.completes; })
                        .onRewind([&] { ++running.rewinds; });
    TweenHandle b = tweens.to([&] { return paused.value; }, [&](float v) { paused.value = v; }, 1, 1, check).pause();
    tweens.update(0.25f, 0.25f);
    alive = false;
    // The check is asked on this frame before anything is written, so the running tween stays at
    // 0.25 instead of going to 0.5.
    tweens.update(0.25f, 0.25f);
    EXPECT_FALSE(b.isActive());  // paused, and still noticed
    // Jumping to the end by hand must not write to the lost target or report completion either.
    a.complete();
    tweens.update(1, 1);
    EXPECT_FLOAT_EQ(running.value, 0.25f);
    EXPECT_EQ(paused.value, 0);
    EXPECT_EQ(writesAfterDeath, 0);
    EXPECT_EQ(running.completes + running.rewinds, 0);
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(b.isActive());
    EXPECT_EQ(tweens.activeCount(), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST(Tween, CallbackMayReplaceItselfWhileRunning) {
    TweenManager tweens;
    Probe p;
    int second = 0;
    TweenHandle h = linearTween(tweens, p, 1, 1).setAutoKill(false);
    // The first closure is destroyed by the replacement; it must not be running from freed memory.
    std::string tag(64, 'x');
    // The string is captured by copy, and at 64 characters it is too long for the usual in-object
    // buffer, so its text lives in memory owned by the closure. Reading it after the replacement
    // shows the closure is kept until its call returns.
    h.onComplete([&h, &second, tag] {
        h.onComplete([&second] { ++second; });
        EXPECT_EQ(tag.size(), 64u);
    });
    tweens.update(1, 1);
    // rewind() leaves the tween paused, so playForward() is needed for the second run. That run
    // calls the replacement, and the count is 1 because the first run called the old closure.
    h.rewind().playForward();
    tweens.update(1, 1);
    EXPECT_EQ(second, 1);
}

TEST(Tween, CallbackThatMovesItsOwnTweenWins) {
    TweenManager tweens;
    Probe p;
    TweenHandle h = linearTween(tweens, p, 1, 1);
    // A manual loop: onComplete restarts the tween, which must then not be auto-killed.
    int loops = 0;
    // Whether to auto-kill has to be decided after this callback returns, because restart() moves
    // the tween away from its end. The third completion does not restart, and then the kill goes
    // ahead.
    h.onComplete([&] {
        if (++loops < 3) h.restart();
    });
    // Three runs of 1 s need six frames of 0.5 s. The other four would expose a fourth run.
    for (int i = 0; i < 10; ++i) tweens.update(0.5f, 0.5f);
    EXPECT_EQ(loops, 3);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(p.value, 1);
}

}  // namespace
}  // namespace engine
