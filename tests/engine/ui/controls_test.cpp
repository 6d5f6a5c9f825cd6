#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"
#include "ui_fixture.hpp"

namespace engine::testing {
namespace {

class ControlsTest : public UiFixture {
protected:
    // The Image gives the object a graphic for raycasts to hit. The toggle starts off and belongs
    // to no group.
    Handle<Toggle> makeToggle(const std::string& name, Vec2 pos) {
        auto go = box(name, pos, {100, 100});
        go->addComponent<Image>();
        return go->addComponent<Toggle>();
    }
    // The listener is added last, after the caption and the options are in place, so only what a
    // test does afterwards is recorded.
    Handle<Dropdown> makeDropdown(std::vector<std::string> options) {
        auto go = box("Dropdown", {0, 500}, {400, 80});
        go->addComponent<Image>();
        auto dropdown = go->addComponent<Dropdown>();
        auto caption = box("Label", {0, 0}, {400, 80}, go)->addComponent<Text>();
        dropdown->setCaptionText(caption);
        dropdown->addOptions(options);
        dropdown->onValueChanged.addListener([this](int v) { changes.push_back(v); });
        return dropdown;
    }
    // Dropdown values heard so far. Nothing clears it within a test, so expectations list the
    // whole history.
    std::vector<int> changes;
};

TEST_F(ControlsTest, ToggleNotifiesOnlyOnChange) {
    auto toggle = makeToggle("Toggle", {0, 0});
    std::vector<bool> heard;
    toggle->onValueChanged.addListener([&](bool v) { heard.push_back(v); });

    toggle->setIsOn(true);
    // Setting the state it already has must stay silent, hence one entry for two calls.
    toggle->setIsOn(true);
    EXPECT_EQ(heard, std::vector<bool>{true});
    toggle->setIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(heard.size(), 1u);
    tap(toggle->gameObjectHandle());
    EXPECT_TRUE(toggle->isOn());
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

TEST_F(ControlsTest, ToggleListenerThatFlipsItBackEndsOff) {
    auto toggle = makeToggle("Toggle", {0, 0});
    std::vector<bool> heard;
    toggle->onValueChanged.addListener([&](bool v) {
        heard.push_back(v);
        // This calls back into the toggle while it is still notifying. The nested run hears false
        // and goes no further, so the recursion ends after one level, and the outer call must not
        // put the toggle back on.
        if (v) toggle->setIsOn(false);
    });
    toggle->setIsOn(true);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(ControlsTest, ToggleListenerThatSetsTheStateItHearsRunsOncePerChange) {
    // A skin whose "show" both sets the toggle and reports, wired as the toggle's listener.
    auto toggle = makeToggle("Toggle", {0, 0});
    toggle->setIsOnWithoutNotify(true);
    std::vector<bool> reported;
    auto show = [&](bool on) {
        toggle->setIsOn(on);
        reported.push_back(on);
    };
    toggle->onValueChanged.addListener(show);
    // The toggle is on, so the outer setIsOn(false) changes it and runs the listener. That inner
    // show finds the state already off, reports and returns, and then the outer show reports too:
    // two entries.
    show(false);  // from code, with the other state: the inner run reports first
    EXPECT_EQ(reported, (std::vector<bool>{false, false}));
    reported.clear();
    tap(toggle->gameObjectHandle());  // a tap changes the state first: one report
    EXPECT_EQ(reported, std::vector<bool>{true});
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
    auto groupObject = box("Group", {0, 0}, {600, 200});
    auto group = groupObject->addComponent<ToggleGroup>();
    auto a = makeToggle("A", {-200, 0});
    auto b = makeToggle("B", {200, 0});
    a->setGroup(group);
    b->setGroup(group);
    // Done before the listeners are attached, so this first switch does not show up in the
    // recording.
    a->setIsOn(true);
    std::vector<std::string> heard;
    a->onValueChanged.addListener([&](bool v) { heard.push_back(std::string("A:") + (v ? "on" : "off")); });
    b->onValueChanged.addListener([&](bool v) { heard.push_back(std::string("B:") + (v ? "on" : "off")); });

    tap(b->gameObjectHandle());
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    // The toggle being switched off is heard before the one switched on, so a listener on B can
    // already rely on A being off.
    EXPECT_EQ(heard, (std::vector<std::string>{"A:off", "B:on"}));
    heard.clear();
    tap(b->gameObjectHandle());  // the last one on stays on, silently
    EXPECT_TRUE(b->isOn());
    EXPECT_TRUE(heard.empty());
}

TEST_F(ControlsTest, DropdownValueStaysInTheOptionRange) {
    struct Step {
        int set;
        bool notify;
        int value;
        std::vector<int> changes;
    };
    // The steps run in order on one dropdown, each starting from the value the last one left, and
    // the lists are cumulative. With three options the range is 0 to 2: 5 becomes 2 and is told, 7
    // becomes 2 again and is not.
    const Step steps[] = {
        {5, true, 2, {2}},      // clamped to the last option
        {7, true, 2, {2}},      // still the last: no change to tell
        {-3, false, 0, {2}},    // clamped, silently
        {1, true, 1, {2, 1}},
        {-1, true, 0, {2, 1, 0}},
    };
    auto dropdown = makeDropdown({"English", "Spanish", "Portuguese"});
    for (const Step& s : steps) {
        SCOPED_TRACE(s.set);
        if (s.notify)
            dropdown->setValue(s.set);
        else
            dropdown->setValueWithoutNotify(s.set);
        EXPECT_EQ(dropdown->value(), s.value);
        EXPECT_EQ(changes, s.changes);
        // The caption must follow silent changes as well, so it is checked after every step.
        EXPECT_EQ(dropdown->captionText()->text(), dropdown->options()[static_cast<std::size_t>(s.value)].text);
    }
    dropdown->clearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(dropdown->captionText()->text(), "");
    // With no options left there is no valid index to clamp to, and the value stays 0.
    dropdown->setValue(4);
    EXPECT_EQ(dropdown->value(), 0);
}

TEST_F(ControlsTest, DropdownListPicksAnOptionAndCloses) {
    auto dropdown = makeDropdown({"English", "Spanish", "Portuguese"});
    tap(dropdown->gameObjectHandle());
    ASSERT_TRUE(dropdown->isExpanded());
    ASSERT_EQ(dropdown->list()->childCount(), 3);
    auto item = dropdown->list()->child(2);
    // Screen y grows downwards, so the larger y is the lower one on screen.
    EXPECT_EQ(item->name(), "Item 2: Portuguese");
    // The list hangs under the dropdown and is drawn above everything.
    EXPECT_LT(screenOf(dropdown->gameObjectHandle()).y, screenOf(item).y);
    tap(item);
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(dropdown->captionText()->text(), "Portuguese");

    // A tap outside the list closes it without a change.
    tap(dropdown->gameObjectHandle());
    ASSERT_TRUE(dropdown->isExpanded());
    // Near the bottom centre of the screen, well below the dropdown, which sits 500 units above
    // the centre.
    tap(Vec2{540, 1800});
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(changes, std::vector<int>{2});
}

class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        // The base set-up runs first because the lines below use its engine and canvas.
        UiFixture::SetUp();
        input = &engine.emplaceService<Input>();
        auto go = box("Name", {0, 0}, {600, 100});
        go->addComponent<Image>();
        field = go->addComponent<InputField>();
        auto label = box("Text", {0, 0}, {600, 100}, go)->addComponent<Text>();
        // The label covers the whole field, so it is taken out of raycasts to let clicks reach the
        // field's own Image.
        label->setRaycastTarget(false);
        field->setTextComponent(label);
        field->onValueChanged.addListener([this](const std::string& s) { values.push_back(s); });
        field->onEndEdit.addListener([this](const std::string& s) { ends.push_back(s); });
        // A second target, 600 units below the field and not overlapping it, for clicks that
        // should take the focus away.
        box("Elsewhere", {0, -600}, {600, 100})->addComponent<Image>();
    }
    void TearDown() override {
        // A focused field ends its edit when the engine tears the scene down, after this
        // fixture's recording vectors are gone.
        field->onValueChanged.clear();
        field->onEndEdit.clear();
        UiFixture::TearDown();
    }
    // A click through Input, pressed one frame and released the next.
    void click(Vec2 p) {
        // The point is in screen pixels. Press and release each get their own frame, so the UI
        // sees two separate states of the button.
        input->queue(MouseButtonEvent{0, true, p});
        engine.frame();
        input->queue(MouseButtonEvent{0, false, p});
        engine.frame();
    }
    void type(const std::string& s) {
        // The whole string travels in one event, so one call yields one value change however many
        // characters it has.
        input->queue(TextEvent{s});
        engine.frame();
    }
    void key(Key k) {
        // The release is sent as well, so the key is not left held down for later input in the
        // same test.
        input->queue(KeyEvent{k, true, false});
        engine.frame();
        input->queue(KeyEvent{k, false, false});
        engine.frame();
    }
    Input* input = nullptr;
    Handle<InputField> field;
    std::vector<std::string> values, ends;
};

TEST_F(InputFieldTest, TypingEditsTheTextUntilReturn) {
    click(screenOf(field->gameObjectHandle()));
    ASSERT_TRUE(field->isFocused());
    type("Ana");
    type("ção");
    key(Key::Backspace);
    EXPECT_EQ(field->text(), "Anaçã");
    EXPECT_EQ(field->textComponent()->text(), "Anaçã");
    key(Key::KeypadEnter);
    EXPECT_FALSE(field->isFocused());
    // One entry for each edit: two typed strings and the backspace. Enter finishes the edit
    // without adding a value or a character.
    EXPECT_EQ(values, (std::vector<std::string>{"Ana", "Anação", "Anaçã"}));
    EXPECT_EQ(ends, std::vector<std::string>{"Anaçã"});
    type("x");  // no longer focused
    EXPECT_EQ(field->text(), "Anaçã");
}

TEST_F(InputFieldTest, CharacterLimitCutsTypedText) {
    field->setCharacterLimit(4);
    // Focus is given from code here instead of by a click, with a frame run before typing starts.
    field->select();
    field->activate();
    engine.frame();
    type("Mariana");
    // The text is cut to its first four characters; the seven-letter event is not refused as a
    // whole.
    EXPECT_EQ(field->text(), "Mari");
    key(Key::Return);
    EXPECT_EQ(ends, std::vector<std::string>{"Mari"});
}

// However text arrives, a field holds at most its limit, and never more than the ceiling, cut at
// a code point's end so the text stays valid UTF-8.
TEST_F(InputFieldTest, TextIsCutAtTheLimitOrTheCeilingWhateverWayItArrives) {
    constexpr int kMax = InputField::kMaxCharacters;
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    struct Case {
        const char* name;
        int limit;
        bool typed;  // typed in one frame, else set as a paste or a script would
        std::string before, text, expected;
    };
    const Case cases[] = {
        {"a million typed characters", 0, true, "", std::string(1000000, 'a'), std::string(kMax, 'a')},
        {"a million set characters", 0, false, "", std::string(1000000, 'b'), std::string(kMax, 'b')},
        {"two-byte characters cut whole", 0, true, "", repeat("ç", kMax + 7), repeat("ç", kMax)},
        {"four-byte characters after typed text", 0, true, std::string(kMax - 1, 'x'), "😀😀", std::string(kMax - 1, 'x') + "😀"},
        {"a limit above the ceiling", 5000, false, "", std::string(6000, 'c'), std::string(kMax, 'c')},
        {"a limit below it", 3, false, "", "ação", "açã"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->setCharacterLimit(c.limit);
        field->setText(c.before);
        if (c.typed) {
            field->select();
            field->activate();
            engine.frame();
            type(c.text);
            field->deactivate();
        } else {
            field->setText(c.text);
        }
        EXPECT_EQ(field->text(), c.expected);
        EXPECT_EQ(field->textComponent()->text(), c.expected);
    }
}

TEST_F(InputFieldTest, LosingFocusEndsTheEdit) {
    click(screenOf(field->gameObjectHandle()));
    type("Rui");
    click(screenOf(canvasObject->find("Elsewhere")));
    EXPECT_FALSE(field->isFocused());
    // Clicking elsewhere reports the finished text just as the return key does, and only once.
    EXPECT_EQ(ends, std::vector<std::string>{"Rui"});
    // Markup typed by a player shows literally.
    click(screenOf(field->gameObjectHandle()));
    type("<b>");
    EXPECT_FALSE(field->textComponent()->richText());
    // Focusing again keeps the earlier text, and new typing goes at its end. The field is still
    // focused when the test finishes, which is the case TearDown prepares for.
    EXPECT_EQ(field->textComponent()->text(), "Rui<b>");
}

// Flat-colour draws with a vertex of this colour: the caret is the text's colour, the images
// are white.
int flatDrawsOf(const DrawList& list, Color32 colour) {
    int n = 0;
    for (const auto& cmd : list.commands())
        if (!cmd.texture && !cmd.vertices.empty() && cmd.vertices.front().color == colour) ++n;
    return n;
}

// A focused field blinks a caret after its text, in real time; it asks for a frame at each turn
// of the blink while focused, and for none once the edit has ended.
TEST_F(InputFieldTest, AFocusedFieldBlinksACaretAfterItsText) {
    engine.setFrameTime(0.15f);
    auto label = field->textComponent();
    label->setColor({0.2f, 0.1f, 0.05f, 1});
    const Color32 ink = toColor32(label->color());
    field->setText("Rui");
    engine.frame();
    EXPECT_FALSE(label->caretShown());
    EXPECT_EQ(flatDrawsOf(draw(), ink), 0);
    ASSERT_EQ(engine.nextFrameDue(), std::nullopt);

    field->select();
    field->activate();
    EXPECT_TRUE(label->caretShown());
    ASSERT_TRUE(engine.nextFrameDue());
    EXPECT_NEAR(*engine.nextFrameDue(), InputField::kCaretBlink, 1e-3f);
    engine.time().timeScale = 0;  // a paused game still blinks
    std::vector<bool> blink;
    for (int f = 0; f < 8; ++f) {  // 0.15 s apart
        engine.frame();
        blink.push_back(label->caretShown());
        EXPECT_EQ(flatDrawsOf(draw(), ink), label->caretShown() ? 1 : 0) << "frame " << f;
        ASSERT_TRUE(engine.nextFrameDue()) << "frame " << f;
        EXPECT_LE(*engine.nextFrameDue(), InputField::kCaretBlink + 1e-3f);
    }
    EXPECT_EQ(blink, (std::vector<bool>{true, true, true, false, false, false, true, true}));

    // After the last letter, on its line; typing moves it on and shows it at once.
    auto after = [&] {
        const Rect caret = label->caretRect();
        const GlyphQuad& last = label->textLayout().quads.back();
        EXPECT_GE(caret.x, last.corners[1].pos.x - 1);
        EXPECT_LT(caret.x, last.corners[1].pos.x + 0.2f * label->fontSize());
        EXPECT_LT(caret.y, last.corners[3].pos.y + 1);
        EXPECT_GT(caret.yMax(), last.corners[0].pos.y - 1);
        return caret.x;
    };
    const float before = after();
    for (int f = 0; f < 3; ++f) engine.frame();  // 1.65 s since the focus: hidden
    ASSERT_FALSE(label->caretShown());
    type("z");
    EXPECT_TRUE(label->caretShown());
    EXPECT_GT(after(), before);

    key(Key::Return);
    EXPECT_FALSE(label->caretShown());
    engine.frame();
    EXPECT_EQ(flatDrawsOf(draw(), ink), 0);
    EXPECT_EQ(engine.nextFrameDue(), std::nullopt);
}

// With no text the caret stands where the first letter will: at the left, or in the middle.
TEST_F(InputFieldTest, AnEmptyFieldsCaretStandsWhereTheTextBegins) {
    auto label = field->textComponent();
    const Rect box = label->rect();
    label->setAlignment(TextAnchor::MiddleLeft);
    EXPECT_NEAR(label->caretRect().x, box.x, 1);
    label->setAlignment(TextAnchor::MiddleCenter);
    EXPECT_NEAR(label->caretRect().x, box.x + box.width / 2, 1);
    EXPECT_GT(label->caretRect().height, label->fontSize() * 0.8f);
}

}  // namespace
}  // namespace engine::testing
