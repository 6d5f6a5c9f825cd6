/*
 * Keeps the list of selected identifiers in step with what the buttons show. Buttons enter through
 * _RegisterButton, whose _Init call sends their preset back into _OnButtonSelected, the same rule
 * that clicks and _SelectByID use.
 */
#include "toolkit/ui/CP_SelectBox2_Controller.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "toolkit/core/_List.hpp"
#include "toolkit/ui/CP_SelectBox2_ButtonSelect.hpp"

namespace toolkit {

void CP_SelectBox2_Controller::start() {
    for (auto& b : gameObject().getComponentsInChildren<CP_SelectBox2_ButtonSelect>(false)) _RegisterButton(b);
}

void CP_SelectBox2_Controller::_RegisterButton(const engine::Handle<CP_SelectBox2_ButtonSelect>& button) {
    if (!button) return;
    // A second registration would run _Init again and raise the click events once more.
    if (std::find(Buttons.begin(), Buttons.end(), button) != Buttons.end()) return;
    // Added before _Init, which already applies the selection rule over Buttons. With _OnlyOne and
    // two presets A and B, A gives the list [A], then B switches A off and leaves [B].
    Buttons.push_back(button);
    button->_Init(self<CP_SelectBox2_Controller>(), true, true);
}

// In multiple mode with [A, B], switching B off leaves [A]; switching A off then returns early, so
// A stays lit and listed.
void CP_SelectBox2_Controller::_OnButtonSelected(CP_SelectBox2_ButtonSelect& selectedButton, bool isSelected) {
    if (isSelected) {
        if (_OnlyOne) {
            for (auto& b : Buttons)
                if (b) b->_SetSelect(false);
            selectedIdentifiers.clear();
        }
        _List::_AddIfDoesntContains(selectedIdentifiers, selectedButton._Identifier);
    } else {
        // The last selected item cannot be deselected.
        if (selectedIdentifiers.size() <= 1 && !selectedIdentifiers.empty() &&
            selectedIdentifiers.front() == selectedButton._Identifier)
            return;
        _List::_RemoveIfContains(selectedIdentifiers, selectedButton._Identifier);
    }
    // Runs after the loop above, which in single mode has switched this button off too.
    selectedButton._SetSelect(isSelected);
}

// Bypasses the rule that keeps the last selection, so the group can end up empty.
void CP_SelectBox2_Controller::DeselectAll() {
    for (auto& b : Buttons)
        if (b) b->_SetSelect(false);
    // Nothing is shown selected, so nothing is reported selected either.
    selectedIdentifiers.clear();
}

std::optional<std::string> CP_SelectBox2_Controller::_GetOnlyOneSelectedIdentifier() const {
    if (selectedIdentifiers.empty()) return std::nullopt;
    return selectedIdentifiers.front();
}

void CP_SelectBox2_Controller::_ClickEvent() { _OnClick.invoke(); }

void CP_SelectBox2_Controller::_SelectByID(const std::string& buttonID) {
    for (auto& b : Buttons)
        if (b && b->_Identifier == buttonID) {
            // In multiple mode this adds to the selection instead of replacing it.
            _OnButtonSelected(*b, true);
            return;
        }
}

}  // namespace toolkit
