#pragma once
// A placeholder component without settings or behaviour.
#include "engine/core/behaviour.hpp"

namespace toolkit {

class _AcelerateTest : public engine::Behaviour {};

}  // namespace toolkit
