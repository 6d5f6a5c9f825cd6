/*
 * Drives sequences, timelines that hold tweens, gaps and callbacks, through a TweenManager fed
 * with fixed frame steps. The tests build a timeline first and then advance it, because its
 * content is frozen once it has started. From then on the sequence owns its children: it moves,
 * loops, rewinds and kills them, and calls made on a child's own handle are ignored. A child reads
 * its start value when the play head first reaches it, which is what lets moves of the same
 * variable be chained.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_manager.hpp"

namespace engine {
namespace {

// Each test gets its own fixture and so its own manager, and no tween carries over into the next
// test.
struct SequenceTest : ::testing::Test {
    TweenManager tweens;

    // The target is captured by reference, so it has to stay in place for as long as frames run.
    // Linear easing keeps expected values simple: the fraction of the duration is the fraction of
    // the way.
    TweenHandle linear(float& target, float end, float duration) {
        return tweens.to([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .setEase(Ease::Linear);
    }
    void frames(int n, float dt) {
        // Scaled and unscaled time advance alike, so these tests do not depend on which clock a
        // tween follows.
        for (int i = 0; i < n; ++i) tweens.update(dt, dt);
    }
};

// A rectangle lap of single-axis moves: each later move must start from where the earlier left it.
TEST_F(SequenceTest, EndlessLapOfChainedMovesStartsEachMoveWhereThePreviousEnded) {
    Vec2 pos{100, 200};
    const Vec2 origin = pos;
    Sequence lap = tweens.sequence();
    // The whole lap is built while pos is still (100, 200). If start values were read here, the
    // third move would run from 200 to 200 and stand still instead of coming back from 1200.
    lap.append(linear(pos.y, origin.y + 1000, 0.25f))
        .append(linear(pos.x, origin.x - 1000, 0.25f))
        .append(linear(pos.y, origin.y, 0.25f))
        .append(tweens.to([&] { return pos; }, [&](Vec2 v) { pos = v; }, origin, 0.25f).setEase(Ease::Linear));
    lap.setLoops(-1, LoopType::Restart);
    // A move covers 1000 units in 0.25 s, so one frame of 0.125 s is half a move. At 0.625 the
    // third move is half way from 1200 to 200, which gives y = 700.
    struct Row {
        float at;
        Vec2 expected;
    } rows[] = {
        {0.25f, {100, 1200}}, {0.5f, {-900, 1200}},  {0.625f, {-900, 700}}, {0.75f, {-900, 200}},
        {1.0f, {100, 200}},   {1.125f, {100, 700}},  {1.25f, {100, 1200}},  {1.5f, {-900, 1200}},
        {2.0f, {100, 200}},
    };
    float now = 0;
    for (const auto& r : rows) {
        // Adding 0.5 rounds to the nearest whole frame before the cast cuts off the fraction: from
        // 0 to 0.25 it is 2.5, so two frames.
        frames(static_cast<int>((r.at - now) / 0.125f + 0.5f), 0.125f);
        now = r.at;
        SCOPED_TRACE("t=" + std::to_string(r.at));
        EXPECT_NEAR(pos.x, r.expected.x, 1e-3);
        EXPECT_NEAR(pos.y, r.expected.y, 1e-3);
    }
    EXPECT_TRUE(lap.isPlaying());
    EXPECT_EQ(tweens.activeCount(), 1);  // the lap; its moves belong to it
}

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksLayOutTheTimeline) {
    float a = 0, b = 0, c = 0;
    int endCalls = 0, completes = 0;
    // After the one second shift c runs from 1.25 to 1.75, a from 1.5 to 2.5 and b from 1.5 to 2,
    // and the callback sits at 2.5. At 1.75 that gives a = 0.25, b = 0.5 and c = 1. The total is
    // 1.5 + 1 + 0.5 = 3.
    Sequence seq = tweens.sequence();
    seq.appendInterval(0.5f)                          // 0 .. 0.5
        .append(linear(a, 1, 1))                      // 0.5 .. 1.5
        .join(linear(b, 1, 0.5f))                     // with a
        .insert(0.25f, linear(c, 1, 0.5f))            // 0.25 .. 0.75
        .appendCallback([&] { ++endCalls; })          // 1.5
        .prependInterval(1)                           // everything one second later
        .appendInterval(0.5f);                        // ends at 3
    seq.onComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(seq.duration(), 3);
    struct Row {
        float a, b, c;
        int endCalls;
    } rows[] = {
        // one row per 0.25 s frame, from t = 0.25
        {0, 0, 0, 0},    {0, 0, 0, 0},      {0, 0, 0, 0},   {0, 0, 0, 0},   {0, 0, 0, 0},
        {0, 0, 0.5f, 0}, {0.25f, 0.5f, 1, 0}, {0.5f, 1, 1, 0}, {0.75f, 1, 1, 0}, {1, 1, 1, 1},
        {1, 1, 1, 1},    {1, 1, 1, 1},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // The first row is checked after one frame, so row i stands for the time 0.25 * (i + 1).
        tweens.update(0.25f, 0.25f);
        SCOPED_TRACE("t=" + std::to_string(0.25f * (i + 1)));
        EXPECT_FLOAT_EQ(a, rows[i].a);
        EXPECT_FLOAT_EQ(b, rows[i].b);
        EXPECT_FLOAT_EQ(c, rows[i].c);
        EXPECT_EQ(endCalls, rows[i].endCalls);
    }
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(SequenceTest, RestartLoopsPutEveryChildBackAndReplayCallbacks) {
    float v = 0, w = 0;
    int mid = 0, steps = 0, completes = 0, childCompletes = 0;
    Sequence seq = tweens.sequence();
    seq.append(linear(v, 1, 1).onComplete([&] { ++childCompletes; }))
        .append(linear(w, 1, 1))
        .insertCallback(0.5f, [&] { ++mid; });
    seq.setLoops(2).onStepComplete([&] { ++steps; }).onComplete([&] { ++completes; });
    // One loop lasts 2 s and ten frames make 2.5 s. The head is then exactly on the callback at
    // 0.5 of the second loop, which counts as passing it, so mid is already 2.
    frames(10, 0.25f);  // second loop, half way through its first child
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_EQ(w, 0);  // not reached yet in this loop: back at its start
    EXPECT_EQ(mid, 2);
    // The first child has finished in the first loop but not yet in the second.
    EXPECT_EQ(childCompletes, 1);
    frames(6, 0.25f);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(childCompletes, 2);
    // A step is the end of a loop of the whole sequence, so two loops give two steps but one
    // completion.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(SequenceTest, YoyoRunsTheTimelineBackAndPassesCallbacksBothWays) {
    float v = 0;
    int mid = 0;
    Sequence seq = tweens.sequence();
    seq.append(linear(v, 1, 1)).insertCallback(0.5f, [&] { ++mid; });
    seq.setLoops(2, LoopType::Yoyo);
    // At 1.25 s the timeline has turned at 1 and come back by 0.25, so v is 0.75 and the callback
    // has been passed once, on the way out.
    frames(5, 0.25f);
    EXPECT_FLOAT_EQ(v, 0.75f);
    EXPECT_EQ(mid, 1);
    frames(1, 0.25f);  // back over the callback
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_EQ(mid, 2);
    frames(2, 0.25f);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(mid, 2);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(SequenceTest, RewindAndBackwardsRestoreChildrenLatestFirst) {
    float v = 0;
    int rewinds = 0;
    Sequence seq = tweens.sequence();
    seq.append(linear(v, 1, 1)).append(linear(v, 3, 1));  // the second starts from 1 when reached
    // Auto-kill has to be off, or complete() would end the sequence and the calls after it would
    // do nothing.
    seq.setAutoKill(false).onRewind([&] { ++rewinds; });
    seq.complete();
    EXPECT_EQ(v, 3);
    seq.rewind();
    EXPECT_EQ(v, 0);  // earliest child last: it restores the very first value
    EXPECT_EQ(rewinds, 1);
    // The sequence is already at its start, so a second rewind has nothing to undo and does not
    // call back.
    seq.rewind();
    EXPECT_EQ(rewinds, 1);

    // Half way through the second child, which runs from 1 to 3, so v is 2.
    seq.goTo(1.5f);
    EXPECT_FLOAT_EQ(v, 2);
    seq.playBackwards();
    // One step takes the head from 1.5 back to 0.5, across the border between the children. The
    // second has to give back its start value of 1 before the first sets 0.5.
    frames(1, 1);
    EXPECT_FLOAT_EQ(v, 0.5f);
    frames(1, 1);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(rewinds, 2);
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsChildrenEvenFromItsOwnCallback) {
    float a = 0, b = 0;
    Sequence seq = tweens.sequence();
    TweenHandle first = linear(a, 1, 1), second = linear(b, 1, 1);
    // The callback comes before `second` on the timeline order at 0.5.
    seq.append(first).insertCallback(0.5f, [&] { seq.kill(); }).insert(0.5f, second);
    // The second frame ends at 0.6 and crosses 0.5. The first child has already been moved to 0.6
    // when the callback kills the sequence, and without the kill b would have reached 0.1.
    frames(2, 0.3f);
    EXPECT_FLOAT_EQ(a, 0.6f);
    EXPECT_EQ(b, 0);  // after the kill nothing further on the timeline ran
    frames(2, 0.3f);
    EXPECT_FLOAT_EQ(a, 0.6f);
    EXPECT_FALSE(seq.isActive());
    EXPECT_FALSE(first.isActive());
    EXPECT_FALSE(second.isActive());
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheirSequence) {
    float v = 0;
    Sequence seq = tweens.sequence();
    TweenHandle child = linear(v, 1, 1);
    seq.append(child);
    child.pause().complete().setDuration(10);  // ignored: the sequence drives it
    EXPECT_TRUE(child.isActive());
    // A child's playing state mirrors its sequence, which is why pausing the sequence below
    // changes the answer.
    EXPECT_TRUE(child.isPlaying());
    seq.pause();
    EXPECT_FALSE(child.isPlaying());
    seq.play();
    frames(2, 0.25f);
    // Half a second gives half the way, so the duration is still 1; with 10 it would be 0.05.
    EXPECT_FLOAT_EQ(v, 0.5f);
    child.kill();  // ignored as well
    frames(2, 0.25f);
    EXPECT_EQ(v, 1);
}

TEST_F(SequenceTest, ContentIsRefusedOnceStartedOrWhenTheTweenHasMoved) {
    LogCapture log;
    float a = 0, b = 0, c = 0;
    TweenHandle moved = linear(a, 1, 1);
    // One frame is enough to start the tween, and a started tween can no longer be taken into a
    // sequence.
    frames(1, 0.25f);
    Sequence seq = tweens.sequence();
    seq.append(moved);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "cannot append"));
    EXPECT_EQ(seq.duration(), 0);
    EXPECT_TRUE(moved.isPlaying());  // still an ordinary tween

    TweenHandle inner = linear(b, 1, 1);
    seq.append(inner);
    Sequence other = tweens.sequence();
    other.append(inner);  // already in seq
    EXPECT_EQ(other.duration(), 0);
    // A sequence cannot hold itself, and the attempt leaves its length at 0.
    other.append(other);
    EXPECT_EQ(other.duration(), 0);
    frames(1, 0.25f);
    // The sequence started with the frame above, so the tween, the callback and the interval are
    // all turned away and the length stays at 1.
    seq.append(linear(c, 1, 1)).appendCallback([] {}).appendInterval(5);
    EXPECT_FLOAT_EQ(seq.duration(), 1);
}

TEST_F(SequenceTest, ChildWhoseTargetIsGoneEndsQuietlyAndTheRestGoesOn) {
    LogCapture log;
    float a = 0, b = 0;
    bool alive = true;
    int aCompletes = 0;
    Sequence seq = tweens.sequence();
    // The last argument tells whether the target still exists. Once it says no, the tween ends
    // without writing and without completing.
    TweenHandle first = tweens.to([&] { return a; }, [&](float v) { a = v; }, 1, 1, [&] { return alive; })
                            .setEase(Ease::Linear)
                            .onComplete([&] { ++aCompletes; });
    seq.append(first).join(linear(b, 1, 1));
    frames(1, 0.5f);
    alive = false;
    // The first child stays at 0.5 from the frame before, while the joined one goes on to its end.
    frames(2, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(aCompletes, 0);
    EXPECT_FALSE(first.isActive());
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SequenceTest, EmptyOrCallbackOnlySequencesCompleteAtOnce) {
    int calls = 0, completes = 0;
    Sequence seq = tweens.sequence();
    seq.appendCallback([&] { ++calls; }).onComplete([&] { ++completes; });
    // With no length to play, a sequence is finished by its first update, whatever the size of the
    // step.
    Sequence empty = tweens.sequence();
    frames(1, 0.016f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(empty.isActive());
    // The sequence is gone after completing, so later frames do not repeat the callback.
    frames(3, 0.016f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
