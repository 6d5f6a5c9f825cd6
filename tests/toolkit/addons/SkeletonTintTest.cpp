#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AddonsFixture.hpp"
#include "toolkit/addons/Sc_PiscaPlayer.hpp"
#include "toolkit/addons/Spine_ChangeColor.hpp"

namespace tktest {
namespace {

using engine::Color;
using toolkit::Spine_ChangeColor;

class SkeletonTintTest : public AddonsFixture {
protected:
    std::vector<Color> colours() const {
        std::vector<Color> out;
        for (auto& s : hero.skeleton().slots()) out.push_back(s.color());
        return out;
    }
    Character hero = character();
};

TEST_F(SkeletonTintTest, ProtectedAttachmentsAndEmptySlotsKeepTheirColourByExactName) {
    const Color tint{0.9f, 0.1f, 0.2f, 0.8f};
    const Color white = Color::white();
    const struct {
        std::vector<std::string> protect;
        std::vector<Color> after;  // Body "corpo", Head "cabeca", Empty
    } cases[] = {
        {{"cabeca"}, {tint, white, white}},
        {{"Cabeca"}, {tint, tint, white}},  // letter case protects nothing
        {{}, {tint, tint, white}},
        {{"corpo", "cabeca"}, {white, white, white}},
    };
    auto tinter = hero.effect->addComponent<Spine_ChangeColor>();
    tinter->DoChangeColor = false;
    engine.frame();
    for (const auto& c : cases) {
        for (auto& s : hero.skeleton().slots()) s.setColor(white);
        tinter->_ChangeColor(tint, c.protect);
        EXPECT_EQ(colours(), c.after) << (c.protect.empty() ? "" : c.protect[0]);
    }
}

TEST_F(SkeletonTintTest, TheDefaultColourTintsTransparentBlackATenthOfASecondAfterTheStart) {
    auto tinter = hero.effect->addComponent<Spine_ChangeColor>();
    tinter->RandomColor = false;
    tinter->NaoColorir = {"cabeca"};
    engine.setFrameTime(0.05f);
    engine.frame();  // start
    engine.frame();
    EXPECT_EQ(colours()[0], Color::white());
    engine.runFrames(2);
    EXPECT_EQ(colours(), (std::vector<Color>{{0, 0, 0, 0}, Color::white(), Color::white()}));
}

TEST_F(SkeletonTintTest, ARandomColourIsOpaqueFromThreeDrawsInOrder) {
    engine.random().seed(99);
    engine::Random same(99);
    const float r = same.value(), g = same.value(), b = same.value();
    auto tinter = hero.effect->addComponent<Spine_ChangeColor>();
    engine.runFrames(3);
    EXPECT_EQ(tinter->cor, (Color{r, g, b, 1}));
    EXPECT_EQ(colours()[0], (Color{r, g, b, 1}));
}

TEST_F(SkeletonTintTest, AMissingHubOrSkeletonIsLoggedAndTintsNothing) {
    auto loose = engine::GameObject::create("Loose")->addComponent<Spine_ChangeColor>();
    engine.runFrames(3);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no parent object"));

    engine.destroyImmediate(hero.root);
    auto bare = character();
    engine.destroy(engine::Handle<engine::Component>(bare.renderer));
    engine.frame();
    log.clear();
    auto tinter = bare.effect->addComponent<Spine_ChangeColor>();
    engine.runFrames(3);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "has no skeleton"));
    (void)loose;
    (void)tinter;
}

}  // namespace
}  // namespace tktest

namespace tktest {
namespace {

// The hub caches its effects by handle and the effects hold the hub: destroying the character
// must still free them.
TEST_F(SkeletonTintTest, ADestroyedCharacterFreesItsEffects) {
    std::weak_ptr<engine::Component> tint, blink;
    {
        auto c = character();
        tint = c.effect->addComponent<Spine_ChangeColor>().shared();
        blink = c.effect->addComponent<toolkit::Sc_PiscaPlayer>().shared();
        engine.runFrames(2);
        engine.destroyImmediate(c.root);
    }
    hero = {};
    engine.runFrames(2);
    EXPECT_TRUE(tint.expired());
    EXPECT_TRUE(blink.expired());
}

}  // namespace
}  // namespace tktest
