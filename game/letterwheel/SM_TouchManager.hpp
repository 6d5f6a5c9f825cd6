#pragma once
// The letter wheel's input: every frame the first touch and then mouse button 0 each run
// press, drag and release on the tile under the pointer. A press hides the tile's image, a drag
// hides each further tile reached, the release shows every hidden image again; the letters
// stay as they are. Tiles without an image or a letter are skipped.
// Per-scene singleton; the scene needs a main camera, the input system and 2D physics.
#include <vector>

#include "engine/core/handle.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class SM_TouchManager : public toolkit::_ResetedInstance<SM_TouchManager> {
public:
    // The images hidden in this press, in the order they were hidden.
    const std::vector<engine::Handle<engine::Image>>& clicked() const { return Ls_Imag_Clicked; }

    void update() override;

private:
    void Press();
    void Drag();
    void Release();
    engine::Handle<engine::Image> imageUnderPointer() const;

    std::vector<engine::Handle<engine::Image>> Ls_Imag_Clicked;
};

}  // namespace game
