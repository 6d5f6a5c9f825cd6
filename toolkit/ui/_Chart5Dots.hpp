#pragma once
// A bag of named whole numbers from which a radar chart can take its five stats (keys
// "_Reflex", "_Memory", "_Attention", "_Precision", "_CognitiveFlexibility").
#include <map>
#include <string>
#include <vector>

namespace toolkit {

class _Chart5Dots {
public:
    std::map<std::string, int> _Attributes;

    // Every key of Keys with the value initValues.
    static _Chart5Dots Init(int initValues, const std::vector<std::string>& Keys);
};

}  // namespace toolkit
