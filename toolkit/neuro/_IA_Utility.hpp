#pragma once
// The activation functions of the network nodes, in single precision (tanh and the sigmoid's
// exponential widen to double and round back, so results agree across machines).
#include "toolkit/neuro/_eFuncaoAtivacao.hpp"

namespace toolkit {

class _IA_Utility {
public:
    // Throws NotImplementedError for a value outside the four members.
    static float _ActivationFunction(float Valor, _eFuncaoAtivacao funcaoAtivacao);

    static float _ReLU(float value);
    static float _Tanh(float value);
    static float _Sigmoid(float value);
    static float _OutPut(float value);
};

}  // namespace toolkit
