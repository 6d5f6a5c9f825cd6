#pragma once
// The letter wheel's word list: three words of the same four letters. Nothing reads it yet.
#include <string>
#include <vector>

#include "toolkit/core/_ResetedInstance.hpp"

namespace game {

class SM_WordManager : public toolkit::_ResetedInstance<SM_WordManager> {
public:
    std::vector<std::string> _Words{"ALMA", "MALA", "LAMA"};
};

}  // namespace game
