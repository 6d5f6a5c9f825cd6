#include "engine/render/render_component.hpp"

namespace engine {
namespace {
const Material& defaultMaterial() {
    static const Material m;
    return m;
}
}  // namespace

Material& RenderComponent::material() {
    if (!ownsMaterial_) {
        shared_ = std::make_shared<Material>(shared_ ? *shared_ : defaultMaterial());
        ownsMaterial_ = true;
    }
    markSceneChanged();
    return *shared_;
}

const Material& RenderComponent::drawMaterial() const { return shared_ ? *shared_ : defaultMaterial(); }

DrawCommand RenderComponent::command() const {
    DrawCommand cmd;
    cmd.material = &drawMaterial();
    cmd.layer = layer_;
    cmd.order = order_;
    return cmd;
}

}  // namespace engine
