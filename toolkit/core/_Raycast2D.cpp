/*
 * Lists the 2D colliders under the pointer. Camera, input and physics are checked in that order,
 * and lacking one gives an empty list, so the loop in _AnyUIMousePos ends without a match.
 */
#include "toolkit/core/_Raycast2D.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics2d.hpp"
#include "toolkit/core/_Func.hpp"

namespace toolkit {

std::vector<engine::Handle<engine::Collider2D>> _Raycast2D::collidersUnderPointer() {
    std::vector<engine::Handle<engine::Collider2D>> out;
    auto cam = _Func::CameraMain();
    if (!cam) {
        engine::Log::error("_Raycast2D: there is no main camera");
        return out;
    }
    auto* input = engine::Engine::current().findService<engine::Input>();
    if (!input) {
        engine::Log::error("_Raycast2D: there is no input system");
        return out;
    }
    auto* physics = engine::Physics2D::find();
    if (!physics) return out;  // no physics world: nothing to meet
    engine::Ray ray = cam->screenPointToRay(input->mousePosition());
    // Only the x and y of the ray's origin enter the query. Hits without a collider are dropped
    // because _AnyUIMousePos dereferences each entry untested.
    for (auto& hit : physics->getRayIntersectionAll(ray.origin.xy()))
        if (hit.collider) out.push_back(hit.collider);
    return out;
}

}  // namespace toolkit
