#pragma once
// Makes its graphic rebuild its mesh every frame, so that mesh effects (the gradients) follow
// values that change at run time. m_graphic is the graphic on the same object unless the scene
// sets another before the component wakes.
#include "engine/core/behaviour.hpp"

namespace engine {
class Graphic;
}

namespace toolkit {

class SetDirty : public engine::Behaviour {
public:
    // Scene value.
    engine::Handle<engine::Graphic> m_graphic;

    void awake() override;
    void update() override;

private:
    bool warned_ = false;
};

}  // namespace toolkit
