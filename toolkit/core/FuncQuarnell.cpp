/*
 * Moves a value one step per call between two bounds; the caller keeps both value and direction
 * from call to call.
 */
#include "toolkit/core/FuncQuarnell.hpp"

namespace toolkit::Quarnell {

void FuncQuarnell::_AumentarReduzir(float maxJumpDistance, float minJumpDistance, float incrementJump,
                                    bool& incrementando, float& puloVariavel) {
    if (incrementando) {
        puloVariavel += incrementJump;
        // With maximum 5 and step 2, a rising 4 becomes 6, is cut to 5 and turns; the next call
        // gives 3.
        if (puloVariavel >= maxJumpDistance) {
            puloVariavel = maxJumpDistance;
            incrementando = false;
        }
    } else {
        puloVariavel -= incrementJump;
        if (puloVariavel <= minJumpDistance) {
            puloVariavel = minJumpDistance;
            incrementando = true;
        }
    }
}

}  // namespace toolkit::Quarnell
