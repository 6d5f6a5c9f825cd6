#pragma once
// Renderer: the drawing system. At the engine's render phase (late among systems) it collects
// every active, enabled Drawable of the active scene then the persistent scene in hierarchy
// order, sorts the DrawList, maps it to screen pixels through the main camera, joins it into
// runs (DrawBatcher) and draws them with the backend, runs the main camera's post-render hooks
// and presents the frame.
//
// It keeps the last list it drew. A frame in which the scene marked no change (the engine's
// change count, see markSceneChanged) and the output size stayed the same is skipped: nothing
// is collected, drawn or presented, and the backend still holds the last frame's pixels.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/draw_batcher.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/render_image.hpp"

namespace engine {

class Camera;
class Drawable;

struct FrameInfo {
    long frame = 0;
    bool camera = false;  // a main camera drew it
    int collected = 0;    // commands the drawables gave
    int drawn = 0;        // commands drawn
    int runs = 0;         // what they were joined into: one backend draw each
    int culled = 0;       // commands wholly off screen
    int rejected = 0;     // commands with indices out of range
    int postPasses = 0;   // post-render hooks run
    bool presented = false;  // drawn and shown; false for a skipped frame
};

class Renderer : public System {
public:
    static constexpr int kOrder = 1000;  // after layout and everything else that renders

    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;

    RenderBackend& backend() { return *backend_; }
    void setBackend(std::unique_ptr<RenderBackend> backend);
    int screenWidth() const { return backend_->width(); }
    int screenHeight() const { return backend_->height(); }

    void frameBegin() override;
    void render() override;

    // Writes the last frame as a PNG; false (logged) when the backend keeps no pixels or the
    // file cannot be written. Missing parent folders are created.
    bool screenshot(const std::filesystem::path& path);

    // The last frame; after a skipped one, the counts of the frame last drawn.
    const FrameInfo& lastFrame() const { return info_; }
    // Draws the next frame even when nothing changed (a screenshot of it is coming).
    void requestDraw() { forceDraw_ = true; }
    // Something changed since the last drawn frame (after this frame's render phase, say an
    // end-of-frame destroy): the next frame draws, so a loop should not idle before it.
    bool drawPending() const { return !unchanged(); }
    // Off: every frame is drawn, changed or not.
    void setSkipUnchanged(bool on) { skipUnchanged_ = on; }
    // A checking aid for tests: a frame about to be skipped is collected anyway and compared with
    // the last one drawn; a difference (a change nobody marked) is logged as an error and drawn.
    // While it is on, drawList()'s materials are only valid until the next frame.
    void setCheckSkippedFrames(bool on) { checkSkipped_ = on; }
    // The last drawn frame's sorted commands; their materials are valid until the next drawn one.
    const DrawList& drawList() const { return list_; }

    // The engine's renderer, or null.
    static Renderer* find();

private:
    void collect(DrawList& list);
    // Whether this frame may be skipped: no mark, no resize, no request since the last drawn one.
    bool unchanged() const;
    // The component as a Drawable, or null. Whether a type draws is asked of the type system
    // once per type, not once per component and frame.
    Drawable* asDrawable(Component* c);
    // DrawList::sort's order, moving each command once.
    void sortList(DrawList& list);
    void drawAll(const Camera& camera);
    // The coverage in screen pixels, made once per frame for all the commands it masks.
    const ScreenCoverage* screenCoverage(const CoverageMask& mask, bool inverted, const Affine2& m);
    void postRender(Camera& camera);

    std::unique_ptr<RenderBackend> backend_;
    DrawList list_;
    DrawBatcher batcher_;  // the frame's commands in pixels, joined into runs
    RenderImage frame_, scratch_;
    FrameInfo info_;
    bool skipUnchanged_ = true;
    bool checkSkipped_ = false;
    bool forceDraw_ = true;
    std::uint64_t drawnChanges_ = 0;  // the engine's change count when the last frame was drawn
    int drawnWidth_ = 0, drawnHeight_ = 0;
    DrawList check_;  // setCheckSkippedFrames' list
    std::vector<std::optional<Material>> drawnMaterials_;  // and the last drawn list's materials
    std::vector<std::optional<Material>> drawnPasses_;     // and its post-render passes' materials
    // Open addressing by the type record's address; a power of two long, at most half full.
    struct TypeSlot {
        const std::type_info* type = nullptr;
        bool drawable = false;
    };
    std::vector<TypeSlot> drawableTypes_ = std::vector<TypeSlot>(64);
    std::size_t knownTypes_ = 0;
    std::vector<std::uint32_t> order_;    // sortList's scratch, reused
    std::vector<DrawCommand> sorted_;
    struct CoverageSlot {
        const CoverageMask* source = nullptr;
        std::vector<Vertex> vertices;
        ScreenCoverage view;
    };
    std::vector<std::unique_ptr<CoverageSlot>> coverages_;  // the first coveragesUsed_ are this frame's
    std::size_t coveragesUsed_ = 0;
};

}  // namespace engine
