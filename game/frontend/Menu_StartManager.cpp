#include "game/frontend/Menu_StartManager.hpp"

#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "game/frontend/Menu_LevelManager.hpp"
#include "game/frontend/Sm_NameLabel.hpp"
#include "game/frontend/Sm_Save.hpp"
#include "toolkit/core/_Canvas.hpp"
#include "toolkit/core/_Object.hpp"
#include "toolkit/core/_SafeLoadScene.hpp"

namespace game {

std::string Menu_StartManager::_Counter(int32_t count, int32_t levels) {
    char buf[32];
    // The padding never cuts digits: 7 of 12 gives "07/12" and 105 of 120 gives "105/120". Two
    // 32-bit numbers and the slash need at most 23 characters, so the buffer holds them.
    std::snprintf(buf, sizeof buf, "%02d/%d", static_cast<int>(count), static_cast<int>(levels));
    return buf;
}

void Menu_StartManager::start() {
    PlayerSave = Sm_Save::_ReadRecord("Menu_StartManager");
    toolkit::_Object::_IfNullDo(PlayerSave, [this] { toolkit::_SafeLoadScene::LoadScene(InitializeNameScene); });
    if (!PlayerSave) return;

    engine::Handle<Menu_LevelManager> levels;
    if (auto& canvas = toolkit::_Canvas::_(); canvas)
        levels = canvas->_Get<Menu_LevelManager>();
    else
        engine::Log::error("Menu_StartManager: the scene has no canvas registry; no level is shown", objectName());
    if (levels) levels->Init();
    const int32_t count = levels ? levels->Levels : 0;

    if (_TPNameSettings) Sm_NameLabel::_Write(*_TPNameSettings, Sm_NameLabel::_Cut(PlayerSave->_Name));
    if (TP_TrophiesNumber) TP_TrophiesNumber->setText(_Counter(PlayerSave->_GetTrophies(count), count));
    if (TP_ClockiesNumber) TP_ClockiesNumber->setText(_Counter(PlayerSave->_GetClocks(count), count));
}

}  // namespace game
