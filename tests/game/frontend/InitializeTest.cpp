#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "FrontEndFixture.hpp"
#include "engine/core/random.hpp"
#include "engine/text/rich_text_parser.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/text.hpp"
#include "game/frontend/Initialize_BTCreateAccount.hpp"
#include "game/frontend/Initialize_RandomName.hpp"
#include "game/frontend/Initialize_StartManager.hpp"
#include "toolkit/nrbf/NrbfGraph.hpp"
#include "toolkit/nrbf/NrbfTypeNames.hpp"
#include "toolkit/nrbf/NrbfWriter.hpp"
#include "toolkit/core/_Canvas.hpp"
#include "toolkit/ui/CP_SelectBox2_ButtonSelect.hpp"
#include "toolkit/ui/CP_SelectBox2_Controller.hpp"
#include "toolkit/ui/Sp_Transition_Fade.hpp"

using engine::GameObject;
using engine::Handle;
using game::Initialize_BTCreateAccount;
using game::Initialize_RandomName;

namespace {

// Lines end in CR LF, with an empty line (no entry) and a line of blanks (an entry).
const std::vector<std::string> kNouns{"Cordeiro", "Leão de Judá", "  ", "Pastor"};
// The sizes matter as well as the text: the empty-name test replays one draw from each list, over
// 3 adjectives and 4 nouns.
const std::vector<std::string> kAdjectives{"Fiel", "Manso", "Bravo"};

// A well-formed stream of the platform's serializer whose root is some other class.
std::string foreignStream() {
    toolkit::NrbfGraph g;
    // These bytes parse without error, so checking the format isn't enough to reject them; the
    // class of the root has to be compared too.
    const uint32_t layout =
        g.addClass({"_OptionsSaveData", std::string(toolkit::NrbfTypeNames::kGameLibrary),
                    {{toolkit::NrbfTypeNames::backingField("_Name"), toolkit::NrbfMemberType::string()}}});
    g.setRoot(g.addObject(layout, {g.string("Ana")}));
    auto bytes = toolkit::NrbfWriter::write(g);
    // EXPECT instead of ASSERT, because a fatal assertion returns without a value and can't be
    // used in a function that returns a string. A failed write is reported and gives an empty
    // string.
    EXPECT_TRUE(bytes.ok());
    return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : std::string();
}

// The extra line break follows the second entry, so kNouns becomes five lines for four entries:
// "Cordeiro", "Leão de Judá", the empty line, the blanks, "Pastor". A list with fewer than two
// entries gets no empty line.
std::string crlfLines(const std::vector<std::string>& entries) {
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) text += entries[i] + (i == 1 ? "\r\n\r\n" : "\r\n");
    return text;
}

// The "Initialize" scene: a canvas with its registry, a black curtain that opens and closes in
// 0.5 s (the form's BlackScreen too), the group "Gender" over "M" and "F", the nickname
// generator, the form with an input field whose label is Name, and the start manager.
class InitializeTest : public fetest::FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        // Lists are written for the PT code alone; the tests in other languages rely on that to
        // reach the fallback.
        writeAsset("AutomaticNicks/PronomesPT.txt", crlfLines(kNouns));
        writeAsset("AutomaticNicks/AdjetivosPT.txt", crlfLines(kAdjectives));
        engine.registerScene("Initialize", [this](engine::Scene&) {
            // The builder runs again at each load. Without the clear, the new buttons would go
            // behind those of the previous scene and choose(0) would press an old one.
            choices.clear();
            auto canvas = GameObject::createUI("Canvas");
            auto curtainGo = GameObject::createUI("Curtain", canvas);
            curtain = curtainGo->addComponent<engine::Image>();
            curtain->setColor(engine::Color::black());
            fade = curtainGo->addComponent<toolkit::Sp_Transition_Fade>();
            fade->InitOnStart = false;
            fade->Duration = 0.5f;
            auto genderGo = GameObject::createUI("Gender", canvas);
            gender = genderGo->addComponent<toolkit::CP_SelectBox2_Controller>();
            gender->ID = "Gender";
            // The order fixes the indices that choose() takes: 0 is "M", 1 is "F".
            for (const char* id : {"M", "F"}) {
                auto b = GameObject::createUI(id, genderGo);
                b->addComponent<engine::Image>();
                auto select = b->addComponent<toolkit::CP_SelectBox2_ButtonSelect>();
                select->_Identifier = id;
                select->_MyFX = GameObject::createUI("FX", b);
                choices.push_back(select);
            }
            GameObject::createUI("Nick", canvas)->addComponent<Initialize_RandomName>();
            auto formGo = GameObject::createUI("Form", canvas);
            auto fieldGo = GameObject::createUI("NameField", formGo);
            field = fieldGo->addComponent<engine::InputField>();
            name = GameObject::createUI("Text", fieldGo)->addComponent<engine::Text>();
            // The input field and the form refer to this same label, which is why a generated
            // nickname is checked in both field->text() and name->text().
            field->setTextComponent(name);
            form = formGo->addComponent<Initialize_BTCreateAccount>();
            form->BlackScreen = fade;
            form->Name = name;
            canvas->addComponent<toolkit::_Canvas>();
            GameObject::create("Start")->addComponent<game::Initialize_StartManager>();
        });
    }

    // One frame after the load has to be enough to decide between form and menu: tests read the
    // active scene right after this call.
    void launch() {
        engine.loadSceneNow("Initialize");
        engine.frame();
    }
    // Ten frames make a second. The half added before the cast rounds to the nearest frame, so 0.3
    // gives 3 and 0.6 gives 6 even if the product falls just short.
    void runSeconds(float s) { engine.runFrames(static_cast<int>(s * 10 + 0.5f)); }
    // The index must be 0 or 1 and a launch must have come first; -1 would become a huge unsigned
    // value and read outside the vector.
    void choose(int i) { choices[static_cast<std::size_t>(i)]->onPointerClick(engine::PointerEventData{}); }
    std::string scene() { return engine.activeSceneName(); }

    // The scene builder sets these, so they are of use after launch() and refer to the new objects
    // after each load.
    Handle<engine::Image> curtain;
    Handle<toolkit::Sp_Transition_Fade> fade;
    Handle<toolkit::CP_SelectBox2_Controller> gender;
    std::vector<Handle<toolkit::CP_SelectBox2_ButtonSelect>> choices;
    Handle<engine::InputField> field;
    Handle<engine::Text> name;
    Handle<Initialize_BTCreateAccount> form;
};

TEST_F(InitializeTest, FirstLaunchShowsTheFormBehindTheOpeningCurtain) {
    launch();
    // 20 frames, four times the length of the fade, so the alpha must have settled at 0.
    runSeconds(2);
    EXPECT_EQ(scene(), "Initialize");
    EXPECT_FLOAT_EQ(curtain->color().a, 0);
    EXPECT_FALSE(loadRecord());
}

TEST_F(InitializeTest, ARecordSendsThePlayerToTheMenuAndStaysUnchanged) {
    auto record = game::_PlayerSaveData::_Create("Ana", "F");
    // The trophy makes this record differ from a freshly created one, so replacing it with a new
    // record would change the bytes compared below.
    record._AddTrophy(1);
    saveRecord(record);
    const auto before = gametest::readBytes(recordPath());
    launch();
    EXPECT_EQ(scene(), "Menu");
    EXPECT_EQ(gametest::readBytes(recordPath()), before);
}

TEST_F(InitializeTest, CreateStoresTheTypedNameAndGenderSwitchesSoundOnAndLoadsTheLevelOnceClosed) {
    // Both start at 0, so the 1 read further down shows that they were written since.
    prefs->setInt("MusicVolume", 0);
    prefs->setInt("SFXVolume", 0);
    launch();
    runSeconds(1);  // the curtain is open
    field->setText("Ana");
    choose(1);
    form->_CreateAccount();

    auto record = loadRecord();
    ASSERT_TRUE(record);
    // The two letters after a level number are its trophy and clock flags: "1:ff" is level 1 with
    // neither.
    EXPECT_EQ(gametest::toText(*record), "name=Ana\ngender=F\nlevels=1:ff\n");
    EXPECT_EQ(prefInt("MusicVolume"), 1);
    EXPECT_EQ(prefInt("SFXVolume"), 1);

    // Three of the five frames that the fade takes: dark enough to measure, too early for the
    // scene change.
    runSeconds(0.3f);  // still closing
    EXPECT_EQ(scene(), "Initialize");
    EXPECT_GT(curtain->color().a, 0.1f);
    // The buttons stay live while it closes: a second press writes the record again.
    form->_SkipCreateAccount();
    record = loadRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(gametest::toText(*record), "name=Ana\ngender=O\nlevels=1:ff\n");
    // This wait alone is longer than the 0.5 s fade, so the result is the same whether or not the
    // second press starts the fade again.
    runSeconds(0.6f);
    EXPECT_EQ(scene(), "Game_1");
}

TEST_F(InitializeTest, NameAndGenderAreStoredAsGiven) {
    struct Case {
        const char* typed;
        int choice;  // -1: none selected
        bool skip;
        const char* expected;
    };
    // With no button selected the record holds no gender at all, shown as <null>, which is
    // different from the O that skipping stores.
    const Case cases[] = {
        {"   ", -1, false, "name=   \ngender=<null>\nlevels=1:ff\n"},  // blanks are a name, no nickname
        {"<b>Zé</b>", 0, false, "name=<b>Zé</b>\ngender=M\nlevels=1:ff\n"},
        {"Rute", 1, true, "name=Rute\ngender=O\nlevels=1:ff\n"},  // skip ignores the selection
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Reset in each pass, because the previous press left both at 1.
        prefs->setInt("MusicVolume", 0);
        prefs->setInt("SFXVolume", 0);
        launch();
        field->setText(c.typed);
        if (c.choice >= 0) choose(c.choice);
        if (c.skip)
            form->_SkipCreateAccount();
        else
            form->_CreateAccount();
        auto record = loadRecord();
        ASSERT_TRUE(record);
        EXPECT_EQ(gametest::toText(*record), c.expected);
        EXPECT_EQ(field->text(), c.typed);
        EXPECT_EQ(prefInt("MusicVolume"), 1);
        EXPECT_EQ(prefInt("SFXVolume"), 1);
        runSeconds(1);
        EXPECT_EQ(scene(), "Game_1");
        // The record just written would send the next launch to the menu instead of the form.
        std::filesystem::remove(recordPath());
    }
}

TEST_F(InitializeTest, AnEmptyNameGetsANounOfTheCurrentLanguageShownInTheFormAndStored) {
    launch();
    // Seeded after launch(), so that draws made while the scene starts can't shift the sequence
    // that the replay copies.
    engine.random().seed(99);
    engine::Random replay(99);
    // The result is dropped; the call just moves the replay on by one draw. The bounds are
    // exclusive entry counts, so the replay matches a parser that keeps the line of blanks and
    // drops the empty line.
    replay.range(0, static_cast<int>(kAdjectives.size()));  // the adjective is drawn first
    const std::string expected = kNouns[static_cast<std::size_t>(replay.range(0, static_cast<int>(kNouns.size())))];

    choose(0);
    form->_CreateAccount();
    auto record = loadRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->_Name, expected);
    EXPECT_EQ(record->_Gender, "M");
    EXPECT_EQ(field->text(), expected);
    EXPECT_EQ(name->text(), expected);
}

TEST_F(InitializeTest, AnEmptyNameStillGetsANicknameWhenTheLanguageHasNoLists) {
    struct Case {
        const char* language;  // French: a code without lists; Klingon: no code at all
        bool listsShipped;     // the Portuguese lists
    };
    // The case without lists comes last, because the folder it deletes isn't written again in this
    // test.
    for (auto c : {Case{"French", true}, Case{"Klingon", true}, Case{"French", false}}) {
        SCOPED_TRACE(std::string(c.language) + (c.listsShipped ? "" : ", no list at all"));
        if (!c.listsShipped) std::filesystem::remove_all(assetsDir() / "AutomaticNicks");
        ASSERT_TRUE(localization->setCurrentLanguage(c.language));
        std::filesystem::remove(recordPath());
        launch();
        form->_SkipCreateAccount();
        auto record = loadRecord();
        ASSERT_TRUE(record);
        // Nothing is seeded here, so the noun may be any of the Portuguese entries and membership
        // is what gets checked.
        if (c.listsShipped)
            EXPECT_NE(std::find(kNouns.begin(), kNouns.end(), record->_Name), kNouns.end()) << record->_Name;
        else
            EXPECT_EQ(record->_Name, Initialize_RandomName::kFallbackNoun);
        EXPECT_EQ(field->text(), record->_Name);
        runSeconds(1);
        EXPECT_EQ(scene(), "Game_1");
    }
}

TEST_F(InitializeTest, AnUnreadableRecordIsMovedAsideAndTheFormIsShown) {
    auto good = game::_PlayerSaveData::_Create("Ana", "F");
    saveRecord(good);
    const auto valid = gametest::readText(recordPath());
    // A file of zero bytes counts as broken, not as missing, so it has to be moved aside like the
    // others. The truncated case keeps the first half of a valid record.
    const std::pair<const char*, std::string> broken[] = {
        {"corrupt", "not a record at all"},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"empty", ""},
        {"foreign", foreignStream()},
    };
    for (const auto& [what, bytes] : broken) {
        SCOPED_TRACE(what);
        // rfind with position 0 tests for a prefix. Deleting the record of the previous pass
        // together with its moved copy is what lets the count below be exactly one.
        for (auto& f : dataFiles())
            if (f.rfind("SaveChar", 0) == 0) std::filesystem::remove(dataDir() / f);
        writeRecordBytes(bytes);
        // The warning looked for below has to come from this pass.
        log.clear();
        launch();
        EXPECT_EQ(scene(), "Initialize");
        EXPECT_FALSE(std::filesystem::exists(recordPath()));
        std::vector<std::string> aside;
        for (auto& f : dataFiles())
            if (f.rfind("SaveChar.dat.corrupt-", 0) == 0) aside.push_back(f);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(gametest::readText(dataDir() / aside[0]), bytes);
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "moved to"));

        field->setText("Ana");
        form->_CreateAccount();
        // The move has freed the path, so the form can write a new, readable record there.
        ASSERT_TRUE(loadRecord());
        EXPECT_EQ(loadRecord()->_Name, "Ana");
    }
}

TEST_F(InitializeTest, ARecordThatCannotBeOpenedIsKeptAndNeverReplaced) {
    saveRecord(game::_PlayerSaveData::_Create("Ana", "F"));
    const auto valid = gametest::readText(recordPath());
    struct Case {
        const char* what;
        std::function<void()> make;
        bool rootReadsAnyway = false;  // permission bits do not stop root
    };
    const std::vector<Case> cases{
        {"a folder in its place", [&] { std::filesystem::create_directories(recordPath() / "x"); }},
        {"a pipe in its place", [&] { ASSERT_EQ(::mkfifo(recordPath().c_str(), 0600), 0); }},
        {"too large to read", [&] {
             writeRecordBytes("");
             std::filesystem::resize_file(recordPath(), toolkit::_SaveLoad::kMaxFileBytes + 1);
         }},
        {"no permission to read", [&] {
             writeRecordBytes(valid);
             std::filesystem::permissions(recordPath(), std::filesystem::perms::none);
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rootReadsAnyway && ::geteuid() == 0) continue;
        std::filesystem::remove_all(recordPath());
        c.make();
        log.clear();
        const auto type = std::filesystem::symlink_status(recordPath()).type();
        const auto size = type == std::filesystem::file_type::regular ? std::filesystem::file_size(recordPath()) : 0;
        launch();
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(recordPath())));
        for (auto& f : dataFiles()) EXPECT_EQ(f.rfind("SaveChar.dat.corrupt-", 0), std::string::npos) << f;
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "could not be read"));
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "the saved progress cannot be used"));
        EXPECT_EQ(scene(), "Initialize");

        // Neither form action writes a fresh record over it; the game still goes on.
        runSeconds(1);
        form->_CreateAccount();
        form->_SkipCreateAccount();
        runSeconds(1);
        EXPECT_EQ(scene(), "Game_1");
        EXPECT_EQ(std::filesystem::symlink_status(recordPath()).type(), type);
        if (type == std::filesystem::file_type::regular) {
            EXPECT_EQ(std::filesystem::file_size(recordPath()), size);
        }
        for (auto& f : dataFiles()) EXPECT_TRUE(f == "SaveChar.dat" || f.rfind("SaveChar", 0) != 0) << f;
        engine.loadSceneNow("Initialize");  // back to the form for the next case
    }
    std::filesystem::remove_all(recordPath());
}

// The generator alone, on a scene of its own.
class RandomNameTest : public fetest::FrontEndFixture {
protected:
    Handle<Initialize_RandomName> make(bool onInit = false) {
        engine.registerScene("Nick", [this, onInit](engine::Scene&) {
            auto go = GameObject::createUI("Nick");
            // The label and the flag are set while the scene is built, before the frame that
            // follows the load, so a generator that writes at start finds both.
            nick = go->addComponent<Initialize_RandomName>();
            label = GameObject::createUI("Label", go)->addComponent<engine::Text>();
            nick->_TP_Here = label;
            nick->IsGenerateOnInit = onInit;
        });
        engine.loadSceneNow("Nick");
        engine.frame();
        return nick;
    }
    Handle<Initialize_RandomName> nick;
    Handle<engine::Text> label;
};

TEST_F(RandomNameTest, TypeTwoJoinsAdjectiveAndNounOtherTypesGiveTheNoun) {
    // One entry per list makes the draw certain, so no seed is needed. Lines end in a bare LF
    // here, unlike the CR LF lists of InitializeTest.
    writeAsset("AutomaticNicks/AdjetivosPT.txt", "Fiel\n");
    writeAsset("AutomaticNicks/PronomesPT.txt", "Pastor\n");
    writeAsset("AutomaticNicks/AdjetivosEN.txt", "Faithful\n");
    writeAsset("AutomaticNicks/PronomesEN.txt", "Shepherd\n");
    make();
    const std::pair<int, const char*> cases[] = {{2, "Fiel Pastor"}, {0, "Pastor"}, {1, "Pastor"}, {3, "Pastor"}};
    for (auto [type, expected] : cases) EXPECT_EQ(nick->_GenerateName(type), expected) << type;
    // The scene isn't loaded again: the language at the time of the call decides which lists are
    // used.
    ASSERT_TRUE(localization->setCurrentLanguage("English"));
    EXPECT_EQ(nick->_GenerateName(2), "Faithful Shepherd");
}

TEST_F(RandomNameTest, ALanguageWithoutListsStillGetsANickname) {
    writeAsset("AutomaticNicks/AdjetivosPT.txt", "Fiel\n");
    writeAsset("AutomaticNicks/PronomesPT.txt", "Pastor\n");
    make();
    for (const char* language : {"French", "Klingon"}) {  // a code without lists; no code at all
        SCOPED_TRACE(language);
        ASSERT_TRUE(localization->setCurrentLanguage(language));
        EXPECT_EQ(nick->_GenerateName(2), "Fiel Pastor");
    }
    std::filesystem::remove_all(assetsDir() / "AutomaticNicks");
    make();  // a generator reads each list once: a new one sees them gone
    EXPECT_EQ(nick->_GenerateName(0), Initialize_RandomName::kFallbackNoun);
    EXPECT_EQ(nick->_GenerateName(2), std::string(Initialize_RandomName::kFallbackAdjective) + " " +
                                          Initialize_RandomName::kFallbackNoun);
}

// Each list is read at the generator's first draw and kept: later draws neither read it again
// (a list changed since is not seen) nor log its fault again.
TEST_F(RandomNameTest, EachListIsReadOnceByItsGenerator) {
    writeAsset("AutomaticNicks/AdjetivosPT.txt", "Fiel\n");
    writeAsset("AutomaticNicks/PronomesPT.txt", "");
    std::filesystem::resize_file(assetsDir() / "AutomaticNicks/PronomesPT.txt", std::uintmax_t{1} << 30);  // sparse
    make();
    log.clear();
    EXPECT_EQ(nick->_GenerateName(2), std::string("Fiel ") + Initialize_RandomName::kFallbackNoun);
    writeAsset("AutomaticNicks/AdjetivosPT.txt", "Manso\n");
    writeAsset("AutomaticNicks/PronomesPT.txt", "Pastor\n");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(nick->_GenerateName(2), std::string("Fiel ") + Initialize_RandomName::kFallbackNoun);
    int tooLarge = 0;
    for (const auto& line : log.lines()) tooLarge += line.text.find("too large") != std::string::npos;
    EXPECT_EQ(tooLarge, 1);
    make();
    EXPECT_EQ(nick->_GenerateName(2), "Manso Pastor");
}

TEST_F(RandomNameTest, GenerateOnInitWritesANicknameAtStart) {
    writeAsset("AutomaticNicks/AdjetivosPT.txt", "Fiel\n");
    writeAsset("AutomaticNicks/PronomesPT.txt", "<Pastor>\n");
    make(true);
    // Rich-text label: the entry shows literally.
    EXPECT_EQ(engine::stripRichText(label->text()), "<Pastor>");
}

TEST_F(RandomNameTest, BlankAndMalformedLinesAreNeverDrawn) {
    // Blanks of several kinds, a bad UTF-8 byte, a cut-short sequence, an overlong form.
    const std::string bad = "   \n\t\n\xC2\xA0\n\xE3\x80\x80\nPas\xFFtor\n\xC3\n\xC0\xAF\n";
    writeAsset("AutomaticNicks/AdjetivosPT.txt", bad + "Fiel\n");
    writeAsset("AutomaticNicks/PronomesPT.txt", bad + "Pastor\n" + bad);
    make();
    log.clear();
    for (int i = 0; i < 40; ++i) ASSERT_EQ(nick->_GenerateName(2), "Fiel Pastor");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "\"AutomaticNicks/PronomesPT\" are blank or not valid UTF-8"));

    // Nothing usable at all: the built-in word, never a blank.
    writeAsset("AutomaticNicks/PronomesPT.txt", bad);
    make();
    EXPECT_EQ(nick->_GenerateName(0), Initialize_RandomName::kFallbackNoun);
}

TEST_F(InitializeTest, AnAccountWithADrawnNicknameIsSavedWhateverTheListHolds) {
    writeAsset("AutomaticNicks/PronomesPT.txt", "\xFF\xFE\n  \nCordeiro\n");
    launch();
    for (int i = 0; i < 10; ++i) {
        field->setText("");
        form->_CreateAccount();
        auto record = loadRecord();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->_Name, "Cordeiro");
    }
}

}  // namespace
