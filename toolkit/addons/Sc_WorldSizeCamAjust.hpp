#pragma once
// Gives the main camera a fixed view box at its start: 2 x OrthoSize x Aspect wide and
// 2 x OrthoSize high, stretched over the whole screen whatever its proportions.
#include "engine/core/behaviour.hpp"

namespace toolkit {

class Sc_WorldSizeCamAjust : public engine::Behaviour {
public:
    float OrthoSize = 5;   // half the height of the view box
    float Aspect = 1.75f;  // width over height of the view box

    void start() override;
};

}  // namespace toolkit
