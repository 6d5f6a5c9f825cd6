#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/text_checks.hpp"

using namespace engine;

namespace {

TEST(TextChecks, BlankIsEmptyOrWhiteSpaceOnly) {
    const struct {
        std::string text;
        bool blank;
    } cases[] = {
        {"", true},
        {" ", true},
        {" \t\r\n\v\f", true},
        {"\xC2\xA0\xE2\x80\x83\xE3\x80\x80", true},  // no-break, em and ideographic spaces
        {" a ", false},
        {"\xC3\xA7", false},  // ç
        {"\xE2\x80\x8B", false},  // a zero-width space is no white space
    };
    for (const auto& c : cases) EXPECT_EQ(isBlank(c.text), c.blank) << '"' << c.text << '"';
}

TEST(TextChecks, ParseIntTakesSignAndSurroundingSpaceOnly) {
    const struct {
        std::string text;
        std::optional<int> value;
    } cases[] = {
        {"12", 12},
        {"-12", -12},
        {"+12", 12},
        {"  7\t", 7},
        {"\n-0 ", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"12x", std::nullopt},
        {"x12", std::nullopt},
        {"1 2", std::nullopt},
        {"- 1", std::nullopt},
        {"+-1", std::nullopt},
        {"1.5", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"\xC2\xA0" "5", std::nullopt},  // only ASCII white space surrounds a number
    };
    for (const auto& c : cases) EXPECT_EQ(parseInt(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
