/*
 * Runs _MyAction before the event, so listeners find the selection already updated.
 */
#include "toolkit/ui/CP_SelectBox_Target.hpp"

namespace toolkit {

void CP_SelectBox_Target::onPointerClick(const engine::PointerEventData&) {
    if (_MyAction) _MyAction(gameObjectHandle());
    _PosClickEvent.invoke();
}

}  // namespace toolkit
