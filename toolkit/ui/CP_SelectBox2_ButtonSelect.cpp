/*
 * Passes clicks to the group and shows the state the group decides on. _DoClick only requests a
 * state: the group's _OnButtonSelected calls back _SetSelect if it accepts, and both events follow
 * either way.
 */
#include "toolkit/ui/CP_SelectBox2_ButtonSelect.hpp"

#include "engine/ui/image.hpp"
#include "toolkit/ui/CP_SelectBox2_Controller.hpp"

namespace toolkit {

engine::Handle<CP_SelectBox2_Controller> CP_SelectBox2_ButtonSelect::controller() const {
    return engine::Handle<CP_SelectBox2_Controller>(_SelectBoxController.lock());
}

void CP_SelectBox2_ButtonSelect::_Init(const engine::Handle<CP_SelectBox2_Controller>& Controller, bool activeSonFX,
                                      bool activeColor) {
    ActiveSonFX = activeSonFX;
    ActiveColor = activeColor;
    MyImage = gameObject().getComponent<engine::Image>();
    _SelectBoxController = Controller.shared();
    // Replays the preset as if clicked, which also raises both events. The flags, image and group
    // must be set before this, since _DoClick and _SetSelect use them.
    _DoClick(_IsSelected);
}

void CP_SelectBox2_ButtonSelect::_DoClick(bool Active) {
    auto group = controller();
    if (!group) return;
    group->_OnButtonSelected(*this, Active);
    group->_OnClick.invoke();
    _SonClickEvent.invoke();
}

// Asks for the opposite state; when the group refuses, _IsSelected keeps its value and the next
// click asks the same again.
void CP_SelectBox2_ButtonSelect::onPointerClick(const engine::PointerEventData&) { _DoClick(!_IsSelected); }

void CP_SelectBox2_ButtonSelect::_SetSelect(bool Active) {
    _IsSelected = Active;
    if (ActiveSonFX && _MyFX) _MyFX->setActive(Active);
    if (ActiveColor && MyImage) MyImage->setColor(Active ? _ColorActive : _ColorDesactive);
}

}  // namespace toolkit
