#include "toolkit/ui/_Chart5Dots.hpp"

namespace toolkit {

_Chart5Dots _Chart5Dots::Init(int initValues, const std::vector<std::string>& Keys) {
    _Chart5Dots dots;
    for (const auto& key : Keys) dots._Attributes.emplace(key, initValues);
    return dots;
}

}  // namespace toolkit
