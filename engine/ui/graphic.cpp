/*
 * Caches a graphic's mesh and rebuilds it on demand. Setters only mark it dirty; meshFor builds
 * again when it is asked for a mesh that is dirty, outdated or made for another rect. populateMesh
 * supplies the base shape, then enabled mesh effects edit its vertices in turn. Hit tests use the
 * rect alone and never touch the mesh.
 */
#include "engine/ui/graphic.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/guard.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/mesh_effect.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

void Graphic::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    setVerticesDirty();
}

void Graphic::setMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    setVerticesDirty();
}

void Graphic::setLayoutDirty() {
    if (!hasOwner()) return;
    if (auto* rt = rectTransform()) UISystem::markLayoutForRebuild(*rt);
}

Rect Graphic::rect() const {
    auto* rt = hasOwner() ? rectTransform() : nullptr;
    return rt ? rt->rect() : Rect{};
}

const UIMesh& Graphic::mesh() { return meshFor(rect()); }

const UIMesh& Graphic::meshInCanvas(const Rect& r, float pixelScale) {
    // Puts the scale back to 0 on leaving, even through an exception, so that it applies to this
    // one build and not to a later mesh() call.
    struct Reset {
        float& v;
        ~Reset() { v = 0; }
    } reset{canvasPixelScale_};
    canvasPixelScale_ = pixelScale;
    return meshFor(r);
}

const UIMesh& Graphic::meshFor(const Rect& r) {
    if (!dirty_ && r == builtRect_ && !meshOutdated()) return mesh_;
    mesh_.clear();
    populateMesh(mesh_);
    // Tells afterwards whether effects changed the vertex count; one that only moves or recolours
    // vertices keeps the indices.
    const std::size_t before = mesh_.vertices.size();
    if (hasOwner()) {
        for (auto& effect : gameObject().getComponents<MeshEffect>()) {
            if (!effect->isActiveAndEnabled()) continue;
            guarded("mesh effect", [&] { effect->modifyMesh(mesh_.vertices); }, objectName());
        }
    }
    if (mesh_.vertices.size() != before) mesh_.indices.clear();  // the old triangles no longer fit
    mesh_.repairIndices();
    dirty_ = false;
    builtRect_ = r;
    ++rebuilds_;
    return mesh_;
}

// For quads with textures A, A, B, a start at 0 gives 2 and texture A. The quad at first is read
// without a range check, so it must exist.
std::size_t Graphic::sameTextureRun(std::size_t first, std::size_t quads, TextureRef& texture) const {
    texture = quadTexture(first);
    std::size_t n = 1;
    while (first + n < quads && quadTexture(first + n) == texture) ++n;
    return n;
}

void Graphic::populateMesh(UIMesh& mesh) { mesh.addRect(rect(), toColor32(color_)); }

Handle<Canvas> Graphic::canvas() const {
    if (!hasOwner()) return {};
    return gameObject().getComponentInParent<Canvas>();
}

bool Graphic::raycastHit(Vec2 worldPoint) const {
    auto* rt = hasOwner() ? rectTransform() : nullptr;
    if (!rt) return false;
    return raycastHitAt(worldPoint, rt->localToWorld(), rt->rect());
}

bool Graphic::raycastHitAt(Vec2 worldPoint, const Affine2& localToWorld, const Rect& rect) const {
    // Testing in the rect's own space keeps the hit area right under rotation and scale.
    return rect.contains(localToWorld.inverse().apply(worldPoint));
}

void Graphic::onEnable() { setAllDirty(); }
void Graphic::onDisable() { setLayoutDirty(); }

}  // namespace engine
