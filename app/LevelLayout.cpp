#include "app/LevelLayout.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/SceneKit.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/text.hpp"
#include "toolkit/ui/Sc_FlexibleGridLayout.hpp"

namespace app {

using namespace engine;

namespace {

// The reference layout (1080 x 1920), in canvas units.
constexpr float kSide = 30;           // header and selection inset from the screen's sides
constexpr float kHeaderTop = 24, kHeaderHeight = 150;
constexpr float kSelectionTop = 190, kSelectionHeight = 90;
constexpr float kFrameTop = 290;
constexpr Vec2 kFrame{1000, 1384};
constexpr float kFrameSide = 40;      // the frame's inset from the screen's sides
constexpr float kWordsBottom = 40, kWordsHeight = 210;
// The word list's top reaches this far over the frame's rim, as on the reference.
constexpr float kWordsOverlap = 4;
constexpr float kMazeInset = 20, kCellSpacing = 6, kLetterSize = 58;
constexpr Vec2 kWordCell{320, 66};
constexpr Vec2 kWordSpacing{10, 6};
constexpr float kWordSize = 46;
constexpr int kWordColumns = 3;
// Beside: the word column's width and its gap to the board, at scale 1.
constexpr float kColumn = 340, kColumnGap = 60;
// The word list goes beside the board only when that makes the board this much larger.
constexpr float kBesideGain = 1.02f;

}  // namespace

LevelPlacement levelPlacementFor(Vec2 canvas) {
    const float w = canvas.x, h = canvas.y;
    LevelPlacement below;
    {
        const float roomW = w - 2 * kFrameSide;
        const float roomH = h - kFrameTop - (kWordsBottom + kWordsHeight - kWordsOverlap);
        const float s = std::max(0.1f, std::min(roomW / kFrame.x, roomH / kFrame.y));
        const Vec2 frame = kFrame * s;
        const float dy = std::max(0.0f, roomH - frame.y) / 2;  // the block centred under the header
        below.scale = s;
        below.headerWidth = std::min(w - 2 * kSide, frame.x + 2 * (kFrameSide - kSide));
        below.selectionPosition = {0, -(kSelectionTop + dy)};
        below.selectionSize = {below.headerWidth, kSelectionHeight};
        below.framePosition = {0, -(kFrameTop + dy)};
        below.frameSize = frame;
        below.wordsPosition = {0, kWordsBottom + dy};
        below.wordsSize = {frame.x - w, kWordsHeight};
    }
    LevelPlacement beside;
    {
        beside.beside = true;
        const float roomH = h - kFrameTop - kWordsBottom;
        const float roomW = w - 2 * kFrameSide - kColumnGap;
        const float s = std::max(0.1f, std::min(roomH / kFrame.y, roomW / (kFrame.x + kColumn)));
        const Vec2 frame = kFrame * s;
        const float group = frame.x + kColumnGap + kColumn * s;
        const float left = -group / 2;
        const float dy = std::max(0.0f, roomH - frame.y) / 2;
        beside.scale = s;
        beside.headerWidth = std::min(w - 2 * kSide, group + 2 * (kFrameSide - kSide));
        beside.selectionPosition = {left + frame.x / 2, -(kSelectionTop + dy)};
        beside.selectionSize = {frame.x + 2 * (kFrameSide - kSide), kSelectionHeight};
        beside.framePosition = {left + frame.x / 2, -(kFrameTop + dy)};
        beside.frameSize = frame;
        beside.wordsPosition = {left + frame.x + kColumnGap + kColumn * s / 2, -(kFrameTop + dy)};
        beside.wordsSize = {kColumn * s, frame.y};
    }
    return beside.scale > below.scale * kBesideGain ? beside : below;
}

void LevelLayout::awake() {
    if (auto canvas = getComponent<Canvas>()) {
        // Weakly: the canvas's event must not keep its own object's layout alive.
        std::weak_ptr<LevelLayout> self = this->self<LevelLayout>().shared();
        canvas->refitted.addListener(this->self<LevelLayout>().shared(), [self] {
            if (auto l = self.lock(); l && !l->destroyed()) l->layOut();
        });
    }
}

void LevelLayout::start() { layOut(); }

void LevelLayout::lateUpdate() {
    // The board's cells and the word list are made after the scene's build.
    const int cells = maze ? static_cast<int>(maze->childCount()) : 0;
    const int listed = words ? static_cast<int>(words->childCount()) : 0;
    if (cells != sizedCells_ || listed != sizedWords_) sizeTexts();
}

void LevelLayout::layOut() {
    auto* canvasRect = rectTransform();
    if (!canvasRect) return;
    const Vec2 canvas = canvasRect->rect().size();
    const LevelPlacement p = levelPlacementFor(canvas);
    scale_ = p.scale;
    const float s = p.scale;

    // Stretched along the top edge as on the reference; the offset moves the centre.
    if (header)
        kit::place(header, {0, 1}, {1, 1}, {0.5f, 1}, {0, -kHeaderTop}, {p.headerWidth - canvas.x, kHeaderHeight});
    if (selection)
        kit::place(selection, {0, 1}, {1, 1}, {0.5f, 1}, p.selectionPosition,
                   {p.selectionSize.x - canvas.x, p.selectionSize.y});
    if (frame) kit::place(frame, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, p.framePosition, p.frameSize);
    if (maze) {
        const float inset = kMazeInset * s;
        kit::fill(maze, inset, inset, inset, inset);
        if (auto grid = maze->getComponent<toolkit::Sc_FlexibleGridLayout>()) {
            grid->_Spacing = {kCellSpacing * s, kCellSpacing * s};
            grid->setDirty();
        }
    }
    if (words) {
        if (p.beside)
            kit::place(words, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, p.wordsPosition, p.wordsSize);
        else
            kit::place(words, {0, 0}, {1, 0}, {0.5f, 0}, p.wordsPosition, p.wordsSize);
        if (auto grid = words->getComponent<GridLayoutGroup>()) {
            grid->setCellSize(kWordCell * s);
            grid->setSpacing({kWordSpacing.x * s, kWordSpacing.y * s});
            grid->setConstraintCount(p.beside ? 1 : kWordColumns);
            grid->setChildAlignment(p.beside ? TextAnchor::MiddleCenter : TextAnchor::UpperCenter);
        }
    }
    sizeTexts();

    if (frame)
        if (auto* rt = frame->rectTransform()) {
            const Rect now = rt->worldRect();
            if (placed_ && now != board_) followBoard(board_, now);
            board_ = now;
            placed_ = true;
        }
    if (sparkles && sparkles->transform().parent()) sparklesParent_ = sparkles->transform().parent()->lossyScale().x;
}

void LevelLayout::sizeTexts() {
    const float s = scale_;
    sizedCells_ = sizedWords_ = 0;
    if (maze)
        for (auto& cell : maze->children()) {
            ++sizedCells_;
            for (auto& child : cell->children())
                if (auto t = child->getComponent<Text>()) t->setFontSize(std::round(kLetterSize * s));
        }
    if (words)
        for (auto& word : words->children()) {
            ++sizedWords_;
            if (auto t = word->getComponent<Text>()) t->setFontSize(std::round(kWordSize * s));
        }
}

void LevelLayout::followBoard(const Rect& before, const Rect& now) {
    if (before.width <= 0) return;
    // The board moved and scaled evenly: so does every point placed over it.
    const float k = now.width / before.width;
    const Vec2 from = before.center(), to = now.center();
    auto map = [&](Vec2 p) { return to + (p - from) * k; };
    // The stars' parent, so each star keeps its place on its cell and its size against it.
    if (sparkles) {
        Transform& t = sparkles->transform();
        const Vec3 p = t.position();
        const Vec2 q = map(p.xy());
        t.setPosition({q.x, q.y, p.z});
        // A parent that scaled too (the canvas) has done part of it.
        const float parent = t.parent() ? t.parent()->lossyScale().x : 1;
        const float f = parent != 0 && sparklesParent_ != 0 ? k * sparklesParent_ / parent : k;
        const Vec3 scale = t.localScale();
        t.setLocalScale({scale.x * f, scale.y * f, scale.z});
    }
    if (!lines) return;
    for (auto& line : lines->getComponentsInChildren<LineRenderer>(true)) {
        if (!line->useWorldSpace()) continue;
        for (int i = 0; i < line->positionCount(); ++i) {
            const Vec3 p = line->position(i);
            const Vec2 q = map(p.xy());
            line->setPosition(i, {q.x, q.y, p.z});
        }
        line->setStartWidth(line->startWidth() * k);
        line->setEndWidth(line->endWidth() * k);
    }
}

}  // namespace app
