#include "engine/text/utf16_index.hpp"

#include <gtest/gtest.h>

using engine::Utf16Index;

namespace {

TEST(Utf16IndexTest, CountsUnitsAsThePlatformAndCutsOnlyBetweenCharacters) {
    struct Case {
        const char* text;
        std::size_t units;
        std::size_t take;
        const char* prefix;
    };
    const Case cases[] = {
        {"abc", 3, 2, "ab"},
        {"ação", 4, 2, "aç"},                   // two-byte letters are one unit
        {"a\u20ACb", 3, 2, "a\u20AC"},          // three bytes, one unit
        {"a\U0001F600b", 4, 2, "a"},            // a surrogate pair is never split
        {"a\U0001F600b", 4, 3, "a\U0001F600"},
        {"a\U0001F600b", 4, 9, "a\U0001F600b"},  // past the end: the whole text
        {"x\xC3", 2, 1, "x"},                   // a cut sequence counts as one unit
        {"", 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Utf16Index index(c.text);
        EXPECT_EQ(index.size(), c.units);
        EXPECT_EQ(Utf16Index::length(c.text), c.units);
        EXPECT_EQ(index.prefix(c.take), c.prefix);
    }
}

TEST(Utf16IndexTest, UnitsAreThoseOfUtf16) {
    Utf16Index index("<é\U0001F600>");
    ASSERT_EQ(index.size(), 5u);
    EXPECT_EQ(index.unit(0), u'<');
    EXPECT_EQ(index.unit(1), u'\u00E9');
    EXPECT_EQ(index.unit(2), char16_t(0xD83D));
    EXPECT_EQ(index.unit(3), char16_t(0xDE00));
    EXPECT_EQ(index.unit(4), u'>');
}

}  // namespace
