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

float _IA_Utility::_Tanh(float value) { return static_cast<float>(std::tanh(static_cast<double>(value))); }

float _IA_Utility::_Sigmoid(float value) {
    const float negated = -value;
    return static_cast<float>(1.0 / (std::exp(static_cast<double>(negated)) + 1.0));
}

float _IA_Utility::_OutPut(float value) { return value > 0.0f ? 1.0f : 0.0f; }

}  // namespace toolkit
