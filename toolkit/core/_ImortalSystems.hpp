#pragma once
// Placed on a root object, keeps that object and all below it alive across scene changes,
// once, however many scenes carry a copy.
#include "toolkit/core/_InstancePersist.hpp"

namespace toolkit {

class _ImortalSystems : public _InstancePersist<_ImortalSystems> {};

}  // namespace toolkit
