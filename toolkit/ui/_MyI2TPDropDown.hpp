#pragma once
// The language dropdown: on every enabling it lists the localization package's languages,
// shows the current one and attaches its handler once; a pick makes the picked language
// current and raises OnChangeLanguage.
// Scene builder: add it beside an engine Dropdown, set ID; wire OnChangeLanguage.
#include <optional>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "toolkit/core/I_UIidentifier.hpp"

namespace engine {
class Dropdown;
}

namespace toolkit {

class _MyI2TPDropDown : public engine::Behaviour, public I_UIidentifier {
public:
    // Scene values.
    std::string ID;
    engine::Event<> OnChangeLanguage;  // raised after a pick has been applied

    std::string Identifier() const override { return ID; }

    // The selected option's text; none without a dropdown or with an index out of range.
    std::optional<std::string> _GetSelectedValue() const;

    // The dropdown's value-changed handler.
    void OnValueChanged(int index);

    void awake() override;
    void onEnable() override;

private:
    engine::Handle<engine::Dropdown> dropdown;
    int handlerId = 0;  // 0: not attached
};

}  // namespace toolkit
