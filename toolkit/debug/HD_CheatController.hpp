#pragma once
// The cheat console: Return or keypad Enter opens its input line with the keyboard on it; the
// next press hands the typed line to Sc_Codes, empties it and closes the console. It changes
// nothing outside the running scene.
#include "engine/ui/input_field.hpp"
#include "toolkit/core/_Instance.hpp"

namespace toolkit {

class HD_CheatController : public _Instance<HD_CheatController> {
public:
    engine::Handle<engine::InputField> IP_Cheat;  // the console's line; its object is shown and hidden

    void update() override;

private:
    bool warned_ = false;  // the missing field was logged
};

}  // namespace toolkit
