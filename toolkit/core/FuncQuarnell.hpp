#pragma once
// One step of a jump distance that swings between two bounds, for a drag-to-aim jump.
namespace toolkit::Quarnell {

class FuncQuarnell {
public:
    // Rising: puloVariavel grows by incrementJump and, at maxJumpDistance or above, stops there
    // and turns to falling. Falling: the same downwards to minJumpDistance, then rising again.
    static void _AumentarReduzir(float maxJumpDistance, float minJumpDistance, float incrementJump, bool& incrementando,
                                 float& puloVariavel);
};

}  // namespace toolkit::Quarnell
