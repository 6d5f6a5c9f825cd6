/*
 * Builds the backend for the requested kind, and only the window case has a fallback.
 */
#include "engine/render/render_backend.hpp"

#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/offscreen_backend.hpp"
#include "engine/render/window_backend.hpp"

namespace engine {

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
