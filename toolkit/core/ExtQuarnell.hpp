#pragma once
// The landing point of a jump aimed by dragging: opposite the drag, at the jump's distance.
#include "engine/core/math.hpp"

namespace toolkit {

class ExtQuarnell {
public:
    // The pointer, turned into a world point by the main camera, gives the drag from startPoint;
    // the result is posicaoPlayer moved puloVariavel against the drag's direction. A drag shorter
    // than 0.00001 gives posicaoPlayer; so does a scene without a main camera or input (logged).
    // The receiver is not used.
    static engine::Vec2 _CalcularPosicao(engine::Vec2 self, engine::Vec2 startPoint, float puloVariavel,
                                         engine::Vec2 posicaoPlayer);
};

}  // namespace toolkit
