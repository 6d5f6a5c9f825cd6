#pragma once
// Canvas: the root of an interface tree, drawn in camera space. A root canvas sizes its
// RectTransform to the screen in canvas units (see CanvasScaler) and scales and places its
// transform so that it exactly covers the main camera's view: interface objects have world
// positions, and colliders on them line up with the camera's screen-to-world.
//
// It draws its graphics in hierarchy order (depth first, the object before its children) as
// DrawCommands with layer sortingLayer() and order sortingOrder(), like sprites, submitted in
// that order (the draw list's sort is stable, so hierarchy order is draw order). It applies
// canvas-group alpha, rect clipping by RectMask2D and Mask, and the exclude rect of graphics
// drawn outside their Mask. A canvas below another is part of it unless it overrides sorting.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/drawable.hpp"
#include "engine/ui/raycast_result.hpp"
#include "engine/ui/screen_view.hpp"

namespace engine {

struct CoverageMask;
class Texture;

class DrawList;
class Graphic;
class Material;

class Canvas : public Behaviour, public Drawable {
public:
    int sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(int layer) { assignChanged(sortingLayer_, layer); }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { assignChanged(sortingOrder_, order); }
    // A nested canvas with its own sorting draws itself, on its own layer.
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on) { assignChanged(overrideSorting_, on); }

    bool isRootCanvas() const;  // no enabled canvas above
    bool drawsItself() const { return isRootCanvas() || overrideSorting_; }
    Handle<Canvas> rootCanvas() const;

    // The screen the canvas covers: a fixed view when set (tests, tools), else the main camera's.
    void setView(std::optional<ScreenView> view) {
        view_ = view;
        markSceneChanged();
    }
    ScreenView view() const;
    // Screen pixels per canvas unit (the CanvasScaler's factor, 1 without one).
    float scaleFactor() const;
    // Sprite pixels per canvas unit at scale 1 (the root's CanvasScaler's, 100 without one).
    float referencePixelsPerUnit() const;
    // Sizes and places a root canvas over view(); the UISystem calls it every frame.
    void fitToView();
    // Raised by fitToView when it gave the root canvas a new size, place or scale (the screen
    // was resized): listeners lay their rects out again. The UISystem fits before it rebuilds
    // the marked layouts, so what they change is laid out and drawn in the same frame.
    Event<> refitted;

    // Through the main camera when the view follows it, so colliders on interface objects agree.
    Vec2 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec2 world) const;

    // The screen point at the centre of an interface object's rect (input scripts tap there);
    // none for objects outside any canvas.
    static std::optional<Vec2> screenPointOf(const GameObject& go);

    void collectDraw(DrawList& list) override;
    // Graphics under a screen point that take raycasts, topmost first, appended to `out`.
    void raycast(Vec2 screenPoint, std::vector<RaycastResult>& out);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct DrawState;
    struct Placement;
    struct Walk;
    template <class F>
    void walk(const GameObject& go, const DrawState& state, Walk& w, F& f) const;
    template <class F>
    void forEachGraphic(F&& f) const;
    // The shape of the mask graphic the state names, or null when it is a plain opaque
    // rectangle (the clip rects serve); once per mask and frame.
    std::shared_ptr<const CoverageMask> coverageOf(const DrawState& s);
    bool opaqueTexels(const Texture& texture, int x0, int y0, int x1, int y1);

    std::optional<ScreenView> view_;
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    // Materials drawn this frame, kept alive for the renderer (graphics may answer with copies).
    std::vector<std::shared_ptr<const Material>> frameMaterials_;
    std::vector<std::pair<const Graphic*, std::shared_ptr<const CoverageMask>>> frameCoverages_;
    // Whether a texture's texels are all opaque in a rectangle, by texture, version and rectangle.
    struct OpaqueTexels {
        std::uint64_t texture, version;
        int x0, y0, x1, y1;
        bool opaque;
    };
    std::vector<OpaqueTexels> opaque_;
    // The raycast targets the last draw walked past, where they were. While the engine's change
    // count stays what it was after that walk, a raycast tests these instead of walking again.
    struct Target {
        Graphic* graphic;
        Affine2 localToWorld;
        Rect rect;
        std::optional<Rect> clip, outerClip, maskRect;
        int depth;
    };
    std::vector<Target> targets_;
    std::uint64_t targetsChanges_ = 0;
    bool targetsValid_ = false;
};

}  // namespace engine
