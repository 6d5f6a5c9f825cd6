#pragma once
// Starts the ads SDK at its start; nothing waits for the initialization to finish.
#include "engine/core/behaviour.hpp"

namespace toolkit {

class AdMob_Start : public engine::Behaviour {
public:
    void start() override;
};

}  // namespace toolkit
