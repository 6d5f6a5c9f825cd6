#include "engine/services/resources.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "tests/support/temp_dir.hpp"

using namespace engine;
using testsupport::TempDir;
using testsupport::writeFile;
namespace fs = std::filesystem;

namespace {

// An assets folder inside a parent folder that also holds a file no name may reach.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests provoke errors and warnings on purpose, so stderr is muted. The switch is
        // static and outlives the fixture, which is why TearDown must turn it back on.
        Log::setStderr(false);
        writeFile(tmp / "secret.txt", "outside");
        writeFile(assets() / "Stages/Stage_PT.json", R"([{"Frase": "Nível"}])");
        writeFile(assets() / "AutomaticNicks/AdjetivosPT.txt", "Feliz\r\nAlegre\n");
        writeFile(assets() / "Both.json", "json");
        writeFile(assets() / "Both.txt", "txt");
        writeFile(assets() / "Table.csv", "a,b");
        // The same three bytes, EF BB BF, stand before and after the word, so a loader that
        // removed every occurrence would be caught.
        writeFile(assets() / "Bom.txt", "\xEF\xBB\xBFol\xC3\xA1\xEF\xBB\xBF");
        writeFile(assets() / "Sprites/ball.png", "PNG");
    }
    void TearDown() override { Log::setStderr(true); }
    fs::path assets() const { return tmp / "assets"; }
    TempDir tmp;
};

TEST_F(ResourcesTest, LoadsByEitherSeparatorWithoutExtension) {
    Resources res(assets());
    EXPECT_EQ(res.loadText("Stages\\Stage_PT"), R"([{"Frase": "Nível"}])");
    EXPECT_EQ(res.loadText("Stages/Stage_PT"), R"([{"Frase": "Nível"}])");
    EXPECT_EQ(res.loadText("AutomaticNicks/AdjetivosPT"), "Feliz\r\nAlegre\n");  // bytes as stored
    EXPECT_EQ(res.loadText("AutomaticNicks\\AdjetivosPT"), "Feliz\r\nAlegre\n");
}

TEST_F(ResourcesTest, ExtensionsAreTriedJsonThenTxtThenCsv) {
    Resources res(assets());
    EXPECT_EQ(res.loadText("Both"), "json");
    EXPECT_EQ(res.loadText("Table"), "a,b");
}

TEST_F(ResourcesTest, OnlyALeadingBomIsStripped) {
    EXPECT_EQ(Resources(assets()).loadText("Bom"), "ol\xC3\xA1\xEF\xBB\xBF");
}

TEST_F(ResourcesTest, NamesLeavingTheAssetsFolderAreRejectedWithAnError) {
    Resources res(assets());
    // "../secret" would find a real file if it were followed. "Stages/../Both" ends up back inside
    // the folder and is refused all the same, so the test is on the name and not only on where it
    // leads.
    const std::string names[] = {"../secret",     "..\\secret",       "Stages/../../secret", "/etc/passwd",
                                 "\\etc\\passwd", "C:\\Windows\\win", "Stages/../Both",      "",
                                 (tmp / "secret").string()};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(res.loadText(name), std::nullopt);
        EXPECT_EQ(res.resolvePath(name, {".png", ".txt"}), std::nullopt);
        EXPECT_TRUE(log.contains(LogLevel::Error, "'" + name + "' rejected"));
    }
}

TEST_F(ResourcesTest, ALinkPointingOutsideIsRejected) {
    // The name "Escape/secret" has no ".." in it, so the escape shows only once the link is
    // followed.
    fs::create_directory_symlink(tmp.path(), assets() / "Escape");
    LogCapture log;
    EXPECT_EQ(Resources(assets()).loadText("Escape/secret"), std::nullopt);
    EXPECT_TRUE(log.contains(LogLevel::Error, "outside the assets folder"));
}

TEST_F(ResourcesTest, MissingResourceGivesNoneWithAWarningNamingIt) {
    LogCapture log;
    EXPECT_EQ(Resources(assets()).loadText("Stages\\Stage_XX"), std::nullopt);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Stages\\Stage_XX"));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// Sparse files: as large as they say without a byte written. Up to the cap a text is read; past
// it, refused unread with an error naming the resource and the size.
TEST_F(ResourcesTest, TextResourcesPastTheSizeCapAreRefusedUnread) {
    struct Case {
        const char* name;
        const char* file;
        std::uintmax_t bytes;
        bool read;
    };
    const Case cases[] = {
        {"Stages/Stage_PT", "Stages/Stage_PT.json", std::uintmax_t{1} << 30, false},
        {"DayPhrase/FraseDia_PT", "DayPhrase/FraseDia_PT.json", Resources::kMaxTextBytes + 1, false},
        {"Localization/Terms", "Localization/Terms.json", std::uintmax_t{1} << 30, false},
        {"AutomaticNicks/PronomesPT", "AutomaticNicks/PronomesPT.txt", std::uintmax_t{1} << 30, false},
        {"AutomaticNicks/AdjetivosPT", "AutomaticNicks/AdjetivosPT.txt", Resources::kMaxTextBytes, true},
    };
    Resources res(assets());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(assets() / c.file, "");
        fs::resize_file(assets() / c.file, c.bytes);
        LogCapture log;
        const auto text = res.loadText(c.name);
        EXPECT_EQ(text.has_value(), c.read);
        if (text) {
            EXPECT_EQ(text->size(), c.bytes);
        }
        EXPECT_EQ(log.contains(LogLevel::Error, std::string("'") + c.name + "' cannot be read"), !c.read);
        EXPECT_EQ(log.contains(LogLevel::Error, "too large (" + std::to_string(c.bytes) + " bytes"), !c.read);
    }
}

TEST_F(ResourcesTest, ResolvePathFindsBinaryAssets) {
    Resources res(assets());
    auto p = res.resolvePath("Sprites\\ball", {".jpg", ".png"});
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, fs::weakly_canonical(assets() / "Sprites/ball.png"));
}

TEST_F(ResourcesTest, AssetsBesideTheExecutableComeFirst) {
    EXPECT_EQ(Resources::locateAssets(tmp.path()), assets());
    // Stages has no assets folder beside it, so the compiled-in path is the fallback.
    EXPECT_EQ(Resources::locateAssets(assets() / "Stages"), fs::path(WS_SOURCE_ASSETS));
    EXPECT_EQ(Resources().root(), fs::path(WS_SOURCE_ASSETS));
}

}  // namespace
