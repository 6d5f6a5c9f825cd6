#include "toolkit/debug/Sc_Codes.hpp"

#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/text_checks.hpp"
#include "toolkit/core/TextCase.hpp"

namespace toolkit {

std::string Sc_Codes::DecodeCMD(const std::string& Codigo, int& Value) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t blank; (blank = Codigo.find(' ', from)) != std::string::npos; from = blank + 1)
        pieces.push_back(Codigo.substr(from, blank - from));
    pieces.push_back(Codigo.substr(from));

    if (pieces.size() == 1) return pieces[0];
    if (pieces.size() == 2) {
        if (auto number = engine::parseInt(pieces[1])) {
            Value = *number;
            return pieces[0];
        }
        return Codigo;
    }
    return "";
}

std::string Sc_Codes::_Run(const std::string& Codigo) {
    int value = 0;
    std::string command = TextCase::upper(DecodeCMD(Codigo, value));
    if (command == kPuloLeves) engine::Log::info(std::string("Código reconhecido: ") + kPuloLeves);
    return command;
}

}  // namespace toolkit
