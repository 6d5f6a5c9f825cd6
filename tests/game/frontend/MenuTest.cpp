#include <gtest/gtest.h>

#include <cstdint>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FrontEndFixture.hpp"
#include "engine/core/template.hpp"
#include "engine/text/rich_text_parser.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/frontend/Menu_LevelButton.hpp"
#include "game/frontend/Menu_LevelManager.hpp"
#include "game/frontend/Menu_StartManager.hpp"
#include "game/frontend/Sm_Save.hpp"
#include "toolkit/core/_Canvas.hpp"
#include "toolkit/ui/Sp_Transition_Fade.hpp"

using engine::Color;
using engine::GameObject;
using engine::Handle;
using game::_PlayerSaveData;
using game::Menu_LevelButton;

namespace {

// The colours differ from one another, so a check can tell a part that the menu has coloured from
// one still as the template made it.
const Color kGrey{0.5f, 0.5f, 0.5f, 1};  // the template's background
const Color kDim{0.3f, 0.3f, 0.3f, 1};   // the template's marks
const Color kActual{0, 1, 0, 1};
const Color kPassed{0, 0, 1, 1};
const Color kWhite{1, 1, 1, 1};

// A record whose levels 1..trophies are won and the next one open.
_PlayerSaveData withTrophies(int trophies) {
    // withTrophies(2) gives levels 1 and 2 won and 3 open; withTrophies(0) is the fresh record,
    // with level 1 open.
    auto r = _PlayerSaveData::_Create("Ana", "F");
    for (int l = 1; l <= trophies; ++l) {
        r._AddTrophy(l);
        r._AddLevel(l + 1);
    }
    return r;
}

// The "Menu" scene: a canvas with its registry, a curtain that opens at start and closes in
// 0.5 s, the level
// manager over a level button template, the three header labels ("-" until written), Sm_Save
// and the start manager. The level scene is "Game_1".
class MenuTest : public fetest::FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        // Made once per test and captured by value in the scene builder, so each load of "Menu"
        // hands the same template to its new manager.
        auto tmpl = engine::makeTemplate(
            "BTLevel",
            [](GameObject& root) {
                root.addComponent<engine::Image>()->setColor(kGrey);
                root.addComponent<engine::Button>();
                auto b = root.addComponent<Menu_LevelButton>();
                b->ColorActual = kActual;
                b->ColorPassed = kPassed;
                b->Lock = GameObject::createUI("Lock", root.handle())->addComponent<engine::Image>();
                // Both marks start hidden and dim while Lock is left as created, which is the look
                // that expectLooks() asks of a locked level.
                for (auto* mark : {&b->TrophyIcon, &b->Clock}) {
                    *mark = GameObject::createUI("Mark", root.handle())->addComponent<engine::Image>();
                    (*mark)->setColor(kDim);
                    (*mark)->setEnabled(false);
                }
                b->_TP_Level = GameObject::createUI("Label", root.handle())->addComponent<engine::Text>();
            },
            true);
        engine.registerScene("Menu", [this, tmpl](engine::Scene&) {
            auto canvas = GameObject::createUI("Canvas");
            auto curtainGo = GameObject::createUI("Curtain", canvas);
            curtainGo->addComponent<engine::Image>()->setColor(Color::black());
            fade = curtainGo->addComponent<toolkit::Sp_Transition_Fade>();
            fade->Duration = 0.5f;
            levelsGo = GameObject::createUI("Levels", canvas);
            manager = levelsGo->addComponent<game::Menu_LevelManager>();
            manager->Pb_BTLevel = tmpl;
            manager->_Levelname = "Game_1";
            auto header = [&](const char* n) {
                auto t = GameObject::createUI(n, canvas)->addComponent<engine::Text>();
                // No count or name used in these tests gives "-", so an unwritten header can be
                // told from a written one.
                t->setText("-");
                return t;
            };
            trophies = header("Trophies");
            clocks = header("Clocks");
            playerName = header("Name");
            canvas->addComponent<toolkit::_Canvas>();
            auto systems = GameObject::create("Systems");
            systems->addComponent<game::Sm_Save>();
            auto start = systems->addComponent<game::Menu_StartManager>();
            start->TP_TrophiesNumber = trophies;
            start->TP_ClockiesNumber = clocks;
            start->_TPNameSettings = playerName;
        });
    }

    // Record and level file must be on disk before the load, because the menu is built from them
    // as the scene starts.
    void open(const _PlayerSaveData& record, int levels) {
        saveRecord(record);
        writeLevels(levels);
        open();
    }
    // Loads the menu and lets the curtain open.
    void open() {
        engine.loadSceneNow("Menu");
        // Ten frames, twice the length of the fade, so the curtain is out of the way before a test
        // presses anything.
        runSeconds(1);
    }
    void runSeconds(float s) { engine.runFrames(static_cast<int>(s * 10 + 0.5f)); }

    // Goes through the children in the scene, not the manager's own list. Child i stands for level
    // i + 1, which the tests use to index the result.
    std::vector<Handle<Menu_LevelButton>> levelButtons() const {
        std::vector<Handle<Menu_LevelButton>> out;
        for (auto& c : levelsGo->children()) out.push_back(c->getComponent<Menu_LevelButton>());
        return out;
    }
    static bool tappable(const Handle<Menu_LevelButton>& b) { return b->getComponent<engine::Button>()->enabled(); }

    // One letter per button: W won, w won with clock, C current, c current with clock, L locked.
    void expectLooks(const std::string& looks) {
        auto buttons = levelButtons();
        // A fatal failure leaves just this helper and the calling test goes on. The check also
        // keeps the loop from indexing past the buttons.
        ASSERT_EQ(buttons.size(), looks.size());
        for (std::size_t i = 0; i < looks.size(); ++i) {
            SCOPED_TRACE("button " + std::to_string(i + 1) + " " + looks[i]);
            const auto& b = buttons[i];
            const char k = looks[i];
            const bool won = k == 'W' || k == 'w', current = k == 'C' || k == 'c', clock = k == 'w' || k == 'c';
            EXPECT_EQ(b->getComponent<engine::Image>()->color(), won ? kPassed : current ? kActual : kGrey);
            EXPECT_EQ(b->Lock->enabled(), !won && !current);
            EXPECT_EQ(b->TrophyIcon->enabled(), won);
            EXPECT_EQ(b->TrophyIcon->color(), won ? kWhite : kDim);
            // Whether the clock icon shows depends on the trophy, and its colour on the clock
            // flag. So 'c', a clock without a trophy, expects a white icon that stays hidden.
            EXPECT_EQ(b->Clock->enabled(), won);
            EXPECT_EQ(b->Clock->color(), clock ? kWhite : kDim);
            EXPECT_EQ(tappable(b), won || current);
        }
    }

    // Rebound by the scene builder at each load, so after a second open() they refer to the new
    // menu.
    Handle<toolkit::Sp_Transition_Fade> fade;
    Handle<GameObject> levelsGo;
    Handle<game::Menu_LevelManager> manager;
    Handle<engine::Text> trophies, clocks, playerName;
};

TEST_F(MenuTest, ButtonsAndHeaderShowTheRecord) {
    struct Case {
        const char* name;
        std::function<_PlayerSaveData()> record;
        int levels;  // -1: no level file
        std::string looks;
        const char* trophies;
        const char* clocks;
    };
    const Case cases[] = {
        {"won with and without clock, current, locked",
         [] {
             auto r = _PlayerSaveData::_Create("Ana", "F");
             r._AddTrophy(1);
             r._AddClock(1);
             r._AddTrophy(2);
             r._AddLevel(3);
             return r;
         },
         5, "wWCLL", "02/5", "01/5"},
        {"fresh record", [] { return _PlayerSaveData::_Create("Ana", "F"); }, 12, "CLLLLLLLLLLL", "00/12", "00/12"},
        {"gap, clock without trophy, entry past the file",
         [] {
             auto r = _PlayerSaveData::_Create("Ana", "F");
             r._AddClock(3);
             r._AddTrophy(7);
             return r;
         },
         4, "CLcL", "00/4", "01/4"},  // level 7 lies past the file: not counted
        {"entries of levels no file holds",
         [] {
             auto r = _PlayerSaveData::_Create("Ana", "F");
             for (int32_t level : {-5, 0, 47, INT32_MAX, 2}) {
                 r._AddTrophy(level);
                 r._AddClock(level);
             }
             return r;
         },
         3, "CwL", "01/3", "01/3"},
        {"empty level file", [] { return withTrophies(2); }, 0, "", "00/0", "00/0"},
        {"no level file", [] { return withTrophies(0); }, -1, "", "00/0", "00/0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(assetsDir() / "Stages");
        saveRecord(c.record());
        if (c.levels >= 0) writeLevels(c.levels);
        open();
        expectLooks(c.looks);
        auto buttons = levelButtons();
        for (std::size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i]->_TP_Level->text(), (i < 9 ? "0" : "") + std::to_string(i + 1));
        EXPECT_EQ(trophies->text(), c.trophies);
        EXPECT_EQ(clocks->text(), c.clocks);
        EXPECT_EQ(playerName->text(), "Ana");
    }
}

TEST_F(MenuTest, ThreeDigitLevelsAndCountsAreWrittenWhole) {
    // Levels 1 to 100 are won and 101 is open, so index 99 is the last won button, 100 the current
    // one and 101 the first locked one.
    open(withTrophies(100), 150);
    auto buttons = levelButtons();
    ASSERT_EQ(buttons.size(), 150u);
    const std::pair<int, const char*> labels[] = {{1, "01"}, {9, "09"}, {10, "10"}, {100, "100"}, {150, "150"}};
    for (auto [n, text] : labels) EXPECT_EQ(buttons[static_cast<std::size_t>(n - 1)]->_TP_Level->text(), text);
    // The count is padded to at least two digits and the total isn't padded, as in "01/5" for
    // small numbers.
    EXPECT_EQ(trophies->text(), "100/150");
    EXPECT_EQ(clocks->text(), "00/150");
    EXPECT_TRUE(buttons[99]->_IsWon());
    EXPECT_TRUE(buttons[100]->_IsActual());
    EXPECT_FALSE(tappable(buttons[101]));
}

TEST_F(MenuTest, TheLevelsFollowTheLanguageWhenTheMenuIsShownAgain) {
    saveRecord(withTrophies(1));
    writeLevels(3, "PT");
    writeLevels(5, "EN");
    open();
    EXPECT_EQ(levelButtons().size(), 3u);
    EXPECT_EQ(trophies->text(), "01/3");

    ASSERT_TRUE(localization->setCurrentLanguage("English"));
    open();
    expectLooks("WCLLL");
    EXPECT_EQ(trophies->text(), "01/5");
    EXPECT_EQ(clocks->text(), "00/5");

    // A language whose level file is missing shows no level (logged).
    ASSERT_TRUE(localization->setCurrentLanguage("French"));
    open();
    EXPECT_TRUE(levelButtons().empty());
    EXPECT_EQ(trophies->text(), "00/0");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Stage_FR"));
}

TEST_F(MenuTest, TheNameShowsAsTypedInARichTextHeader) {
    // One closed pair of tags and one left open; both have to reach the player as plain
    // characters.
    const std::string typed = "<b>Zé</b> <size=9>";
    open(_PlayerSaveData::_Create(typed, "M"), 1);
    // Escaping matters where the label interprets tags, so the header's mode is a condition for
    // the comparison below.
    ASSERT_TRUE(playerName->richText());
    EXPECT_EQ(engine::stripRichText(playerName->text()), typed);
}

// The header is drawn from the record's name cut to the account form's length; the record
// itself keeps the name whole.
TEST_F(MenuTest, ANameLongerThanTheFormAllowsIsShownCutWithAnEllipsis) {
    const std::string twenty(20, 'a');
    struct Case {
        std::string name, shown;
    };
    const Case cases[] = {
        {twenty, twenty},
        {twenty + "b", twenty + "\u2026"},
        {std::string(1'000'000, 'a'), twenty + "\u2026"},
        {"José Conceição Gonçalves", "José Conceição Gonça\u2026"},  // characters, not bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        open(_PlayerSaveData::_Create(c.name, "M"), 1);
        EXPECT_EQ(engine::stripRichText(playerName->text()), c.shown);
        ASSERT_TRUE(loadRecord());
        EXPECT_EQ(loadRecord()->_Name, c.name);
    }
}

// The header, every button and play all read the record the scene decoded once; a save
// through the accessor makes the next read take the file again.
TEST_F(MenuTest, TheRecordIsDecodedOncePerSceneAndAgainAfterASave) {
    open(withTrophies(2), 8);
    ASSERT_TRUE(game::Sm_Save::_());
    EXPECT_EQ(game::Sm_Save::_()->_Decodes(), 1);
    EXPECT_EQ(trophies->text(), "02/8");
    expectLooks("WWCLLLLL");
    manager->_LoadActualScene();
    EXPECT_EQ(prefInt("WordSearchLevel"), 3);
    EXPECT_EQ(game::Sm_Save::_()->_Decodes(), 1);

    game::Sm_Save::_()->TestAddLevel();  // key 4 (three entries + 1), won
    manager->_LoadActualScene();
    EXPECT_EQ(game::Sm_Save::_()->_Decodes(), 2);
    EXPECT_EQ(prefInt("WordSearchLevel"), 4);
}

TEST_F(MenuTest, WithoutAReadableRecordTheMenuRequestsTheFirstSceneAndBuildsNothing) {
    for (bool corrupt : {false, true}) {
        SCOPED_TRACE(corrupt ? "corrupt" : "missing");
        std::filesystem::remove(recordPath());
        if (corrupt) writeRecordBytes("garbage");
        // The level file is present, so the empty button list must come from the lack of a record
        // and not from a lack of levels.
        writeLevels(3);
        open();
        EXPECT_EQ(engine.activeSceneName(), "Initialize");
        EXPECT_TRUE(manager->_AllButtons().empty());
        EXPECT_EQ(manager->Levels, 0);
        EXPECT_EQ(trophies->text(), "-");
        EXPECT_EQ(clocks->text(), "-");
        EXPECT_EQ(playerName->text(), "-");
        EXPECT_FALSE(std::filesystem::exists(recordPath()));
    }
    int aside = 0;
    // The comparison adds 0 or 1. The pass with the missing record must leave no file aside and
    // the corrupt one exactly one.
    for (auto& f : dataFiles()) aside += f.rfind("SaveChar.dat.corrupt-", 0) == 0;
    EXPECT_EQ(aside, 1);
}

TEST_F(MenuTest, ATapDisablesEveryButtonStoresTheLevelAndLoadsItOnceTheCurtainHasClosed) {
    for (int chosen : {3, 1}) {  // the current level, and a won one played again
        SCOPED_TRACE(chosen);
        // The first pass stores 3; deleting the key keeps that value from being taken for a result
        // of the second.
        prefs->deleteKey("WordSearchLevel");
        open(withTrophies(2), 5);
        auto buttons = levelButtons();
        buttons[static_cast<std::size_t>(chosen - 1)]->getComponent<engine::Button>()->press();
        for (auto& b : buttons) EXPECT_FALSE(tappable(b));
        EXPECT_EQ(prefInt("WordSearchLevel"), chosen);

        runSeconds(0.3f);
        // Level 2 is won and could be played before the tap, so a press that got through would
        // store 2.
        buttons[1]->getComponent<engine::Button>()->press();  // disabled: nothing happens
        EXPECT_EQ(prefInt("WordSearchLevel"), chosen);
        EXPECT_EQ(engine.activeSceneName(), "Menu");
        // 0.8 s after the tap, past the 0.5 s that the curtain needs to close.
        runSeconds(0.5f);
        EXPECT_EQ(engine.activeSceneName(), "Game_1");
    }
}

TEST_F(MenuTest, PlayStoresTrophiesPlusOneButNeverPastTheLastLevel) {
    struct Case {
        // The stored level is the smaller of trophies + 1 and the level count, but at least 1: 4
        // trophies of 10 levels give 5, 6 of 4 give 4, and 3 with an empty or absent file give 1.
        int trophies, levels, stored;  // levels -1: no level file
    };
    // Trophies may come from a language with more levels than this one, or from no file at all.
    for (auto c : {Case{4, 10, 5}, Case{0, 3, 1}, Case{4, 4, 4}, Case{6, 4, 4}, Case{3, 0, 1}, Case{3, -1, 1}}) {
        SCOPED_TRACE(std::to_string(c.trophies) + "/" + std::to_string(c.levels));
        std::filesystem::remove_all(assetsDir() / "Stages");
        saveRecord(withTrophies(c.trophies));
        if (c.levels >= 0) writeLevels(c.levels);
        open();
        manager->_LoadActualScene();
        EXPECT_EQ(prefInt("WordSearchLevel"), c.stored);
        // Without levels there is no first button to index.
        if (c.levels > 0) {
            EXPECT_TRUE(tappable(levelButtons()[0]));  // play leaves the buttons alone
        }
        runSeconds(1);
        EXPECT_EQ(engine.activeSceneName(), "Game_1");
    }
}

TEST_F(MenuTest, TestAddLevelAddsAWonLevelUnderTheNextFreeKey) {
    auto r = _PlayerSaveData::_Create("Ana", "F");
    r._AddTrophy(1);
    r._AddClock(1);
    r._AddLevel(2);
    open(r, 4);
    game::Sm_Save::_()->TestAddLevel();
    ASSERT_TRUE(loadRecord());
    EXPECT_EQ(gametest::levelsText(*loadRecord()), "1:tt,2:ff,3:tf");
    open();
    expectLooks("wCWL");

    // Keys not numbered 1..n: the next key is taken, nothing is written.
    auto gap = _PlayerSaveData::_Create("Ana", "F");
    gap._AddLevel(3);
    saveRecord(gap);
    open();  // the scene decodes the record once: a new one sees this file
    const auto before = gametest::readBytes(recordPath());
    game::Sm_Save::_()->TestAddLevel();
    EXPECT_EQ(gametest::readBytes(recordPath()), before);
}

}  // namespace
