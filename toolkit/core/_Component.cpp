/*
 * Steps from a component to its object or transform and hands the work to the object and transform
 * helpers.
 */
#include "toolkit/core/_Component.hpp"

#include "engine/core/log.hpp"
#include "toolkit/core/_TR.hpp"

namespace toolkit {

engine::Handle<engine::Transform> _Component::_Chd(const engine::Component& Comp, int Filho) {
    auto& go = Comp.gameObject();
    // A childless object gets its own info line and returns here, since _GO::_Chd would report the
    // same miss at error level.
    if (go.childCount() == 0) {
        engine::Log::info("Este componente não possui filho", go.name());
        return {};
    }
    auto c = _GO::_Chd(go, Filho);
    return c.isSet() ? c->transform().self<engine::Transform>() : engine::Handle<engine::Transform>();
}

engine::Vec3 _Component::_PositionTR(const engine::Component& Comp) { return Comp.transform().position(); }

void _Component::_ApagarFilhos(const engine::Component& Comp) {
    _TR::_ApagarFilhos(Comp.transform().self<engine::Transform>());
}

}  // namespace toolkit
