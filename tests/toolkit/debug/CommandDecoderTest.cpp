#include <gtest/gtest.h>

#include <string>

#include "../core/CoreFixture.hpp"
#include "toolkit/debug/Sc_Codes.hpp"

namespace tktest {
namespace {

using toolkit::Sc_Codes;

TEST(CommandDecoder, AWordAndOneWholeNumberSplitOtherTwoPieceCommandsStayWholeMoreGiveNothing) {
    const struct {
        std::string command;
        std::string result;
        int value;  // starting at 7: untouched unless a number was read
    } cases[] = {
        {"PULO", "PULO", 7},
        {"PULO 12", "PULO", 12},
        {"PULO -12", "PULO", -12},
        {"PULO +12", "PULO", 12},
        {"PULO \t12\t", "PULO", 12},  // only the blank splits; white space may surround the number
        {"PULO 12x", "PULO 12x", 7},
        {"PULO 2147483647", "PULO", 2147483647},
        {"PULO 2147483648", "PULO 2147483648", 7},  // overflows: no number
        {"PULO 99999999999999999999", "PULO 99999999999999999999", 7},
        {"PULO LEVES", "PULO LEVES", 7},
        {"PULO ", "PULO ", 7},  // an empty second piece is no number
        {" 12", "", 12},
        {"a b c", "", 7},
        {"PULO  12", "", 7},  // two blanks give an empty piece between them
        {"", "", 7},
        {"pulo 3", "pulo", 3},
    };
    for (const auto& c : cases) {
        int value = 7;
        EXPECT_EQ(Sc_Codes::DecodeCMD(c.command, value), c.result) << '"' << c.command << '"';
        EXPECT_EQ(value, c.value) << '"' << c.command << '"';
    }
}

class CommandRunTest : public CoreFixture {};

TEST_F(CommandRunTest, RunUpperCasesTheDecodedCommandAndLogsOnlyTheBuiltInCode) {
    const struct {
        std::string command, result;
        bool recognised;
    } cases[] = {
        {"pulo leves", "PULO LEVES", true},
        {"Pulo Leves", "PULO LEVES", true},
        {"pulo 5", "PULO", false},
        {"pulo  leves", "", false},
        {"pulo leves 3", "", false},
        {"ação 1", "AÇÃO", false},
    };
    for (const auto& c : cases) {
        log.clear();
        EXPECT_EQ(Sc_Codes::_Run(c.command), c.result);
        EXPECT_EQ(log.contains("Código reconhecido: PULO LEVES"), c.recognised) << c.command;
    }
}

}  // namespace
}  // namespace tktest
