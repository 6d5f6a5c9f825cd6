#pragma once
// Hands the rich-text label on its object to scene wiring when it starts (for example to fill
// it from code that has no reference to it).
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Text;
}

namespace toolkit {

class DoAct_TextMeshProUgui : public engine::Behaviour {
public:
    engine::Event<engine::Handle<engine::Text>> OnStart;

    void start() override;
};

}  // namespace toolkit
