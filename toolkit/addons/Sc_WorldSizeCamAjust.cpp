#include "toolkit/addons/Sc_WorldSizeCamAjust.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"

namespace toolkit {

void Sc_WorldSizeCamAjust::start() {
    // A box of no size would give a singular projection.
    if (!(OrthoSize > 0) || !(Aspect > 0) || !std::isfinite(OrthoSize * Aspect)) {
        engine::Log::warning("Sc_WorldSizeCamAjust: OrthoSize and Aspect must be above 0; the camera is left as it is",
                             objectName());
        return;
    }
    auto camera = engine::Camera::main();
    if (!camera) {
        engine::Log::warning("Sc_WorldSizeCamAjust: there is no main camera", objectName());
        return;
    }
    const float halfWidth = OrthoSize * Aspect;
    camera->setCustomProjection(
        {-halfWidth, halfWidth, -OrthoSize, OrthoSize, camera->nearClipPlane(), camera->farClipPlane()});
}

}  // namespace toolkit
