/*
 * Enabling or disabling an effect marks the graphic beside it for a vertex rebuild; without an
 * owner or a graphic nothing happens.
 */
#include "engine/ui/mesh_effect.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

Handle<Graphic> MeshEffect::graphic() const {
    if (!hasOwner()) return {};
    return gameObject().getComponent<Graphic>();
}

void MeshEffect::setGraphicDirty() {
    if (auto g = graphic()) g->setVerticesDirty();
}

void MeshEffect::onEnable() { setGraphicDirty(); }
void MeshEffect::onDisable() { setGraphicDirty(); }

}  // namespace engine
