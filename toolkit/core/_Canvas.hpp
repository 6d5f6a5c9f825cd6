#pragma once
// The per-scene registry of the behaviours on the canvas object and below it (inactive ones
// included), recorded by exact type with their identifiers when the registry registers.
//   toolkit::_Canvas::_()->_Get<Sp_Transition_Fade>();
//   toolkit::_Canvas::_()->_Get<Panel_ZoomMaster>("WinGame");
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_name.hpp"
#include "toolkit/core/I_UIidentifier.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace toolkit {

class _Canvas : public _ResetedInstance<_Canvas> {
public:
    // The first recorded T of exactly that type (as recorded, even if destroyed since), else
    // the first T or subclass below the canvas, else null with a logged message.
    template <std::derived_from<engine::Behaviour> T>
    engine::Handle<T> _Get() const {
        if (auto it = scriptDictionary.find(std::type_index(typeid(T))); it != scriptDictionary.end() && !it->second.empty())
            return as<T>(it->second.front());
        if (auto found = gameObject().getComponentInChildren<T>(true); found.isSet()) return found;
        logMissing(engine::typeName<T>());
        return {};
    }

    // The first recorded T whose recorded identifier equals `identifier` (no identifier
    // equals nullopt), else the first T below the canvas whose current Identifier equals it.
    template <std::derived_from<engine::Behaviour> T>
    engine::Handle<T> _Get(const std::optional<std::string>& identifier) const {
        if (auto it = scriptDictionary.find(std::type_index(typeid(T))); it != scriptDictionary.end()) {
            for (auto& r : it->second)
                if (r.identifier == identifier)
                    return as<T>(r);
            logNoIdentifierInList(engine::typeName<T>(), identifier);
        }
        for (auto& c : gameObject().getComponentsInChildren<T>(true)) {
            auto* id = dynamic_cast<const I_UIidentifier*>(c.get());
            if (id && identifier && id->Identifier() == *identifier) return c;
        }
        logNoIdentifierBelow(engine::typeName<T>(), identifier);
        return {};
    }

protected:
    void AwakeInstance() override { CacheScripts(); }

private:
    // Weak: the registry records itself, and a strong self-reference would keep it and all it
    // recorded alive after its scene. A destroyed behaviour is still returned while anything
    // else holds it.
    struct Record {
        std::weak_ptr<engine::Component> script;
        std::optional<std::string> identifier;
    };
    template <class T>
    static engine::Handle<T> as(const Record& r) {
        return engine::Handle<T>(std::static_pointer_cast<T>(r.script.lock()));
    }

    void CacheScripts();
    static void logMissing(const std::string& type);
    static void logNoIdentifierInList(const std::string& type, const std::optional<std::string>& identifier);
    static void logNoIdentifierBelow(const std::string& type, const std::optional<std::string>& identifier);

    std::unordered_map<std::type_index, std::vector<Record>> scriptDictionary;
};

}  // namespace toolkit
