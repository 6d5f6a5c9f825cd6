#pragma once
// Quits the application when the button on its own object is clicked. The engine honours the
// request after the frame: the scene is torn down with its callbacks and the process exits 0.
#include "engine/core/behaviour.hpp"

namespace toolkit {

class Sc_FecharJogo : public engine::Behaviour {
public:
    void Fechar();

    void start() override;

private:
    int listener_ = 0;  // the click listener, once added
};

}  // namespace toolkit
