// The first scene through the real binary: the account form, what it stores, where it leads, and a
// start over a broken player record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FrontSteps.hpp"

namespace {

using namespace e2e::front;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

const e2e::Rgba kBackground = e2e::palette::background;

// ---- a nickname when no name is typed ----

struct NicknameCase {
    const char* name;
    std::vector<std::string> lang;    // extra arguments
    bool tapNickname;                  // the generator's button before the action
    std::string action;                // kCreate or kSkip
    const char* code;                  // the nickname list's language
    // The value expected after the name in the record; nullopt stands for a null record there.
    std::optional<std::string> gender;
    friend void PrintTo(const NicknameCase& c, std::ostream* os) { *os << c.name; }
};

class FrontNicknameAccount : public ::testing::TestWithParam<NicknameCase> {};

// Two launches share one App and so one data folder. The first draws a nickname and stores it, the
// second has to find it. The drawn word is random, so the test reads it from the form and follows
// that same word into the record and the menu's header.
TEST_P(FrontNicknameAccount, ANicknameIsDrawnShownStoredAndGreetedByTheMenu) {
    const auto& c = GetParam();
    e2e::App app;
    const long act = kOpen;
    std::vector<std::string> input = {e2e::tap(act, c.action)};
    // Inserted at the front to keep the script in frame order: the nickname tap at frame 10, the
    // action at frame 40.
    if (c.tapNickname) input.insert(input.begin(), e2e::tap(kFormReady, kNickname));
    // Two frames after the action: the record is written and the curtain has only begun to close.
    auto form = app.play({.frames = act + 2, .input = input, .extra = c.lang, .shot = "01-form"});
    ASSERT_TRUE(form.ok()) << form.report();
    EXPECT_THAT(form.errorLines(), IsEmpty()) << form.report();
    // The form must still be the current scene here, since its name field is read below.
    EXPECT_EQ(form.dump.scenes().front(), "Initialize");

    const auto nouns = assetLines(std::string("AutomaticNicks/Pronomes") + c.code + ".txt");
    auto field = form.dump.find(kName);
    ASSERT_TRUE(field) << form.dump.text();
    const std::string shown = field->attr("input").value_or("");
    EXPECT_THAT(nouns, Contains(shown)) << "the form shows a word of the " << c.code << " noun list";

    ASSERT_TRUE(fs::is_regular_file(recordFile(app))) << "no record in " << app.dataDir();
    const std::string record = readBytes(recordFile(app));
    auto stored = storedAccount(record, shown);
    EXPECT_TRUE(stored.found) << "the record holds another name than the form shows: " << shown;
    // Compares optionals, so an expected nullopt passes only if no gender string was stored, and
    // an empty string would not count as equal.
    EXPECT_EQ(stored.gender, c.gender);
    auto p = prefs(app);
    // The default of -1 makes a missing key fail like a wrong value, so the test proves that
    // creating the account wrote both switches.
    EXPECT_EQ(p.value("MusicVolume", -1), 1) << p.dump();
    EXPECT_EQ(p.value("SFXVolume", -1), 1) << p.dump();

    // No scene is named and no input is given: the stored record alone has to lead to the menu.
    // The language arguments are repeated because they belong to a launch.
    auto menu = app.play({.frames = kOpen, .extra = c.lang, .shot = "02-menu"});
    ASSERT_TRUE(menu.ok()) << menu.report();
    ASSERT_EQ(menu.dump.scenes().front(), "Menu") << menu.dump.text();
    EXPECT_EQ(menu.dump.find(kHeaderName)->plainText(), shown);
}

// Create without a choice stores a null gender, while Skip stores "O". With no --lang the nickname
// comes from the PT list.
INSTANTIATE_TEST_SUITE_P(
    E2eFront, FrontNicknameAccount,
    ::testing::Values(NicknameCase{"NicknameButtonThenCreate", {}, true, kCreate, "PT", std::nullopt},
                      NicknameCase{"CreateWithAnEmptyName", {}, false, kCreate, "PT", std::nullopt},
                      NicknameCase{"SkipWithAnEmptyName", {}, false, kSkip, "PT", "O"},
                      NicknameCase{"EnglishNicknameButton", {"--lang", "English"}, true, kCreate, "EN", std::nullopt},
                      NicknameCase{"SpanishSkip", {"--lang", "Spanish"}, false, kSkip, "ES", "O"}),
    [](const auto& info) { return std::string(info.param.name); });

// The generator's button only fills the field: nothing is stored until the player creates.
TEST(E2eFrontAccount, TheNicknameButtonStoresNothingAndADrawIsRepeatableBySeed) {
    // Two apps, so the second draw cannot be influenced by anything the first left in its data
    // folder; only the seed is shared.
    e2e::App a, b;
    const std::vector<std::string> input = {e2e::tap(kFormReady, kNickname)};
    auto first = a.play({.frames = kFormReady + 4, .input = input, .extra = {"--seed", "7"}});
    auto again = b.play({.frames = kFormReady + 4, .input = input, .extra = {"--seed", "7"}});
    ASSERT_TRUE(first.ok() && again.ok()) << first.report() << again.report();
    // The run ends four frames after the tap, and the word shown below proves that the tap did its
    // work, so the missing record is not just a tap that missed.
    EXPECT_FALSE(fs::exists(recordFile(a)));
    const auto shown = first.dump.find(kName)->attr("input").value_or("");
    EXPECT_THAT(assetLines("AutomaticNicks/PronomesPT.txt"), Contains(shown));
    EXPECT_EQ(again.dump.find(kName)->attr("input"), shown);
}

// ---- a typed name ----

struct TypedCase {
    const char* name;
    std::string typed;
    std::string kept;                    // what the field keeps of it
    std::string genderTap;               // empty: no choice
    std::string action;
    std::optional<std::string> gender;
    friend void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }
};

class FrontTypedAccount : public ::testing::TestWithParam<TypedCase> {};

// The form is played twice. The first run stops before the action and must store nothing, so the
// second starts at the same form, replays the same input and adds the action. A third launch then
// checks the name in the menu.
TEST_P(FrontTypedAccount, TheNameIsStoredAndShownAsTypedAndTheFirstLevelFollows) {
    const auto& c = GetParam();
    e2e::App app;
    std::vector<std::string> input = {e2e::tap(kFormReady, kName), e2e::typeText(kFormReady + 4, c.typed)};
    if (!c.genderTap.empty()) input.push_back(e2e::tap(kFormReady + 8, c.genderTap));

    // The filled form, before the action.
    auto form = app.play({.frames = kOpen, .input = input, .shot = "01-form"});
    ASSERT_TRUE(form.ok()) << form.report();
    EXPECT_EQ(form.dump.find(kName)->attr("input"), c.kept);
    // The field's label is plain text: it draws what was typed, markup and all.
    EXPECT_EQ(form.dump.find(kName + "/Text")->attr("text"), c.kept);
    EXPECT_FALSE(fs::exists(recordFile(app)));
    if (!c.genderTap.empty()) {
        EXPECT_TRUE(form.dump.find(c.genderTap + "/Chosen")->active()) << form.dump.text();
    }

    // The action comes at frame 22, after the name and gender steps at 10, 14 and 18. The run
    // lasts kSceneChange frames more, 70 in all, so that the next scene is set up when the dump is
    // taken.
    input.push_back(e2e::tap(kFormReady + 12, c.action));
    auto next = app.play({.frames = kFormReady + 12 + kSceneChange, .input = input, .shot = "02-after-action"});
    ASSERT_TRUE(next.ok()) << next.report();
    EXPECT_THAT(next.errorLines(), IsEmpty()) << next.report();
    ASSERT_EQ(next.dump.scenes().front(), "Game_1") << "the account leads to the first level, not the menu";
    EXPECT_EQ(next.dump.find("Canvas/Header/LevelNumber")->attr("text"), "01");

    // Searches for the kept text, not the typed one, because the field may have cut it.
    auto stored = storedAccount(readBytes(recordFile(app)), c.kept);
    EXPECT_TRUE(stored.found) << "the record does not hold the name as typed";
    EXPECT_EQ(stored.gender, c.gender);
    // The menu's label may need markup around the name to show tags literally, but that wrapping
    // must not reach the stored name.
    EXPECT_EQ(readBytes(recordFile(app)).find("noparse"), std::string::npos) << "the record holds display markup";

    auto menu = app.play({.frames = kOpen, .shot = "03-menu"});
    ASSERT_TRUE(menu.ok()) << menu.report();
    ASSERT_EQ(menu.dump.scenes().front(), "Menu");
    // Markup in a name is shown, not obeyed: with the tags removed the label still reads as typed.
    EXPECT_EQ(menu.dump.find(kHeaderName)->plainText(), c.kept) << menu.dump.find(kHeaderName)->line;
}

const std::string kM = "Canvas/Form/Gender/M", kF = "Canvas/Form/Gender/F";

// The expected gender is not always the tapped one: Skip stores "O" even after F was chosen. In
// the length case "Conceição" gives 9 letters and "Abcdefghijk" 11, so 20 are kept although they
// take 22 bytes; the limit counts letters, not bytes. Three blanks count as a typed name, so no
// nickname replaces them.
INSTANTIATE_TEST_SUITE_P(
    E2eFront, FrontTypedAccount,
    ::testing::Values(
        TypedCase{"RichTextMarkup", "<b>Ana</b>", "<b>Ana</b>", kF, kCreate, "F"},
        TypedCase{"ColourTagAndAccents", "<color=#f00>Zé", "<color=#f00>Zé", kM, kCreate, "M"},
        TypedCase{"AccentedLetters", "João", "João", kM, kCreate, "M"},
        TypedCase{"MarkupAndAccentsTogether", "<b>Ana</b> João", "<b>Ana</b> João", "", kCreate, std::nullopt},
        TypedCase{"BlanksAreANameNotANickname", "   ", "   ", "", kCreate, std::nullopt},
        TypedCase{"SkipKeepsTheTypedName", "Maria", "Maria", kF, kSkip, "O"},
        TypedCase{"TheFieldKeepsTwentyLetters", "ConceiçãoAbcdefghijklmnop", "ConceiçãoAbcdefghijk", kM, kCreate, "M"}),
    [](const auto& info) { return std::string(info.param.name); });

// A second tap on the other gender moves the choice; the record gets the last one.
TEST(E2eFrontAccount, TheGenderChoiceIsSingle) {
    e2e::App app;
    // M is tapped at frame 14, F at 18 and again at 22, which shows that a repeated tap does not
    // clear the choice. Create follows at 26 and the run ends at 30, while the form is still there
    // to be inspected.
    auto r = app.play({.frames = kFormReady + 20,
                       .input = {e2e::tap(kFormReady, kName), e2e::typeText(kFormReady + 2, "Rute"),
                                 e2e::tap(kFormReady + 4, kM), e2e::tap(kFormReady + 8, kF),
                                 e2e::tap(kFormReady + 12, kF), e2e::tap(kFormReady + 16, kCreate)}});
    ASSERT_TRUE(r.ok()) << r.report();
    EXPECT_FALSE(r.dump.find(kM + "/Chosen")->active());
    EXPECT_TRUE(r.dump.find(kF + "/Chosen")->active());
    EXPECT_EQ(storedAccount(readBytes(recordFile(app)), "Rute").gender, "F");
}

// ---- later launches ----

TEST(E2eFrontAccount, LaterLaunchesGoStraightToTheMenuAndLeaveTheRecord) {
    e2e::App app;
    // The shortest script that makes an account: focus at frame 10, text at 11, Create at 12, then
    // two frames for the record to be written.
    auto made = app.play({.frames = kFormReady + 4,
                          .input = {e2e::tap(kFormReady, kName), e2e::typeText(kFormReady + 1, "Davi"),
                                    e2e::tap(kFormReady + 2, kCreate)}});
    ASSERT_TRUE(made.ok()) << made.report();
    const std::string record = readBytes(recordFile(app));
    // An empty string would mean an unreadable file, and the byte comparison at the end would then
    // prove nothing.
    ASSERT_FALSE(record.empty());

    // The second launch shows that the first left the data in a state that still leads to the
    // menu.
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        auto r = app.play({.frames = 20});
        ASSERT_TRUE(r.ok()) << r.report();
        EXPECT_THAT(r.errorLines(), IsEmpty()) << r.report();
        ASSERT_EQ(r.dump.scenes().front(), "Menu") << r.dump.text();
        EXPECT_EQ(r.dump.find(kHeaderName)->plainText(), "Davi");
        EXPECT_FALSE(r.dump.find(kName)) << "the form is still there";
    }
    // Asking for the first scene by name changes nothing either.
    auto named = app.play({.scene = "Initialize", .frames = 20});
    ASSERT_TRUE(named.ok()) << named.report();
    EXPECT_EQ(named.dump.scenes().front(), "Menu");
    // Byte equality after three launches, two plain and one naming the first scene.
    EXPECT_EQ(readBytes(recordFile(app)), record) << "reading the record rewrote it";
    std::vector<std::string> files;
    for (auto& e : fs::directory_iterator(app.dataDir())) files.push_back(e.path().filename().string());
    EXPECT_THAT(files, ::testing::Not(Contains(HasSubstr("corrupt")))) << "a good record was moved aside";
}

// The menu without a record sends the player to the form.
TEST(E2eFrontAccount, TheMenuWithoutARecordSendsToTheForm) {
    // A new App on which no account has been created, so asking for the menu by name finds no
    // record.
    e2e::App app;
    auto r = app.play({.scene = "Menu", .frames = 20});
    ASSERT_TRUE(r.ok()) << r.report();
    EXPECT_EQ(r.dump.scenes().front(), "Initialize") << r.dump.text();
    EXPECT_TRUE(r.dump.find(kName));
}

// ---- a record that cannot be read ----

struct BrokenRecord {
    const char* name;
    // The bytes put in the record's place; given the bytes of a good record.
    std::string (*bytes)(const std::string& good);
    friend void PrintTo(const BrokenRecord& c, std::ostream* os) { *os << c.name; }
};

class FrontBrokenRecord : public ::testing::TestWithParam<BrokenRecord> {};

// Four launches on one data folder: make a good record, start over the damaged one, create a new
// account, open the menu. Each depends on what the one before left on disk, so their order
// matters.
TEST_P(FrontBrokenRecord, TheGameStartsAfreshAndKeepsTheFileAside) {
    e2e::App app;
    // A good record first, with both switches off afterwards as a player may have left them.
    auto made = app.play({.frames = kFormReady + 4,
                          .input = {e2e::tap(kFormReady, kName), e2e::typeText(kFormReady + 1, "Ester"),
                                    e2e::tap(kFormReady + 2, kCreate)}});
    ASSERT_TRUE(made.ok()) << made.report();
    // Damage is derived from a record the game itself just wrote, so the truncated and one-byte
    // cases stay close to a real file whatever its exact layout.
    const std::string broken = GetParam().bytes(readBytes(recordFile(app)));
    writeBytes(recordFile(app), broken);
    // Both switches start at 0, so finding 1 after the new account shows that creating it turned
    // them on, and not that they were never off.
    writeBytes(app.dataDir() / "prefs.json", R"({"MusicVolume": 0, "SFXVolume": 0})");

    auto r = app.play({.frames = kOpen, .shot = "01-after-broken"});
    ASSERT_TRUE(r.ok()) << r.report();
    ASSERT_EQ(r.dump.scenes().front(), "Initialize") << r.dump.text();
    EXPECT_TRUE(r.dump.find(kName)) << "the account form is not shown";
    EXPECT_EQ(r.dump.find(kName)->attr("input"), "");
    // The run lasts 40 frames and the curtains need 36, so by now the corner pixel shows the
    // scene's background. A start that stopped on the error would leave it covered.
    EXPECT_TRUE(r.picture().at(4, 4).near(kBackground, 4)) << "the curtain did not open: " << r.picture().at(4, 4).str();

    EXPECT_FALSE(fs::exists(recordFile(app))) << "the broken file is still in the record's place";
    std::vector<fs::path> aside;
    // A match at position 0 makes this a prefix test; whatever follows "corrupt-" in the name is
    // left open.
    for (auto& e : fs::directory_iterator(app.dataDir()))
        if (e.path().filename().string().rfind("SaveChar.dat.corrupt-", 0) == 0) aside.push_back(e.path());
    // Exactly one copy is expected, and the check is fatal because front() is used from here on.
    ASSERT_EQ(aside.size(), 1u) << "the broken file was not moved aside" << r.report();
    // Nothing may be repaired or cut while moving: the player's only copy has to survive as it
    // was, even when it is empty.
    EXPECT_EQ(readBytes(aside.front()), broken) << "the moved file is not the broken one, byte for byte";
    // The message has to name the actual new path, so that the file can be found again.
    EXPECT_THAT(r.err, HasSubstr("could not be read; it was moved to " + aside.front().string())) << r.report();

    // A new account replaces it, switches sound on again, and the menu greets the new name.
    auto redo = app.play({.frames = kFormReady + 4,
                          .input = {e2e::tap(kFormReady, kName), e2e::typeText(kFormReady + 1, "Noemi"),
                                    e2e::tap(kFormReady + 2, kCreate)}});
    ASSERT_TRUE(redo.ok()) << redo.report();
    auto p = prefs(app);
    EXPECT_EQ(p.value("MusicVolume", -1), 1) << p.dump();
    EXPECT_EQ(p.value("SFXVolume", -1), 1) << p.dump();
    auto menu = app.play({.frames = 30, .shot = "02-menu"});
    ASSERT_TRUE(menu.ok()) << menu.report();
    // Reaching the menu proves that the new record can be read, since a start over an unreadable
    // one stays on the form.
    ASSERT_EQ(menu.dump.scenes().front(), "Menu") << menu.dump.text();
    EXPECT_EQ(menu.dump.find(kHeaderName)->plainText(), "Noemi");
    // Checked last, after a new record was written and loaded, because either step could have
    // removed the old file.
    EXPECT_TRUE(fs::exists(aside.front())) << "the broken file was lost later";
}

INSTANTIATE_TEST_SUITE_P(
    E2eFront, FrontBrokenRecord,
    ::testing::Values(
        BrokenRecord{"GarbageBytes",
                     [](const std::string&) {
                         std::string g;
                         // A fixed formula keeps the bytes the same in each run: 13, 110, 207,
                         // then 304 % 256 = 48. As 97 is odd, 256 steps pass through all byte
                         // values, and 700 bytes hold more than two such rounds.
                         for (int i = 0; i < 700; ++i) g += static_cast<char>((i * 97 + 13) % 256);
                         return g;
                     }},
        BrokenRecord{"HalfARecord", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        BrokenRecord{"OneByteChanged",
                     [](const std::string& good) {
                         // Only the first byte differs and the name is still in the data, so the
                         // reader has to reject the file by its start, not by its length or
                         // content.
                         std::string b = good;
                         b[0] = '\x7F';  // not the stream's header record
                         return b;
                     }},
        BrokenRecord{"TextInsteadOfARecord", [](const std::string&) { return std::string(R"({"_Name": "Ester"})"); }},
        BrokenRecord{"EmptyFile", [](const std::string&) { return std::string(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A record file that is there but cannot be read (too large to be a record: the size cap refuses
// it unread) is kept: the notice covers the form, and playing on writes nothing over it.
TEST(FrontUnusableRecord, TheNoticeCoversTheFormAndPlayingOnKeepsTheFile) {
    e2e::App app;
    fs::create_directories(app.dataDir());
    writeBytes(recordFile(app), "");
    fs::resize_file(recordFile(app), (std::uintmax_t{64} << 20) + 1);  // sparse

    // Taps on the form's places and on the notice's button.
    auto r = app.play({.frames = kOpen + 30,
                       .input = {e2e::tap(kFormReady, kCreate), e2e::tap(kFormReady + 2, kSkip),
                                 e2e::tap(kOpen, "Canvas/RecordNotice/Play")},
                       .shot = "01-notice"});
    ASSERT_TRUE(r.ok()) << r.report();
    EXPECT_THAT(r.err, HasSubstr("the saved progress cannot be used")) << r.report();
    EXPECT_EQ(r.dump.scenes().front(), "Game_1") << r.dump.text();
    EXPECT_EQ(fs::file_size(recordFile(app)), (std::uintmax_t{64} << 20) + 1);
    for (auto& e : fs::directory_iterator(app.dataDir()))
        EXPECT_TRUE(e.path().filename() == "SaveChar.dat" || e.path().filename().string().rfind("SaveChar", 0) != 0)
            << e.path();

    auto notice = app.play({.frames = kOpen, .shot = "02-notice"});
    ASSERT_TRUE(notice.ok()) << notice.report();
    auto shown = notice.dump.find("Canvas/RecordNotice");
    ASSERT_TRUE(shown) << notice.dump.text();
    EXPECT_TRUE(shown->active());
}

}  // namespace
