#include "game/frontend/Initialize_BTCreateAccount.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "game/config/_PlayerSaveData.hpp"
#include "game/frontend/Initialize_RandomName.hpp"
#include "game/frontend/Sm_NameLabel.hpp"
#include "game/frontend/Sm_RecordFile.hpp"
#include "toolkit/core/Cf_AudioManager.hpp"
#include "toolkit/core/_Canvas.hpp"
#include "toolkit/core/_SafeLoadScene.hpp"
#include "toolkit/ui/CP_SelectBox2_Controller.hpp"
#include "toolkit/ui/Sp_Transition_Fade.hpp"

namespace game {

void Initialize_BTCreateAccount::start() {
    if (!BlackScreen) {
        engine::Log::error("Initialize_BTCreateAccount: BlackScreen is not set; the next scene loads at once",
                           objectName());
        return;
    }
    // Held weakly, so the listener does not keep this object alive; if it is gone when the curtain
    // has closed, no scene is loaded.
    std::weak_ptr<Initialize_BTCreateAccount> me = self<Initialize_BTCreateAccount>().shared();
    BlackScreen->_OnCompleteBackward.addListener(shared_from_this(), [me] {
        if (auto p = me.lock()) toolkit::_SafeLoadScene::LoadScene(p->DirectGameOrMenu);
    });
    // Set only once the listener is in place: a curtain closed without it would leave the player
    // on a black screen.
    listening_ = true;
}

// A missing registry or group does not stop the creation; the record is then saved without a
// gender.
void Initialize_BTCreateAccount::_CreateAccount() {
    std::optional<std::string> gender;
    if (auto& canvas = toolkit::_Canvas::_(); canvas) {
        if (auto group = canvas->_Get<toolkit::CP_SelectBox2_Controller>(std::optional<std::string>("Gender")))
            gender = group->_GetOnlyOneSelectedIdentifier();
    } else {
        engine::Log::error("Initialize_BTCreateAccount: the scene has no canvas registry; no gender is read",
                           objectName());
    }
    _SetSaveAccount(gender);
}

void Initialize_BTCreateAccount::_SkipCreateAccount() { _SetSaveAccount("O"); }

void Initialize_BTCreateAccount::_SetSaveAccount(const std::optional<std::string>& gender) {
    toolkit::Cf_AudioManager::_SetMusicBool(true);
    toolkit::Cf_AudioManager::_SetSFXBool(true);

    std::string name = Name ? Sm_NameLabel::_Read(*Name) : std::string();
    if (name.empty()) {
        engine::Handle<Initialize_RandomName> generator;
        if (auto& canvas = toolkit::_Canvas::_(); canvas) generator = canvas->_Get<Initialize_RandomName>();
        // Without the scene's generator a stand-alone one still draws from the lists.
        name = generator ? generator->_GenerateName(0) : Initialize_RandomName::_Draw(0);
    }
    if (Name)
        Sm_NameLabel::_Write(*Name, name);
    else
        engine::Log::error("Initialize_BTCreateAccount: Name is not set", objectName());

    // A record that is there but cannot be read may be whole: a fresh one never replaces it.
    if (Sm_RecordFile::read().state == Sm_RecordFile::State::Unusable)
        engine::Log::error("Initialize_BTCreateAccount: the saved progress cannot be used; it is kept and no new record "
                           "is written over it",
                           objectName());
    else if (!Sm_RecordFile::_Save(_PlayerSaveData::_Create(name, gender)))
        engine::Log::error("Initialize_BTCreateAccount: the player record was not written; the game goes on",
                           objectName());

    if (BlackScreen && listening_) {
        BlackScreen->_RunFade(false);
        return;
    }
    toolkit::_SafeLoadScene::LoadScene(DirectGameOrMenu);
}

}  // namespace game
