#pragma once
// Camera: the orthographic view of the 2D world. The view is centred on the camera's position
// (and turns with its z rotation); its height is 2 x orthographicSize world units and its width
// follows the target's aspect, unless a custom projection gives the view box outright.
//
// Screen points are target pixels as SDL reports the mouse: origin at the top-left corner,
// x right, y down, (width, height) at the bottom-right corner. World y grows upwards.
#include <algorithm>
#include <optional>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class Material;
class RenderImage;

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 point(float distance) const { return origin + direction * distance; }
};

// View box in camera space: x in [left, right], y in [bottom, top], depth in [near, far].
struct OrthoProjection {
    float left = -1, right = 1, bottom = -1, top = 1, nearPlane = 0.3f, farPlane = 1000;
    bool operator==(const OrthoProjection&) const = default;
};

// A component on a camera's object that rewrites the rendered frame. src holds the frame;
// the hook writes every pixel of dst (blit() through a Material does). Hooks on one camera run
// in component order, each reading the previous one's output.
class PostRenderHook {
public:
    virtual ~PostRenderHook() = default;
    virtual void onRenderImage(const RenderImage& src, RenderImage& dst) = 0;
    // The material the pass draws through, if any: the renderer's check of skipped frames
    // compares it with the one last drawn.
    virtual const Material* passMaterial() const { return nullptr; }
};

class Camera : public Behaviour {
public:
    Camera();
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    float orthographicSize() const { return size_; }
    void setOrthographicSize(float s) { assignChanged(size_, s); }
    // The view is at least this many world units wide (0: no minimum): on a target narrower
    // than 2 x orthographicSize x minimumWidth / height the view grows taller instead, so a world
    // laid out for a reference shape stays whole on narrower screens, as a canvas scaler's
    // expand mode keeps an interface.
    float minimumViewWidth() const { return minWidth_; }
    void setMinimumViewWidth(float w) { assignChanged(minWidth_, std::max(w, 0.0f)); }
    // Half the view's height: orthographicSize, or more for the minimum width.
    float viewHalfHeight() const;
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { assignChanged(background_, c); }
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    void setClipPlanes(float nearPlane, float farPlane) {
        assignChanged(near_, nearPlane);
        assignChanged(far_, farPlane);
    }

    // Pixel size of the target; the renderer keeps it equal to the backend's output.
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    void setPixelSize(int width, int height);
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

    // "MainCamera" tag.
    bool taggedMain() const { return main_; }
    void setTaggedMain(bool on) { assignChanged(main_, on); }

    // A custom view box replaces the size-based one until reset.
    void setCustomProjection(const OrthoProjection& p) { assignChanged(custom_, p); }
    void resetProjection() { assignChanged(custom_, std::nullopt); }
    const std::optional<OrthoProjection>& customProjection() const { return custom_; }
    // The view box in use.
    OrthoProjection projection() const;

    // World (x, y) to screen pixels and back.
    Affine2 worldToScreenMatrix() const;
    Vec2 worldToScreen(Vec2 world) const { return worldToScreenMatrix().apply(world); }
    Vec2 screenToWorld(Vec2 screen) const { return worldToScreenMatrix().inverse().apply(screen); }
    // 3D forms: screen z is the distance in front of the camera, as world z minus camera z.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // From the near plane through the screen point, looking down +z.
    Ray screenPointToRay(Vec2 screen) const;
    // World-space bounds of what the camera sees.
    Rect worldViewRect() const;

    // The first active, enabled camera tagged main in the active scene then the persistent
    // one, in hierarchy order; else the first active, enabled camera; else empty. Chosen
    // among the engine's cameras, which it keeps a list of, so no scene walk is needed (only
    // while some camera has not woken yet are the scenes searched).
    static Handle<Camera> main();

    void awake() override;
    void onDestroy() override;

private:
    bool counted_ = false;  // counted as not yet woken by the engine's camera list
    float size_ = 5;
    float minWidth_ = 0;
    Color background_{0.19f, 0.30f, 0.47f, 1};
    float near_ = 0.3f, far_ = 1000;
    int width_ = kDefaultWidth, height_ = kDefaultHeight;
    bool main_ = false;
    std::optional<OrthoProjection> custom_;
};

}  // namespace engine
