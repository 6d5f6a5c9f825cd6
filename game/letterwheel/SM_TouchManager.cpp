#include "game/letterwheel/SM_TouchManager.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pointer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/letterwheel/SN_Letters.hpp"
#include "toolkit/core/_Raycast2D.hpp"

namespace game {

void SM_TouchManager::update() {
    const auto* input = engine::Engine::current().findService<engine::Input>();
    if (!input) return;
    // Both, as the word search reads them: a touch the engine also reports as the mouse runs
    // twice in a frame, which lists a tile twice at worst.
    engine::stepTouchThenMouse(*input, [this] { Press(); }, [this] { Drag(); }, [this] { Release(); });
}

engine::Handle<engine::Image> SM_TouchManager::imageUnderPointer() const {
    auto tile = toolkit::_Raycast2D::_AnyUIMousePos<SN_Letters>();
    // A tile without its image was logged at its start and has nothing to hide; one without a
    // letter still hides its image.
    if (!tile || !tile->_IM) return {};
    return tile->_IM;
}

void SM_TouchManager::Press() {
    if (auto img = imageUnderPointer()) {
        img->setEnabled(false);
        Ls_Imag_Clicked.push_back(img);
    }
}

void SM_TouchManager::Drag() {
    auto img = imageUnderPointer();
    if (!img) return;
    if (std::find(Ls_Imag_Clicked.begin(), Ls_Imag_Clicked.end(), img) != Ls_Imag_Clicked.end()) return;
    img->setEnabled(false);
    Ls_Imag_Clicked.push_back(img);
}

void SM_TouchManager::Release() {
    for (auto& img : Ls_Imag_Clicked)
        if (img) img->setEnabled(true);
    Ls_Imag_Clicked.clear();
}

}  // namespace game
