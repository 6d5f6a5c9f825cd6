/*
 * Pins down how JSON text becomes records and how values are read from them. Text that does not
 * parse or has the wrong outer shape gives an error result and a logged error, while a single
 * value of the wrong kind only reads as absent with a warning. Key lookup tolerates differences in
 * case, so hand-written files with mixed spelling can still be read.
 */
#include "engine/services/json_record.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

using namespace engine;

namespace {

class JsonRecordTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setStderr(false); }
    void TearDown() override { Log::setStderr(true); }
};

TEST_F(JsonRecordTest, KeyLookupIsExactFirstThenIgnoringCase) {
    // Two keys here differ only in case, which lets the table tell an exact match from a caseless
    // one. "REFERENCIA" matches neither exactly and gets "exact upper", the one that sorts first.
    auto rec = parseJsonRecord(R"({
        "Referencia": "exact upper", "referencia": "exact lower",
        "FRASE": "frase", "Situação": "latin", "a_b": "underscore", "×": "times"
    })");
    ASSERT_TRUE(rec);
    struct Case {
        const char* key;
        std::optional<std::string> expected;
    };
    // The × and ÷ row guards the folding of non-ASCII letters: their code points are 0x20 apart,
    // just like À and à, so a rule that shifts the whole range would wrongly join them.
    const Case cases[] = {
        {"Referencia", "exact upper"},
        {"referencia", "exact lower"},  // exact wins even though "Referencia" sorts first
        {"REFERENCIA", "exact upper"},
        {"Frase", "frase"},
        {"frase", "frase"},
        {"SITUAÇÃO", "latin"},
        {"situaÇão", "latin"},
        {"SITUACAO", std::nullopt},  // accents are letters of their own
        {"A-B", std::nullopt},
        {"A_B", "underscore"},
        {"÷", std::nullopt},  // U+00D7 and U+00F7 are not a case pair
        {"Palavras", std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(rec->getString(c.key), c.expected);
    }
}

TEST_F(JsonRecordTest, ReadsLevelRecordsLeniently) {
    // The keys differ in case between the two records, and "Extra" is a key nobody asks for;
    // neither may make the parse fail.
    auto recs = parseJsonRecords(R"([
        {"referencia": "Gn 1:1", "FRASE": "No princípio", "palavras": ["princípio"], "Extra": 5},
        {"Referencia": null, "Frase": "Só frase"}
    ])",
                                 "Stages\\Stage_PT");
    ASSERT_TRUE(recs) << recs.error();
    ASSERT_EQ(recs->size(), 2u);
    auto& first = (*recs)[0];
    EXPECT_EQ(first.getString("Referencia"), "Gn 1:1");
    EXPECT_EQ(first.getString("Frase"), "No princípio");
    EXPECT_EQ(first.getStrings("Palavras"), std::vector<std::string>{"princípio"});
    auto& second = (*recs)[1];
    EXPECT_FALSE(second.has("Referencia"));  // null counts as absent
    // A missing list is nullopt and not an empty vector, so callers can tell the two apart.
    EXPECT_EQ(second.getStrings("Palavras"), std::nullopt);
    EXPECT_EQ(second.getString("Frase"), "Só frase");
}

TEST_F(JsonRecordTest, ValueOfTheWrongKindIsAbsentWithAWarning) {
    auto rec = parseJsonRecord(R"({"n": 3.0, "half": 2.5, "text": "7", "words": ["a", 1], "sub": {"Count": 4}})", "src");
    ASSERT_TRUE(rec);
    // 3.0 has no fraction and is accepted as an integer. This read comes before the capture, which
    // then counts the refused reads alone.
    EXPECT_EQ(rec->getInt("n"), 3);
    LogCapture log;
    EXPECT_EQ(rec->getInt("half"), std::nullopt);
    // Text is not converted to a number, even when it holds digits.
    EXPECT_EQ(rec->getInt("text"), std::nullopt);
    // One element of the wrong kind makes the whole list absent; the good "a" is not returned
    // alone.
    EXPECT_EQ(rec->getStrings("words"), std::nullopt);
    EXPECT_EQ(log.count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "src: key 'words'"));
    // Nested records follow the same caseless lookup, both for "SUB" and for "count" inside it.
    auto sub = rec->getRecord("SUB");
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->getInt("count"), 4);
}

TEST_F(JsonRecordTest, MalformedTextGivesAnErrorResultAndALoggedError) {
    struct Case {
        const char* text;
        bool asArray;
        const char* fragment;
    };
    // In the broken UTF-8 row, 0xC3 opens a two-byte sequence but 0x28 is no continuation byte.
    // "element 1" counts from zero, so it points at the second element, "loose".
    const Case cases[] = {
        {R"([{"Frase": "x"})", true, "not valid JSON"},
        {"", true, "not valid JSON"},
        {"[{\"Frase\": \"\xC3\x28\"}]", true, "not valid JSON"},  // broken UTF-8
        {R"({"Frase": "x"})", true, "expected a JSON array"},
        {R"([{"Frase": "x"}, "loose"])", true, "element 1"},
        {R"(["a"])", false, "expected a JSON object"},
        {R"({"a": })", false, "not valid JSON"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        std::string error = c.asArray ? parseJsonRecords(c.text, "Stages\\Stage_PT").error()
                                      : parseJsonRecord(c.text, "Stages\\Stage_PT").error();
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        // The source name must be in the message too, or a bad level file could not be found from
        // the log.
        EXPECT_NE(error.find("Stages\\Stage_PT"), std::string::npos) << error;
        EXPECT_TRUE(log.contains(LogLevel::Error, c.fragment));
    }
}

}  // namespace
