#pragma once
// LevelLayout: places the level scene's panels for the shape of its canvas, and again whenever
// the screen is resized. The board keeps the shape it has on the 1080 x 1920 reference and takes
// the largest scale the space allows, either with the word list below it (portrait and squarer
// screens) or beside it (wide ones); the header and the selection stay above it, and a block
// shorter than the screen is centred under the header. What is drawn in world space over the
// board (the found-word lines, the drag line, the stars) moves and scales with it.
//
// Scene builder: put it on the root canvas and set every handle.
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"

namespace app {

// Where the level's panels go on a canvas of a given size (canvas units, y up, offsets from the
// canvas's top edge and centre).
struct LevelPlacement {
    bool beside = false;   // the word list right of the board rather than below it
    float scale = 1;       // the board's size against the reference's
    float headerWidth = 0;
    engine::Vec2 selectionPosition, selectionSize;  // centre-top anchored
    engine::Vec2 framePosition, frameSize;          // centre-top anchored
    // Below: bottom-stretched, position from the bottom edge, sizeDelta; beside: centre-top.
    engine::Vec2 wordsPosition, wordsSize;
};
LevelPlacement levelPlacementFor(engine::Vec2 canvas);

class LevelLayout : public engine::Behaviour {
public:
    // Scene values.
    engine::GameObjectHandle header, selection, frame, maze, words, lines, sparkles;

    void awake() override;
    void start() override;
    void lateUpdate() override;

    float boardScale() const { return scale_; }

private:
    void layOut();
    // Font sizes of the cells' letters and the listed words, for the board's scale.
    void sizeTexts();
    // World points placed over the board when it stood at `before` follow it to where it is.
    void followBoard(const engine::Rect& before, const engine::Rect& now);

    float scale_ = 1;
    bool placed_ = false;
    engine::Rect board_{};  // the frame's world rect at the last layout
    float sparklesParent_ = 0;  // and the world scale of the stars' parent then
    int sizedCells_ = -1, sizedWords_ = -1;
};

}  // namespace app
