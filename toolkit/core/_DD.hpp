#pragma once
// Dropdown helpers: select and refresh, read the selected text, find an option by text, append
// options. The engine's dropdown shows rich text in its caption, so one kind serves both the
// plain and the rich-text forms; it refreshes its caption whenever its options change.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Dropdown;
}

namespace toolkit::Extensions {

class _DD {
public:
    // Valor -1 (the not-found place of _GetNumero) logs "O valor para refresh do DD está
    // inválido"; a missing dropdown or one without options logs "DropDown nulo ou sem valor";
    // both change nothing. Otherwise selects Valor (kept within the options) and refreshes.
    static void _Refresh(engine::Dropdown* DD_Here, int Valor = 0);
    // The selected option's text; "" (logged) when the dropdown has no option.
    static std::string _GetTexto(const engine::Dropdown& DD_Here);
    // The place of the first option whose text equals ValorProcurado exactly, or -1.
    static int _GetNumero(const engine::Dropdown& DD_Here, std::string_view ValorProcurado);
    // Selects the place _GetNumero gives; the dropdown keeps a value within its options.
    static void _SetDD(engine::Dropdown& DD, std::string_view ValorAtualizar);
    // Appends one option (the caption is refreshed after it in either case).
    static void _AddStr(engine::Dropdown& DD, const std::string& ValorAtualizar, bool Refresh = false);
    // With LimparAntes, removes every option first; then appends each text in order.
    static void _AddMultipleStr(engine::Dropdown& DD, const std::vector<std::string>& ValorAtualizar,
                                bool LimparAntes = true, bool Refresh = true);
};

}  // namespace toolkit::Extensions
