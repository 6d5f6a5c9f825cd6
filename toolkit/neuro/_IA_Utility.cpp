#include "toolkit/neuro/_IA_Utility.hpp"

#include <cmath>
#include <string>

#include "toolkit/neuro/NotImplementedError.hpp"

namespace toolkit {

float _IA_Utility::_ActivationFunction(float Valor, _eFuncaoAtivacao funcaoAtivacao) {
    switch (funcaoAtivacao) {
        case _eFuncaoAtivacao::_ReLU: return _ReLU(Valor);
        case _eFuncaoAtivacao::_Tanh: return _Tanh(Valor);
        case _eFuncaoAtivacao::_Sigmoid: return _Sigmoid(Valor);
        case _eFuncaoAtivacao::_OutPut: return _OutPut(Valor);
    }
    throw NotImplementedError("activation function " + std::to_string(static_cast<int32_t>(funcaoAtivacao)) +
                              " is not implemented");
}

float _IA_Utility::_ReLU(float value) { return value > 0.0f ? value : 0.0f; }

// From |value| 10 up the double tangent rounds to exactly +-1 in single precision; most sums of
// a network with weights in the hundreds land there, so the library call is skipped.
float _IA_Utility::_Tanh(float value) {
    if (value >= 10.0f) return 1.0f;
    if (value <= -10.0f) return -1.0f;
    return static_cast<float>(std::tanh(static_cast<double>(value)));
}

// From 18 up the quotient rounds to exactly 1 in single precision.
float _IA_Utility::_Sigmoid(float value) {
    if (value >= 18.0f) return 1.0f;
    const float negated = -value;
    return static_cast<float>(1.0 / (std::exp(static_cast<double>(negated)) + 1.0));
}

float _IA_Utility::_OutPut(float value) { return value > 0.0f ? 1.0f : 0.0f; }

}  // namespace toolkit
