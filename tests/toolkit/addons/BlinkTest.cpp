#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AddonsFixture.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "toolkit/addons/FX_PiscaMaterial.hpp"
#include "toolkit/addons/Sc_PiscaPlayer.hpp"

namespace tktest {
namespace {

using engine::Color;
using engine::Handle;
using toolkit::Sc_PiscaPlayer;

class MaterialFlashTest : public AddonsFixture {
protected:
    Handle<toolkit::FX_PiscaMaterial> flasher(float on, float off) {
        auto go = engine::GameObject::create("Flash");
        go->addComponent<engine::SpriteRenderer>()->setSprite(engine::sprites::whiteSquare());
        auto f = go->addComponent<toolkit::FX_PiscaMaterial>();
        f->mNormal = normal;
        f->mPisca = flash;
        f->TempoNoPisca = on;
        f->TempoForaPisca = off;
        return f;
    }
    // 'F' for every frame that ends showing the flash material, '.' otherwise.
    std::string timeline(const Handle<toolkit::FX_PiscaMaterial>& f, int frames) {
        std::string out;
        auto renderer = f->gameObject().getComponent<engine::SpriteRenderer>();
        for (int i = 0; i < frames; ++i) {
            engine.frame();
            out += renderer->sharedMaterial() == flash ? 'F' : '.';
        }
        return out;
    }
    std::shared_ptr<engine::Material> normal = std::make_shared<engine::Material>();
    std::shared_ptr<engine::Material> flash = std::make_shared<engine::Material>();
};

TEST_F(MaterialFlashTest, FlashesAtOnceThenEveryPeriodForTheFlashLength) {
    // 0.125 s frames (exact in binary, so no frame boundary is in doubt): a flash of 0.25 s
    // every second, from the frame that starts it.
    engine.setFrameTime(0.125f);
    EXPECT_EQ(timeline(flasher(0.25f, 0.75f), 25), "FF......FF......FF......F");
}

TEST_F(MaterialFlashTest, APeriodOfZeroOrLessFlashesOnceAndIsLogged) {
    for (auto [on, off] : {std::pair{0.0f, 0.0f}, std::pair{0.2f, -0.5f}}) {
        log.clear();
        auto f = flasher(on, off);
        EXPECT_EQ(timeline(f, 12).substr(3), ".........");
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "must be above 0"));
        engine.destroyImmediate(f->gameObjectHandle());
    }
}

TEST_F(MaterialFlashTest, WithoutASpriteRendererNothingFlashes) {
    auto f = engine::GameObject::create("Bare")->addComponent<toolkit::FX_PiscaMaterial>();
    f->TempoNoPisca = 0.2f;
    f->TempoForaPisca = 0.8f;
    engine.runFrames(15);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
}

class PlayerBlinkTest : public AddonsFixture {
protected:
    void SetUp() override {
        AddonsFixture::SetUp();
        engine.setFrameTime(0.125f);
        hero = character();
        for (auto& slot : hero.skeleton().slots()) slot.setColor({0.2f, 0.4f, 0.6f, 1});
        blink = hero.effect->addComponent<Sc_PiscaPlayer>();
        blink->_OnFinish.addListener([this] { ++finished; });
        engine.frame();
    }
    // Every slot's alpha, when they agree; -1 otherwise.
    float alpha() const {
        float a = hero.skeleton().slots()[0].color().a;
        for (auto& s : hero.skeleton().slots())
            if (s.color().a != a) return -1;
        return a;
    }

    Character hero;
    Handle<Sc_PiscaPlayer> blink;
    int finished = 0;
};

TEST_F(PlayerBlinkTest, OneSecondTwoCyclesGivesFourQuarterSecondHalvesThenFinishes) {
    blink->blinkDuration = 1;
    blink->blinkCount = 2;
    blink->AlphaBlink = 0.3f;
    blink->_Pisca();
    EXPECT_TRUE(blink->Piscando);
    std::string seen = alpha() == 0.3f ? "o" : "?";
    for (int i = 0; i < 9; ++i) {
        engine.frame();
        seen += alpha() == 0.3f ? 'o' : alpha() == 1 ? 'I' : '?';
    }
    EXPECT_EQ(seen, "ooIIooIIII");  // 0.125 s frames: two per half-cycle
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(blink->Piscando);
    const Color c = hero.skeleton().slots()[1].color();
    EXPECT_EQ((Color{c.r, c.g, c.b, 1}), (Color{0.2f, 0.4f, 0.6f, 1}));
}

// The blink keeps game time: at half speed each half-cycle lasts twice the frames, and a game
// at a standstill holds it.
TEST_F(PlayerBlinkTest, TheBlinkWaitsInScaledTime) {
    blink->blinkDuration = 1;
    blink->blinkCount = 2;
    blink->AlphaBlink = 0.3f;
    engine.time().timeScale = 0.5f;
    blink->_Pisca();
    std::string seen = "o";
    for (int i = 0; i < 17; ++i) {
        engine.frame();
        seen += alpha() == 0.3f ? 'o' : alpha() == 1 ? 'I' : '?';
    }
    EXPECT_EQ(seen, "ooooIIIIooooIIIIII");  // 0.125 s frames at half speed: four per half-cycle
    EXPECT_EQ(finished, 1);

    engine.time().timeScale = 0;
    blink->_Pisca();
    engine.runFrames(20);
    EXPECT_EQ(alpha(), 0.3f) << "held by the standstill";
    EXPECT_EQ(finished, 1);
    engine.time().timeScale = 1;
}

TEST_F(PlayerBlinkTest, PiscaDuringABlinkIsRefusedAfterItEndsItStartsAgain) {
    blink->blinkDuration = 0.5f;
    blink->blinkCount = 1;
    blink->_Pisca();
    const auto first = blink->BlinkCor;
    blink->_Pisca();
    engine.frame();
    blink->_Pisca();
    EXPECT_EQ(blink->BlinkCor, first);
    engine.runFrames(4);
    EXPECT_EQ(finished, 1);
    blink->_Pisca();
    EXPECT_NE(blink->BlinkCor, first);
    EXPECT_TRUE(blink->Piscando);
}

TEST_F(PlayerBlinkTest, ACountOfZeroEndsAtOnceWithoutTouchingAlpha) {
    for (int count : {0, -3}) {
        finished = 0;
        hero.skeleton().slots()[0].setAlpha(0.5f);
        blink->blinkCount = count;
        blink->_Pisca();
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(blink->Piscando);
        EXPECT_EQ(hero.skeleton().slots()[0].color().a, 0.5f);
    }
}

TEST_F(PlayerBlinkTest, ForceStopEndsARunningBlinkOrNoneWithFullAlpha) {
    for (auto& s : hero.skeleton().slots()) s.setAlpha(0.4f);
    blink->_ForceStopBlink();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(alpha(), 1);

    blink->_Pisca();
    engine.frame();
    EXPECT_EQ(alpha(), 0);
    blink->_ForceStopBlink();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(alpha(), 1);
    EXPECT_FALSE(blink->Piscando);
    engine.runFrames(30);  // the stopped routine changes nothing more
    EXPECT_EQ(alpha(), 1);
    EXPECT_EQ(finished, 2);
}

TEST_F(PlayerBlinkTest, WithoutAHubTheBlinkIsLoggedAndStillRunsItsCourse) {
    auto loose = engine::GameObject::create("Loose")->addComponent<Sc_PiscaPlayer>();
    int done = 0;
    loose->_OnFinish.addListener([&] { ++done; });
    loose->blinkDuration = 0.5f;
    loose->blinkCount = 1;
    engine.frame();
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no parent object"));
    loose->_Pisca();
    engine.runFrames(5);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace tktest
