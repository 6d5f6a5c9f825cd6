#pragma once
// A component that runs one current state object. The current state is shared by every
// instance of the component and outlives them and their scene.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "toolkit/core/_BaseStateClass.hpp"

namespace toolkit {

class _StateMachineClass : public engine::Behaviour {
public:
    static const std::shared_ptr<_BaseStateClass>& currentState() { return current_; }

    // Destroys the old state, then makes newState (possibly none) current and prepares it.
    void ChangeState(std::shared_ptr<_BaseStateClass> newState);

    std::vector<engine::AudioClipRef> AudioTutorials;  // set on the scene; not read
    engine::Handle<engine::GameObject> SetaSair;        // hidden at start

    void start() override;
    void update() override;

private:
    // Left for the tutorial states this component was made for; none exists yet.
    void A1_ComecarGireCelular() {}

    inline static std::shared_ptr<_BaseStateClass> current_;
};

}  // namespace toolkit
