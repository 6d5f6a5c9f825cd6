#include <gtest/gtest.h>

#include <string>

#include "../core/CoreFixture.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "toolkit/debug/_Message.hpp"

namespace tktest {
namespace {

using engine::Color;
using engine::Handle;
using toolkit::_Message;

class MessageTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        engine.emplaceService<engine::TweenSystem>();
        // The shared references outlive a test's engine.
        _Message::TX_Text.reset();
        _Message::IM_Background.reset();
    }
    struct Parts {
        Handle<_Message> message;
        Handle<engine::Text> text;
        Handle<engine::Image> background;
    };
    Parts popUp(const std::string& name, bool withChildren = true) {
        Parts p;
        auto go = engine::GameObject::createUI(name);
        if (withChildren) {
            p.background = engine::GameObject::createUI("IM_Background", go)->addComponent<engine::Image>();
            p.background->setColor({0.1f, 0.2f, 0.3f, 0.9f});
            p.text = engine::GameObject::createUI("TX_Text", go)->addComponent<engine::Text>();
            p.text->setColor({0.7f, 0.6f, 0.5f, 1});
        }
        p.message = go->addComponent<_Message>();
        return p;
    }
};

TEST_F(MessageTest, AtItsStartTheMessageHidesItsPartsAndHalfASecondLaterItsObject) {
    auto p = popUp("Message");
    engine.frame();
    EXPECT_EQ(_Message::TX_Text, p.text);
    EXPECT_EQ(_Message::IM_Background, p.background);
    EXPECT_FALSE(p.text->enabled());
    EXPECT_FALSE(p.background->enabled());
    EXPECT_TRUE(p.message->gameObject().activeSelf());
    runSeconds(0.5f);
    EXPECT_FALSE(p.message->gameObject().activeSelf());
}

TEST_F(MessageTest, ALateMessageShowsFadesInWithItsColoursAndStaysTheNextIsRefused) {
    auto p = popUp("Message");
    runSeconds(0.7f);
    p.message->EnviarMensagem("Olá", Color{1, 1, 0, 1}, Color{0, 0, 1, 0.8f});
    EXPECT_TRUE(p.message->gameObject().activeSelf());
    EXPECT_TRUE(p.text->enabled());
    EXPECT_TRUE(p.background->enabled());
    EXPECT_EQ(p.text->text(), "Olá");
    EXPECT_EQ(p.text->color(), (Color{0, 0, 1, 0}));  // visible through the fade-in
    engine.frame();
    EXPECT_GT(p.text->color().a, 0);
    EXPECT_LT(p.text->color().a, 0.8f);
    runSeconds(_Message::kFadeIn + 0.2f);
    EXPECT_EQ(p.text->color(), (Color{0, 0, 1, 0.8f}));
    EXPECT_EQ(p.background->color(), (Color{1, 1, 0, 1}));
    EXPECT_TRUE(p.message->gameObject().activeSelf());

    p.message->EnviarMensagem("Outra");
    EXPECT_EQ(p.text->text(), "Olá");
}

TEST_F(MessageTest, WithoutColoursTheScenesRedGreenAndBlueStay) {
    auto p = popUp("Message");
    runSeconds(0.7f);
    p.message->EnviarMensagem("Olá");
    runSeconds(1);
    EXPECT_EQ(p.text->color(), (Color{0.7f, 0.6f, 0.5f, 1}));
    EXPECT_EQ(p.background->color(), (Color{0.1f, 0.2f, 0.3f, 0.9f}));
}

TEST_F(MessageTest, AnEarlyMessageIsStillHiddenAtHalfASecondAndLaterOnesAreRefused) {
    auto p = popUp("Message");
    engine.frame();
    p.message->EnviarMensagem("Cedo");
    runSeconds(0.5f);
    EXPECT_FALSE(p.message->gameObject().activeSelf());
    p.message->EnviarMensagem("Tarde");
    EXPECT_FALSE(p.message->gameObject().activeSelf());
    EXPECT_EQ(p.text->text(), "Cedo");
}

TEST_F(MessageTest, TheMessageThatStartedLastOwnsTheSharedPartsAndBothWriteIntoThem) {
    auto first = popUp("First");
    engine.frame();
    auto second = popUp("Second");
    engine.frame();
    EXPECT_EQ(_Message::TX_Text, second.text);
    runSeconds(0.7f);
    first.message->EnviarMensagem("do primeiro");
    EXPECT_EQ(second.text->text(), "do primeiro");
    EXPECT_EQ(first.text->text(), "");
    second.message->EnviarMensagem("do segundo");
    EXPECT_EQ(second.text->text(), "do segundo");
}

// The shared parts are half-way through the first message's fade when the second arrives: the
// second fade still ends at the scene's alpha, not at the half-transparent one it found.
TEST_F(MessageTest, ASecondMessageDuringTheFirstsFadeStillEndsAtTheScenesAlpha) {
    auto first = popUp("First");
    auto second = popUp("Second");
    runSeconds(0.7f);
    first.message->EnviarMensagem("do primeiro");
    engine.frame();
    ASSERT_LT(second.text->color().a, 1);
    second.message->EnviarMensagem("do segundo");
    runSeconds(_Message::kFadeIn + 0.2f);
    EXPECT_EQ(second.text->text(), "do segundo");
    EXPECT_FLOAT_EQ(second.text->color().a, 1);
    EXPECT_FLOAT_EQ(second.background->color().a, 0.9f);
}

TEST_F(MessageTest, MissingPartsAreLoggedAndASendTouchesNothing) {
    auto p = popUp("Bare", false);
    engine.frame();
    EXPECT_TRUE(log.contains("TX_Text Não foi encontrado nos filhos"));
    EXPECT_TRUE(log.contains("IM_Background Não foi encontrado nos filhos"));
    p.message->EnviarMensagem("nada", Color{1, 0, 0, 1}, Color{0, 1, 0, 1});
    EXPECT_TRUE(p.message->EnviandoMsg);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no TX_Text"));
}

TEST_F(MessageTest, ASceneChangeDuringTheFadeLeavesNoCallbackOnTheFreedParts) {
    engine.registerScene("A", [](engine::Scene&) {});
    engine.registerScene("B", [](engine::Scene&) {});
    engine.loadSceneNow("A");
    auto p = popUp("Message");
    runSeconds(0.7f);
    p.message->EnviarMensagem("Olá");
    engine.frame();
    engine.loadScene("B");  // tweens are left running
    log.clear();
    runSeconds(1);
    EXPECT_FALSE(p.text.alive());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    EXPECT_EQ(engine::tweens().activeCount(), 0);
}

}  // namespace
}  // namespace tktest
