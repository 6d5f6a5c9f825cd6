#pragma once
// The lookups of _GO starting from a component, plus child by index, position, deleting
// children and an action for each component of a type below it.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "toolkit/core/_GO.hpp"

namespace toolkit {

class _Component {
public:
    template <class T>
    static engine::Handle<T> _GetM(const engine::Component& Comp, bool AddComponent = false, bool DisableErroMSG = false) {
        return _GO::_GetM<T>(Comp.gameObject(), AddComponent, DisableErroMSG);
    }
    template <class T>
    static engine::Handle<T> _GetC(const engine::Component& Comp, bool AddComponent = false, bool DisableErroMSG = false) {
        return _GO::_GetC<T>(Comp.gameObject(), AddComponent, DisableErroMSG);
    }
    template <class T>
    static engine::Handle<T> _GetM_Chd(const engine::Component& Comp, bool disableErrorMessage = false) {
        return _GO::_GetM_Chd<T>(Comp.gameObject(), disableErrorMessage);
    }

    // The transform of child number Filho; "Este componente não possui filho" when there is
    // no child, and a logged error for a child number that does not exist.
    static engine::Handle<engine::Transform> _Chd(const engine::Component& Comp, int Filho = 0);

    // action(T) for each T on the component's object and below it, active objects only; the
    // list is taken before the first call.
    template <class T, class F>
    static void _ForEachChildDo(const engine::Component& component, F&& action) {
        for (auto& c : component.gameObject().getComponentsInChildren<T>(false)) action(c);
    }

    static engine::Vec3 _PositionTR(const engine::Component& Comp);
    static void _ApagarFilhos(const engine::Component& Comp);
};

}  // namespace toolkit
