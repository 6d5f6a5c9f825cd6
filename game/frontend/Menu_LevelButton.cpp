/*
 * Sets up one level button of the menu from the player's progress. _Init wires the click, lets
 * CheckValues copy the level's flags into the members and then dresses the button as passed,
 * current or locked. A click closes the curtain and stores the level number for the level scene.
 */
#include "game/frontend/Menu_LevelButton.hpp"

#include <cstdio>
#include <string>

#include "engine/core/log.hpp"
#include "engine/services/preferences.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/config/_GamePath.hpp"
#include "toolkit/core/_Canvas.hpp"
#include "toolkit/core/_Component.hpp"
#include "toolkit/core/_PPrefsExt.hpp"
#include "toolkit/ui/Sp_Transition_Fade.hpp"

namespace game {
namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

// Pads to at least two digits: 7 gives "07", 100 stays "100".
std::string twoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

}  // namespace

void Menu_LevelButton::_Init(const _PlayerSaveData::LevelMap& levelWordSearch, int levelhere) {
    // Both listeners hold the button weakly, since they are stored in events that belong to it or
    // its object.
    std::weak_ptr<Menu_LevelButton> me = self<Menu_LevelButton>().shared();
    // Added on each call, so _Init is meant to run once per button; a second run would store the
    // level twice per click.
    _OnClick.addListener(shared_from_this(), [me, levelhere] {
        auto p = me.lock();
        if (auto& canvas = toolkit::_Canvas::_(); canvas) {
            if (auto fade = canvas->_Get<toolkit::Sp_Transition_Fade>()) fade->_RunFade(false);
        } else {
            engine::Log::error("Menu_LevelButton: the scene has no canvas registry; no curtain closes",
                               p ? p->objectName() : std::string());
        }
        if (auto* prefs = toolkit::_PPrefsExt::_Store("Menu_LevelButton"))
            prefs->setInt(_GamePath::_WordSearchLevel(), levelhere);
    });
    // The interface button only forwards to _OnClick, so other listeners of that event run on the
    // same click.
    if (auto button = toolkit::_Component::_GetM<engine::Button>(*this))
        button->onClick.addListener(shared_from_this(), [me] {
            if (auto p = me.lock(); p && !p->destroyed()) p->_OnClick.invoke();
        });

    auto background = toolkit::_Component::_GetM<engine::Image>(*this);
    if (_TP_Level) _TP_Level->setText(twoDigits(levelhere));

    // Must come before the branches below, which read the members it fills.
    CheckValues(levelWordSearch, levelhere);

    if (Trophy) {
        if (TrophyIcon) {
            TrophyIcon->setColor(kWhite);
            TrophyIcon->setEnabled(true);
        }
        if (background) background->setColor(ColorPassed);
        if (Lock) Lock->setEnabled(false);
        // A passed level shows its clock even if none was earned; only an earned one is turned
        // white below.
        if (Clock) Clock->setEnabled(true);
    }
    if (bClock && Clock) Clock->setColor(kWhite);
    // For an existing entry this is the opposite of Trophy, so the passed and current colours do
    // not compete.
    if (IsActual) {
        if (background) background->setColor(ColorActual);
        if (Lock) Lock->setEnabled(false);
    }
    // Reached by a level without an entry, provided both flags were still false: it cannot be
    // clicked.
    if (!Trophy && !IsActual)
        if (auto button = toolkit::_Component::_GetM<engine::Button>(*this, false, true)) button->setEnabled(false);
}

// Without an entry for the level the three members keep their earlier values. The search stops at
// the first match, as keys are unique.
void Menu_LevelButton::CheckValues(const _PlayerSaveData::LevelMap& levelWordSearch, int levelhere) {
    for (const auto& [level, flags] : levelWordSearch) {
        if (level != levelhere) continue;
        Trophy = flags._LevelComplete;
        bClock = flags._HasClock;
        IsActual = !flags._LevelComplete;
        return;
    }
}

}  // namespace game
