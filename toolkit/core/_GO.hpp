#pragma once
// Helpers on scene objects: component lookups that log a miss, children, names, destruction.
// Receivers are live objects; only _Null accepts a missing one.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_name.hpp"
#include "toolkit/core/_Func.hpp"

namespace toolkit {

class _GO {
public:
    // The T on GO, else a T added to it (AddComponent), else null with "Componente não
    // encontrado:" + T's full name (unless DisableErroMSG).
    template <class T>
    static engine::Handle<T> _GetM(engine::GameObject& GO, bool AddComponent = false, bool DisableErroMSG = false) {
        if (auto c = GO.getComponent<T>(); c.isSet()) return c;
        if (AddComponent) return GO.addComponent<T>();
        if (!DisableErroMSG) engine::Log::info("Componente não encontrado:" + engine::typeName<T>(), GO.name());
        return {};
    }

    // The T on GO, else a new T that is not attached (AddComponent), else null with
    // "Erro em GetComponent" (unless DisableErroMSG).
    template <class T>
    static engine::Handle<T> _GetC(engine::GameObject& GO, bool AddComponent = false, bool DisableErroMSG = false) {
        if (auto c = GO.getComponent<T>(); c.isSet()) return c;
        if (AddComponent) return engine::Handle<T>(std::make_shared<T>());
        if (!DisableErroMSG) engine::Log::info("Erro em GetComponent", GO.name());
        return {};
    }

    // The first T on GO or below it, active objects only; a miss logs at error level.
    template <class T>
    static engine::Handle<T> _GetM_Chd(const engine::GameObject& GO, bool disableErrorMessage = false) {
        auto c = GO.getComponentInChildren<T>(false);
        if (!c && !disableErrorMessage)
            engine::Log::error("Componente do tipo " + engine::typeName<T>() + " não encontrado no filho de " +
                               GO.name() + ".");
        return c ? c : engine::Handle<T>();
    }

    // The T on the object of child number Filho (plain null test); a child number that does
    // not exist is logged and gives null.
    template <class T>
    static engine::Handle<T> _ChdNull(const engine::GameObject& GO, int Filho) {
        auto child = _Chd(GO, Filho);
        engine::Handle<T> c;
        if (child.isSet()) c = child->template getComponent<T>();
        if (!c.isSet()) engine::Log::info("Erro no Get do filho, está nulo", GO.name());
        return c;
    }

    // `go` is not used: the search covers the active scene.
    template <class T>
    static std::vector<engine::Handle<T>> _GetAllCompInSceneOfType(const engine::GameObject& /*go*/,
                                                                   bool includeDisabled = false) {
        return _Func::_GetAllCompInSceneOfType<T>(includeDisabled);
    }

    // Direct child transforms in child order, inactive ones included.
    static std::vector<engine::Handle<engine::Transform>> _ChdAll(const engine::GameObject& GO);
    // A child number that does not exist is logged at error level and gives null.
    static engine::Handle<engine::GameObject> _Chd(const engine::GameObject& GO, int Filho);
    static engine::Handle<engine::GameObject> _Neto(const engine::GameObject& GO, int Filho, int Neto);

    // The engine's null test; logs "Objeto está nulo" when asked.
    static bool _Null(const engine::Handle<engine::GameObject>& GO, bool AvisarLog = false,
                      const engine::Handle<engine::GameObject>& GO_ParaSinalizar = {});

    // The name without its first bracketed part, trimmed ("Cell (3)" is "Cell").
    static std::string NameSC(const engine::GameObject& GO);
    static bool CompareNameSC(const engine::GameObject& GO, const std::string& Name2Compare);
    // Whether NameToCompare equals the name with every "(Clone)" removed.
    static bool NameSCCheck(const engine::GameObject& GO, const std::string& NameToCompare);
    // The name with every NameToCompare removed; an empty text is logged and changes nothing.
    static std::string NameRemove(const engine::GameObject& GO, const std::string& NameToCompare);

    // Destroys GO at the end of the frame, or `time` scaled seconds later when above 0.
    static void _DestroyMe(engine::GameObject& GO, float time = 0);

    // Text forms of the name helpers.
    static std::string removeAll(const std::string& text, const std::string& part);
    static std::string withoutFirstBrackets(const std::string& text);
};

}  // namespace toolkit
