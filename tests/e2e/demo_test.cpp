// The "Demo" scene through the real binary: what it draws, and what scripted input does to it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AppRun.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The scene kit's palette, as 8-bit colours.
const e2e::Rgba kBackground = e2e::palette::background;
const e2e::Rgba kPrimary = e2e::palette::primary;
const e2e::Rgba kAccent = e2e::palette::accent;
const e2e::Rgba kPanel = e2e::palette::panel;

// Checks go from coarse to fine: the process result, the PNG header, the decoded pixels, then the
// dumped scene. The ASSERT steps guard the ones after them, since a picture that did not decode
// would make the colour count meaningless.
TEST(E2eDemo, RendersARealPictureWithItsTexts) {
    e2e::App app;
    auto r = app.play({.scene = "Demo", .frames = 30});
    ASSERT_TRUE(r.ok()) << r.report();
    EXPECT_THAT(r.errorLines(), IsEmpty()) << r.report();

    auto png = e2e::readPngHeader(r.screenshot);
    ASSERT_TRUE(png.valid) << png.error;
    // This run passes no --size, so 540 by 960 is the default picture size.
    EXPECT_EQ(png.width, 540);
    EXPECT_EQ(png.height, 960);
    ASSERT_TRUE(r.picture().valid());
    // Text edges alone give dozens; a blank or one-colour frame gives one or two.
    EXPECT_GT(r.picture().distinctColours(2), 40u);

    ASSERT_FALSE(r.dump.failed());
    EXPECT_EQ(r.dump.scenes(), std::vector<std::string>{"Demo"});
    auto title = r.dump.find("Canvas/Title");
    ASSERT_TRUE(title) << r.dump.text();
    EXPECT_TRUE(title->active());
    EXPECT_THAT(title->plainText(), HasSubstr("Palavras da Bíblia"));
    // Covers accented letters in both cases plus ñ, so text that lost its UTF-8 on the way from
    // the scene to the dump fails here.
    EXPECT_THAT(title->plainText(), HasSubstr("ação, coração, João, señor, ÇÃÉ"));
    EXPECT_EQ(r.dump.find("Canvas/Button/Text")->attr("text"), "Jogar");
}

// Where the dump says an object is, the picture shows its colour: layout, camera and drawing agree.
TEST(E2eDemo, ObjectsAreDrawnWhereTheDumpPlacesThem) {
    e2e::App app;
    auto r = app.play({.scene = "Demo", .frames = 30});
    ASSERT_TRUE(r.ok()) << r.report();
    ASSERT_TRUE(r.picture().valid());
    struct Probe {
        const char* path;
        float fx, fy;
        e2e::Rgba colour;
        int tolerance;
    };
    const Probe probes[] = {
        {"Canvas/Background", 0.02f, 0.02f, kBackground, 3},
        {"Canvas/Background", 0.98f, 0.98f, kBackground, 3},
        {"Canvas/Button", 0.06f, 0.5f, kPrimary, 6},
        {"Canvas/Toggle/Checkmark", 0.5f, 0.5f, kPrimary, 6},
        {"Canvas/Tweened", 0.5f, 0.5f, kAccent, 6},
        {"Canvas/InputField", 0.96f, 0.5f, kPanel, 6},
        {"Canvas/Gradient", 0.5f, 0.96f, kPrimary, 24},  // the gradient runs purple at the top...
        {"Canvas/Gradient", 0.5f, 0.04f, kAccent, 24},   // ...to gold at the bottom
    };
    for (const auto& p : probes) {
        auto got = e2e::pixelAt(r, p.path, p.fx, p.fy);
        EXPECT_TRUE(got.near(p.colour, p.tolerance))
            << p.path << " at (" << p.fx << ", " << p.fy << "): " << got.str() << ", want " << p.colour.str();
    }
}

TEST(E2eDemo, SizeOptionSetsThePictureAndTheLayoutFollows) {
    for (const char* size : {"270x480", "1080x1920"}) {
        SCOPED_TRACE(size);
        e2e::App app;
        auto r = app.play({.scene = "Demo", .frames = 3, .extra = {"--size", size}, .shot = std::string("demo-") + size});
        ASSERT_TRUE(r.ok()) << r.report();
        auto png = e2e::readPngHeader(r.screenshot);
        ASSERT_TRUE(png.valid) << png.error;
        EXPECT_EQ(std::to_string(png.width) + "x" + std::to_string(png.height), size);
        auto got = e2e::pixelAt(r, "Canvas/Button", 0.06f, 0.5f);
        EXPECT_TRUE(got.near(kPrimary, 6)) << got.str();
    }
}

// Headless runs use a fixed step: the same frame count gives the same scene and the same pixels.
TEST(E2eDemo, HeadlessRunsRepeatFrameForFrame) {
    e2e::App app;
    auto a = app.play({.scene = "Demo", .frames = 40});
    auto b = app.play({.scene = "Demo", .frames = 40});
    // The shorter run is the control: without it, a scene frozen on its first frame would pass
    // both equality checks.
    auto early = app.play({.scene = "Demo", .frames = 10});
    ASSERT_TRUE(a.ok() && b.ok() && early.ok()) << a.report() << b.report() << early.report();
    EXPECT_EQ(a.dump.text(), b.dump.text());
    EXPECT_TRUE(a.picture().samePixels(b.picture()));
    // The swinging circle is the proof that frames pass at all.
    EXPECT_NE(a.dump.find("Canvas/Tweened")->rect->x, early.dump.find("Canvas/Tweened")->rect->x);
    // The dump check above shows that the layout moved; this one shows that the movement reached
    // the drawn picture too.
    EXPECT_FALSE(a.picture().samePixels(early.picture()));
}

struct ToggleCase {
    const char* name;
    std::vector<std::string> input;
    // The state expected at the end of the run. The toggle starts on, so true means either
    // untouched or switched twice.
    bool on;
    // Named in test output by its case name, not by its bytes.
    friend void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }
};

class DemoToggle : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(DemoToggle, ScriptedPointerSetsItsState) {
    e2e::App app;
    auto r = app.play({.scene = "Demo", .frames = 30, .input = GetParam().input});
    ASSERT_TRUE(r.ok()) << r.report();
    EXPECT_THAT(r.errorLines(), IsEmpty()) << r.report();
    auto toggle = r.dump.find("Canvas/Toggle");
    ASSERT_TRUE(toggle) << r.dump.text();
    EXPECT_TRUE(toggle->has(GetParam().on ? "on" : "off")) << toggle->line;
    // The check mark is drawn only while on.
    EXPECT_EQ(e2e::pixelAt(r, "Canvas/Toggle", 0.5f, 0.5f).near(kPrimary, 6), GetParam().on);
}

// The last tap is at frame 12 of 30, which leaves frames for the change to be drawn. In
// SecondTapTurnsItOn the state goes from on to off at frame 5 and back to on at frame 12.
INSTANTIATE_TEST_SUITE_P(
    E2e, DemoToggle,
    ::testing::Values(ToggleCase{"TapTurnsItOff", {e2e::tap(5, "Canvas/Toggle")}, false},
                      ToggleCase{"MouseClickTurnsItOff", {e2e::click(5, "Canvas/Toggle")}, false},
                      ToggleCase{"SecondTapTurnsItOn", {e2e::tap(5, "Canvas/Toggle"), e2e::tap(12, "Canvas/Toggle")}, true},
                      ToggleCase{"TapOnItsLabelLeavesIt", {e2e::tap(5, "Canvas/ToggleLabel")}, true},
                      ToggleCase{"TapBesideItLeavesIt", {e2e::tap(5, 30, 600)}, true},
                      ToggleCase{"PressThenDragAwayLeavesIt", {e2e::drag(5, "Canvas/Toggle", "Canvas/Button", 5)}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct TypingCase {
    const char* name;
    std::vector<std::string> input;
    // The field's whole text at the end, including the "João" it starts with.
    const char* text;
    bool focused;
    friend void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }
};

class DemoInputField : public ::testing::TestWithParam<TypingCase> {};

TEST_P(DemoInputField, ScriptedKeysEditItsText) {
    e2e::App app;
    auto r = app.play({.scene = "Demo", .frames = 30, .input = GetParam().input});
    ASSERT_TRUE(r.ok()) << r.report();
    EXPECT_THAT(r.errorLines(), IsEmpty()) << r.report();
    auto field = r.dump.find("Canvas/InputField");
    ASSERT_TRUE(field) << r.dump.text();
    EXPECT_EQ(field->attr("input"), GetParam().text) << field->line;
    EXPECT_EQ(field->has("focused"), GetParam().focused) << field->line;
    // What is drawn is the label, so it must follow the field.
    EXPECT_EQ(r.dump.find("Canvas/InputField/Text")->attr("text"), GetParam().text);
    // Well within the first half second of the caret's blink: it shows while the field is focused.
    EXPECT_EQ(r.dump.find("Canvas/InputField/Text")->has("caret"), GetParam().focused);
}

const std::string kField = "Canvas/InputField";

// A tap at frame 10 gives focus before keys arrive at 14 and 16. "João" is five bytes in UTF-8,
// with ã taking two, so two backspaces must leave "Jo" and not half a letter. Escape and Return
// both end editing, but only Return keeps the typed "Ana".
INSTANTIATE_TEST_SUITE_P(
    E2e, DemoInputField,
    ::testing::Values(
        TypingCase{"Untouched", {}, "João", false},
        TypingCase{"TapThenTypeAppends", {e2e::tap(10, kField), e2e::typeText(14, "Ana")}, "JoãoAna", true},
        TypingCase{"TypingWithoutFocusIsIgnored", {e2e::typeText(14, "Ana")}, "João", false},
        TypingCase{"TypingAfterTappingElsewhereIsIgnored", {e2e::tap(10, "Canvas/Button"), e2e::typeText(14, "Ana")}, "João", false},
        TypingCase{"AccentedLettersArrive", {e2e::tap(10, kField), e2e::typeText(14, " Conceição")}, "João Conceição", true},
        TypingCase{"BackspaceTakesAWholeLetter", {e2e::tap(10, kField), e2e::key(14, "Backspace")}, "Joã", true},
        TypingCase{"TwoBackspaces", {e2e::tap(10, kField), e2e::key(14, "Backspace"), e2e::key(16, "Backspace")}, "Jo", true},
        TypingCase{"EscapeRestoresTheText", {e2e::tap(10, kField), e2e::typeText(14, "Ana"), e2e::key(16, "Escape")}, "João", false},
        TypingCase{"ReturnKeepsTheTextAndEndsEditing", {e2e::tap(10, kField), e2e::typeText(14, "Ana"), e2e::key(16, "Return")}, "JoãoAna", false},
        TypingCase{"NewlinesAreDropped", {e2e::tap(10, kField), e2e::typeText(14, "A\nB")}, "JoãoAB", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
