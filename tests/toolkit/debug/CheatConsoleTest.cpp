#include <gtest/gtest.h>

#include <string>

#include "../addons/AddonsFixture.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input_field.hpp"
#include "toolkit/debug/HD_CheatController.hpp"

namespace tktest {
namespace {

using engine::Key;

class CheatConsoleTest : public AddonsFixture {
protected:
    void SetUp() override {
        AddonsFixture::SetUp();
        engine.emplaceService<engine::EventSystem>();
        auto line = engine::GameObject::createUI("Console");
        field = line->addComponent<engine::InputField>();
        line->setActive(false);
        console = engine::GameObject::create("Cheats")->addComponent<toolkit::HD_CheatController>();
        console->IP_Cheat = field;
        engine.frame();
    }
    void press(Key key) {
        input->queue(engine::KeyEvent{key, true});
        engine.frame();
        input->queue(engine::KeyEvent{key, false});
        engine.frame();
    }
    void type(const std::string& text) {
        input->queue(engine::TextEvent{text});
        engine.frame();
    }
    bool open() const { return field->gameObject().activeSelf(); }

    engine::Handle<engine::InputField> field;
    engine::Handle<toolkit::HD_CheatController> console;
};

TEST_F(CheatConsoleTest, EnterOpensWithTheKeyboardTheNextEnterRunsTheLineEmptiesAndCloses) {
    press(Key::Return);
    ASSERT_TRUE(open());
    EXPECT_TRUE(field->isFocused());
    type("pulo leves");
    EXPECT_EQ(field->text(), "pulo leves");
    press(Key::KeypadEnter);
    EXPECT_FALSE(open());
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(log.contains("Código reconhecido: PULO LEVES"));
}

// A pasted or scripted flood stays a line the console can lay out every frame.
TEST_F(CheatConsoleTest, AMillionCharacterLineIsCutToTheFieldsCeiling) {
    press(Key::Return);
    ASSERT_TRUE(open());
    type(std::string(1000000, 'z'));
    EXPECT_EQ(field->text().size(), std::size_t(engine::InputField::kMaxCharacters));
    press(Key::Return);
    EXPECT_FALSE(open());
    EXPECT_EQ(field->text(), "");
}

TEST_F(CheatConsoleTest, AnEmptyLineIsHandedOnAndClosesToo) {
    press(Key::KeypadEnter);
    ASSERT_TRUE(open());
    press(Key::Return);
    EXPECT_FALSE(open());
    press(Key::Return);
    EXPECT_TRUE(open());
    EXPECT_TRUE(field->isFocused());
}

TEST_F(CheatConsoleTest, OtherKeysAndTypingWhileClosedDoNothing) {
    press(Key::Space);
    type("x");
    EXPECT_FALSE(open());
    EXPECT_EQ(field->text(), "");
}

TEST_F(CheatConsoleTest, WithoutAnInputFieldEnterIsLoggedOnce) {
    console->IP_Cheat.reset();
    press(Key::Return);
    press(Key::Return);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace tktest
