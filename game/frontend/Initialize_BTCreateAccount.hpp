#pragma once
// The account form's actions: create (the typed name, or a nickname when it is empty, and the
// gender chosen in the selection group "Gender") or skip (gender "O"). Either switches music and
// effects on, writes a fresh player record (never over a record file that is there but cannot
// be read) and closes the black curtain; once it has closed, DirectGameOrMenu is loaded.
// Scene builder: set BlackScreen and Name before the object wakes (Name may be the text
// component of the form's input field: the name is then read and written through the field);
// bind the create button to _CreateAccount and the skip button to _SkipCreateAccount. The
// canvas registry must hold the group "Gender" and an Initialize_RandomName.
#include <optional>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Text;
}
namespace toolkit {
class Sp_Transition_Fade;
}

namespace game {

class Initialize_BTCreateAccount : public engine::Behaviour {
public:
    // Scene values.
    std::string DirectGameOrMenu = "Game_1";
    engine::Handle<toolkit::Sp_Transition_Fade> BlackScreen;
    engine::Handle<engine::Text> Name;

    // Gender: the first selected identifier of the group "Gender", or none.
    void _CreateAccount();
    void _SkipCreateAccount();

    void start() override;

private:
    void _SetSaveAccount(const std::optional<std::string>& gender);

    bool listening_ = false;
};

}  // namespace game
