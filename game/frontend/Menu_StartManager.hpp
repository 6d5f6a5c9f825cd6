#pragma once
// The menu's start: without a player record it requests InitializeNameScene and builds nothing;
// otherwise the level manager builds the level buttons and the header shows the name (as typed,
// cut with "…" past the account form's length; the record keeps it whole) and "trophies/levels" and "clocks/levels", the counts with at least two digits ("07/12").
// Scene builder: one per "Menu" scene (with an Sm_Save); set the three labels; the canvas
// registry must hold the fade curtain and the Menu_LevelManager.
#include <optional>
#include <string>

#include "engine/core/handle.hpp"
#include "game/config/_PlayerSaveData.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace engine {
class Text;
}

namespace game {

class Menu_StartManager : public toolkit::_ResetedInstance<Menu_StartManager> {
public:
    // Scene values.
    engine::Handle<engine::Text> TP_TrophiesNumber;
    engine::Handle<engine::Text> TP_ClockiesNumber;
    engine::Handle<engine::Text> _TPNameSettings;
    std::string InitializeNameScene = "Initialize";

    // "count/levels", the count with at least two digits.
    static std::string _Counter(int32_t count, int32_t levels);

    void start() override;

private:
    std::optional<_PlayerSaveData> PlayerSave;
};

}  // namespace game
