#include "game/frontend/Menu_LevelManager.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/services/preferences.hpp"
#include "engine/ui/button.hpp"
#include "game/config/_GamePath.hpp"
#include "game/frontend/Menu_CL_FraseDoDia.hpp"
#include "game/frontend/Menu_LevelButton.hpp"
#include "game/frontend/Sm_Save.hpp"
#include "game/wordsearch/WS_CL_LevelData.hpp"
#include "toolkit/core/_Canvas.hpp"
#include "toolkit/core/_GO.hpp"
#include "toolkit/core/_JSon.hpp"
#include "toolkit/core/_PPrefsExt.hpp"
#include "toolkit/core/_SafeLoadScene.hpp"
#include "toolkit/ui/Sp_Transition_Fade.hpp"

namespace game {
namespace {

engine::Handle<toolkit::Sp_Transition_Fade> curtain(const std::string& context) {
    // The result is null both without a registry, which is logged, and when the registry gives no
    // fade, which is not logged here, so callers test it.
    if (auto& canvas = toolkit::_Canvas::_(); canvas) return canvas->_Get<toolkit::Sp_Transition_Fade>();
    engine::Log::error("Menu_LevelManager: the scene has no canvas registry, so no fade curtain", context);
    return {};
}

}  // namespace

void Menu_LevelManager::Init() {
    if (auto fade = curtain(objectName())) {
        // The weak pointer keeps the listener from prolonging this object's life, and _Levelname
        // is read when the curtain has closed, not when the listener is added.
        std::weak_ptr<Menu_LevelManager> me = self<Menu_LevelManager>().shared();
        fade->_OnCompleteBackward.addListener(shared_from_this(), [me] {
            if (auto p = me.lock()) toolkit::_SafeLoadScene::LoadScene(p->_Levelname);
        });
    }
    InstantiateLevelsBTs(GetQtdLevels());
}

int32_t Menu_LevelManager::GetQtdLevels() {
    // Cleared first, so a missing language code or an unreadable file leaves 0 and
    // InstantiateLevelsBTs returns at once.
    Levels = 0;
    if (auto code = Menu_CL_FraseDoDia::_FileLanguageCode("Menu_LevelManager")) {
        const std::string file = WS_CL_LevelData::_LevelFileName(*code);
        if (auto records = toolkit::_JSon::_DeserializeArrayJson<Menu_CL_FraseDoDia>(file))
            Levels = static_cast<int32_t>(records->size());
        else
            engine::Log::error("Menu_LevelManager: the level file \"" + file +
                                   "\" is missing or is not a list; the menu shows no level",
                               objectName());
    }
    return Levels;
}

void Menu_LevelManager::InstantiateLevelsBTs(int Qtd) {
    if (Qtd < 1) return;
    if (!Pb_BTLevel) {
        engine::Log::error("Menu_LevelManager: Pb_BTLevel is not set; no level button is made", objectName());
        return;
    }
    std::weak_ptr<Menu_LevelManager> me = self<Menu_LevelManager>().shared();
    // One read for every button: a big record is decoded and copied once, not once per level.
    const auto record = Sm_Save::_ReadRecord("Menu_LevelManager");
    const _PlayerSaveData::LevelMap noLevels;
    const _PlayerSaveData::LevelMap& levels = record && record->_WordSearch ? *record->_WordSearch : noLevels;
    for (int n = 1; n <= Qtd; ++n) {
        auto copy = engine::instantiate(Pb_BTLevel, gameObjectHandle());
        if (!copy) continue;
        auto levelButton = toolkit::_GO::_GetM<Menu_LevelButton>(*copy);
        if (levelButton)
            levelButton->_OnClick.addListener(shared_from_this(), [me] {
                if (auto p = me.lock()) p->DesactiveAllButton();
            });
        if (auto button = toolkit::_GO::_GetM<engine::Button>(*copy)) AllButtons.push_back(button);
        if (!levelButton) continue;
        levelButton->_Init(levels, n);
    }
}

void Menu_LevelManager::DesactiveAllButton() {
    for (auto& button : AllButtons)
        if (button) button->setEnabled(false);
}

void Menu_LevelManager::_LoadActualScene() {
    const auto record = Sm_Save::_ReadRecord("Menu_LevelManager");
    if (!record) engine::Log::error("Menu_LevelManager: there is no player record; level 1 is chosen", objectName());
    // Past the last level there is nothing to play: the last one is played again. Without any
    // level, level 1 is the only one that could ever exist.
    const int32_t last = std::max<int32_t>(Levels, 1);
    const int32_t level = std::clamp<int32_t>((record ? record->_GetTrophies(last) : 0) + 1, 1, last);
    if (auto* prefs = toolkit::_PPrefsExt::_Store("Menu_LevelManager"))
        prefs->setInt(_GamePath::_WordSearchLevel(), level);
    if (auto fade = curtain(objectName())) fade->_RunFade(false);
}

}  // namespace game
