#pragma once
// A per-scene table of parameterless events by name; the static operations work on the
// instance registered in the current scene (_EventM::_()). Without a live one they log an
// error and do nothing.
#include <map>
#include <string>

#include "engine/core/event.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace toolkit {

class _EventM : public _ResetedInstance<_EventM> {
public:
    using Listener = engine::Event<>::Fn;

    // Puts an event under NomeEvento when the table has none; listeners attach to names
    // registered this way.
    static void _RegisterEvent(const std::string& NomeEvento);
    // Adds a listener and returns its id for _RemoveAction; a name the table does not hold
    // is logged as an error and gives 0.
    static int _AddAction(const std::string& NomeEvento, Listener DelegateE);
    static void _RemoveAction(const std::string& NomeEvento, int listenerId);
    // Raises the event, its listeners in the order they were added.
    static void _CallEvent(const std::string& NomeEvento);

private:
    static std::map<std::string, engine::Event<>>* liveTable(const char* op);

    std::map<std::string, engine::Event<>> Dc_Eventos;
};

}  // namespace toolkit
