#pragma once
// One letter tile of the letter wheel: its image (hidden while touched in a press) and its
// letter, the first label at or below it. Each tile needs a collider for the pointer to find it.
#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class SN_Letters : public engine::Behaviour {
public:
    // Filled at the start; a missing one is logged.
    engine::Handle<engine::Image> _IM;
    engine::Handle<engine::Text> _TP;

    void start() override;
};

}  // namespace game
