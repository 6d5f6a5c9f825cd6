#pragma once
// Activation of a network node. Stored as a 32-bit value; a file may hold a value outside the
// four, which evaluation refuses with NotImplementedError.
#include <cstdint>

namespace toolkit {

enum class _eFuncaoAtivacao : int32_t { _ReLU = 0, _Tanh = 1, _Sigmoid = 2, _OutPut = 3 };

}  // namespace toolkit
