#pragma once
// The cheat console's command decoder. A command is a word, optionally followed by one blank
// and a whole number; anything else that has two pieces stays whole, and more pieces give
// nothing. Decoding never throws.
#include <string>

namespace toolkit {

class Sc_Codes {
public:
    // The console's one built-in code.
    static constexpr const char* kPuloLeves = "PULO LEVES";

    // The decoded command, upper-cased. A recognised code is logged; no command changes
    // anything.
    static std::string _Run(const std::string& Codigo);
    // The command word of Codigo; a numeric argument goes into Value, which is otherwise left
    // as the caller set it. Pieces are split at every single blank, empty pieces included.
    static std::string DecodeCMD(const std::string& Codigo, int& Value);
};

}  // namespace toolkit
