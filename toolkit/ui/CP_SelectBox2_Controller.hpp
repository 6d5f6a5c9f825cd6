#pragma once
// A selection group: choice buttons (CP_SelectBox2_ButtonSelect) on its object and below it,
// each standing for a text identifier, with single (_OnlyOne) or multiple selection. The last
// selected button cannot be deselected by a click.
// Scene builder: add it to the group's object, set ID ("Gender" on the account form) and
// _OnlyOne, put the buttons (each with an Image) below it; at its start it registers the
// active ones. Wire _OnClick; invoke _SelectByID, DeselectAll and _ClickEvent from actions.
//   auto choice = toolkit::_Canvas::_()->_Get<toolkit::CP_SelectBox2_Controller>("Gender");
//   auto gender = choice->_GetOnlyOneSelectedIdentifier();
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "toolkit/core/I_UIidentifier.hpp"

namespace toolkit {

class CP_SelectBox2_ButtonSelect;

class CP_SelectBox2_Controller : public engine::Behaviour, public I_UIidentifier {
public:
    // Scene values.
    std::string ID;
    bool _OnlyOne = true;
    // Raised after each click handled by one of the group's buttons, and by _ClickEvent.
    engine::Event<> _OnClick;

    std::string Identifier() const override { return ID; }

    // Appends a button not yet registered and applies its preset.
    void _RegisterButton(const engine::Handle<CP_SelectBox2_ButtonSelect>& button);
    // The selection rule.
    void _OnButtonSelected(CP_SelectBox2_ButtonSelect& selectedButton, bool isSelected);
    // Shows every button off and forgets the selection.
    void DeselectAll();
    // The group's live list, in selection order.
    std::vector<std::string>& _GetSelectedIdentifiers() { return selectedIdentifiers; }
    // The first selected identifier, or none.
    std::optional<std::string> _GetOnlyOneSelectedIdentifier() const;
    void _ClickEvent();
    // Selects the first registered button with that identifier; raises no event.
    void _SelectByID(const std::string& buttonID);

    const std::vector<engine::Handle<CP_SelectBox2_ButtonSelect>>& buttons() const { return Buttons; }

    void start() override;

private:
    std::vector<engine::Handle<CP_SelectBox2_ButtonSelect>> Buttons;
    std::vector<std::string> selectedIdentifiers;
};

}  // namespace toolkit
