#pragma once
// The fixed table from a localization language name to its two-letter code; the nickname
// generator appends the code to its word-list names.
//   auto code = toolkit::_MyI2DePara::_GetCurrentSigla();        // current language
//   auto de = toolkit::_MyI2DePara::_GetCurrentSigla("German");  // "DE"
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.hpp"

namespace toolkit {

class _MyI2DePara : public engine::Behaviour {
public:
    // The six pairs in table order; names are matched exactly.
    static const std::vector<std::pair<std::string, std::string>>& _DcDePara();

    // The code of Langugage, or of the current language when it is empty; a name outside the
    // table gives none and is logged.
    static std::optional<std::string> _GetCurrentSigla(const std::string& Langugage = "");
};

}  // namespace toolkit
