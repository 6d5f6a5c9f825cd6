#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

void Camera::setPixelSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

OrthoProjection Camera::projection() const {
    if (custom_) return *custom_;
    const float halfW = size_ * aspect();
    return {-halfW, halfW, -size_, size_, near_, far_};
}

Affine2 Camera::worldToScreenMatrix() const {
    // World to camera space: the inverse of the camera's translation and rotation (not scale).
    const Transform& t = transform();
    const Vec3 pos = t.position();
    const float rad = t.rotation() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    const Affine2 view = Affine2{c, -s, s, c, pos.x, pos.y}.inverse();
    // Camera space to pixels, flipping y so that the top edge lands on row 0.
    const OrthoProjection p = projection();
    const float w = p.right - p.left, h = p.top - p.bottom;
    const float sx = w != 0 ? width_ / w : 0, sy = h != 0 ? height_ / h : 0;
    const Affine2 toPixels{sx, 0, 0, -sy, -p.left * sx, p.top * sy};
    return toPixels * view;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec2 s = worldToScreen(world.xy());
    return {s.x, s.y, world.z - transform().position().z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Vec2 w = screenToWorld(screen.xy());
    return {w.x, w.y, transform().position().z + screen.z};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    return {screenToWorldPoint({screen.x, screen.y, projection().nearPlane}), {0, 0, 1}};
}

Rect Camera::worldViewRect() const {
    return worldToScreenMatrix().inverse().bounds({0, 0, float(width_), float(height_)});
}

Handle<Camera> Camera::main() {
    if (!Engine::exists()) return {};
    Engine& e = Engine::current();
    Handle<Camera> first, tagged;
    auto search = [&](Scene& scene) {
        for (auto& root : scene.roots()) {
            root->visit(false, [&](const GameObject& go) {
                for (auto& cam : go.getComponents<Camera>()) {
                    if (!cam->isActiveAndEnabled()) continue;
                    if (!first) first = cam;
                    if (cam->taggedMain()) {
                        tagged = cam;
                        return false;
                    }
                }
                return true;
            });
            if (tagged) return;
        }
    };
    search(e.activeScene());
    if (!tagged) search(e.persistentScene());
    return tagged ? tagged : first;
}

}  // namespace engine
