#include "toolkit/core/_EventM.hpp"

#include "engine/core/log.hpp"

namespace toolkit {

void _EventM::_RegisterEvent(const std::string& NomeEvento) { _()->Dc_Eventos.try_emplace(NomeEvento); }

int _EventM::_AddAction(const std::string& NomeEvento, Listener DelegateE) {
    auto& table = _()->Dc_Eventos;
    auto it = table.find(NomeEvento);
    if (it == table.end()) {
        engine::Log::error("_EventM: no event named " + NomeEvento);
        return 0;
    }
    return it->second.addListener(std::move(DelegateE));
}

void _EventM::_RemoveAction(const std::string& NomeEvento, int listenerId) {
    auto& table = _()->Dc_Eventos;
    if (auto it = table.find(NomeEvento); it != table.end()) it->second.removeListener(listenerId);
}

void _EventM::_CallEvent(const std::string& NomeEvento) {
    auto& table = _()->Dc_Eventos;
    if (auto it = table.find(NomeEvento); it != table.end()) it->second.invoke();
}

}  // namespace toolkit
