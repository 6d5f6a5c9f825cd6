#pragma once
// A placeholder: two points set on the scene that nothing reads.
#include "engine/core/behaviour.hpp"
#include "engine/core/transform.hpp"

namespace toolkit {

class DistanceMeasurement : public engine::Behaviour {
public:
    engine::Handle<engine::Transform> pointA;
    engine::Handle<engine::Transform> pointB;
};

}  // namespace toolkit
