#include "game/frontend/Initialize_StartManager.hpp"

#include "engine/core/log.hpp"
#include "game/frontend/Sm_RecordFile.hpp"
#include "toolkit/core/_Canvas.hpp"
#include "toolkit/core/_Object.hpp"
#include "toolkit/core/_SafeLoadScene.hpp"
#include "toolkit/ui/Sp_Transition_Fade.hpp"

namespace game {

void Initialize_StartManager::start() {
    const auto reading = Sm_RecordFile::read();
    toolkit::_Object::_IfNotNullDo(reading.record, [this] { toolkit::_SafeLoadScene::LoadScene(MenuNameScene); });
    if (reading.state == Sm_RecordFile::State::Unusable) {
        engine::Log::error("Initialize_StartManager: the saved progress cannot be used; the file is kept as it is and "
                           "this session plays without saving",
                           objectName());
        if (RecordNotice) RecordNotice->setActive(true);
    }
    if (auto& canvas = toolkit::_Canvas::_(); canvas) {
        if (auto fade = canvas->_Get<toolkit::Sp_Transition_Fade>()) fade->_RunFade(true);
    } else {
        engine::Log::error("Initialize_StartManager: the scene has no canvas registry; no curtain is opened",
                           objectName());
    }
}

}  // namespace game
