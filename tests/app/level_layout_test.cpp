// Where the level's panels go, for every window shape from a tall phone to a wide desktop in
// small steps: on the canvas, apart, the board never smaller than on the reference.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/LevelLayout.hpp"

namespace {

using engine::Rect;
using engine::Vec2;

// A canvas in the scenes' expand mode: the 1080 x 1920 reference grown along one axis.
Vec2 canvasFor(float aspect) {
    return aspect < 1080.0f / 1920 ? Vec2{1080, 1080 / aspect} : Vec2{1920 * aspect, 1920};
}

// Rects in canvas units, the origin at the canvas's centre, y up.
Rect topAnchored(float h, Vec2 position, Vec2 size) {
    return {position.x - size.x / 2, h / 2 + position.y - size.y, size.x, size.y};
}

bool inside(const Rect& r, Vec2 canvas) {
    const float e = 0.01f;
    return r.xMin() >= -canvas.x / 2 - e && r.xMax() <= canvas.x / 2 + e && r.yMin() >= -canvas.y / 2 - e &&
           r.yMax() <= canvas.y / 2 + e;
}

float overlapHeight(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > 0 && h > 0 ? h : 0;
}

TEST(LevelPlacement, EveryShapeFromTallPhonesToWideWindowsKeepsThePanelsOnTheCanvasAndApart) {
    int beside = 0;
    for (float aspect = 9.0f / 21; aspect <= 21.0f / 9; aspect *= 1.01f) {
        SCOPED_TRACE(aspect);
        const Vec2 canvas = canvasFor(aspect);
        const app::LevelPlacement p = app::levelPlacementFor(canvas);
        const Rect header = topAnchored(canvas.y, {0, -24}, {p.headerWidth, 150});
        const Rect selection = topAnchored(canvas.y, p.selectionPosition, p.selectionSize);
        const Rect frame = topAnchored(canvas.y, p.framePosition, p.frameSize);
        const float inset = 20 * p.scale;
        const Rect maze{frame.x + inset, frame.y + inset, frame.width - 2 * inset, frame.height - 2 * inset};
        const Rect words = p.beside ? topAnchored(canvas.y, p.wordsPosition, p.wordsSize)
                                    : Rect{p.wordsPosition.x - (canvas.x + p.wordsSize.x) / 2,
                                           -canvas.y / 2 + p.wordsPosition.y, canvas.x + p.wordsSize.x, p.wordsSize.y};
        for (const Rect& r : {header, selection, frame, words}) EXPECT_TRUE(inside(r, canvas));
        EXPECT_EQ(overlapHeight(header, selection), 0);
        EXPECT_EQ(overlapHeight(header, frame), 0);
        EXPECT_EQ(overlapHeight(selection, frame), 0);
        EXPECT_EQ(overlapHeight(words, header) + overlapHeight(words, selection), 0);
        EXPECT_EQ(overlapHeight(words, maze), 0) << "the word list covers the grid";
        // Below the board the list's top reaches over the frame's rim by as much as on the reference.
        EXPECT_LE(overlapHeight(words, frame), 4.01f);
        EXPECT_GE(p.scale, 1.0f) << "the board is smaller than on the reference";
        EXPECT_NEAR(p.frameSize.x / p.frameSize.y, 1000.0f / 1384, 1e-4f);
        if (p.beside) {
            ++beside;
            EXPECT_GE(words.xMin(), frame.xMax());
            EXPECT_GT(aspect, 0.75f) << "portrait tablets keep the list below";
        }
    }
    EXPECT_GT(beside, 0);
}

TEST(LevelPlacement, TheReferenceShapeIsLaidOutAsItAlwaysWas) {
    const app::LevelPlacement p = app::levelPlacementFor({1080, 1920});
    EXPECT_FALSE(p.beside);
    EXPECT_EQ(p.scale, 1.0f);
    EXPECT_EQ(p.headerWidth, 1020.0f);
    EXPECT_EQ(p.selectionPosition, Vec2(0, -190));
    EXPECT_EQ(p.selectionSize, Vec2(1020, 90));
    EXPECT_EQ(p.framePosition, Vec2(0, -290));
    EXPECT_EQ(p.frameSize, Vec2(1000, 1384));
    EXPECT_EQ(p.wordsPosition, Vec2(0, 40));
    EXPECT_EQ(p.wordsSize, Vec2(-80, 210));
}

}  // namespace
