/*
 * Chooses the way out of the first scene: a saved record leads to the menu, otherwise the player
 * stays on the form.
 */
#include "game/frontend/Initialize_StartManager.hpp"

#include "engine/core/log.hpp"
#include "game/frontend/Sm_RecordFile.hpp"
#include "toolkit/core/_Canvas.hpp"
#include "toolkit/core/_Object.hpp"
#include "toolkit/core/_SafeLoadScene.hpp"
#include "toolkit/ui/Sp_Transition_Fade.hpp"

namespace game {

void Initialize_StartManager::start() {
    const auto record = Sm_RecordFile::_Load();
    toolkit::_Object::_IfNotNullDo(record, [this] { toolkit::_SafeLoadScene::LoadScene(MenuNameScene); });
    // Not an else branch of the record check: the curtain is also opened when the menu has been
    // requested.
    if (auto& canvas = toolkit::_Canvas::_(); canvas) {
        if (auto fade = canvas->_Get<toolkit::Sp_Transition_Fade>()) fade->_RunFade(true);
    } else {
        engine::Log::error("Initialize_StartManager: the scene has no canvas registry; no curtain is opened",
                           objectName());
    }
}

}  // namespace game
