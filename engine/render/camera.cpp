#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace engine {

void Camera::setPixelSize(int width, int height) {
    assignChanged(width_, std::max(width, 1));
    assignChanged(height_, std::max(height, 1));
}

float Camera::viewHalfHeight() const {
    // Compared in doubles with a margin: a target of exactly the reference shape keeps the
    // orthographic size as set, not a value one rounding away from it.
    const double wide = 2.0 * size_ * width_, needed = static_cast<double>(minWidth_) * height_;
    if (minWidth_ <= 0 || wide >= needed * (1 - 1e-6)) return size_;
    return static_cast<float>(needed / (2.0 * width_));
}

OrthoProjection Camera::projection() const {
    if (custom_) return *custom_;
    const float half = viewHalfHeight();
    const float halfW = half * aspect();
    return {-halfW, halfW, -half, half, near_, far_};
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

namespace {

// The engine's cameras: those that woke (and are not destroyed), and how many were made but
// have not woken yet. Kept as a service so main() needs no walk of the scenes.
class CameraList : public Service {
public:
    std::vector<std::weak_ptr<Component>> woken;
    int unwoken = 0;
};

CameraList* cameraList() { return Engine::exists() ? Engine::current().findService<CameraList>() : nullptr; }

// The walk the list stands in for: hierarchy order, active scene first.
Handle<Camera> searchScenes(Engine& e) {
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

// Where a camera stands in the walk: its scene, the sibling indices from its root down, then
// its place among its object's components. The -1 puts an object's own cameras before those
// of its children, as the walk meets them.
std::vector<int> walkPlace(Engine& e, const Camera& cam) {
    std::vector<int> place;
    const GameObject& go = cam.gameObject();
    const auto& comps = go.components();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == &cam) place.push_back(static_cast<int>(i));
    place.push_back(-1);
    for (const GameObject* g = &go; g; g = g->parent()) place.push_back(g->siblingIndex());
    place.push_back(go.scene() == &e.activeScene() ? 0 : 1);
    std::reverse(place.begin(), place.end());
    return place;
}

}  // namespace

Camera::Camera() {
    if (!Engine::exists()) return;
    Engine& e = Engine::current();
    auto* list = e.findService<CameraList>();
    if (!list) list = &e.emplaceService<CameraList>();
    ++list->unwoken;
    counted_ = true;
}

void Camera::awake() {
    auto* list = cameraList();
    if (!list) return;
    if (counted_) {
        counted_ = false;
        --list->unwoken;
    }
    list->woken.push_back(weak_from_this());
}

void Camera::onDestroy() {
    auto* list = cameraList();
    if (!list) return;
    std::erase_if(list->woken, [&](const std::weak_ptr<Component>& w) {
        auto c = w.lock();
        return !c || c.get() == this;
    });
}

Handle<Camera> Camera::main() {
    if (!Engine::exists()) return {};
    Engine& e = Engine::current();
    auto* list = e.findService<CameraList>();
    if (!list) return {};  // no camera was ever made
    // A camera that has not woken may already count as active and enabled (during a scene
    // build): only the walk sees it.
    if (list->unwoken > 0) return searchScenes(e);
    Handle<Camera> only;
    std::vector<Handle<Camera>> usable;
    for (auto& w : list->woken) {
        auto c = w.lock();
        if (!c || !c->isActiveAndEnabled()) continue;
        Scene* s = c->gameObject().scene();
        if (s != &e.activeScene() && s != &e.persistentScene()) continue;
        Handle<Camera> cam(std::static_pointer_cast<Camera>(c));
        if (!only.isSet()) {
            only = cam;
            continue;
        }
        if (usable.empty()) usable.push_back(only);
        usable.push_back(cam);
    }
    if (usable.empty()) return only;
    std::vector<std::pair<std::vector<int>, Handle<Camera>>> placed;
    for (auto& cam : usable) placed.emplace_back(walkPlace(e, *cam), cam);
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [place, cam] : placed)
        if (cam->taggedMain()) return cam;
    return placed.front().second;
}

}  // namespace engine
