#pragma once
// The level scene with everything the win sequence reaches: the level file of the current
// language in a temp assets folder, the term table, the managers (level, start, word list,
// board, saves, win, countdown reward, states, cheat, touch) and the ads facade with its two
// wrappers (no ads SDK: no ad ever loads, so every show reports it is not ready).
#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/services/localization.hpp"
#include "engine/services/resources.hpp"
#include "game/wordsearch/WS_Cell.hpp"
#include "game/wordsearch/WS_Cheat.hpp"
#include "game/wordsearch/WS_DownWords.hpp"
#include "game/wordsearch/WS_Ins_Maze.hpp"
#include "game/wordsearch/WS_LevelManager.hpp"
#include "game/wordsearch/WS_SaveManager.hpp"
#include "game/wordsearch/WS_Sn_FinishTime.hpp"
#include "game/wordsearch/WS_StartManager.hpp"
#include "game/wordsearch/WS_WinManager.hpp"
#include "game/wordsearch/Ws_GameState_Manager.hpp"
#include "game/wordsearch/_TouchController.hpp"
#include "tests/game/states/LevelSceneFixture.hpp"
#include "toolkit/ads/AdMob_Interticial.hpp"
#include "toolkit/ads/AdMob_Rewarded.hpp"
#include "toolkit/ads/AdMob_TestShowAd.hpp"
#include "toolkit/ui/Sc_FlexibleGridLayout.hpp"

namespace gametest {

inline const std::string kTerms = R"({"languages": [{"name": "Portuguese", "code": "pt"}],
  "terms": {"PT": {"Portuguese": "PT"}, "Nível Completo:": {"Portuguese": "Nível Completo: "}}})";

// Counts the record file's replacements (each save renames its temporary file over it). The
// temporary file's creation is watched too: the kernel merges identical events in a row.
class RecordWrites {
public:
    explicit RecordWrites(const fs::path& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
        if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CREATE);
    }
    ~RecordWrites() {
        if (fd_ >= 0) close(fd_);
    }
    RecordWrites(const RecordWrites&) = delete;
    RecordWrites& operator=(const RecordWrites&) = delete;

    int count() {
        alignas(inotify_event) char buf[4096];
        for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;) {
            for (char* p = buf; p < buf + n;) {
                auto* e = reinterpret_cast<inotify_event*>(p);
                if ((e->mask & IN_MOVED_TO) && e->len > 0 && std::string(e->name) == "SaveChar.dat") ++count_;
                p += sizeof(inotify_event) + e->len;
            }
        }
        return count_;
    }

private:
    int fd_;
    int count_ = 0;
};

class WinSceneFixture : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        fs::create_directories(temp.path() / "assets" / "Stages");
        resources = &engine.emplaceService<engine::Resources>(temp.path() / "assets");
        localization = &engine.emplaceService<engine::Localization>(resources, prefs);
        ASSERT_TRUE(localization->loadSourcesFromText(kTerms));
    }

    void writeLevels(const std::string& json) {
        std::ofstream(temp.path() / "assets" / "Stages" / "Stage_PT.json", std::ios::trunc) << json;
    }

    // The level scene for the stored level number on an X x Y board; `before` runs first.
    void buildLevel(int level, int boardX, int boardY, const std::function<void()>& before = {}) {
        prefs->setInt("WordSearchLevel", level);
        build(before, [=, this] {
            auto maze = engine::GameObject::createUI("Maze", canvas);
            auto grid = maze->addComponent<toolkit::Sc_FlexibleGridLayout>();
            grid->_FitType = toolkit::Sc_FlexibleGridLayout::FitType::FixedColumns;
            auto wordList = engine::GameObject::createUI("WordList", canvas);

            board = engine::GameObject::createUI("Board", canvas)->addComponent<game::WS_Ins_Maze>();
            board->_Pn_Maze = maze;
            board->_PB_Cell = engine::makeTemplate("Cell", [](engine::GameObject& root) {
                root.addComponent<game::WS_Cell>();
                engine::GameObject::createUI("Letter", root.handle())->addComponent<engine::Text>();
            }, true);

            auto go = engine::GameObject::create("Managers");
            levels = go->addComponent<game::WS_LevelManager>();
            levels->_X = boardX;
            levels->_Y = boardY;
            go->addComponent<game::WS_StartManager>();
            auto words = go->addComponent<game::WS_DownWords>();
            words->Pn_DownWord = wordList->transform().self<engine::Transform>();
            words->Pb_Word = engine::makeTemplate("Word", [](engine::GameObject& root) {
                root.addComponent<engine::Text>();
            }, true);
            go->addComponent<game::WS_SaveManager>();
            win = go->addComponent<game::WS_WinManager>();
            win->TP_EndGameText = endText;
            finish = go->addComponent<game::WS_Sn_FinishTime>();
            finish->IM_clock = clock;
            finish->Countdown = countdown;
            // Weak: the handler holds the countdown, which would keep it alive for ever.
            countdown->onCountdownEnd.addPersistentListener([w = std::weak_ptr(finish.shared())] {
                if (auto f = w.lock(); f && !f->destroyed()) f->_TimeFinished();
            });
            touch = go->addComponent<game::_TouchController>();
            states = go->addComponent<game::Ws_GameState_Manager>();
            states->Touch = touch;
            cheat = go->addComponent<game::WS_Cheat>();

            auto ads = engine::GameObject::create("Ads");
            ads->addComponent<toolkit::AdMob_Interticial>();
            ads->addComponent<toolkit::AdMob_Rewarded>();
            ads->addComponent<toolkit::AdMob_TestShowAd>();
        });
    }

    bool winPanelsOpen() const { return winPanels->activeInHierarchy() && winPanels->find("Card")->activeInHierarchy(); }
    int adsAsked() const { return countLines("<color=#000000>Mostrando interticial ad</color>"); }
    int adsReached() const { return countLines("Interstitial ad is not ready yet."); }

    engine::Resources* resources = nullptr;
    engine::Localization* localization = nullptr;
    engine::Handle<game::WS_Ins_Maze> board;
    engine::Handle<game::WS_LevelManager> levels;
    engine::Handle<game::WS_WinManager> win;
    engine::Handle<game::WS_Sn_FinishTime> finish;
    engine::Handle<game::_TouchController> touch;
    engine::Handle<game::Ws_GameState_Manager> states;
    engine::Handle<game::WS_Cheat> cheat;
};

}  // namespace gametest
