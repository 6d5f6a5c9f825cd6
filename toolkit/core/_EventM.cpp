#include "toolkit/core/_EventM.hpp"

#include "engine/core/log.hpp"

namespace toolkit {

// The live table of the current scene; none (logged) when no registry has woken in it, so a
// scene without one gets a log line instead of an exception at its caller.
std::map<std::string, engine::Event<>>* _EventM::liveTable(const char* op) {
    const auto& registry = _();
    if (!registry) {
        engine::Log::error(std::string("_EventM.") + op + ": there is no _EventM in this scene");
        return nullptr;
    }
    return &registry->Dc_Eventos;
}

void _EventM::_RegisterEvent(const std::string& NomeEvento) {
    if (auto* t = liveTable("_RegisterEvent")) t->try_emplace(NomeEvento);
}

int _EventM::_AddAction(const std::string& NomeEvento, Listener DelegateE) {
    auto* t = liveTable("_AddAction");
    if (!t) return 0;
    auto it = t->find(NomeEvento);
    if (it == t->end()) {
        engine::Log::error("_EventM: no event named " + NomeEvento);
        return 0;
    }
    return it->second.addListener(std::move(DelegateE));
}

void _EventM::_RemoveAction(const std::string& NomeEvento, int listenerId) {
    auto* t = liveTable("_RemoveAction");
    if (!t) return;
    if (auto it = t->find(NomeEvento); it != t->end()) it->second.removeListener(listenerId);
}

void _EventM::_CallEvent(const std::string& NomeEvento) {
    auto* t = liveTable("_CallEvent");
    if (!t) return;
    if (auto it = t->find(NomeEvento); it != t->end()) it->second.invoke();
}

}  // namespace toolkit
