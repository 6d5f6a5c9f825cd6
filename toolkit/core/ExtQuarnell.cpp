/*
 * Turns an aiming drag into a landing point. Only the drag's direction counts; its length is
 * divided out, and the jump distance comes from the caller.
 */
#include "toolkit/core/ExtQuarnell.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "toolkit/core/_Func.hpp"

namespace toolkit {

engine::Vec2 ExtQuarnell::_CalcularPosicao(engine::Vec2 /*self*/, engine::Vec2 startPoint, float puloVariavel,
                                           engine::Vec2 posicaoPlayer) {
    auto cam = _Func::CameraMain();
    // Testing exists() first lets a missing engine count as missing input, instead of asking for a
    // current one.
    const engine::Input* input =
        engine::Engine::exists() ? engine::Engine::current().findService<engine::Input>() : nullptr;
    if (!cam || !input) {
        engine::Log::error(!cam ? "ExtQuarnell._CalcularPosicao: there is no main camera"
                                : "ExtQuarnell._CalcularPosicao: there is no input system");
        return posicaoPlayer;
    }
    const engine::Vec2 pointer = input->mousePosition();
    const engine::Vec2 w = cam->screenToWorldPoint({pointer.x, pointer.y, 0}).xy();
    const engine::Vec2 d = w - startPoint;
    const float length = d.length();
    const engine::Vec2 u = length > 0.00001f ? d / length : engine::Vec2::zero();
    // Start (0, 0) and pointer (3, 4) give u = (0.6, 0.8); with distance 2, a player at (10, 10)
    // lands at (8.8, 8.4).
    return posicaoPlayer - u * puloVariavel;
}

}  // namespace toolkit
