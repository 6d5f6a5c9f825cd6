/*
 * Checks the parser that splits marked-up text into styled runs, the escaping that makes typed
 * text show literally, and the UTF-8 decoding and encoding used for text. A table pairs each input
 * with the exact runs expected, and one parameterised test walks it. The rule behind most rows is
 * that a well-formed, matched tag changes the style and disappears, while anything else stays in
 * the text as written. The escape tests then feed escaped text back through the parser, alone and
 * inside other markup.
 */
#include "engine/text/rich_text_parser.hpp"

#include <gtest/gtest.h>

#include "engine/text/utf8.hpp"

namespace engine {

// Keeps the Color32 / optional noise out of the table.
static TextStyle style(bool bold, bool italic, std::optional<float> size = {}, std::optional<Color32> color = {}) {
    return TextStyle{bold, italic, size, color};
}
// Size and colour stay empty, not filled with a default: the parser reports what the markup sets
// and leaves the rest to its user.
static const TextStyle kPlain{};
static const Color32 kRed{0xE7, 0x00, 0x00, 0xFF};

// Found by argument-dependent lookup, so it has to stay in the namespace of TextRun for GoogleTest
// to print runs readably when a case fails.
static std::ostream& operator<<(std::ostream& os, const TextRun& run) {
    os << "{\"" << run.text << "\"";
    if (run.style.bold) os << " b";
    if (run.style.italic) os << " i";
    if (run.style.size) os << " size=" << *run.style.size;
    // The casts to int are needed because a std::uint8_t would be streamed as a character.
    if (run.style.color)
        os << " color=" << int(run.style.color->r) << "," << int(run.style.color->g) << "," << int(run.style.color->b)
           << "," << int(run.style.color->a);
    return os << "}";
}

struct ParseCase {
    // Also becomes the suffix of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest accepts there: no spaces or hyphens.
    const char* name;
    std::string input;
    std::vector<TextRun> runs;
};

static void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

// Styles nest separately for each kind of tag. In "<b>a<i>b</b>c</i>" the </b> ends bold although
// italic was opened later, so "c" is italic only. Within one kind, a close returns to the value
// before it: after "<size=10>a<size=20>b</size>" the size is 10 again.
TEST_P(RichTextParse, GivesStyledRuns) {
    const ParseCase& c = GetParam();
    const std::vector<TextRun> runs = parseRichText(c.input);
    // This has to be an ASSERT, since the loop below indexes both lists by the same counter.
    ASSERT_EQ(runs.size(), c.runs.size()) << ::testing::PrintToString(runs);
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], c.runs[i]) << "run " << i;
}

// CR and LF next to each other, in either order, make one break: "a\n\rb" has one, "\r\n\r\n" has
// two. A tag between the halves separates them, so "\r<b>\n" gives two breaks with different
// styles. A refused opening tag opens nothing, which is why the </color> after "<color=#zz>" stays
// literal too. Neighbouring runs of equal style are joined, so an empty pair of tags leaves no
// seam.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(
        ParseCase{"Empty", "", {}},
        ParseCase{"Plain", "hello world", {{"hello world", kPlain}}},
        ParseCase{"Bold", "a<b>b</b>c", {{"a", kPlain}, {"b", style(true, false)}, {"c", kPlain}}},
        ParseCase{"Italic", "<i>x</i>", {{"x", style(false, true)}}},
        ParseCase{"Size", "<size=150>T</size>t", {{"T", style(false, false, 150.f)}, {"t", kPlain}}},
        ParseCase{"DecimalSizeLeftOpen", "<size=12.5>x", {{"x", style(false, false, 12.5f)}}},
        ParseCase{"Color6", "<color=#E70000>Deus</color>", {{"Deus", style(false, false, {}, kRed)}}},
        ParseCase{"Color8LowerCase", "<color=#11aaCC80>w", {{"w", style(false, false, {}, Color32{0x11, 0xAA, 0xCC, 0x80})}}},
        ParseCase{"TagNamesIgnoreCase", "<B>x</b>", {{"x", style(true, false)}}},
        ParseCase{"EmptyTagsLeaveNothing", "<b></b><i></i>", {}},
        ParseCase{"SameStyleMerges", "a<b></b>b", {{"ab", kPlain}}},
        ParseCase{"NestedKinds", "<size=90><i><b>(R)</b></i></size>", {{"(R)", style(true, true, 90.f)}}},
        ParseCase{"NestedSameKind",
                  "<color=#FF0000>r<color=#00FF00>g</color>r</color>n",
                  {{"r", style(false, false, {}, Color32{255, 0, 0, 255})},
                   {"g", style(false, false, {}, Color32{0, 255, 0, 255})},
                   {"r", style(false, false, {}, Color32{255, 0, 0, 255})},
                   {"n", kPlain}}},
        ParseCase{"NestedSizesPop", "<size=10>a<size=20>b</size>c</size>",
                  {{"a", style(false, false, 10.f)}, {"b", style(false, false, 20.f)}, {"c", style(false, false, 10.f)}}},
        ParseCase{"DoubleBoldNeedsTwoCloses", "<b><b>x</b>y</b>z", {{"xy", style(true, false)}, {"z", kPlain}}},
        ParseCase{"StacksPerKind", "<b>a<i>b</b>c</i>",
                  {{"a", style(true, false)}, {"b", style(true, true)}, {"c", style(false, true)}}},
        ParseCase{"UnknownTag", "<u>x</u> <sprite=1>", {{"<u>x</u> <sprite=1>", kPlain}}},
        ParseCase{"UnmatchedOpen", "3 < 4 <b>ok</b> 5 <", {{"3 < 4 ", kPlain}, {"ok", style(true, false)}, {" 5 <", kPlain}}},
        ParseCase{"LessThanBeforeTag", "<<b>x</b>", {{"<", kPlain}, {"x", style(true, false)}}},
        ParseCase{"BadColors", "<color=#zz>a</color><color=#12345>b<color=red>c<color=E70000>d",
                  {{"<color=#zz>a</color><color=#12345>b<color=red>c<color=E70000>d", kPlain}}},
        ParseCase{"BadSizes", "<size=>a</size><size=abc>b<size=-5>c<size=0>d<size=1.>e<size=1e3>f",
                  {{"<size=>a</size><size=abc>b<size=-5>c<size=0>d<size=1.>e<size=1e3>f", kPlain}}},
        ParseCase{"StrayClosing", "a</b>b</size></color></i>", {{"a</b>b</size></color></i>", kPlain}}},
        ParseCase{"ClosingOfAnotherKind", "<b>x</i>y</b>", {{"x</i>y", style(true, false)}}},
        ParseCase{"TagCannotSpanLines", "<b\n>x", {{"<b\n>x", kPlain}}},
        // A word coloured inside markup an earlier colouring wrote: the mangled tag shows as text.
        ParseCase{"MarkupInsideMarkup", "<<color=#E70000>color</color>=#E70000>x</color>",
                  {{"<", kPlain}, {"color", style(false, false, {}, kRed)}, {"=#E70000>x</color>", kPlain}}},
        ParseCase{"NoParse", "<noparse><b>x</b></noparse><b>y</b>", {{"<b>x</b>", kPlain}, {"y", style(true, false)}}},
        ParseCase{"NoParseToEnd", "<noparse><i>", {{"<i>", kPlain}}},
        ParseCase{"Accents", "<b>ção</b> Ñ", {{"ção", style(true, false)}, {" Ñ", kPlain}}},
        ParseCase{"LineBreaks", "a\r\nb\n\rc\rd\ne\n\nf", {{"a\nb\nc\nd\ne\n\nf", kPlain}}},
        ParseCase{"CrLfTwiceIsTwoBreaks", "<size=60>\r\n\r\n</size>x", {{"\n\n", style(false, false, 60.f)}, {"x", kPlain}}},
        ParseCase{"TagSplitsBreakPair", "a\r<b>\n</b>", {{"a\n", kPlain}, {"\n", style(true, false)}}},
        ParseCase{"WinText",
                  "<size=150><b>Nível Completo:03</b></size>\r\n<size=150><i>No princípio criou "
                  "<color=#E70000>Deus</color></i></size>\r\n<size=90><i><b>(Gn 1:1)</b></i></size>",
                  {{"Nível Completo:03", style(true, false, 150.f)},
                   {"\n", kPlain},
                   {"No princípio criou ", style(false, true, 150.f)},
                   {"Deus", style(false, true, 150.f, kRed)},
                   {"\n", kPlain},
                   {"(Gn 1:1)", style(true, true, 90.f)}}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(RichTextEscape, PlayerTextShowsLiterally) {
    for (const std::string typed : {"<b>hi</b>", "a<b", "</noparse><b>x", "<noparse>", "<size=40>ção <3", "<<>>", ""}) {
        const std::string escaped = escapeRichText(typed);
        const auto runs = parseRichText(escaped);
        // Stripping must return the typed text exactly, including input such as "</noparse><b>x",
        // which would break out of an escape that merely wrapped it in noparse tags.
        EXPECT_EQ(stripRichText(escaped), typed);
        // The empty string gives no run at all; any other input must come back as a single one,
        // because equal styles merge.
        EXPECT_LE(runs.size(), 1u) << typed;
        if (!runs.empty()) {
            EXPECT_EQ(runs[0].style, kPlain) << typed;
        }
    }
}

TEST(RichTextEscape, KeepsSurroundingMarkupWorking) {
    // The typed </b> must not close the outer bold. If it did, the "x" would lose its style and
    // the real closing tag would show as text.
    const auto runs = parseRichText("<b>" + escapeRichText("</b><i>x") + "</b>y");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (TextRun{"</b><i>x", style(true, false)}));
    EXPECT_EQ(runs[1], (TextRun{"y", kPlain}));
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
    struct Case {
        std::string bytes;
        std::u32string cps;
    };
    // A bad sequence gives one U+FFFD for each of its bytes: the two bytes E2 82 give two, the
    // surrogate ED A0 80 gives three. Some literals are split in two because a hex escape takes
    // every hex digit after it, so "\x80b" would be read as one number.
    const Case cases[] = {
        {"Aç€😀", U"Aç€😀"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},              // overlong '/'
        {"a\x80" "b", U"a\uFFFDb"},                  // stray continuation byte
        {"\xE2\x82", U"\uFFFD\uFFFD"},               // truncated at the end
        {"\xE2\x82" "a", U"\uFFFD\uFFFDa"},          // truncated before ASCII
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},    // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
    };
    for (const Case& c : cases) {
        std::u32string got;
        // decode moves pos forward itself. It has to advance on bad bytes too, or this loop would
        // never end.
        for (std::size_t pos = 0; pos < c.bytes.size();) got.push_back(utf8::decode(c.bytes, pos));
        EXPECT_EQ(got, c.cps) << ::testing::PrintToString(c.bytes);
        std::string back;
        // Encodes the expected code points, not the original bytes, so the second decode must
        // match even where the input was malformed: U+FFFD itself is a valid character.
        for (char32_t cp : c.cps) utf8::append(back, cp);
        std::u32string again;
        for (std::size_t pos = 0; pos < back.size();) again.push_back(utf8::decode(back, pos));
        EXPECT_EQ(again, c.cps);
    }
}

}  // namespace engine
