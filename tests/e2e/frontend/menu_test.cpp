// The menu through the real binary: header, phrase of the day, level buttons, the sound switches
// and the language dropdown, and what each leaves for the next launch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>

#include "FrontSteps.hpp"

namespace {

using namespace e2e::front;
using ::testing::AnyOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAreArray;

const e2e::Rgba kBackground = e2e::palette::background;
const e2e::Rgba kPrimary = e2e::palette::primary;
const e2e::Rgba kAccent = e2e::palette::accent;
const e2e::Rgba kLocked = e2e::rgb(0.66f, 0.61f, 0.55f);
const e2e::Rgba kSwitchOff = e2e::rgb(0.64f, 0.60f, 0.55f);

// A player record made through the form; the run stops before the first level loads.
void makeAccount(e2e::App& app, const std::string& name, const std::vector<std::string>& extra = {}) {
    // The three inputs build on each other: the tap on the name field comes one frame before the
    // text, and the create button is tapped two frames after that. The run ends three frames after
    // the last tap, and the record has to be on disk by then.
    auto r = app.play({.frames = kFormReady + 6,
                       .input = {e2e::tap(kFormReady, kName), e2e::typeText(kFormReady + 1, name),
                                 e2e::tap(kFormReady + 3, kCreate)},
                       .extra = extra,
                       .shot = "00-account"});
    // ASSERT_ returns from this helper alone, not from the test that called it, which is why the
    // callers check the result of their own run again.
    ASSERT_TRUE(r.ok()) << r.report();
    // A run can end without errors even if the form was never submitted. The record file is the
    // proof that it was accepted, and the later launches of the same App build on it.
    ASSERT_TRUE(std::filesystem::exists(recordFile(app))) << r.report();
}

// The day from 1 to 31 in the machine's local time zone. Callers read it before and after a run,
// so the two values differ only when midnight falls in between.
int dayOfMonthNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mday;
}

// The phrase label: the localized title, then one record of the language's phrase file chosen by
// the day of the month (the run may straddle midnight, so either day is accepted).
void expectPhraseOfTheDay(const e2e::Dump& dump, const std::string& language, const std::string& code, int dayBefore,
                          int dayAfter) {
    auto phrase = dump.find(kPhrase);
    ASSERT_TRUE(phrase) << dump.text();
    const std::string text = phrase->plainText();
    EXPECT_THAT(text, StartsWith(term("Palavra biblica do dia:", language))) << phrase->line;
    // The file is picked by the short code, while the title above is looked up by the language's
    // full name. Both have to describe the same language.
    auto records = assetJson("DayPhrase/FraseDia_" + code + ".json");
    ASSERT_TRUE(records.is_array() && !records.empty());
    // The day wraps around the number of records: with 31 records, day 1 picks index 1 and day 31
    // picks index 0. The phrase and its reference in parentheses must both come from that one
    // record.
    auto shows = [&](int day) {
        auto& rec = records[static_cast<std::size_t>(day) % records.size()];
        return text.find(rec.value("Frase", "")) != std::string::npos &&
               text.find("(" + rec.value("Referencia", "") + ")") != std::string::npos;
    };
    EXPECT_TRUE(shows(dayBefore) || shows(dayAfter))
        << "not the record for day " << dayBefore << " of FraseDia_" << code << ": " << phrase->line;
}

// ---- header, phrase, level buttons ----

TEST(E2eFrontMenu, HeaderPhraseAndLevelButtonsOfANewPlayer) {
    e2e::App app;
    makeAccount(app, "Rute");
    const int dayBefore = dayOfMonthNow();
    auto r = app.play({.frames = kOpen, .shot = "01-menu"});
    const int dayAfter = dayOfMonthNow();
    ASSERT_TRUE(r.ok()) << r.report();
    EXPECT_THAT(r.errorLines(), IsEmpty()) << r.report();
    ASSERT_EQ(r.dump.scenes().front(), "Menu") << r.dump.text();

    const std::size_t levels = assetJson("Stages/Stage_PT.json").size();
    ASSERT_EQ(levels, 46u) << "the level file changed; the counts below follow it";
    EXPECT_EQ(r.dump.find(kHeaderName)->plainText(), "Rute");
    EXPECT_EQ(r.dump.find(kTrophies)->attr("text"), "00/46");
    EXPECT_EQ(r.dump.find(kClocks)->attr("text"), "00/46");
    expectPhraseOfTheDay(r.dump, "Portuguese", "PT", dayBefore, dayAfter);

    // One button per level, in order, numbered with two digits.
    auto buttons = r.dump.findAll("Number");
    ASSERT_EQ(buttons.size(), levels);
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        const std::string want = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        EXPECT_EQ(buttons[i].path, levelButton(i + 1) + "/Number");
        EXPECT_EQ(buttons[i].attr("text"), want);
    }

    // Level 1 is the current one (gold, no padlock); level 2 is locked (grey, padlock).
    struct Probe {
        int level;
        float fx, fy;
        e2e::Rgba colour;
        const char* what;
    };
    const Probe probes[] = {
        {1, 0.06f, 0.5f, kAccent, "current level background"},
        {1, 0.5f, 0.226f, kAccent, "no padlock on the current level"},
        {2, 0.06f, 0.5f, kLocked, "locked level background"},
        {2, 0.5f, 0.226f, e2e::rgb(0.97f, 0.96f, 0.95f), "padlock on a locked level"},
        {5, 0.06f, 0.5f, kLocked, "locked level background"},
    };
    for (const auto& p : probes) {
        auto got = e2e::pixelAt(r, levelButton(p.level), p.fx, p.fy);
        EXPECT_TRUE(got.near(p.colour, 12)) << "level " << p.level << ", " << p.what << ": " << got.str() << ", want "
                                            << p.colour.str();
    }
}

struct TapCase {
    // Also used as the test's name suffix, so it must be unique in the suite and hold only
    // letters, digits or underscores.
    const char* name;
    std::vector<std::string> taps;  // tapped in turn, 8 frames apart
    const char* scene;              // where the run ends
    // Without a value, the key must be absent from the preferences altogether, not just hold some
    // other number.
    std::optional<int> chosen;      // "WordSearchLevel" afterwards
    // GoogleTest finds this by argument lookup and prints the short name in its messages instead
    // of the raw contents of the struct.
    friend void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture is empty on purpose of isolation: each case creates its own App, so no record or
// preference carries over between cases.
class FrontMenuTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(FrontMenuTap, OnlyAnOpenLevelOrPlayStartsALevel) {
    const auto& c = GetParam();
    e2e::App app;
    makeAccount(app, "Lia");
    std::vector<std::string> input;
    long frame = kFormReady;
    for (auto& t : c.taps) {
        input.push_back(e2e::tap(frame, t));
        frame += 8;
    }
    auto r = app.play({.scene = "Menu", .frames = frame + kSceneChange, .input = input, .shot = "01-after-taps"});
    ASSERT_TRUE(r.ok()) << r.report();
    EXPECT_THAT(r.errorLines(), IsEmpty()) << r.report();
    ASSERT_EQ(r.dump.scenes().front(), c.scene) << r.dump.text();
    auto p = prefs(app);
    if (c.chosen)
        EXPECT_EQ(p.value("WordSearchLevel", -1), *c.chosen) << p.dump();
    else
        EXPECT_FALSE(p.contains("WordSearchLevel")) << p.dump();
    if (std::string(c.scene) == "Game_1") {
        EXPECT_EQ(r.dump.find("Canvas/Header/LevelNumber")->attr("text"), "01");
    } else {
        // The curtain stayed open and the menu still answers: level 1 is still a button.
        EXPECT_TRUE(r.picture().at(4, 4).near(kBackground, 4)) << r.picture().at(4, 4).str();
        EXPECT_TRUE(e2e::pixelAt(r, levelButton(1), 0.06f, 0.5f).near(kAccent, 12));
    }
}

INSTANTIATE_TEST_SUITE_P(
    E2eFront, FrontMenuTap,
    ::testing::Values(TapCase{"LockedLevelDoesNothing", {levelButton(2)}, "Menu", std::nullopt},
                      TapCase{"TwoLockedLevelsDoNothing", {levelButton(5), levelButton(12)}, "Menu", std::nullopt},
                      TapCase{"LockedThenCurrentStillPlays", {levelButton(2), levelButton(1)}, "Game_1", 1},
                      TapCase{"CurrentLevelPlays", {levelButton(1)}, "Game_1", 1},
                      TapCase{"PlayContinuesWithLevelOne", {kPlay}, "Game_1", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- sound switches ----

struct SwitchCase {
    const char* name;
    std::vector<std::string> taps;
    // The state after all taps of the case, counted from a new account, where both switches are
    // on.
    bool music, effects;
    friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
};

class FrontSoundSwitches : public ::testing::TestWithParam<SwitchCase> {};

void expectSwitches(const e2e::Result& r, bool music, bool effects) {
    for (auto [path, on] : {std::pair{kMusic, music}, std::pair{kEffects, effects}}) {
        auto line = r.dump.find(path);
        ASSERT_TRUE(line) << r.dump.text();
        EXPECT_TRUE(line->has(on ? "on" : "off")) << line->line;
        // Purple while on, grey while off: below the caption, inside the capsule.
        auto got = e2e::pixelAt(r, path, 0.5f, 0.1f);
        EXPECT_TRUE(got.near(on ? kPrimary : kSwitchOff, 10)) << path << ": " << got.str();
    }
}

TEST_P(FrontSoundSwitches, TapsFlipThemAndTheNextLaunchShowsThem) {
    const auto& c = GetParam();
    e2e::App app;
    makeAccount(app, "Ana");
    std::vector<std::string> input;
    long frame = kFormReady;
    for (auto& t : c.taps) {
        input.push_back(e2e::tap(frame, t));
        frame += 6;
    }
    // With no taps, frame is still kFormReady, so the maximum with kOpen keeps the run long enough
    // for the menu to be looked at.
    auto flipped = app.play({.scene = "Menu", .frames = std::max(frame, kOpen), .input = input, .shot = "01-flipped"});
    ASSERT_TRUE(flipped.ok()) << flipped.report();
    EXPECT_THAT(flipped.errorLines(), IsEmpty()) << flipped.report();
    expectSwitches(flipped, c.music, c.effects);
    auto p = prefs(app);
    // The switches are stored as 1 and 0. The fallback of -1 matches neither, so a key that was
    // never written fails whether the switch should be on or off.
    EXPECT_EQ(p.value("MusicVolume", -1), c.music ? 1 : 0) << p.dump();
    EXPECT_EQ(p.value("SFXVolume", -1), c.effects ? 1 : 0) << p.dump();

    // A second launch on the same data with no input: what it shows can only come from what the
    // first launch stored.
    auto next = app.play({.frames = kOpen, .shot = "02-next-launch"});
    ASSERT_TRUE(next.ok()) << next.report();
    ASSERT_EQ(next.dump.scenes().front(), "Menu");
    expectSwitches(next, c.music, c.effects);
}

// The case without taps requires both keys to be stored as 1 already. The double tap must return
// to the starting state, and the label case taps a child object whose tap has to reach the switch
// around it.
INSTANTIATE_TEST_SUITE_P(
    E2eFront, FrontSoundSwitches,
    ::testing::Values(SwitchCase{"NoTapBothOnAfterTheAccount", {}, true, true},
                      SwitchCase{"MusicOff", {kMusic}, false, true},
                      SwitchCase{"EffectsOff", {kEffects}, true, false},
                      SwitchCase{"BothOff", {kMusic, kEffects}, false, false},
                      SwitchCase{"MusicOffAndOnAgain", {kMusic, kMusic}, true, true},
                      SwitchCase{"TapOnTheLabelFlipsToo", {kEffects + "/Label"}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- language ----

struct LanguageCase {
    const char* name;
    // The full object path includes the entry's position in the list, so reordering the languages
    // changes it.
    std::string item;      // the dropdown's entry
    std::string language;  // its name in the term table
    std::string code;      // of the level and phrase files
    friend void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }
};

class FrontLanguage : public ::testing::TestWithParam<LanguageCase> {};

void expectMenuIn(const e2e::Result& r, const LanguageCase& c, int dayBefore, int dayAfter) {
    ASSERT_EQ(r.dump.scenes().front(), "Menu") << r.dump.text();
    auto lang = r.dump.find(kLanguage);
    ASSERT_TRUE(lang);
    EXPECT_THAT(lang->texts, ::testing::Contains(c.language)) << lang->line;
    EXPECT_EQ(r.dump.find(kLanguage + "/Label")->attr("text"), c.language);
    // The second value of each pair is the Portuguese text, which serves as the key into the term
    // table; term() turns it into the expected caption for the language under test.
    const std::pair<std::string, std::string> labels[] = {
        {kMusic + "/Label", "Música"},      {kEffects + "/Label", "Efeitos"},     {kLanguage + "/Caption", "Idioma"},
        {"Canvas/Header/Greeting", "Bem-vindo"}, {"Canvas/Header/Trophies/Caption", "Troféus"},
        {"Canvas/Header/Clocks/Caption", "Relógios"}, {"Canvas/LevelsTitle", "Níveis"}, {kPlay + "/Text", "Jogar"}};
    for (auto& [path, key] : labels) {
        auto line = r.dump.find(path);
        ASSERT_TRUE(line) << path;
        EXPECT_EQ(line->plainText(), term(key, c.language)) << path;
    }
    expectPhraseOfTheDay(r.dump, c.language, c.code, dayBefore, dayAfter);
    // The total is taken from the level file of the chosen language, so files of different length
    // still pass. A file with 46 levels would give "00/46".
    const std::string count = "00/" + std::to_string(assetJson("Stages/Stage_" + c.code + ".json").size());
    EXPECT_EQ(r.dump.find(kTrophies)->attr("text"), count);
    EXPECT_EQ(r.dump.findAll("Number").size(), assetJson("Stages/Stage_" + c.code + ".json").size());
}

// After the account, three more launches are made before the level: one to see the open list, one
// to choose an entry, one to see that the choice lasts. The level launch then relies on the stored
// language alone.
TEST_P(FrontLanguage, TheDropdownSwitchesTheMenuTheNextLaunchAndTheLevelWords) {
    const auto& c = GetParam();
    e2e::App app;
    makeAccount(app, "Tiago");

    // The run ends two frames after the tap, while the list is still open, so its entries are in
    // the dump.
    auto open = app.play({.frames = kOpen + 2, .input = {e2e::tap(kOpen, kLanguage)}, .shot = "01-dropdown-open"});
    ASSERT_TRUE(open.ok()) << open.report();
    auto item = open.dump.find(c.item);
    ASSERT_TRUE(item && item->active()) << "the list is not open\n" << open.dump.text();
    EXPECT_TRUE(open.dump.find("Canvas/Dropdown List/Item 0: Portuguese"));

    int dayBefore = dayOfMonthNow();
    // The list opens at kFormReady and the entry is tapped 6 frames later, when it exists as an
    // object. Another kOpen frames follow, so the menu is read after it has switched.
    auto chosen = app.play({.frames = kFormReady + 6 + kOpen,
                            .input = {e2e::tap(kFormReady, kLanguage), e2e::tap(kFormReady + 6, c.item)},
                            .shot = "02-chosen"});
    ASSERT_TRUE(chosen.ok()) << chosen.report();
    EXPECT_THAT(chosen.errorLines(), IsEmpty()) << chosen.report();
    expectMenuIn(chosen, c, dayBefore, dayOfMonthNow());
    EXPECT_FALSE(chosen.dump.find("Canvas/Dropdown List")) << "the list stayed open";
    EXPECT_EQ(prefs(app).value("Language", ""), c.language);
    EXPECT_EQ(chosen.dump.find(kHeaderName)->plainText(), "Tiago");

    // The day is read again for this launch; keeping the earlier value would widen the span in
    // which midnight may fall.
    dayBefore = dayOfMonthNow();
    auto next = app.play({.frames = kOpen, .shot = "03-next-launch"});
    ASSERT_TRUE(next.ok()) << next.report();
    expectMenuIn(next, c, dayBefore, dayOfMonthNow());

    auto level = app.play({.frames = kFormReady + kSceneChange, .input = {e2e::tap(kFormReady, kPlay)}, .shot = "04-level"});
    ASSERT_TRUE(level.ok()) << level.report();
    ASSERT_EQ(level.dump.scenes().front(), "Game_1") << level.dump.text();
    const auto words = levelWords(c.code, 1);
    ASSERT_FALSE(words.empty());
    // Only the set of words, with repeats, is compared; the order in which the level lists them is
    // left open.
    EXPECT_THAT(listedWords(level.dump), UnorderedElementsAreArray(words));
}

INSTANTIATE_TEST_SUITE_P(
    E2eFront, FrontLanguage,
    ::testing::Values(LanguageCase{"English", "Canvas/Dropdown List/Item 1: English", "English", "EN"},
                      LanguageCase{"Spanish", "Canvas/Dropdown List/Item 2: Spanish", "Spanish", "ES"}),
    [](const auto& info) { return std::string(info.param.name); });

// Choosing the language already shown keeps everything as it was.
TEST(E2eFrontMenu, ChoosingTheCurrentLanguageKeepsIt) {
    e2e::App app;
    makeAccount(app, "Tiago");
    auto r = app.play({.frames = kFormReady + 6 + kOpen,
                       .input = {e2e::tap(kFormReady, kLanguage),
                                 e2e::tap(kFormReady + 6, "Canvas/Dropdown List/Item 0: Portuguese")}});
    ASSERT_TRUE(r.ok()) << r.report();
    ASSERT_EQ(r.dump.scenes().front(), "Menu");
    EXPECT_EQ(r.dump.find(kPlay + "/Text")->plainText(), "Jogar");
    // The fallback is Portuguese as well, so the test passes whether choosing the same entry
    // stores the key or leaves it out. Only a different language fails.
    EXPECT_EQ(prefs(app).value("Language", "Portuguese"), "Portuguese");
}

// The level scene's own captions follow the chosen language too.
TEST(E2eFrontMenu, TheLevelSceneSpeaksTheChosenLanguage) {
    e2e::App app;
    makeAccount(app, "Tiago", {"--lang", "English"});
    // Starts directly in the level scene, so the captions are checked without passing through the
    // menu's dropdown.
    auto r = app.play({.scene = "Game_1", .frames = kOpen, .extra = {"--lang", "English"}});
    ASSERT_TRUE(r.ok()) << r.report();
    const std::pair<std::string, std::string> captions[] = {
        {"Canvas/Header/LevelCaption", "Nível"},           {"Canvas/PausePanel/Card/Title", "Pausado"},
        {"Canvas/PausePanel/Card/Resume/Text", "Continuar"}, {"Canvas/PausePanel/Card/Menu/Text", "Voltar ao menu"},
        {"Canvas/WinGame/Card/Next/Text", "Próximo nível"}};
    for (auto& [path, key] : captions) {
        // Only presence and text are asked for, not active(), because no input in this run opens
        // the pause or win panel.
        auto line = r.dump.find(path);
        ASSERT_TRUE(line) << path << "\n" << r.dump.text();
        EXPECT_EQ(line->plainText(), term(key, "English")) << path;
    }
}

}  // namespace
