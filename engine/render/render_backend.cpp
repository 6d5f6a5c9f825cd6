#include "engine/render/render_backend.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/offscreen_backend.hpp"
#include "engine/render/window_backend.hpp"

namespace engine {
namespace {

// The parts of `area` outside `hole`: up to four bands.
int subtract(const PixelRect& area, const PixelRect& hole, PixelRect out[4]) {
    const PixelRect h = intersect(area, hole);
    if (h.empty()) {
        out[0] = area;
        return area.empty() ? 0 : 1;
    }
    const PixelRect bands[4] = {
        {area.x, area.y, area.w, h.y - area.y},                                // above
        {area.x, h.y + h.h, area.w, area.y + area.h - (h.y + h.h)},            // below
        {area.x, h.y, h.x - area.x, h.h},                                      // left
        {h.x + h.w, h.y, area.x + area.w - (h.x + h.w), h.h},                  // right
    };
    int n = 0;
    for (const PixelRect& b : bands)
        if (!b.empty()) out[n++] = b;
    return n;
}


}  // namespace

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

int clipParts(const ScreenCommand& cmd, int width, int height, PixelRect out[4]) {
    const PixelRect area = cmd.clip ? intersect(*cmd.clip, {0, 0, width, height}) : PixelRect{0, 0, width, height};
    if (cmd.exclude) return subtract(area, *cmd.exclude, out);
    if (area.empty()) return 0;
    out[0] = area;
    return 1;
}

std::unique_ptr<RenderBackend> createBackend(BackendKind kind, const BackendOptions& options) {
    switch (kind) {
        case BackendKind::Window:
            // A std::exception from the constructor is logged and control drops to the return
            // below, so the caller still gets a backend of the requested size.
            try {
                return std::make_unique<WindowBackend>(options);
            } catch (const std::exception& e) {
                Log::warning(std::string("no window, drawing offscreen instead: ") + e.what());
            }
            return std::make_unique<OffscreenBackend>(options.width, options.height);
        case BackendKind::Offscreen:
            return std::make_unique<OffscreenBackend>(options.width, options.height);
        case BackendKind::Null:
            return std::make_unique<NullBackend>(options.width, options.height);
    }
    // Reached only by a value outside the enumerators, since each case returns.
    throw std::invalid_argument("unknown backend kind");
}

}  // namespace engine
