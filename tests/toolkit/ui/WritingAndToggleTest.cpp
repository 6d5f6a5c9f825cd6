#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiKitFixture.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "toolkit/ui/DoAct_TextMeshProUgui.hpp"
#include "toolkit/ui/DoAct_Toogle.hpp"
#include "toolkit/ui/Sc_WritingTP.hpp"

using engine::Color;
using engine::GameObject;
using engine::Handle;
using toolkit::DoAct_TextMeshProUgui;
using toolkit::DoAct_Toogle;
using toolkit::Sc_WritingTP;

namespace {

// With 0.1 s frames and _LetterTime 1, one pause is ten frames.
class TypewriterTest : public tkuitest::UiKitFixture {
protected:
    void make(const std::string& text) {
        build([=, this] {
            auto go = GameObject::createUI("Line");
            label = go->addComponent<engine::Text>();
            label->setText(text);
            writer = go->addComponent<Sc_WritingTP>();
            writer->_Next.addPersistentListener([this] { ++next; });
        });
        engine.frame();  // start: the label is emptied
    }
    // The label after each pause from now: [0] at once, [k] after k pauses.
    std::vector<std::string> pauses(int count) {
        std::vector<std::string> out{label->text()};
        for (int k = 1; k <= count; ++k) {
            engine.runFrames(10);
            out.push_back(label->text());
        }
        return out;
    }
    void tap() { writer->onPointerClick(engine::PointerEventData{}); }

    Handle<engine::Text> label;
    Handle<Sc_WritingTP> writer;
    int next = 0;
};

TEST_F(TypewriterTest, RevealsOneStepPerPauseAndRaisesNextOnePauseAfterTheEnd) {
    struct Case {
        const char* text;
        std::vector<std::string> shown;  // at once, then after each pause
    };
    const Case cases[] = {
        {"ab", {"a", "ab", "ab"}},
        // A tag shows whole in a step of its own.
        {"<b>ab</b>", {"<b>", "<b>a", "<b>ab", "<b>ab</b>", "<b>ab</b>"}},
        // A "<" that never closes is a plain character.
        {"a<b", {"a", "a<", "a<b", "a<b"}},
        // Counted in UTF-16 units: the accented letter is one, the emoji two, never shown half.
        {"é\U0001F600", {"é", "é", "é\U0001F600", "é\U0001F600"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        next = 0;
        make(c.text);
        EXPECT_EQ(label->text(), "");
        writer->_StartWrite();
        const int steps = static_cast<int>(c.shown.size()) - 1;
        auto shown = pauses(steps - 1);
        EXPECT_EQ(next, 0);
        engine.runFrames(9);
        EXPECT_EQ(next, 0);
        engine.frame();
        shown.push_back(label->text());
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(next, 1);
        EXPECT_FALSE(writer->escrevendo());
        engine.runFrames(30);
        EXPECT_EQ(next, 1);
    }
}

TEST_F(TypewriterTest, ATapCompletesTheTextOnce) {
    make("<b>abc</b>");
    writer->_StartWrite();
    engine.runFrames(10);
    EXPECT_EQ(label->text(), "<b>a");
    tap();
    EXPECT_EQ(label->text(), "<b>abc</b>");
    EXPECT_EQ(next, 1);
    engine.runFrames(60);
    EXPECT_EQ(label->text(), "<b>abc</b>");
    EXPECT_EQ(next, 1);
    tap();  // nothing is being written
    EXPECT_EQ(next, 1);
}

TEST_F(TypewriterTest, AppendingKeepsTheTextAndStartingAgainWhenCompleteEndsAtOnce) {
    make("ab");
    writer->_StartWrite();
    engine.runFrames(20);
    ASSERT_EQ(next, 1);
    writer->_StartWrite();  // nothing left: _Next at once
    EXPECT_EQ(next, 2);

    writer->_AppendText("cd");
    EXPECT_EQ(label->text(), "abc");
    engine.runFrames(10);
    EXPECT_EQ(label->text(), "abcd");
    engine.runFrames(10);
    EXPECT_EQ(next, 3);
}

TEST_F(TypewriterTest, StartingOrAppendingWhileWritingRestartsThatWriting) {
    make("abcd");
    writer->_StartWrite();
    engine.runFrames(5);
    writer->_StartWrite();  // no second writer beside the first
    EXPECT_EQ(label->text(), "ab");
    writer->_AppendText("!");  // the unwritten rest stays
    EXPECT_EQ(writer->text2Write(), "abcd!");
    EXPECT_EQ(label->text(), "abc");
    EXPECT_EQ(pauses(2), (std::vector<std::string>{"abc", "abcd", "abcd!"}));
    engine.runFrames(10);
    EXPECT_EQ(next, 1);
    engine.runFrames(50);
    EXPECT_EQ(next, 1);
}

class ToggleSkinTest : public tkuitest::UiKitFixture {
protected:
    const Color kBackOn{0, 1, 0, 1}, kBackOff{0.3f, 0.3f, 0.3f, 1};
    const Color kHandleOn{1, 1, 1, 1}, kHandleOff{0.6f, 0.6f, 0.6f, 1};

    void make(bool startsOn, bool handleImage = true) {
        engine.setFrameTime(0.05f);
        build([=, this] {
            auto go = GameObject::createUI("Switch");
            toggle = go->addComponent<engine::Toggle>();
            toggle->setIsOnWithoutNotify(startsOn);
            auto back = GameObject::createUI("Background", go);
            background = back->addComponent<engine::Image>();
            background->setColor(kBackOn);
            auto h = GameObject::createUI("Handle", back);
            h->rectTransform()->setAnchoredPosition({30, 0});
            if (handleImage) {
                handle = h->addComponent<engine::Image>();
                handle->setColor(kHandleOn);
            }
            skin = go->addComponent<DoAct_Toogle>();
            skin->uiHandleRectTransform = h->rectTransform()->self<engine::RectTransform>();
            skin->backgroundDesactiveColor = kBackOff;
            skin->handleDesactiveColor = kHandleOff;
            skin->OnChangeToggle.addPersistentListener([this](bool on) { changes.push_back(on); });
            handleRect = h->rectTransform();
        });
        engine.frame();
    }
    float handleX() const { return handleRect->anchoredPosition().x; }

    Handle<engine::Toggle> toggle;
    Handle<engine::Image> background, handle;
    Handle<DoAct_Toogle> skin;
    engine::RectTransform* handleRect = nullptr;
    std::vector<bool> changes;
};

TEST_F(ToggleSkinTest, SwitchingOffSlidesToTheMirrorWithOvershootAndRecolours) {
    make(true);
    skin->_Active(false);
    EXPECT_FALSE(toggle->isOn());
    // Wiring with a state the toggle lacks: the toggle's own notification runs the change again.
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
    // Both colours are tweened: nothing changes before the first frame, and after it both lie
    // between the on and the off colour.
    EXPECT_EQ(handle->color(), kHandleOn);
    EXPECT_EQ(background->color(), kBackOn);
    auto between = [](float v, float a, float b) { return v > std::min(a, b) + 1e-3f && v < std::max(a, b) - 1e-3f; };
    float highest = handleX(), lowest = handleX();
    for (int f = 0; f < 8; ++f) {  // 0.4 s
        engine.frame();
        if (f == 0) {
            EXPECT_TRUE(between(handle->color().r, kHandleOn.r, kHandleOff.r)) << handle->color().r;
            EXPECT_TRUE(between(background->color().g, kBackOn.g, kBackOff.g)) << background->color().g;
        }
        highest = std::max(highest, handleX());
        lowest = std::min(lowest, handleX());
    }
    EXPECT_NEAR(handleX(), -30, 1e-3f);
    EXPECT_GT(highest, 30.5f);  // backs up before leaving
    EXPECT_LT(lowest, -30.5f);  // overshoots before settling
    EXPECT_EQ(handle->color(), kHandleOff);
    EXPECT_NE(background->color(), kBackOff);  // the background takes 0.6 s
    engine.runFrames(4);
    EXPECT_EQ(background->color(), kBackOff);

    toggle->setIsOn(true);  // a player's tap: the toggle changes first, one notification
    EXPECT_EQ(changes.size(), 3u);
    engine.runFrames(12);
    EXPECT_NEAR(handleX(), 30, 1e-3f);
    EXPECT_EQ(background->color(), kBackOn);
    EXPECT_EQ(handle->color(), kHandleOn);
}

TEST_F(ToggleSkinTest, InstantChangeShowsTheOffLookAtOnceAndRaisesTwice) {
    make(true);
    skin->_ActiveInstant(false);
    EXPECT_NEAR(handleX(), -30, 1e-4f);
    EXPECT_EQ(background->color(), kBackOff);
    EXPECT_EQ(handle->color(), kHandleOff);
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
    engine.runFrames(20);
    EXPECT_NEAR(handleX(), -30, 1e-4f);
}

TEST_F(ToggleSkinTest, ShowsAToggleThatStartsOffInTheOffLookWithoutRaising) {
    make(false);
    EXPECT_NEAR(handleX(), -30, 1e-4f);
    EXPECT_EQ(background->color(), kBackOff);
    EXPECT_EQ(handle->color(), kHandleOff);
    EXPECT_TRUE(changes.empty());
    EXPECT_FLOAT_EQ(skin->handlePosition().x, 30);  // the designed place stays the on place
}

TEST_F(ToggleSkinTest, AMissingImageIsLoggedAndTheRestStillMoves) {
    make(true, false);
    EXPECT_EQ(countLines("o handle não tem Image"), 1);
    toggle->setIsOn(false);
    engine.runFrames(12);
    EXPECT_NEAR(handleX(), -30, 1e-3f);
    EXPECT_EQ(background->color(), kBackOff);
}

TEST_F(ToggleSkinTest, ItsListenerGoesWithIt) {
    make(true);
    engine.destroy(skin);
    engine.frame();
    toggle->setIsOn(false);
    engine.runFrames(10);
    EXPECT_TRUE(changes.empty());
    EXPECT_NEAR(handleX(), 30, 1e-4f);
    EXPECT_EQ(toggle->onValueChanged.listenerCount(), 0u);
}

class TextHookTest : public tkuitest::UiKitFixture {};

TEST_F(TextHookTest, HandsItsLabelToWiringAtTheStart) {
    std::vector<Handle<engine::Text>> handed;
    Handle<engine::Text> label;
    build([&] {
        auto go = GameObject::createUI("Hooked");
        label = go->addComponent<engine::Text>();
        go->addComponent<DoAct_TextMeshProUgui>()->OnStart.addPersistentListener(
            [&](Handle<engine::Text> t) { handed.push_back(t); });
        GameObject::createUI("Bare")->addComponent<DoAct_TextMeshProUgui>()->OnStart.addPersistentListener(
            [&](Handle<engine::Text> t) { handed.push_back(t); });
    });
    EXPECT_TRUE(handed.empty());  // not before the start
    engine.frame();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], label);
    EXPECT_EQ(countLines("DoAct_TextMeshProUgui sem TextMeshProUGUI"), 1);
}

}  // namespace
