#pragma once
// RenderBackend: where the Renderer sends a frame. Commands arrive in screen pixels (origin at
// the top-left, y down), already sorted; the backend only rasterises them.
//   WindowBackend     an SDL window (accelerated renderer, software fallback);
//   OffscreenBackend  SDL's software renderer on a surface: no display, pixels readable;
//   NullBackend       draws nothing and counts (tests, benchmarks).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

class RenderImage;

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;  // top-left corner, y down
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

PixelRect intersect(const PixelRect& a, const PixelRect& b);

// A mask's coverage in screen pixels (see CoverageMask).
struct ScreenCoverage {
    std::span<const Vertex> vertices;
    std::span<const int> indices;
    const TextureRef* texture = nullptr;
    bool inverted = false;
};

// A run of triangles in screen space sharing texture, clip, exclusion and material: one or more
// DrawCommands joined (DrawBatcher), drawn with one device call.
struct ScreenCommand {
    std::span<const Vertex> vertices;   // positions in screen pixels
    std::span<const int> indices;       // empty: vertices three by three
    const TextureRef* texture = nullptr;
    std::optional<PixelRect> clip;      // draw only inside
    std::optional<PixelRect> exclude;   // and never inside
    const Material* material = nullptr;
    // Null on the fast path. Otherwise the run is one command: inside its clip (inverted: inside
    // clip and exclude) it shows by the coverage's alpha (1 - alpha), as drawn then mixed with
    // what was there; an inverted one draws outside exclude as usual.
    const ScreenCoverage* coverage = nullptr;
};

// The rectangles, inside a width x height output, that a command may draw in: its clip less its
// exclusion, up to four; 0 when nothing is left. A backend draws the command once in each.
int clipParts(const ScreenCommand& cmd, int width, int height, PixelRect out[4]);

struct BackendStats {
    long frames = 0;
    int commands = 0;      // this frame, runs received
    int triangles = 0;     // this frame
    int quadCopies = 0;    // this frame, drawn as rectangle copies rather than triangles
    int drawCalls = 0;     // this frame, calls handed to the device: one per run and clip part
    int uploads = 0;       // this frame, textures sent to the device
    int coverageMixes = 0; // this frame, runs drawn aside and mixed by a mask's coverage
    std::size_t cachedTextures = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual std::string name() const = 0;
    // Output size in pixels; a window's may change between frames.
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void beginFrame(Color32 background) = 0;
    virtual void draw(const ScreenCommand& cmd) = 0;
    // Makes `out` hold the frame drawn so far (a view of the backend's own pixels when it can).
    // False when the backend keeps no pixels.
    virtual bool acquireFrame(RenderImage& out) = 0;
    // Replaces the frame with `img` (a post-render result); no-op when img is acquireFrame's view.
    virtual void commitFrame(const RenderImage& img) = 0;
    // Shows the frame (window) or finishes it (offscreen).
    virtual void endFrame() = 0;

    const BackendStats& stats() const { return stats_; }

protected:
    BackendStats stats_;
};

enum class BackendKind { Window, Offscreen, Null };

struct BackendOptions {
    int width = 540;
    int height = 960;
    std::string title = "Word Search";
    bool vsync = true;
    // The smallest a window may be made, in pixels (0: no limit).
    int minWidth = 0;
    int minHeight = 0;
};

// The app's choice: Window normally, Offscreen for --headless, Null for benches and tests.
// A window that cannot open falls back to Offscreen with a logged warning.
std::unique_ptr<RenderBackend> createBackend(BackendKind kind, const BackendOptions& options = {});

}  // namespace engine
