/*
 * Upper-casing of UTF-8 text turns each listed Latin letter into one character and leaves signs,
 * other scripts and broken bytes as they were.
 */
#include <gtest/gtest.h>

#include "toolkit/core/TextCase.hpp"

using toolkit::TextCase;

namespace {

TEST(TextCaseTest, UpperCasesLatinLettersOneForOne) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"coração", "CORAÇÃO"},
        {"éêèëíóôõúüñ", "ÉÊÈËÍÓÔÕÚÜÑ"},
        {"àáâäåæçðøþ", "ÀÁÂÄÅÆÇÐØÞ"},
        {"ÿ", "Ÿ"},
        {"ß", "ß"},          // no one-character upper form
        {"÷×", "÷×"},        // signs, not letters
        {"āăąćĉċčďđ", "ĀĂĄĆĈĊČĎĐ"},
        {"ĺļľŀłńņň", "ĹĻĽĿŁŃŅŇ"},
        {"ŋōŏőœŕśšţťũūŷ", "ŊŌŎŐŒŔŚŠŢŤŨŪŶ"},
        {"źżž", "ŹŻŽ"},
        {"ıſ", "IS"},
        {"ĸŉ", "ĸŉ"},
        {"ÇÃÉ ABC 123", "ÇÃÉ ABC 123"},
        {"αβγ €", "αβγ €"},  // outside the Latin ranges: unchanged
        {"", ""},
    };
    for (auto& c : cases) EXPECT_EQ(TextCase::upper(c.in), c.out) << c.in;
}

TEST(TextCaseTest, MalformedBytesPassThrough) {
    // C3 opens a two-byte character but 28, an ordinary "(", cannot complete it, and C5 stands
    // last with nothing after it; the letters around them are still raised.
    const std::string bad = "a\xC3\x28z\xC5";
    EXPECT_EQ(TextCase::upper(bad), "A\xC3\x28Z\xC5");
}

}  // namespace
