#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ServicesFixture.hpp"
#include "toolkit/core/_JSon.hpp"
#include "toolkit/core/_Resources.hpp"

namespace tkbtest {
namespace {

using toolkit::_JSon;
using toolkit::_Resources;
using Lines = std::vector<std::string>;

struct LevelRecord {
    std::optional<std::string> Referencia;
    std::optional<std::string> Frase;
    std::optional<std::vector<std::string>> Palavras;
    bool operator==(const LevelRecord&) const = default;

    static LevelRecord fromJson(const engine::JsonRecord& r) {
        return {r.getString("Referencia"), r.getString("Frase"), r.getStrings("Palavras")};
    }
};

class ResourcesTest : public ServicesFixture {
protected:
    void resource(const std::string& relative, const std::string& text) { writeFile(assetsDir() / relative, text); }
};

TEST_F(ResourcesTest, LinesAreCutAtCrLfLfCrAndLfOnly) {
    struct Case {
        const char* what;
        std::string text;
        Lines lines;
    };
    const std::vector<Case> cases{
        {"the three breaks, a lone CR kept", "a\r\n\r\nb\n\rc\nd\r", {"a", "b", "c", "d\r"}},
        {"only breaks", "\r\n\n\r\n\n\r\n", {}},
        {"a line of two spaces stays", "x\n  \ny", {"x", "  ", "y"}},
        {"LF CR LF is one break and an empty line", "a\n\r\nb", {"a", "b"}},
        {"CR CR LF: the first CR stays in its line", "a\r\r\nb", {"a\r", "b"}},
        {"no break at all", "Abençoado", {"Abençoado"}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resource("AutomaticNicks/AdjetivosPT.txt", c.text);
        EXPECT_EQ(_Resources::_Load("AutomaticNicks/AdjetivosPT"), c.lines);
        EXPECT_EQ(_Resources::_LoadFullString("AutomaticNicks/AdjetivosPT"), c.text);
    }
}

TEST_F(ResourcesTest, BackslashNamesAndMissingResources) {
    resource("Stages/Stage_PT.json", "[]");
    EXPECT_EQ(_Resources::_LoadFullString("Stages\\Stage_PT"), "[]");

    log.clear();
    EXPECT_EQ(_Resources::_LoadFullString("Stages\\Stage_XX"), std::nullopt);
    EXPECT_EQ(_Resources::_Load("Stages\\Stage_XX"), Lines{});
    EXPECT_TRUE(log.contains("Stage_XX"));
}

TEST_F(ResourcesTest, ArrayOfRecordsKeepsOrderAndReadsKeysLeniently) {
    resource("Stages/Stage_PT.json",
             R"([{"Referencia": "Jo 3:16", "Frase": "Deus amou o mundo", "Palavras": ["Deus", "mundo"], "Extra": 1},
                 {"referencia": "Sl 23:1", "FRASE": "O Senhor é o meu pastor"},
                 {}])");
    auto levels = _JSon::_DeserializeArrayJson<LevelRecord>("Stages\\Stage_PT");
    ASSERT_TRUE(levels.has_value());
    ASSERT_EQ(levels->size(), 3u);
    EXPECT_EQ((*levels)[0], (LevelRecord{"Jo 3:16", "Deus amou o mundo", Lines{"Deus", "mundo"}}));
    EXPECT_EQ((*levels)[1], (LevelRecord{"Sl 23:1", "O Senhor é o meu pastor", std::nullopt}));
    EXPECT_EQ((*levels)[2], LevelRecord{});
}

TEST_F(ResourcesTest, TextsOfTheWrongShapeGiveNothingAndAreLogged) {
    struct Case {
        const char* what;
        std::optional<std::string> text;  // none: no resource
    };
    const std::vector<Case> cases{
        {"missing resource", std::nullopt},
        {"not JSON", "Referencia: Jo 3:16"},
        {"an object, not an array", R"({"Referencia": "Jo 3:16"})"},
        {"an array of texts", R"(["Jo 3:16"])"},
        {"cut short", R"([{"Referencia": "Jo 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(assetsDir() / "Stages/Stage_PT.json");
        if (c.text) resource("Stages/Stage_PT.json", *c.text);
        log.clear();
        EXPECT_EQ(_JSon::_DeserializeArrayJson<LevelRecord>("Stages\\Stage_PT"), std::nullopt);
        EXPECT_FALSE(log.lines().empty());
    }
}

TEST_F(ResourcesTest, OneRecord) {
    resource("Config/One.json", R"({"Frase": "Haja luz"})");
    EXPECT_EQ(_JSon::_DeserializeJson<LevelRecord>("Config/One"), (LevelRecord{std::nullopt, "Haja luz", std::nullopt}));
    resource("Config/One.json", "[]");
    EXPECT_EQ(_JSon::_DeserializeJson<LevelRecord>("Config/One"), std::nullopt);
}

TEST(ResourcesWithoutService, IsLoggedAndGivesNothing) {
    engine::Log::setStderr(false);
    engine::Engine e;
    engine::LogCapture log;
    EXPECT_EQ(_Resources::_LoadFullString("Stages\\Stage_PT"), std::nullopt);
    EXPECT_EQ(_Resources::_Load("Stages\\Stage_PT"), Lines{});
    EXPECT_EQ(_JSon::_DeserializeArrayJson<LevelRecord>("Stages\\Stage_PT"), std::nullopt);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 3);
    engine::Log::setStderr(true);
}

}  // namespace
}  // namespace tkbtest
