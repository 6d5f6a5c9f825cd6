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

const UIMesh& Graphic::mesh() {
    Rect r = rect();
    if (!dirty_ && r == builtRect_ && !meshOutdated()) return mesh_;
    mesh_.clear();
    populateMesh(mesh_);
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

void Graphic::populateMesh(UIMesh& mesh) { mesh.addRect(rect(), toColor32(color_)); }

Handle<Canvas> Graphic::canvas() const {
    if (!hasOwner()) return {};
    return gameObject().getComponentInParent<Canvas>();
}

bool Graphic::raycastHit(Vec2 worldPoint) const {
    auto* rt = hasOwner() ? rectTransform() : nullptr;
    if (!rt) return false;
    return rt->rect().contains(rt->inverseTransformPoint(worldPoint));
}

void Graphic::onEnable() { setAllDirty(); }
void Graphic::onDisable() { setLayoutDirty(); }

}  // namespace engine
