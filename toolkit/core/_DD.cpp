/*
 * Wraps a dropdown's value and option list: text is turned into a place and back, and a search
 * that finds nothing is passed on as -1.
 */
#include "toolkit/core/_DD.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/dropdown.hpp"

namespace toolkit::Extensions {

void _DD::_Refresh(engine::Dropdown* DD_Here, int Valor) {
    // The name is read before the null test below because both messages carry it, so a null
    // dropdown has to give an empty one.
    const std::string context = DD_Here ? DD_Here->objectName() : std::string();
    if (Valor == -1) {
        engine::Log::info("O valor para refresh do DD está inválido", context);
        return;
    }
    if (!DD_Here || DD_Here->options().empty()) {
        engine::Log::info("DropDown nulo ou sem valor", context);
        return;
    }
    DD_Here->setValue(Valor);
    DD_Here->refreshShownValue();
}

std::string _DD::_GetTexto(const engine::Dropdown& DD_Here) {
    const auto& options = DD_Here.options();
    const int value = DD_Here.value();
    if (value < 0 || value >= static_cast<int>(options.size())) {
        engine::Log::error("_DD._GetTexto: the dropdown has no selected option", DD_Here.objectName());
        return {};
    }
    return options[static_cast<size_t>(value)].text;
}

int _DD::_GetNumero(const engine::Dropdown& DD_Here, std::string_view ValorProcurado) {
    const auto& options = DD_Here.options();
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i].text == ValorProcurado) return static_cast<int>(i);
    return -1;
}

// A text that matches no option sends -1 to setValue, and the dropdown brings it into its own
// range; unlike _Refresh, nothing is logged.
void _DD::_SetDD(engine::Dropdown& DD, std::string_view ValorAtualizar) { DD.setValue(_GetNumero(DD, ValorAtualizar)); }

void _DD::_AddStr(engine::Dropdown& DD, const std::string& ValorAtualizar, bool Refresh) {
    DD.addOptions(std::vector<std::string>{ValorAtualizar});
    if (Refresh) DD.refreshShownValue();
}

void _DD::_AddMultipleStr(engine::Dropdown& DD, const std::vector<std::string>& ValorAtualizar, bool LimparAntes,
                          bool Refresh) {
    if (LimparAntes) DD.clearOptions();
    // Passing false leaves the explicit refresh to the single call after the loop.
    for (const auto& text : ValorAtualizar) _AddStr(DD, text, false);
    if (Refresh) DD.refreshShownValue();
}

}  // namespace toolkit::Extensions
