#include "game/wordsearch/WS_WinManager.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/routine.hpp"
#include "engine/services/localization.hpp"
#include "engine/services/preferences.hpp"
#include "game/config/_GamePath.hpp"
#include "game/wordsearch/WS_DownWords.hpp"
#include "game/wordsearch/WS_LevelManager.hpp"
#include "game/wordsearch/WS_SaveManager.hpp"
#include "game/wordsearch/WS_Sn_FinishTime.hpp"
#include "toolkit/ads/AdMob_TestShowAd.hpp"
#include "toolkit/core/_Canvas.hpp"
#include "toolkit/core/_PPrefsExt.hpp"
#include "toolkit/core/_String.hpp"
#include "toolkit/ui/Panel_ZoomMaster.hpp"

namespace game {
namespace {

using toolkit::Extensions::_String;

// Pads to two digits and lets longer numbers grow: 7 gives "07" and 123 gives "123". Sixteen
// characters hold any 32-bit value with its sign and terminator.
std::string twoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

std::string heading() {
    // A missing service and a missing translation both fall through to the term, so the end text
    // has a heading either way.
    auto* loc = engine::Engine::current().findService<engine::Localization>();
    if (loc)
        if (auto t = loc->translate(WS_WinManager::kHeadingTerm)) return *t;
    // The term itself reads well in the game's first language.
    engine::Log::info(std::string("WS_WinManager: sem tradução de \"") + WS_WinManager::kHeadingTerm + "\"");
    return WS_WinManager::kHeadingTerm;
}

// Opens the group once its start step (which hides its panels) has run.
engine::Routine OpenNextFrame(engine::Handle<toolkit::Panel_ZoomMaster> group) {
    // The group may be destroyed during the wait, so the handle is tested after the frame and not
    // before it.
    co_await engine::NextFrame{};
    if (group) group->_OpenAll();
}

}  // namespace

// Example: in "amora mora" with the words "amor" and "mora", "amor" takes bytes 0 to 3. "mora" is
// then found at 1, overlaps and is passed over, and is found again at 6. The result has "amor"
// coloured, "a " plain and "mora" coloured. With the list reversed, "mora" would take 1 and 6 and
// "amor" would get nothing, so list order decides who wins an overlap.
std::string WS_WinManager::_ColorWords(std::string_view Frase, const std::vector<std::optional<std::string>>& Palavras) {
    struct Hit {
        size_t at, size;
    };
    std::vector<Hit> hits;
    // One flag per byte of the passage. Positions and sizes are bytes throughout, so accented
    // letters of several bytes need no special care.
    std::vector<bool> taken(Frase.size(), false);
    for (const auto& word : Palavras) {
        // An empty word must be left out: it would be found at every position with size 0, and the
        // search would never move on.
        if (!word || word->empty()) continue;
        const std::string_view w(*word);
        for (size_t pos = Frase.find(w); pos != std::string_view::npos; pos = Frase.find(w, pos)) {
            const auto first = taken.begin() + static_cast<std::ptrdiff_t>(pos);
            const auto last = first + static_cast<std::ptrdiff_t>(w.size());
            if (std::find(first, last, true) != last) {
                ++pos;  // overlaps a word coloured before: look further on
                continue;
            }
            // Marking the whole range keeps the hits disjoint, which the building pass below
            // relies on.
            std::fill(first, last, true);
            hits.push_back({pos, w.size()});
            pos += w.size();
        }
    }
    // Hits arrive grouped by word, but the result is built from left to right. As no two hits
    // overlap, no two share a start and the order is unambiguous.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.at < b.at; });

    // The length the colour tags add around an empty text. The colour is constant, so it is
    // measured once and used to reserve the result in one go.
    static const size_t markup = _String::_Color("", kWordColor).size();
    std::string out;
    out.reserve(Frase.size() + hits.size() * markup);
    size_t done = 0;
    for (const Hit& h : hits) {
        out.append(Frase.substr(done, h.at - done));
        out.append(_String::_Color(Frase.substr(h.at, h.size), kWordColor));
        done = h.at + h.size;
    }
    // The rest after the last hit, or the whole passage when there was none. done is at most the
    // passage's size, so substr cannot throw.
    out.append(Frase.substr(done));
    return out;
}

// Three lines at sizes 150, 150 and 90. The number follows the heading with no space added: "Nível
// Completo:" and 7 give "Nível Completo:07". An empty reference still shows its brackets, "()".
std::string WS_WinManager::_EndText(std::string_view Heading, int Level, std::string_view ColoredPassage,
                                    std::string_view Referencia) {
    std::string head(Heading);
    head += twoDigits(Level);
    std::string reference = "(";
    reference.append(Referencia);
    reference += ")";
    return _String::_Size(_String::_Bold(head), 150) + "\r\n" + _String::_Size(_String::_Italic(ColoredPassage), 150) +
           "\r\n" + _String::_Size(_String::_Italic(_String::_Bold(reference)), 90);
}

// Needs a level manager, which _Ativar has checked before calling. Without the word list the
// passage comes back uncoloured, and an absent passage counts as empty.
std::string WS_WinManager::TextoComPalavrasColoridas() const {
    const auto& data = WS_LevelManager::_()->_LevelHere_Data;
    std::vector<std::optional<std::string>> words;
    if (auto down = WS_DownWords::_())
        words = down->_OriginalWords;
    else
        engine::Log::warning("WS_WinManager: sem WS_DownWords; nenhuma palavra colorida", gameObject().name());
    return _ColorWords(data.Frase.value_or(""), words);
}

void WS_WinManager::_Ativar() {
    auto level = WS_LevelManager::_();
    if (!level) {
        engine::Log::error("WS_WinManager: sem WS_LevelManager; a vitória não foi registrada", gameObject().name());
        return;
    }
    if (!level->_HasLevel()) {
        // The level file gave no record for this number: there is no level to award.
        engine::Log::error("WS_WinManager: o nível " + std::to_string(level->_LevelHereNumber) +
                               " não foi lido; a vitória não foi registrada",
                           gameObject().name());
        return;
    }
    const int L = level->_LevelHereNumber;

    // 1. The end text, before anything is saved.
    if (TP_EndGameText)
        TP_EndGameText->setText(
            _EndText(heading(), L, TextoComPalavrasColoridas(), level->_LevelHere_Data.Referencia.value_or("")));
    else
        engine::Log::warning("WS_WinManager: TP_EndGameText não definido", gameObject().name());

    // 2-3. The awards: one load-change-save, so a crash never keeps the trophy without the clock.
    if (auto save = WS_SaveManager::_()) {
        auto finish = WS_Sn_FinishTime::_();
        if (!finish) engine::Log::warning("WS_WinManager: sem WS_Sn_FinishTime; o relógio não foi dado", gameObject().name());
        save->_AddWin(L, finish && !finish->_IsTimeFinished);
    } else {
        engine::Log::error("WS_WinManager: sem WS_SaveManager; troféu e relógio não foram registrados",
                           gameObject().name());
    }

    // The level is over: a countdown left running behind the win card would reach its end and
    // blacken the clock that was just earned.
    if (auto finish = WS_Sn_FinishTime::_(); finish && finish->Countdown) finish->Countdown->stopCountdown();

    // 4. The win panels.
    OpenWinPanels();

    // 5. The advertisement.
    if (L >= 1 && engine::random().range(1, 10) <= 5) {
        if (auto ads = toolkit::AdMob_TestShowAd::_()) {
            try {
                ads->ShowAdInterticial();
            } catch (const std::exception& e) {
                engine::Log::error(std::string("WS_WinManager: o anúncio falhou: ") + e.what(), gameObject().name());
            }
        } else {
            engine::Log::warning("WS_WinManager: sem AdMob_TestShowAd", gameObject().name());
        }
        engine::Log::info(_String::_Color("Mostrando interticial ad", "000000"));
    }
}

void WS_WinManager::OpenWinPanels() {
    auto canvas = toolkit::_Canvas::_();
    if (!canvas) {
        engine::Log::error("WS_WinManager: sem _Canvas; o painel de vitória não abriu", gameObject().name());
        return;
    }
    auto group = canvas->_Get<toolkit::Panel_ZoomMaster>(std::string(kWinPanelsId));
    if (!group) return;  // the registry logged the miss
    // A win during the level's own start can come before the group's start, which would hide
    // what opens now: open it at the next frame instead, when every start of the load has run.
    if (group->panels().empty()) {
        // An empty panel list is taken as the sign that the group has not started. If the routine
        // cannot be started, control falls through and the group opens at once.
        if (startRoutine(OpenNextFrame(group)).isSet()) return;
    }
    group->_OpenAll();
}

void WS_WinManager::_NextLevel() {
    auto level = WS_LevelManager::_();
    if (!level) {
        engine::Log::error("WS_WinManager: sem WS_LevelManager; o próximo nível não foi guardado", gameObject().name());
        return;
    }
    // Without a preferences store nothing is written. After level 7 the stored value is 8.
    if (auto* prefs = toolkit::_PPrefsExt::_Store("WS_WinManager._NextLevel"))
        prefs->setInt(_GamePath::_WordSearchLevel(), level->_LevelHereNumber + 1);
}

}  // namespace game
