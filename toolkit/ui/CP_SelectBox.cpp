/*
 * Hooks a click action onto each entry's object and moves the highlight to the entry chosen. A
 * click arrives at onEntryClicked, which selects by object and then raises OnClickIMG; _SelectThis
 * finds the object by key and takes the same selection path without the event.
 */
#include "toolkit/ui/CP_SelectBox.hpp"

#include <memory>

#include "toolkit/core/_GO.hpp"
#include "toolkit/ui/CP_SelectBox_Target.hpp"

namespace toolkit {

void CP_SelectBox::start() {
    // Weak, because the action is stored on another object's component and must neither keep this
    // group alive nor call it once destroyed.
    std::weak_ptr<CP_SelectBox> me = self<CP_SelectBox>().shared();
    for (auto& entry : _ImgsSelecteds) {
        if (!entry._GOClicado) continue;  // an entry without its object cannot be clicked
        auto target = _GO::_GetM<CP_SelectBox_Target>(*entry._GOClicado, true);
        target->_MyAction = [me](const engine::Handle<engine::GameObject>& clicked) {
            if (auto p = me.lock(); p && !p->destroyed()) p->onEntryClicked(clicked);
        };
    }
    // Checked after the hooks are set, so clicks work even when the initial highlights are left as
    // the scene has them.
    if (!InitOnStart) return;
    if (ComecarSemSelecao)
        _DisableAllFX();
    else if (!_SelectedItem.empty())
        _SelectThis(_SelectedItem);
}

void CP_SelectBox::_DisableAllFX() {
    for (auto& entry : _ImgsSelecteds)
        if (entry._ChdEffect) entry._ChdEffect->setActive(false);
}

void CP_SelectBox::_SelectThis(const std::string& value) {
    // The first entry with the key wins; an unknown key changes nothing.
    for (auto& entry : _ImgsSelecteds)
        if (entry._KeyGOClicado == value) {
            _SelectThisImg(entry._GOClicado);
            return;
        }
}

void CP_SelectBox::_SelectThisImg(const engine::Handle<engine::GameObject>& objClicado) {
    if (!objClicado) return;
    _DisableAllFX();
    for (auto& entry : _ImgsSelecteds)
        if (entry._GOClicado == objClicado) {
            if (entry._ChdEffect) entry._ChdEffect->setActive(true);
            _SelectedItem = entry._KeyGOClicado;
            return;
        }
}

void CP_SelectBox::onEntryClicked(const engine::Handle<engine::GameObject>& clicked) {
    _SelectThisImg(clicked);
    // Raised last, so listeners already read the new key in _SelectedItem.
    OnClickIMG.invoke();
}

}  // namespace toolkit
